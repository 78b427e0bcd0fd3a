-- The list reports of the Reports menu: the list of payments (Issued_ORAll.rpt), the list of
-- assessments (CashAssessmentReport.rpt) and the two credit-card reports (CreditCardReport.rpt,
-- CreditCardReportByCard.rpt). Money is read as reports.basis.procedures.sql reads it: a cancelled
-- receipt brought in nothing, an adjusted one what its lines and their reversals leave, a refunded
-- item nothing. An empty collector means every collector; an end date before the start date
-- selects nothing.

-- The collector a report was asked for, for its heading: the ID and the name, "All collectors"
-- for an empty ID; an ID nobody has keeps an empty name.
CREATE FUNCTION billing.fnCash_ListCollector(aCollector varchar)
RETURNS TABLE (CollectorID varchar, CollectorName varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(aCollector, '')::varchar,
           (CASE WHEN coalesce(aCollector, '') = '' THEN 'All collectors'
                 ELSE coalesce(billing.fnCash_EmployeeName(aCollector), '') END)::varchar
$$;

-- The collector's receipts of the collection dates aFrom to aTo in date and number order, each
-- with what it brought in; a cancelled receipt is listed with nothing received. A cancelled or
-- adjusted receipt names who undid it (the employee's name, the ID when nobody on file has it)
-- and when; a receipt undone before the server recorded who did it has the moment alone, and
-- every other receipt leaves both empty.
CREATE FUNCTION billing.fnCash_ListOfPayments(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (CollectionDate date, ORNumber varchar, Payor varchar, PaymentFor varchar, Particulars varchar,
               Collector varchar, Status varchar, Received numeric, UndoneBy varchar, UndoneAt varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.CutOffDate, r.RefNum, r.PaymentFrom, r.PaymentFor, r.Particulars, r.UserID, r.Status, r.Received,
           (CASE WHEN m.Status IN ('C', 'A')
                 THEN coalesce(billing.fnCash_EmployeeName(m.CancelledBy), m.CancelledBy, '') ELSE '' END)::varchar,
           (CASE WHEN m.Status IN ('C', 'A')
                 THEN coalesce(to_char(m.CancelDate, 'MM/DD/YYYY HH12:MI:SS AM'), '') ELSE '' END)::varchar
    FROM billing.fnCash_ReportReceipts(aFrom, aTo, aCollector) r
    JOIN billing.tbCashORMaster m ON m.RefNum = r.RefNum
    ORDER BY r.CutOffDate, r.RefNum
$$;

-- The assessment items that the collector's receipts of the collection dates aFrom to aTo paid, one
-- row each, by assessment and receipt. The amounts are the item's gross, what the receipt collected
-- for it (its net less its share of the receipt's discounts, or its share of a package's price),
-- which is what its refund would give back, and the difference as its discount. A refunded item is listed as refunded with
-- nothing paid; the items of a cancelled receipt, and of an adjusted one whose postings were all
-- reversed, were paid by nothing and are not listed.
CREATE FUNCTION billing.fnCash_ListOfAssessments(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (AssessmentKey varchar, AssessNum varchar, AssessDate date, Patient varchar, Department varchar,
               ORNumber varchar, CollectionDate date, Item varchar, Status varchar, Amount numeric,
               Discount numeric, Paid numeric)
LANGUAGE sql STABLE AS $$
    SELECT (a.AssessNum || ' ' || m.RefNum)::varchar, a.AssessNum, a.AssessDate::date, a.PatientName,
           coalesce(d.ItemName, a.DepartmentID)::varchar, m.RefNum, m.CutOffDate, i.ExamName,
           (CASE WHEN i.Refunded THEN 'Refunded' ELSE 'Paid' END)::varchar,
           CASE WHEN i.Refunded THEN 0 ELSE i.Amount END,
           CASE WHEN i.Refunded THEN 0 ELSE i.Amount - i.Collected END,
           CASE WHEN i.Refunded THEN 0 ELSE i.Collected END
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL billing.fnCash_ReceiptItems(m.RefNum) i
    JOIN billing.tbCashAssessmentItem t ON t.AssessID = i.AssessItemID
    JOIN billing.tbCashAssessment a ON a.AssessNum = t.AssessNum
    LEFT JOIN build_file.tbCoRevenueCode d ON d.RevenueID = a.DepartmentID
    WHERE m.CutOffDate BETWEEN aFrom AND aTo
      AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
    ORDER BY m.CutOffDate, a.AssessNum, m.RefNum, t.AssessID
$$;

-- The card transactions of the collection dates aFrom to aTo: every card payment a save wrote, as
-- "CC" and its key in at least six digits, with its reversing rows netted, so that a payment
-- cancelled or adjusted (alone, or with its receipt) stands at nothing. The payments of a cancelled
-- receipt are left out. The approval number and the bank are those the receipt recorded; a
-- miscellaneous collection ("OR000000") has none.
CREATE FUNCTION billing.fnCash_CardTransactions(aFrom date, aTo date)
RETURNS TABLE (Card varchar, CollectionDate date, CCNumber varchar, ORNumber varchar, Payor varchar,
               Approval varchar, Bank varchar, Status varchar, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(c.CardName, '')::varchar, c.CutOffDate,
           billing.fnCash_CardTransNumber(c.CardID),
           c.ORNumber, c.PaymentFrom, coalesce(m.CardApproval, '')::varchar,
           coalesce(btrim(m.Bank), '')::varchar,
           billing.fnCash_StatusName(coalesce(c.Status, m.Status)),
           c.Amount + coalesce((SELECT sum(r.Amount) FROM billing.tbCashCardMaster r WHERE r.ReversalOf = c.CardID), 0)
    FROM billing.tbCashCardMaster c
    LEFT JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
    WHERE c.ReversalOf IS NULL
      AND c.CutOffDate BETWEEN aFrom AND aTo
      AND m.Status IS DISTINCT FROM 'C'
$$;

-- The credit-card report: the card transactions by card, then date and number; every column plain,
-- as its spreadsheet shows them.
CREATE FUNCTION billing.fnCash_CreditCardReport(aFrom date, aTo date)
RETURNS TABLE (Card varchar, CollectionDate date, CCNumber varchar, ORNumber varchar, Payor varchar,
               Approval varchar, Status varchar, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT t.Card, t.CollectionDate, t.CCNumber, t.ORNumber, t.Payor, t.Approval, t.Status, t.Amount
    FROM billing.fnCash_CardTransactions(aFrom, aTo) t
    ORDER BY t.Card, t.CollectionDate, t.CCNumber
$$;

-- The card transactions by the bank their receipt named (its bank box, filled from the bank
-- list), those whose receipt named none last; within a bank by card, date and number.
CREATE FUNCTION billing.fnCash_CreditCardReportByBank(aFrom date, aTo date)
RETURNS TABLE (Bank varchar, Card varchar, CollectionDate date, CCNumber varchar, ORNumber varchar,
               Payor varchar, Approval varchar, Status varchar, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT (CASE WHEN t.Bank = '' THEN 'NO BANK RECORDED' ELSE t.Bank END)::varchar, t.Card, t.CollectionDate,
           t.CCNumber, t.ORNumber, t.Payor, t.Approval, t.Status, t.Amount
    FROM billing.fnCash_CardTransactions(aFrom, aTo) t
    ORDER BY t.Bank = '', t.Bank, t.Card, t.CollectionDate, t.CCNumber
$$;
