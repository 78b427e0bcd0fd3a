-- The total monthly collection window and its report. A month is given by any of its days; the
-- receipts are counted as every collection report counts them (billing.fnCash_ReportReceipts).

-- The first and the last day of the month of aDay.
CREATE FUNCTION billing.fnCash_MonthDays(aDay date, OUT FirstDay date, OUT LastDay date)
LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc('month', aDay)::date, (date_trunc('month', aDay) + interval '1 month - 1 day')::date
$$;

-- Prepares the OR series of the receipts of the month of "MM/dd/yyyy" for spCash_GetReceipts. It
-- is kept for the session that asked, so that two cashiers preparing different months at once
-- each read their own.
CREATE FUNCTION billing.spCash_ReportTotalMonthlyCollection_Receipts(aSelectedDate varchar)
RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM set_config('cashier.month_receipts', billing.fnCash_ReceiptSeries(d.FirstDay, d.LastDay), false)
    FROM billing.fnCash_MonthDays(billing.fnCash_RequireDate(aSelectedDate, 'month')) d;
END;
$$;

-- The receipts prepared last in this session; no row before any were prepared.
CREATE FUNCTION billing.spCash_GetReceipts()
RETURNS TABLE ("Receipts" varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.Receipts
    FROM (SELECT current_setting('cashier.month_receipts', true)::varchar AS Receipts) s
    WHERE s.Receipts IS NOT NULL
$$;

-- ReportTotalMonthlyCollection.rpt: the month's name, and its collection day by day: the receipts
-- that count and those cancelled, and what came in as cash, cheques, cards and money orders.
CREATE FUNCTION billing.fnCash_MonthName(aMonth date)
RETURNS TABLE (MonthName varchar)
LANGUAGE sql STABLE AS $$
    SELECT upper(to_char(aMonth, 'FMMonth YYYY'))::varchar
$$;

CREATE FUNCTION billing.fnCash_TotalMonthlyCollection(aMonth date)
RETURNS TABLE (CollectionDate date, Receipts integer, Cancelled integer, Cash numeric, Checks numeric,
               Card numeric, PMO numeric, Total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.CutOffDate,
           (count(*) FILTER (WHERE r.Status <> billing.fnCash_StatusName('C')))::integer,
           (count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')))::integer,
           sum(r.CashReceived), sum(r.CheckReceived), sum(r.CardReceived), sum(r.PMOReceived), sum(r.Received)
    FROM billing.fnCash_MonthDays(aMonth) d
    CROSS JOIN LATERAL billing.fnCash_ReportReceipts(d.FirstDay, d.LastDay, '') r
    GROUP BY r.CutOffDate
    ORDER BY r.CutOffDate
$$;
