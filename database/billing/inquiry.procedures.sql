-- The receipt inquiry: the receipts issued on a collection date, and the lines of one receipt.
-- Nothing here writes. Search text is taken literally: none of its characters is a pattern.

-- The receipts of the collection date "MM/dd/yyyy", and with aPast "1" those of the dates before
-- it too, that the text matches: a receipt number that begins with it or a payor's name that
-- contains it, without regard to case; empty text matches every receipt. The newest collection
-- date comes first, then the receipt numbers in order. The cashier is the collector the receipt
-- was issued for, by name when the employee is known.
CREATE FUNCTION billing.spCash_InquiryList(aCutOffDate varchar, aSearch varchar, aPast varchar)
RETURNS TABLE ("Receipt #" varchar, "Payment From" varchar, "Report Date" varchar, "Status" varchar,
               "Cashier" varchar, "Shift" varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vDate date := billing.fnCash_RequireDate(aCutOffDate, 'collection date');
    vPast boolean := billing.fnCash_ParseFlag(aPast, 'past issuances flag');
BEGIN
    RETURN QUERY
        SELECT m.RefNum, m.PaymentFrom, to_char(m.CutOffDate, 'MM/DD/YYYY')::varchar,
               billing.fnCash_StatusName(m.Status),
               coalesce(billing.fnCash_EmployeeName(m.UserID), m.UserID),
               m.Shift
        FROM billing.tbCashORMaster m
        WHERE (m.CutOffDate = vDate OR (vPast AND m.CutOffDate < vDate))
          AND (billing.fnCash_BeginsWith(m.RefNum, aSearch) OR billing.fnCash_Contains(m.PaymentFrom, aSearch))
        ORDER BY m.CutOffDate DESC, m.RefNum;
END;
$$;

-- The lines of one receipt, typed in any case, in the order they were written, so that their
-- amounts add up to what the receipt brings in now: the line's transaction code, its description
-- and the amount. They are the lines its save wrote and the refund lines of its refunds; an
-- adjusted receipt's reversing lines follow them. While the receipt stands, each card payment of it
-- that was cancelled or adjusted on its own follows as its reversal, under the card transaction's
-- number: that card money never came in. A cancelled receipt shows the lines it was saved with,
-- not their reversals; an unknown number has none.
-- A card transaction's number ("CC" and the card payment's CardID, at least six digits) has the
-- payment as saved: the receipt it paid, what that receipt paid for, and the card amount; once the
-- payment was cancelled or adjusted, on its own or with its receipt, its reversing row follows.
CREATE FUNCTION billing.spCash_InquiryDetail(aRefNum varchar)
RETURNS TABLE ("Code" varchar, "Description" varchar, "Amount" numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Code, l.Description, l.Amount
    FROM (
        SELECT 1 AS Part, d.ReversalOf IS NOT NULL AS Reversing, d.LineID AS Id, d.TransCode AS Code,
               d.Description, d.NetAmount::numeric AS Amount
        FROM billing.tbCashORDetail d
        JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum
        WHERE upper(d.RefNum) = upper(btrim(aRefNum))
          AND (d.ReversalOf IS NULL OR m.Status = 'A')
        UNION ALL
        SELECT 2, true, u.ReversalID, u.CCNumber,
               (coalesce(nullif(u.CardName, ''), 'CARD')
                || CASE u.Status WHEN 'A' THEN ' ADJUSTED' ELSE ' CANCELLED' END)::varchar,
               u.Amount
        FROM billing.tbCashORMaster m
        CROSS JOIN LATERAL billing.fnCash_UndoneCardPayments(m.RefNum) u
        WHERE upper(m.RefNum) = upper(btrim(aRefNum)) AND m.Status IS NULL
        UNION ALL
        SELECT 1, c.ReversalOf IS NOT NULL, c.CardID, c.RefNum, c.Remarks, c.Amount::numeric
        FROM billing.tbCashCardMaster c
        CROSS JOIN (SELECT billing.fnCash_CardID(upper(btrim(aRefNum))) AS CardID) t
        WHERE (c.CardID = t.CardID AND c.ReversalOf IS NULL) OR c.ReversalOf = t.CardID) AS l
    ORDER BY l.Part, l.Reversing, l.Id
$$;
