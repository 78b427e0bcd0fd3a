-- The cash position window and its report: the day's position as last saved, the balance brought
-- forward from the day before, the day's receipts with their OR series, and the save. The amounts
-- of the receipts are what they brought in (billing.fnCash_ReportReceipts): a cancelled receipt
-- brings in nothing, an adjusted or refunded one what is left of it.

-- The OR numbers of the receipts of the collection dates aFrom to aTo, as runs of consecutive
-- numbers ("OR0001001A - OR0001004A, OR0001010A"), in number order; "" when there are none. A
-- cancelled receipt used its number and is in its run. Numbers run on only within the same
-- letters before and after the digits and the same count of digits.
CREATE FUNCTION billing.fnCash_ReceiptSeries(aFrom date, aTo date)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(CASE WHEN r.First = r.Last THEN r.First ELSE r.First || ' - ' || r.Last END, ', '
                               ORDER BY r.Prefix, r.Suffix, r.Width, r.FirstNumber), '')::varchar
    FROM (
        SELECT n.Prefix, n.Suffix, n.Width, min(n.Number) AS FirstNumber,
               (array_agg(n.RefNum ORDER BY n.Number))[1] AS First,
               (array_agg(n.RefNum ORDER BY n.Number DESC))[1] AS Last
        FROM (
            SELECT s.RefNum, s.Prefix, s.Suffix, s.Width, s.Number,
                   s.Number - row_number() OVER (PARTITION BY s.Prefix, s.Suffix, s.Width ORDER BY s.Number) AS Run
            FROM (
                SELECT m.RefNum,
                       coalesce(p[1], m.RefNum) AS Prefix,
                       coalesce(p[3], '') AS Suffix,
                       coalesce(length(p[2]), 0) AS Width,
                       coalesce(p[2]::numeric, 0) AS Number
                FROM billing.tbCashORMaster m
                CROSS JOIN LATERAL regexp_match(m.RefNum, '^(.*?)([0-9]+)([^0-9]*)$') p
                WHERE m.CutOffDate BETWEEN aFrom AND aTo) s) n
        GROUP BY n.Prefix, n.Suffix, n.Width, n.Run) r
$$;

-- The newest position saved for the day; none when the day has none.
CREATE FUNCTION billing.fnCash_DayPosition(aDay date)
RETURNS SETOF billing.tbCashPosition
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.tbCashPosition p WHERE p.ReportDate = aDay ORDER BY p.PositionID DESC LIMIT 1
$$;

-- The day "MM/dd/yyyy" as saved: its balance, receipt series and receipt amount. A day not saved
-- yet brings forward the net cash of the last day saved before it, with no series and no receipt
-- amount, so that the window works them out from the receipts; no row when no day before it was
-- saved either.
CREATE FUNCTION billing.spCash_ForwardedBalance(aReportDate varchar)
RETURNS TABLE ("Balance" numeric, "ReceiptSeries" varchar, "ReceiptAmount" numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vDay date := billing.fnCash_RequireDate(aReportDate, 'report date');
BEGIN
    RETURN QUERY
        SELECT p.Balance::numeric, p.ReceiptSeries, p.ReceiptAmount::numeric
        FROM billing.fnCash_DayPosition(vDay) p;
    IF NOT FOUND THEN
        RETURN QUERY
            SELECT p.NetCash::numeric, NULL::varchar, 0::numeric
            FROM billing.tbCashPosition p
            WHERE p.ReportDate < vDay
            ORDER BY p.ReportDate DESC, p.PositionID DESC
            LIMIT 1;
    END IF;
END;
$$;

-- What the receipts of the collection date brought in: the window shows it and the save stores it.
CREATE FUNCTION billing.fnCash_DayReceived(aDay date)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(r.Received), 0) FROM billing.fnCash_ReportReceipts(aDay, aDay, '') r
$$;

