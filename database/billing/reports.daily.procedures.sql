-- The rows of the daily reports of the Reports menu (DailyCollectionReport.rpt,
-- DailySummaryReport.rpt, DailyBreakdownReport.rpt, DailyReportSummary.rpt,
-- ListOfPaymentsForVAT.rpt, CashiersDailySummaryReport.rpt). Money is read through
-- fnCash_ReportReceipts and fnCash_ReportLines, so that these reports agree with every other on
-- what a cancelled, adjusted or refunded receipt brought in; the templates add up the rows. An
-- empty collector means every collector, as it does there.

-- The collector a report is about, as one row: the ID and the employee's name; the name is "" for
-- an ID not on file and "Every collector" for an empty ID.
CREATE FUNCTION billing.fnCash_ReportCollector(aCollector varchar)
RETURNS TABLE (collector_id varchar, collector_name varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(aCollector, '')::varchar,
           (CASE WHEN coalesce(aCollector, '') = '' THEN 'Every collector'
                 ELSE coalesce(billing.fnCash_EmployeeName(aCollector), '') END)::varchar
$$;

-- The collector's receipts of the day in number order, each with its tenders and what it brought
-- in; a cancelled receipt is listed with nothing received.
CREATE FUNCTION billing.fnCash_DailyCollection(aDate date, aCollector varchar)
RETURNS TABLE (or_number varchar, payor varchar, payment_for varchar, cash numeric, cheque numeric,
               card numeric, received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.RefNum, r.PaymentFrom, r.PaymentFor, r.CashReceived, r.CheckReceived, r.CardReceived, r.Received,
           r.Status
    FROM billing.fnCash_ReportReceipts(aDate, aDate, aCollector) r
    ORDER BY r.RefNum
$$;

-- What the lines of the collector's receipts of the day brought in, per revenue (the line's
-- department code, named by the revenue codes): gross, discount and net, reversals and refunds
-- included. An overall discount stands under its discount code.
CREATE FUNCTION billing.fnCash_DailyRevenues(aDate date, aCollector varchar)
RETURNS TABLE (revenue_code varchar, revenue varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Code, coalesce(max(c.ItemName), max(l.Description), l.Code)::varchar,
           sum(l.Amount), sum(l.DiscountAmount), sum(l.NetAmount)
    FROM (SELECT coalesce(x.TransCode, '') AS Code, nullif(x.Description, '') AS Description, x.Amount,
                 x.DiscountAmount, x.NetAmount
          FROM billing.fnCash_ReportLines(aDate, aDate, aCollector) x) l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.Code
    -- Lines saved without a revenue code (deposits, bills, fees typed by hand) are told apart by
    -- what they are for, so that one never prints under another's name.
    GROUP BY l.Code, CASE WHEN l.Code = '' THEN l.Description END
    ORDER BY l.Code, CASE WHEN l.Code = '' THEN l.Description END
$$;

-- The receipts of the collection dates aFrom to aTo of the collector by tender: cash, cheque and
-- card, each as one row, so that the template totals them. aShift 0 (or none) means every shift.
CREATE FUNCTION billing.fnCash_ReportTenders(aFrom date, aTo date, aCollector varchar, aShift numeric DEFAULT 0)
RETURNS TABLE (tender varchar, receipts bigint, amount numeric)
LANGUAGE sql STABLE AS $$
    WITH r AS (
        SELECT * FROM billing.fnCash_ReportReceipts(aFrom, aTo, aCollector) x
        WHERE coalesce(aShift, 0) = 0 OR x.Shift = aShift::text)
    SELECT t.tender::varchar, t.receipts, t.amount
    FROM (SELECT 1 AS n, 'Cash' AS tender, count(*) FILTER (WHERE r.CashReceived <> 0) AS receipts,
                 coalesce(sum(r.CashReceived), 0) AS amount FROM r
          UNION ALL
          SELECT 2, 'Cheque', count(*) FILTER (WHERE r.CheckReceived <> 0), coalesce(sum(r.CheckReceived), 0) FROM r
          UNION ALL
          SELECT 3, 'Card', count(*) FILTER (WHERE r.CardReceived <> 0), coalesce(sum(r.CardReceived), 0) FROM r) t
    ORDER BY t.n
$$;

-- The receipt series of the collection dates aFrom to aTo of the collector: the first and the last
-- OR number, how many receipts and how many of them cancelled, as one row (empty numbers and
-- zeros without receipts). aShift 0 (or none) means every shift.
CREATE FUNCTION billing.fnCash_ReportSeries(aFrom date, aTo date, aCollector varchar, aShift numeric DEFAULT 0)
RETURNS TABLE (first_or varchar, last_or varchar, receipts bigint, cancelled bigint)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(min(r.RefNum), '')::varchar, coalesce(max(r.RefNum), '')::varchar, count(*),
           count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C'))
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, aCollector) r
    WHERE coalesce(aShift, 0) = 0 OR r.Shift = aShift::text
$$;

-- Every line of the collector's receipts of the day that still counts, in receipt and line order:
-- reversing and refund lines stand beside the lines they answer, so that a receipt's lines add up
-- to what it brought in. A cancelled receipt has no lines: it stands as one row, "Cancelled" in
-- place of a description, with 0.00, so that every receipt number used is listed.
CREATE FUNCTION billing.fnCash_DailyBreakdown(aDate date, aCollector varchar)
RETURNS TABLE (or_number varchar, payor varchar, charge_slip varchar, revenue varchar, gross numeric,
               discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT b.or_number, b.payor, b.charge_slip, b.revenue, b.gross, b.discount, b.net
    FROM (
        SELECT l.RefNum AS or_number, l.PaymentFrom AS payor, l.ChargeSlip AS charge_slip,
               coalesce(nullif(l.Description, ''), c.ItemName, l.TransCode)::varchar AS revenue,
               l.Amount AS gross, l.DiscountAmount AS discount, l.NetAmount AS net, l.LineID
        FROM billing.fnCash_ReportLines(aDate, aDate, aCollector) l
        LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.TransCode
        UNION ALL
        SELECT m.RefNum, m.PaymentFrom, ''::varchar, billing.fnCash_StatusName(m.Status), 0, 0, 0, NULL
        FROM billing.tbCashORMaster m
        WHERE m.CutOffDate = aDate AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
          AND m.Status = 'C') b
    ORDER BY b.or_number, b.LineID, b.charge_slip
$$;

-- The cheques that the collector's receipts of the collection dates aFrom to aTo brought in, in
-- receipt order: number, bank and amount. aShift 0 means every shift.
CREATE FUNCTION billing.fnCash_ReportCheques(aFrom date, aTo date, aCollector varchar, aShift numeric DEFAULT 0)
RETURNS TABLE (or_number varchar, payor varchar, cheque_number varchar, bank varchar, amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.RefNum, r.PaymentFrom, r.CheckNum, r.Bank, r.CheckReceived
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, aCollector) r
    WHERE r.CheckReceived <> 0 AND (coalesce(aShift, 0) = 0 OR r.Shift = aShift::text)
    ORDER BY r.RefNum
$$;

-- Every collector's receipts of the day in number order with what each brought in, its VAT-exempt
-- sales, its VATable sales (the rest of what it brought in, VAT included) and the VAT they contain;
-- a cancelled receipt is listed with zeros. A receipt whose master holds VAT figures keeps them;
-- for any other the exempt sales are the net of its VAT-exempt item rows, reversing and refund rows
-- included; a walk-in's refund row carries no exemption of its own, so the cash-transaction rows
-- count by the exempt item they are about (its item and assessment item). An item is posted either as a cash transaction or as a payment record, never both, so
-- the two tables add up without counting an item twice. An overall discount lowers what the
-- receipt brought in and is taken off the VATable sales; only a discount larger than those lowers
-- the exempt sales. The VAT is the VATable sales less their value without VAT at the divisor of
-- build_file.tbVat, rounded to the centavo; with no divisor there is no VAT.
CREATE FUNCTION billing.fnCash_PaymentsForVAT(aDate date)
RETURNS TABLE (or_number varchar, collector varchar, payor varchar, received numeric, vat_exempt numeric,
               vatable numeric, vat numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.RefNum, e.UserID, e.PaymentFrom, e.Received, e.Exempt, e.Received - e.Exempt,
           CASE WHEN e.MasterVat <> 0 OR e.MasterExempt <> 0 THEN e.MasterVat
                WHEN e.Divisor > 0 THEN (e.Received - e.Exempt) - round((e.Received - e.Exempt) / e.Divisor, 2)
                ELSE 0 END,
           e.Status
    FROM (
        SELECT r.RefNum, r.UserID, r.PaymentFrom, r.Received, r.Status, r.VatExempt AS MasterExempt,
               r.Vat AS MasterVat, coalesce((SELECT max(t.Vat) FROM build_file.tbVat t), 0)::numeric AS Divisor,
               CASE WHEN r.Status = billing.fnCash_StatusName('C') THEN 0
                    WHEN r.VatExempt <> 0 OR r.Vat <> 0 THEN r.VatExempt
                    ELSE least(greatest(i.Exempt, 0), r.Received) END AS Exempt
        FROM billing.fnCash_ReportReceipts(aDate, aDate, '') r
        CROSS JOIN LATERAL (
            SELECT coalesce(sum(x.NetAmount), 0)::numeric AS Exempt
            FROM (SELECT t.NetAmount FROM billing.tbCashTransaction t
                  WHERE t.RefNum = r.RefNum
                    AND EXISTS (SELECT 1 FROM billing.tbCashTransaction x
                                WHERE x.RefNum = t.RefNum AND x.VatExempt AND x.ItemID = t.ItemID
                                  AND x.AssessID IS NOT DISTINCT FROM t.AssessID)
                  UNION ALL
                  SELECT p.NetAmount FROM billing.tbCashPaymentDiscount p
                  WHERE p.RefNum = r.RefNum AND p.VatExempt) x) i) e
    ORDER BY e.RefNum
$$;

-- Per collector over the collection dates aFrom to aTo: the receipts issued (every number used,
-- the cancelled ones included), how many were cancelled, and the cash, cheques and cards they
-- brought in with the total.
CREATE FUNCTION billing.fnCash_CashiersDailySummary(aFrom date, aTo date)
RETURNS TABLE (collector_id varchar, collector_name varchar, issued bigint, cancelled bigint, cash numeric,
               cheque numeric, card numeric, total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.UserID, max(r.CollectorName)::varchar, count(*),
           count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')),
           sum(r.CashReceived), sum(r.CheckReceived), sum(r.CardReceived), sum(r.Received)
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, '') r
    GROUP BY r.UserID
    ORDER BY r.UserID
$$;
