-- The summaries that the main window opens without a menu item: the cheque payments of a day with
-- their summary per collector, the collection of a month (every collector's, or one collector's
-- day by day), the discounts of a month and the doctors' fees of a collector. Money is read as
-- every other report reads it (reports.basis.procedures.sql, and fnCash_DoctorsFees for the fees):
-- a cancelled receipt brought in nothing, an adjusted one its lines with their reversing rows, a
-- refunded item is lowered by its refund.
--
-- Two of these reports are given a collector's name, not an ID: the upper-cased "First M. Last"
-- that the program forms from the employee's names. fnCash_CollectorsNamed turns such a name back
-- into the employees who bear it; every one of them counts, and the report prints their IDs, so
-- that two employees of the same name show as two and never add up unseen. A name that nobody
-- bears, an empty one included, selects no collector: the report is empty.

-- The employees whose name, formed as the program forms it, is aName in any capitals, blanks
-- around it ignored; in ID order.
CREATE FUNCTION billing.fnCash_CollectorsNamed(aName varchar)
RETURNS TABLE (collector_id varchar, collector_name varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.EmployeeID, n.Name
    FROM password.tbPasswordMain e
    CROSS JOIN LATERAL (SELECT upper(billing.fnCash_EmployeeName(e.EmployeeID))::varchar AS Name) n
    WHERE n.Name = upper(btrim(aName)) AND btrim(aName) <> ''
    ORDER BY e.EmployeeID
$$;

-- ReportCheckPayment.rpt: the cheques that every collector's receipts of the day brought in, in
-- receipt order. A cheque counts only on a receipt that stands as issued.
CREATE FUNCTION billing.fnCash_CheckPayments(aDate date)
RETURNS TABLE (or_number varchar, collector_id varchar, collector_name varchar, payor varchar,
               cheque_number varchar, bank varchar, amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.RefNum, r.UserID, r.CollectorName, r.PaymentFrom, r.CheckNum, r.Bank, r.CheckReceived
    FROM billing.fnCash_ReportReceipts(aDate, aDate, '') r
    WHERE r.CheckReceived <> 0
    ORDER BY r.RefNum
$$;

-- Its subreport summary_percollector: per collector, the cheques of the day and their amount.
CREATE FUNCTION billing.fnCash_CheckPaymentsPerCollector(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, cheques bigint, amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT c.collector_id, max(c.collector_name)::varchar, count(*), sum(c.amount)
    FROM billing.fnCash_CheckPayments(aDate) c
    GROUP BY c.collector_id
    ORDER BY c.collector_id
$$;

-- The collection of the month of aMonth per collection date and collector: the first and the last
-- OR number used, the receipts issued (cancelled ones included) and cancelled, and what they
-- brought in as cash, cheques and cards; cash is what is left after cheques and cards, money
-- orders with it. aCollectors Null takes every collector.
CREATE FUNCTION billing.fnCash_CollectionDays(aMonth date, aCollectors varchar[])
RETURNS TABLE (collection_date date, collector_id varchar, collector_name varchar, first_or varchar,
               last_or varchar, receipts bigint, cancelled bigint, cash numeric, cheque numeric, card numeric,
               total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.CutOffDate, r.UserID, max(r.CollectorName)::varchar, min(r.RefNum)::varchar, max(r.RefNum)::varchar,
           count(*), count(*) FILTER (WHERE r.Status = billing.fnCash_StatusName('C')),
           sum(r.Received - r.CheckReceived - r.CardReceived), sum(r.CheckReceived), sum(r.CardReceived),
           sum(r.Received)
    FROM billing.fnCash_MonthDays(aMonth) d
    CROSS JOIN LATERAL billing.fnCash_ReportReceipts(d.FirstDay, d.LastDay, '') r
    WHERE aCollectors IS NULL OR r.UserID = ANY (aCollectors)
    GROUP BY r.CutOffDate, r.UserID
    ORDER BY r.CutOffDate, r.UserID
$$;

-- ReportMonthlyCollection.rpt: every collector's collection of the month, day by day.
CREATE FUNCTION billing.fnCash_MonthlyCollection(aMonth date)
RETURNS TABLE (collection_date date, collector_id varchar, collector_name varchar, first_or varchar,
               last_or varchar, receipts bigint, cancelled bigint, cash numeric, cheque numeric, card numeric,
               total numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_CollectionDays(aMonth, NULL)
$$;

-- ReportMonthlyCollectionByCollector.rpt: the month of the collector of that name, day by day.
CREATE FUNCTION billing.fnCash_MonthlyCollectionOfCollector(aMonth date, aCollectorName varchar)
RETURNS TABLE (collection_date date, collector_id varchar, collector_name varchar, first_or varchar,
               last_or varchar, receipts bigint, cancelled bigint, cash numeric, cheque numeric, card numeric,
               total numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_CollectionDays(
        aMonth, ARRAY(SELECT n.collector_id FROM billing.fnCash_CollectorsNamed(aCollectorName) n))
$$;

-- ReportMonthlyDiscount.rpt: the discounts that the receipts of the month of aMonth gave, per
-- discount type and receipt. A line's own discount counts under the line's discount code, an
-- overall discount (a line of its own under a discount revenue, at a negative amount) under that
-- code; the reversing rows of an adjusted receipt bring its discounts to nothing and a refund line
-- takes back the discount of the item refunded. A cancelled receipt gave no discount. A line
-- discount given without a discount code stands under the code "".
CREATE FUNCTION billing.fnCash_MonthlyDiscounts(aMonth date)
RETURNS TABLE (discount_code varchar, discount_name varchar, collection_date date, or_number varchar,
               payor varchar, status varchar, discount numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.Code, coalesce(max(c.ItemName), nullif(x.Code, ''), 'LINE DISCOUNTS WITHOUT A TYPE')::varchar,
           x.CutOffDate, x.RefNum, max(x.PaymentFrom)::varchar, max(x.Status)::varchar, sum(x.Discount)
    FROM (SELECT CASE WHEN g.RevenueID IS NOT NULL THEN l.TransCode ELSE coalesce(l.DiscountCode, '') END AS Code,
                 l.CutOffDate, l.RefNum, l.PaymentFrom, l.Status,
                 CASE WHEN g.RevenueID IS NOT NULL THEN -l.NetAmount ELSE l.DiscountAmount END AS Discount
          FROM billing.fnCash_MonthDays(aMonth) d
          CROSS JOIN LATERAL billing.fnCash_ReportLines(d.FirstDay, d.LastDay, '') l
          LEFT JOIN build_file.tbCoRevenueCode g ON g.RevenueID = l.TransCode AND g.LGrp = 'D'
          WHERE g.RevenueID IS NOT NULL OR l.DiscountAmount <> 0) x
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = x.Code
    GROUP BY x.Code, x.CutOffDate, x.RefNum
    ORDER BY x.Code, x.CutOffDate, x.RefNum
$$;

-- ReportSummaryProfessionalFee.rpt: per doctor, the fees that the receipts of the collectors of
-- that name collected over the collection dates aFrom to aTo: how many count and what they
-- brought in.
CREATE FUNCTION billing.fnCash_ProfessionalFeeSummary(aFrom date, aTo date, aCollectorName varchar)
RETURNS TABLE (doctor_id varchar, doctor_name varchar, fees bigint, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, count(*) FILTER (WHERE f.Counted), sum(f.Amount), sum(f.DiscountAmount),
           sum(f.NetAmount)
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, '', '', '', '') f
    WHERE f.UserID IN (SELECT n.collector_id FROM billing.fnCash_CollectorsNamed(aCollectorName) n)
    GROUP BY f.DoctorID, f.DoctorName
    ORDER BY f.DoctorName, f.DoctorID
$$;
