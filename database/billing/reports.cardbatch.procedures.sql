-- The credit-card report window and its report ReportCreditCardTrans.rpt (with its subreports
-- sum_creditcard and sum_percollector). Card transactions are read as the credit-card reports of
-- the Reports menu read them (billing.fnCash_CardTransactions): every card payment a save wrote,
-- its reversing rows netted, so that one cancelled or adjusted is listed with 0.00; the payments
-- of a cancelled receipt are left out.
--
-- The report prints one of three lists, named by its key: "D" the card transactions of a day as
-- they stand now; "P" the preview, the card transactions in no batch yet under the number the
-- next final run would give them; "B" a batch as its final run printed it. A final run
-- (spCash_ReportCreditCard_Final) makes the next batch, puts the preview's transactions in it with
-- what the preview printed for each (billing.tbCashCardBatchItem) and records the moment as the
-- batch's report date and as tbCashOptions.CardReportDate, in one transaction. A batch never
-- changes afterwards: a card payment saved later goes to the next batch, and a payment cancelled
-- later stays in its batch as it was printed (the daily report of its date shows it cancelled).
--
-- Each of the four procedures of the window answers with the key of what it prepared (ReportMode,
-- ReportBatch), which the window hands to the template with the report's date. The template reads
-- on connections of its own, so nothing is kept for a session: two cashiers printing at once each
-- print what they asked for, and a preview stores nothing.

-- The number the next final run gives: the year of aAt, "-" and the next of that year's numbers,
-- at least three digits (2026-051).
CREATE FUNCTION billing.fnCash_NextCardBatch(aAt timestamp)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT (y.Year || '-' || lpad(n.Next::text, greatest(3, length(n.Next::text)), '0'))::varchar
    FROM (SELECT to_char(aAt, 'YYYY') AS Year) y
    CROSS JOIN LATERAL (
        SELECT coalesce(max(substr(b.Batch, 6)::integer), 0) + 1 AS Next
        FROM billing.tbCashCardBatch b
        WHERE b.Batch ~ ('^' || y.Year || '-[0-9]{1,9}$')) n
$$;