-- The OR series of the receipts of the collection date "MM/dd/yyyy" and what they brought in.
CREATE FUNCTION billing.spCash_CashPositionReceiptSeries(aReportDate varchar)
RETURNS TABLE ("ReceiptSeries" varchar, "ReceiptAmount" numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vDay date := billing.fnCash_RequireDate(aReportDate, 'report date');
BEGIN
    RETURN QUERY SELECT billing.fnCash_ReceiptSeries(vDay, vDay), billing.fnCash_DayReceived(vDay);
END;
$$;

-- The notes and the disbursements of the day "MM/dd/yyyy" as saved; no row for a day not saved.
CREATE FUNCTION billing.spCash_LoadCashPosition(aReportDate varchar)
RETURNS TABLE ("ReceiptNotes" varchar, "CheckSeries" varchar, "CheckAmount" numeric, "Notes" varchar)
LANGUAGE sql STABLE AS $$
    SELECT p.ReceiptNotes, p.CheckSeries, p.CheckAmount::numeric, p.Notes
    FROM billing.fnCash_DayPosition(billing.fnCash_RequireDate(aReportDate, 'report date')) p
$$;

-- Saves the position of the server's date as a new row, which from now on is the day's position;
-- only a supervisor (right "S") saves one. The window names the day it shows ("MM/dd/yyyy"): any
-- other day is refused, so that no day gone by is rewritten. The amounts come as text
-- ("1250.50"), but the receipts are what the day's receipts brought in, worked out here as the
-- window was shown them; the amount sent is not read. The net cash must be the balance plus those
-- receipts less the disbursements, so that the day after brings forward what the report showed.
-- Cash in hand brought forward and cash paid out are never below nothing.
CREATE FUNCTION billing.spCash_UpdatePosition(
    aReportDate varchar, aBalance varchar, aReceiptSeries varchar, aReceiptAmount varchar,
    aReceiptNotes varchar, aCheckSeries varchar, aCheckAmount varchar, aNotes varchar, aNetCash varchar)
RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    vDay date;
    vBalance numeric;
    vCheckAmount numeric;
    vNetCash numeric;
    vReceiptAmount numeric;
BEGIN
    PERFORM billing.fnCash_SignedInWithRight('S', 'Sorry you are not authorized to save the Cash Position.');
    vDay := billing.fnCash_RequireDate(aReportDate, 'report date');
    vBalance := billing.fnCash_ParseAmount(aBalance, 'forwarded balance');
    vCheckAmount := billing.fnCash_ParseAmount(aCheckAmount, 'disbursement amount');
    vNetCash := billing.fnCash_ParseAmount(aNetCash, 'net cash');
    IF vDay IS DISTINCT FROM localtimestamp::date THEN
        RAISE EXCEPTION 'Only the cash position of today, %, may be saved.', to_char(localtimestamp, 'MM/DD/YYYY')
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF vBalance < 0 THEN
        RAISE EXCEPTION 'The forwarded balance may not be below 0.' USING ERRCODE = 'check_violation';
    END IF;
    IF vCheckAmount < 0 THEN
        RAISE EXCEPTION 'The disbursements may not be below 0.' USING ERRCODE = 'check_violation';
    END IF;
    vReceiptAmount := billing.fnCash_DayReceived(vDay);
    IF vNetCash <> vBalance + vReceiptAmount - vCheckAmount THEN
        RAISE EXCEPTION 'The net cash % is not the balance plus the receipts of % less the disbursements.',
            to_char(vNetCash, 'FM999,999,999,999,990.00'), to_char(vReceiptAmount, 'FM999,999,999,999,990.00')
            USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO billing.tbCashPosition
        (ReportDate, Balance, ReceiptSeries, ReceiptAmount, ReceiptNotes, CheckSeries, CheckAmount, Notes, NetCash)
    VALUES (vDay, vBalance, billing.fnCash_RequireLength(coalesce(aReceiptSeries, ''), 1000, 'receipt series'), vReceiptAmount,
            billing.fnCash_RequireLength(coalesce(aReceiptNotes, ''), 2000, 'receipts'' notes'),
            billing.fnCash_RequireLength(coalesce(aCheckSeries, ''), 1000, 'cheque numbers'), vCheckAmount,
            billing.fnCash_RequireLength(coalesce(aNotes, ''), 2000, 'notes'), vNetCash);
END;
$$;

-- ReportCashPosition.rpt: the day's position as last saved, with the balance and the receipts
-- added up before the disbursements are taken off.
CREATE FUNCTION billing.fnCash_CashPositionReport(aReportDate date)
RETURNS TABLE (ReportDate date, Balance numeric, ReceiptSeries varchar, ReceiptAmount numeric, Subtotal numeric,
               ReceiptNotes varchar, CheckSeries varchar, CheckAmount numeric, Notes varchar, NetCash numeric)
LANGUAGE sql STABLE AS $$
    SELECT p.ReportDate, p.Balance, p.ReceiptSeries, p.ReceiptAmount, p.Balance + p.ReceiptAmount,
           p.ReceiptNotes, p.CheckSeries, p.CheckAmount, p.Notes, p.NetCash
    FROM billing.fnCash_DayPosition(aReportDate) p
$$;
