-- The reports that the main window fills by parameter name: the account current of a collector
-- and of the head cashier (ReportAccountCurrentCollector.rpt, ReportAccountCurrentHead.rpt), the
-- monthly collection by account code (ReportMonthlyCollectionAccountCode.rpt), the summary of
-- payments for ballet tickets (ReportSummaryBalletTicket.rpt), the list of principal ORs
-- (ReportListPrincipalOR.rpt) and the monthly QFS report (ReportMonthlyQFS.rpt). Money is read
-- through fnCash_ReportReceipts and fnCash_ReportLines, so that these reports agree with every
-- other on what a cancelled, adjusted or refunded receipt brought in; the templates add up the
-- rows. A month is given by any of its days.

-- Whether a receipt line sold ballet tickets: the miscellaneous income with the other revenue
-- "MI04" BALLET TICKET as its sub-code.
CREATE FUNCTION billing.fnCash_IsBalletTicket(aTransCode varchar, aItemID varchar)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(aTransCode = 'MI' AND aItemID = 'MI04', false)
$$;

-- The account current of the month: per collector and collection date, the receipts used (first
-- and last number, how many, how many cancelled), what they brought in, how much of it was
-- remitted (its principal OR recorded as remitted by the month's last day) and what the collector
-- still answers for. An empty collector means every collector.
CREATE FUNCTION billing.fnCash_AccountCurrent(aMonth date, aCollector varchar)
RETURNS TABLE (collector_id varchar, collector_name varchar, collection_date date, first_or varchar,
               last_or varchar, receipts bigint, cancelled bigint, collections numeric, remitted numeric,
               unremitted numeric)
LANGUAGE sql STABLE AS $$
    SELECT a.UserID, a.CollectorName, a.CutOffDate, a.FirstOR, a.LastOR, a.Receipts, a.Cancelled,
           a.Collections, a.Remitted, a.Collections - a.Remitted
    FROM (
        SELECT r.UserID, min(r.CollectorName)::varchar AS CollectorName, r.CutOffDate,
               min(r.RefNum)::varchar AS FirstOR, max(r.RefNum)::varchar AS LastOR, count(*) AS Receipts,
               count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')) AS Cancelled,
               sum(r.Received) AS Collections,
               coalesce(sum(r.Received) FILTER (WHERE p.RemitDate <= d.LastDay), 0) AS Remitted
        FROM billing.fnCash_MonthDays(aMonth) d
        CROSS JOIN LATERAL billing.fnCash_ReportReceipts(d.FirstDay, d.LastDay, aCollector) r
        LEFT JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = r.PrincipalOR
        GROUP BY r.UserID, r.CutOffDate) a
    ORDER BY a.UserID, a.CutOffDate
$$;

-- ReportAccountCurrentHead.rpt: the account current of every collector.
CREATE FUNCTION billing.fnCash_AccountCurrentHead(aMonth date)
RETURNS TABLE (collector_id varchar, collector_name varchar, collection_date date, first_or varchar,
               last_or varchar, receipts bigint, cancelled bigint, collections numeric, remitted numeric,
               unremitted numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_AccountCurrent(aMonth, '')
$$;

-- The lines of the receipts of the collection dates aFrom to aTo with the account code they were
-- posted under, named by the account codes (tbCoPaymentType), else by the revenue code of the
-- line; reversing rows and refund lines carry their line's account code.
CREATE FUNCTION billing.fnCash_AccountLines(aFrom date, aTo date)
RETURNS TABLE (CutOffDate date, AccountCode varchar, GLAccount varchar, AccountName varchar,
               Amount numeric, DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.CutOffDate, coalesce(l.AccountCode, '')::varchar, coalesce(t.AccountCode, '')::varchar,
           coalesce(t.PaymentDesc, c.ItemName, nullif(l.Description, ''), '')::varchar,
           l.Amount, l.DiscountAmount, l.NetAmount
    FROM billing.fnCash_ReportLines(aFrom, aTo, '') l
    LEFT JOIN build_file.tbCoPaymentType t ON t.PaymentID = l.AccountCode
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.TransCode
$$;

-- ReportMonthlyCollectionAccountCode.rpt: what every collector's receipts of the month brought in
-- per account code: gross, discount and net, in account code order.
CREATE FUNCTION billing.fnCash_MonthlyCollectionByAccount(aMonth date)
RETURNS TABLE (account_code varchar, gl_account varchar, account_name varchar, gross numeric,
               discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.AccountCode, min(l.GLAccount)::varchar, min(l.AccountName)::varchar, sum(l.Amount),
           sum(l.DiscountAmount), sum(l.NetAmount)
    FROM billing.fnCash_MonthDays(aMonth) d
    CROSS JOIN LATERAL billing.fnCash_AccountLines(d.FirstDay, d.LastDay) l
    GROUP BY l.AccountCode
    ORDER BY l.AccountCode
$$;

-- ReportMonthlyQFS.rpt: the month's name and the quarter up to the month's end.
CREATE FUNCTION billing.fnCash_QFSPeriod(aMonth date)
RETURNS TABLE (month_name varchar, quarter_start date, month_end date)
LANGUAGE sql STABLE AS $$
    SELECT upper(to_char(d.FirstDay, 'FMMonth YYYY'))::varchar, date_trunc('quarter', d.FirstDay)::date, d.LastDay
    FROM billing.fnCash_MonthDays(aMonth) d
$$;

-- ReportMonthlyQFS.rpt: the collections of the month and of its quarter up to the month's end,
-- per account code, under the fund its general-ledger account belongs to (receivables "1...",
-- deposits and trust funds "2...", income "4..."; any other, or none, under other collections),
-- the funds in that order.
CREATE FUNCTION billing.fnCash_MonthlyQFS(aMonth date)
RETURNS TABLE (fund varchar, account_code varchar, gl_account varchar, account_name varchar,
               month_amount numeric, quarter_amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.Fund, l.AccountCode, min(l.GLAccount)::varchar, min(l.AccountName)::varchar,
           coalesce(sum(l.NetAmount) FILTER (WHERE l.CutOffDate >= q.FirstDay), 0), sum(l.NetAmount)
    FROM billing.fnCash_MonthDays(aMonth) q
    CROSS JOIN LATERAL billing.fnCash_AccountLines(date_trunc('quarter', q.FirstDay)::date, q.LastDay) l
    CROSS JOIN LATERAL (
        SELECT x.FundOrder, x.Fund::varchar
        FROM (VALUES (1, '1', 'Collections of Receivables'), (2, '2', 'Deposits and Trust Funds'),
                     (3, '4', 'Income'), (4, NULL, 'Other Collections')) x (FundOrder, Digit, Fund)
        WHERE x.Digit = left(l.GLAccount, 1) OR (x.Digit IS NULL AND left(l.GLAccount, 1) NOT IN ('1', '2', '4'))) f
    GROUP BY f.FundOrder, f.Fund, l.AccountCode
    ORDER BY f.FundOrder, l.AccountCode
$$;

-- ReportSummaryBalletTicket.rpt: every receipt of the collection dates aFrom to aTo that sold
-- ballet tickets, in date and number order, with what its ticket lines brought in (nothing once
-- they were reversed, less what was refunded). A cancelled receipt brought in nothing and is left
-- out.
CREATE FUNCTION billing.fnCash_BalletTicketSummary(aFrom date, aTo date)
RETURNS TABLE (collection_date date, or_number varchar, payor varchar, particulars varchar, status varchar,
               amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.CutOffDate, l.RefNum, min(l.PaymentFrom)::varchar,
           string_agg(DISTINCT l.Description, ', ')::varchar, min(l.Status)::varchar, sum(l.NetAmount)
    FROM billing.fnCash_ReportLines(aFrom, aTo, '') l
    WHERE billing.fnCash_IsBalletTicket(l.TransCode, l.ItemID)
    GROUP BY l.CutOffDate, l.RefNum
    ORDER BY l.CutOffDate, l.RefNum
$$;

-- ReportListPrincipalOR.rpt: the principal ORs of the collection date, those recorded for it and
-- those its receipts were issued under, by collector: the dates recorded for each, its receipts of
-- the day (first and last number, how many, how many cancelled) and what they brought in by tender;
-- cash is what is left after cheques and cards, money orders with it.
CREATE FUNCTION billing.fnCash_PrincipalORList(aDay date)
RETURNS TABLE (principal_or varchar, collector_id varchar, collector_name varchar, collection_date date,
               remit_date date, first_or varchar, last_or varchar, receipts bigint, cancelled bigint,
               cash numeric, cheque numeric, card numeric, total numeric)
LANGUAGE sql STABLE AS $$
    WITH r AS (
        SELECT coalesce(x.PrincipalOR, '') AS PrincipalOR, x.UserID, x.RefNum, x.Status, x.Received,
               x.Received - x.CheckReceived - x.CardReceived AS CashReceived, x.CheckReceived, x.CardReceived
        FROM billing.fnCash_ReportReceipts(aDay, aDay, '') x),
    o AS (
        SELECT r.PrincipalOR, r.UserID FROM r
        UNION
        SELECT p.PrincipalOR, coalesce(p.UserID, '') FROM billing.tbCashPrincipalOR p WHERE p.ReportDate = aDay)
    SELECT o.PrincipalOR::varchar, o.UserID::varchar, coalesce(billing.fnCash_EmployeeName(o.UserID), '')::varchar,
           p.ReportDate, p.RemitDate, coalesce(min(r.RefNum), '')::varchar, coalesce(max(r.RefNum), '')::varchar,
           count(r.RefNum), count(r.RefNum) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')),
           coalesce(sum(r.CashReceived), 0), coalesce(sum(r.CheckReceived), 0), coalesce(sum(r.CardReceived), 0),
           coalesce(sum(r.Received), 0)
    FROM o
    LEFT JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = o.PrincipalOR
    LEFT JOIN r ON r.PrincipalOR = o.PrincipalOR AND r.UserID = o.UserID
    GROUP BY o.PrincipalOR, o.UserID, p.ReportDate, p.RemitDate
    ORDER BY o.UserID, o.PrincipalOR
$$;