-- The lines of the report of a key, in the form a batch keeps them.
CREATE FUNCTION billing.fnCash_CardReportLines(aMode varchar, aBatch varchar, aDay date)
RETURNS TABLE (CardID bigint, Batch varchar, Card varchar, CollectionDate date, CCNumber varchar,
               ORNumber varchar, Payor varchar, Approval varchar, Collector varchar, Status varchar,
               Amount numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    CASE aMode
    WHEN 'D' THEN
        RETURN QUERY
            SELECT c.CardID, coalesce(i.Batch, '')::varchar, t.Card, t.CollectionDate, t.CCNumber, t.ORNumber,
                   t.Payor, t.Approval, c.UserID, t.Status, t.Amount
            FROM billing.fnCash_CardTransactions(aDay, aDay) t
            JOIN billing.tbCashCardMaster c ON c.CardID = billing.fnCash_CardID(t.CCNumber)
            LEFT JOIN billing.tbCashCardBatchItem i ON i.CardID = c.CardID;
    WHEN 'P' THEN
        RETURN QUERY
            SELECT c.CardID, billing.fnCash_NextCardBatch(localtimestamp), t.Card, t.CollectionDate, t.CCNumber,
                   t.ORNumber, t.Payor, t.Approval, c.UserID, t.Status, t.Amount
            FROM billing.fnCash_CardTransactions('-infinity', 'infinity') t
            JOIN billing.tbCashCardMaster c ON c.CardID = billing.fnCash_CardID(t.CCNumber)
            WHERE NOT EXISTS (SELECT 1 FROM billing.tbCashCardBatchItem i WHERE i.CardID = c.CardID);
    WHEN 'B' THEN
        RETURN QUERY
            SELECT i.CardID, i.Batch, i.Card, i.CollectionDate, i.CCNumber, i.ORNumber, i.Payor, i.Approval,
                   i.Collector, i.Status, i.Amount::numeric
            FROM billing.tbCashCardBatchItem i
            WHERE i.Batch = aBatch;
    ELSE
        RAISE EXCEPTION 'The credit-card report''s mode is not one of D, P and B.'
            USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END;
$$;

-- The window's four procedures. Each answers with the key of the report it prepared.

CREATE FUNCTION billing.spCash_ReportCreditCard_Daily(aReportDate varchar)
RETURNS TABLE ("ReportMode" varchar, "ReportBatch" varchar)
LANGUAGE sql STABLE AS $$
    SELECT 'D'::varchar, ''::varchar
    WHERE billing.fnCash_RequireDate(aReportDate, 'report date') IS NOT NULL
$$;

CREATE FUNCTION billing.spCash_ReportCreditCard_Preview()
RETURNS TABLE ("ReportMode" varchar, "ReportBatch" varchar)
LANGUAGE sql STABLE AS $$
    SELECT 'P'::varchar, ''::varchar
$$;

-- Refuses a number that names no batch, so that an unknown batch never prints as an empty one.
CREATE FUNCTION billing.spCash_ReportCreditCard_Batch(aBatch varchar)
RETURNS TABLE ("ReportMode" varchar, "ReportBatch" varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM billing.tbCashCardBatch b WHERE b.Batch = aBatch) THEN
        RAISE EXCEPTION 'No credit-card batch has this number.' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN QUERY SELECT 'B'::varchar, aBatch;
END;
$$;

-- Final runs take turns: the lock lets one at a time number its batch and take the transactions
-- in no batch, and the next one, reading after it, finds them taken. Only an employee whose rights
-- row grants Reports, which opens the Reports menu, makes a batch.
CREATE FUNCTION billing.spCash_ReportCreditCard_Final()
RETURNS TABLE ("ReportMode" varchar, "ReportBatch" varchar)
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    vNow timestamp := date_trunc('second', localtimestamp);
    vBatch varchar;
BEGIN
    PERFORM billing.fnCash_SignedInWithSetting('Reports', 'Sorry you are not authorized to run reports.');
    LOCK TABLE billing.tbCashCardBatch IN SHARE ROW EXCLUSIVE MODE;
    vBatch := billing.fnCash_NextCardBatch(vNow);
    INSERT INTO billing.tbCashCardBatch (Batch, ReportDate) VALUES (vBatch, vNow);
    INSERT INTO billing.tbCashCardBatchItem (
        CardID, Batch, Card, CollectionDate, CCNumber, ORNumber, Payor, Approval, Collector, Status, Amount)
    SELECT l.CardID, vBatch, l.Card, l.CollectionDate, l.CCNumber, l.ORNumber, l.Payor, l.Approval, l.Collector,
           l.Status, l.Amount
    FROM billing.fnCash_CardReportLines('P', '', NULL) l;
    UPDATE billing.tbCashOptions SET CardReportDate = vNow;
    RETURN QUERY SELECT 'B'::varchar, vBatch;
END;
$$;

-- ReportCreditCardTrans.rpt. aMode and aBatch are the key a procedure above answered; aDay is the
-- report's date, which only the daily report reads.

-- The heading: what the report lists.
CREATE FUNCTION billing.fnCash_CreditCardTransHeading(aMode varchar, aBatch varchar, aDay date)
RETURNS TABLE (Heading varchar)
LANGUAGE sql STABLE AS $$
    SELECT (CASE aMode
                WHEN 'D' THEN 'Card transactions of ' || coalesce(to_char(aDay, 'MM/DD/YYYY'), '')
                WHEN 'P' THEN 'Batch ' || billing.fnCash_NextCardBatch(localtimestamp) || ' (preview, not final)'
                ELSE 'Batch ' || coalesce(aBatch, '')
                     || coalesce(', final run of ' || (SELECT to_char(b.ReportDate, 'MM/DD/YYYY HH12:MI:SS AM')
                                                       FROM billing.tbCashCardBatch b WHERE b.Batch = aBatch), '')
            END)::varchar
$$;

-- The transactions by collection date and number, with the collector's name.
CREATE FUNCTION billing.fnCash_CreditCardTrans(aMode varchar, aBatch varchar, aDay date)
RETURNS TABLE (CollectionDate date, CCNumber varchar, ORNumber varchar, Payor varchar, Card varchar,
               Approval varchar, CollectorName varchar, Batch varchar, Status varchar, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.CollectionDate, l.CCNumber, l.ORNumber, l.Payor, l.Card, l.Approval,
           coalesce(billing.fnCash_EmployeeName(l.Collector), l.Collector, '')::varchar, l.Batch, l.Status, l.Amount
    FROM billing.fnCash_CardReportLines(aMode, aBatch, aDay) l
    ORDER BY l.CollectionDate, l.CCNumber
$$;

-- sum_creditcard: the transactions and their amount per card.
CREATE FUNCTION billing.fnCash_CreditCardTransByCard(aMode varchar, aBatch varchar, aDay date)
RETURNS TABLE (Card varchar, Transactions integer, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Card, count(*)::integer, sum(l.Amount)
    FROM billing.fnCash_CardReportLines(aMode, aBatch, aDay) l
    GROUP BY l.Card
    ORDER BY l.Card
$$;

-- sum_percollector: the transactions and their amount per collector.
CREATE FUNCTION billing.fnCash_CreditCardTransByCollector(aMode varchar, aBatch varchar, aDay date)
RETURNS TABLE (Collector varchar, CollectorName varchar, Transactions integer, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(l.Collector, '')::varchar, coalesce(billing.fnCash_EmployeeName(l.Collector), '')::varchar,
           count(*)::integer, sum(l.Amount)
    FROM billing.fnCash_CardReportLines(aMode, aBatch, aDay) l
    GROUP BY l.Collector
    ORDER BY l.Collector
$$;
