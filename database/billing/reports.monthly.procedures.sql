-- The monthly reports of the Reports menu: the date-range breakdown of the receipt lines, the
-- departmental income and the cashiers' monthly summary. They read money as
-- reports.basis.procedures.sql does, so that they agree with every other report.
--
-- A receipt type ("C" cash transaction, "D" deposit, "I" in-patient bill, "O" OPD bill, "L" lump
-- sum, "M" miscellaneous: the letter the save writes into tbCashORMaster.PrintType and with every
-- line, TransType) narrows a report to the receipts of that type; "" takes every type. The patient
-- type in PaymentType is only ever "I" or "O" and is not what the menu's letters select.

-- Every line sold on the receipts of the collection dates aFrom to aTo of the receipt type, by
-- date, receipt and line. A sold line is every line but the
-- reversing rows and refund lines, and shows what is left of it once those are counted: a line of
-- an adjusted receipt nets to nothing, a refunded item is lowered by its refunds (and by the
-- reversal of a refund, should an adjustment follow it). A cancelled receipt's lines are left out.
-- The receipt type is the one the save writes with every line, the receipt's own. Revenue is the
-- revenue code the line was posted under; Description is the line's own, or its revenue's name when
-- it has none (an overall discount line). LineID orders a receipt's lines; ReceiptType is the type
-- the line was saved with.
-- Only the few rows that answer a sold line are grouped, and only a reversing row looks up the row
-- it reverses, to find the sold line of a reversed refund: a month of receipts is read in one pass.
CREATE FUNCTION billing.fnCash_SoldLines(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (CollectionDate date, ORNumber varchar, Payor varchar, ChargeSlip varchar, Revenue varchar,
               Description varchar, Gross numeric, Discount numeric, Net numeric, LineID bigint,
               ReceiptType varchar)
LANGUAGE sql STABLE AS $$
    WITH lines AS (
        SELECT l.LineID, l.RefNum, l.CutOffDate, l.PaymentFrom, l.ChargeSlip, l.TransCode, l.Description,
               l.TransType, l.Amount, l.DiscountAmount, l.NetAmount, l.ReversalOf, l.RefundOf
        FROM billing.fnCash_ReportLines(aFrom, aTo, '') l),
    answers AS (
        SELECT CASE WHEN a.ReversalOf IS NULL THEN a.RefundOf
                    ELSE coalesce((SELECT d.RefundOf FROM billing.tbCashORDetail d WHERE d.LineID = a.ReversalOf),
                                  a.ReversalOf)
               END AS SoldLine,
               sum(a.Amount) AS Amount, sum(a.DiscountAmount) AS DiscountAmount, sum(a.NetAmount) AS NetAmount
        FROM lines a
        WHERE a.ReversalOf IS NOT NULL OR a.RefundOf IS NOT NULL
        GROUP BY 1)
    SELECT s.CutOffDate, s.RefNum, s.PaymentFrom, s.ChargeSlip, s.TransCode,
           coalesce(nullif(s.Description, ''),
                    (SELECT c.ItemName FROM build_file.tbCoRevenueCode c WHERE c.RevenueID = s.TransCode),
                    s.TransCode)::varchar,
           s.Amount + coalesce(a.Amount, 0), s.DiscountAmount + coalesce(a.DiscountAmount, 0),
           s.NetAmount + coalesce(a.NetAmount, 0), s.LineID, s.TransType
    FROM lines s
    LEFT JOIN answers a ON a.SoldLine = s.LineID
    WHERE s.ReversalOf IS NULL AND s.RefundOf IS NULL
      AND (coalesce(aReceiptType, '') = '' OR s.TransType = aReceiptType)
    ORDER BY s.CutOffDate, s.RefNum, s.LineID, s.ChargeSlip
$$;

-- DailyBreakdownReportDateRange.rpt: the lines sold, and every cancelled receipt of the receipt
-- type as one row, "Cancelled" in place of a description, with 0.00, so that every receipt number
-- used is listed; by date and receipt, a receipt's lines in their order.
CREATE FUNCTION billing.fnCash_BreakdownDateRange(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (CollectionDate date, ORNumber varchar, Payor varchar, ChargeSlip varchar, Revenue varchar,
               Description varchar, Gross numeric, Discount numeric, Net numeric)
LANGUAGE sql STABLE AS $$
    SELECT b.CollectionDate, b.ORNumber, b.Payor, b.ChargeSlip, b.Revenue, b.Description, b.Gross, b.Discount,
           b.Net
    FROM (
        SELECT s.CollectionDate, s.ORNumber, s.Payor, s.ChargeSlip, s.Revenue, s.Description, s.Gross, s.Discount,
               s.Net, s.LineID
        FROM billing.fnCash_SoldLines(aFrom, aTo, aReceiptType) s
        UNION ALL
        SELECT m.CutOffDate, m.RefNum, m.PaymentFrom, ''::varchar, ''::varchar, billing.fnCash_StatusName(m.Status),
               0, 0, 0, NULL
        FROM billing.tbCashORMaster m
        WHERE m.CutOffDate BETWEEN aFrom AND aTo AND m.Status = 'C'
          AND (coalesce(aReceiptType, '') = '' OR m.PrintType = aReceiptType)) b
    ORDER BY b.CollectionDate, b.ORNumber, b.LineID, b.ChargeSlip
$$;

-- The heading of a sold line saved without a revenue code: what its receipt type pays (a deposit, a
-- patient's bill, a company's account), else its own description. Such a line belongs to no
-- department and is never named after another line.
CREATE FUNCTION billing.fnCash_UncodedLineHeading(aReceiptType varchar, aDescription varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE aReceiptType
                WHEN 'D' THEN 'DEPOSITS / PARTIAL PAYMENTS'
                WHEN 'I' THEN 'IN-PATIENT BILL PAYMENTS'
                WHEN 'O' THEN 'OPD BILL PAYMENTS'
                WHEN 'L' THEN 'COMPANY ACCOUNT PAYMENTS (LUMP SUM)'
                ELSE coalesce(aDescription, '')
            END)::varchar
$$;

-- MonthlyIncomeSummary.rpt: the period's income per department (revenue code): its lines that
-- still count (not wholly reversed or refunded), their gross, discount and net, in code order. The
-- lines saved without a revenue code stand under the code "" by their headings
-- (fnCash_UncodedLineHeading), one row each.
CREATE FUNCTION billing.fnCash_MonthlyIncome(aFrom date, aTo date, aReceiptType varchar)
RETURNS TABLE (Department varchar, DepartmentName varchar, Lines bigint, Gross numeric, Discount numeric,
               Net numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Code, coalesce(l.Heading, min(c.ItemName), min(l.Description), '')::varchar,
           count(*) FILTER (WHERE l.Gross <> 0 OR l.Net <> 0),
           sum(l.Gross), sum(l.Discount), sum(l.Net)
    FROM (SELECT coalesce(s.Revenue, '') AS Code,
                 CASE WHEN coalesce(s.Revenue, '') = ''
                      THEN billing.fnCash_UncodedLineHeading(s.ReceiptType, s.Description) END AS Heading,
                 s.Description, s.Gross, s.Discount, s.Net
          FROM billing.fnCash_SoldLines(aFrom, aTo, aReceiptType) s) l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.Code
    GROUP BY l.Code, l.Heading
    ORDER BY 1, 2
$$;

-- CashiersMonthlySummaryReport.rpt: per collector and collection date of the period, the receipts
-- issued (cancelled ones included) and cancelled, and what they brought in by tender; cash is what
-- is left of the amount received after cheques and cards, money orders with it.
CREATE FUNCTION billing.fnCash_CashiersMonthlySummary(aFrom date, aTo date)
RETURNS TABLE (Collector varchar, CollectorName varchar, CollectionDate date, Receipts bigint,
               Cancelled bigint, Cash numeric, Cheque numeric, Card numeric, Total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.UserID, min(r.CollectorName)::varchar, r.CutOffDate, count(*),
           count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')),
           sum(r.Received - r.CheckReceived - r.CardReceived), sum(r.CheckReceived), sum(r.CardReceived),
           sum(r.Received)
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, '') r
    GROUP BY r.UserID, r.CutOffDate
    ORDER BY r.UserID, r.CutOffDate
$$;
