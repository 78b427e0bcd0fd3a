-- The monthly reports of the Reports menu: the date-range breakdown of the receipt lines, the
-- departmental income and the cashiers' monthly summary. They read money as
-- reportbasis.procedures.sql does, so that they agree with every other report.
--
-- A receipt type ("C" cash transaction, "D" deposit, "I" in-patient bill, "O" OPD bill, "L" lump
-- sum, "M" miscellaneous: the letter the save writes into tbCashORMaster.PrintType) narrows a
-- report to the receipts of that type; "" takes every type. The patient type in PaymentType is
-- only ever "I" or "O" and is not what the menu's letters select.

-- Every line sold on the receipts of the collection dates aFrom to aTo of the receipt type, that
-- is, every line but the reversing rows and refund lines, with what is left of it once those are
-- counted: a line of an adjusted receipt nets to nothing, a refunded item is lowered by its refunds
-- (and by the reversal of a refund, should an adjustment follow it). A cancelled receipt's lines
-- are left out. The receipt type is the one the save writes with every line, the receipt's own.
-- Description is the line's own, or its revenue's name when it has none (an overall discount
-- line); Department is the revenue code the line was posted under.
-- One pass groups each sold line with the rows that answer it; only a reversing row looks up the
-- row it reverses, to find the sold line of a reversed refund.
CREATE FUNCTION billing.fnCash_ReportSoldLines(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (LineID bigint, RefNum varchar, CutOffDate date, PaymentFrom varchar, ChargeSlip varchar,
               Department varchar, Description varchar, Amount numeric, DiscountAmount numeric,
               NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.SoldLine, min(l.RefNum), min(l.CutOffDate), min(l.PaymentFrom),
           min(l.ChargeSlip) FILTER (WHERE l.Sold), min(l.TransCode) FILTER (WHERE l.Sold),
           coalesce(nullif(min(l.Description) FILTER (WHERE l.Sold), ''), min(c.ItemName),
                    min(l.TransCode) FILTER (WHERE l.Sold))::varchar,
           sum(l.Amount), sum(l.DiscountAmount), sum(l.NetAmount)
    FROM (
        SELECT r.*, r.LineID = s.SoldLine AS Sold, s.SoldLine
        FROM billing.fnCash_ReportLines(aFrom, aTo, '') r
        CROSS JOIN LATERAL (
            SELECT CASE WHEN r.ReversalOf IS NULL THEN coalesce(r.RefundOf, r.LineID)
                        ELSE coalesce((SELECT d.RefundOf FROM billing.tbCashORDetail d WHERE d.LineID = r.ReversalOf),
                                      r.ReversalOf)
                   END AS SoldLine) s) l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.TransCode AND l.Sold
    GROUP BY l.SoldLine
    HAVING coalesce(aReceiptType, '') = '' OR min(l.TransType) FILTER (WHERE l.Sold) = aReceiptType
$$;

-- DailyBreakdownReportDateRange.rpt: one row per line sold in the period, by collection date,
-- receipt and line, its amounts what is left of it. aFrom and aTo come as the menu's dates.
CREATE FUNCTION billing.fnCash_BreakdownDateRange(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (CollectionDate date, ORNumber varchar, Payor varchar, ChargeSlip varchar, Description varchar,
               Gross numeric, Discount numeric, Net numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.CutOffDate, l.RefNum, l.PaymentFrom, l.ChargeSlip, l.Description, l.Amount, l.DiscountAmount,
           l.NetAmount
    FROM billing.fnCash_ReportSoldLines(aFrom, aTo, aReceiptType) l
    ORDER BY l.CutOffDate, l.RefNum, l.LineID
$$;

-- MonthlyIncomeSummary.rpt: the period's income per department (revenue code): its lines that
-- still count (not wholly reversed or refunded), their gross, discount and net, in code order.
CREATE FUNCTION billing.fnCash_MonthlyIncome(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (Department varchar, DepartmentName varchar, Lines bigint, Gross numeric, Discount numeric,
               Net numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(l.Department, ''),
           coalesce(min(c.ItemName), min(l.Description), '')::varchar,
           count(*) FILTER (WHERE l.Amount <> 0 OR l.NetAmount <> 0),
           sum(l.Amount), sum(l.DiscountAmount), sum(l.NetAmount)
    FROM billing.fnCash_ReportSoldLines(aFrom, aTo, aReceiptType) l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.Department
    GROUP BY coalesce(l.Department, '')
    ORDER BY 1
$$;

-- CashiersMonthlySummaryReport.rpt: per collector and collection date of the period, the receipts
-- issued (cancelled ones included) and cancelled, and what they brought in by tender; cash is what
-- is left of the amount received after cheques and cards, money orders with it.
CREATE FUNCTION billing.fnCash_CashiersMonthlySummary(aFrom date, aTo date)
RETURNS TABLE (Collector varchar, CollectorName varchar, CollectionDate date, Receipts bigint,
               Cancelled bigint, Cash numeric, Cheque numeric, Card numeric, Total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.UserID, min(r.CollectorName)::varchar, r.CutOffDate, count(*),
           count(*) FILTER (WHERE r.Status = 'Cancelled'),
           sum(r.Received - r.CheckReceived - r.CardReceived), sum(r.CheckReceived), sum(r.CardReceived),
           sum(r.Received)
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, '') r
    GROUP BY r.UserID, r.CutOffDate
    ORDER BY r.UserID, r.CutOffDate
$$;
