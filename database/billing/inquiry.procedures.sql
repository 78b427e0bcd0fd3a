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

-- What a receipt stands for now, line by line, so that the amounts add up to what it still holds:
-- the lines its save wrote, in the order they were written; then the refund lines of its refunds,
-- REFUNDED; then each card payment of it cancelled or adjusted on its own, as one line at what it
-- took off the receipt's lines, under its card transaction's number, as that card money never came
-- in; then, for an adjusted receipt, the reversing rows of its adjustment, ADJUSTED, those of a card
-- payment's lines as one line after them. A line is named by its description, else by its revenue
-- or discount (an overall discount's line). A card payment undone before its amount was taken off
-- the lines counts at its amount while the receipt stands. A cancelled receipt holds nothing: after
-- the lines it was saved with, its refund and card lines, each of them comes again at minus its
-- amount, CANCELLED after its line's name (a refund line's its line's, as an adjustment names the
-- rows that reverse them), in the order an adjustment shows its reversing rows; a receipt cancelled
-- before reversing rows were recorded reads the same. Undone tells those refund, reversing, card
-- and cancelling lines from the lines the receipt was saved with; Place, from 1, is the line's place
-- in that order.
CREATE FUNCTION billing.fnCash_ReceiptLinesNow(aRefNum varchar)
RETURNS TABLE (Place bigint, Code varchar, ChargeSlip varchar, Description varchar, TransType varchar,
               Amount numeric, Undone boolean)
LANGUAGE sql STABLE AS $$
    WITH l AS (
        SELECT CASE WHEN d.ReversalOf IS NOT NULL THEN 4 WHEN d.RefundOf IS NOT NULL THEN 2 ELSE 1 END AS Part,
               d.LineID AS Id, d.TransCode AS Code, d.ChargeSlip,
               coalesce(nullif(d.Description, ''), c.ItemName, d.TransCode)::varchar AS Name,
               CASE WHEN d.ReversalOf IS NOT NULL THEN 'ADJUSTED'
                    WHEN d.RefundOf IS NOT NULL THEN 'REFUNDED' END AS Word,
               d.TransType, d.NetAmount::numeric AS Amount
        FROM billing.tbCashORDetail d
        JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum
        LEFT JOIN billing.tbCashORDetail r ON r.LineID = d.ReversalOf
        LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = d.TransCode
        WHERE d.RefNum = billing.fnCash_ORKey(aRefNum)
          AND (d.ReversalOf IS NULL OR m.Status = 'A')
          AND d.CardUndone IS NULL AND r.CardUndone IS NULL
        UNION ALL
        SELECT k.Part, u.ReversalID, u.CCNumber, u.CCNumber,
               (coalesce(nullif(u.CardName, ''), 'CARD')
                || CASE u.Status WHEN 'A' THEN ' ADJUSTED' ELSE ' CANCELLED' END)::varchar,
               CASE k.Part WHEN 5 THEN 'ADJUSTED' END,
               m.PrintType, k.Amount
        FROM billing.tbCashORMaster m
        CROSS JOIN LATERAL billing.fnCash_UndoneCardPayments(m.RefNum) u
        CROSS JOIN LATERAL (
            SELECT sum(d.NetAmount) FILTER (WHERE d.ReversalOf IS NULL)::numeric AS TakenOff,
                   sum(d.NetAmount) FILTER (WHERE d.ReversalOf IS NOT NULL)::numeric AS Reversed
            FROM billing.tbCashORDetail d
            LEFT JOIN billing.tbCashORDetail s ON s.LineID = d.ReversalOf
            WHERE d.RefNum = m.RefNum AND coalesce(d.CardUndone, s.CardUndone) = u.CardID) t
        CROSS JOIN LATERAL (
            SELECT 3 AS Part, coalesce(t.TakenOff, u.Amount) AS Amount
            WHERE t.TakenOff IS NOT NULL OR m.Status IS NULL
            UNION ALL
            SELECT 5, t.Reversed WHERE t.Reversed IS NOT NULL AND m.Status = 'A') k
        WHERE m.RefNum = billing.fnCash_ORKey(aRefNum) AND u.OnItsOwn)
    SELECT row_number() OVER (ORDER BY x.Part, x.Sub, x.Id), x.Code, x.ChargeSlip, x.Description, x.TransType,
           x.Amount, x.Part > 1
    FROM (
        SELECT l.Part, l.Part AS Sub, l.Id, l.Code, l.ChargeSlip,
               concat_ws(' ', l.Name, l.Word)::varchar AS Description, l.TransType, l.Amount
        FROM l
        UNION ALL
        SELECT CASE l.Part WHEN 3 THEN 5 ELSE 4 END, l.Part, l.Id, l.Code, l.ChargeSlip,
               concat_ws(' ', l.Name, 'CANCELLED')::varchar, l.TransType, -l.Amount
        FROM l
        WHERE EXISTS (SELECT 1 FROM billing.tbCashORMaster m
                      WHERE m.RefNum = billing.fnCash_ORKey(aRefNum) AND m.Status = 'C')) AS x
    ORDER BY x.Part, x.Sub, x.Id
$$;

-- The lines of one receipt, typed in any case: each line's transaction code, description and
-- amount as fnCash_ReceiptLinesNow has them; an unknown number has none.
-- A card transaction's number ("CC" and the card payment's CardID, at least six digits) has the
-- payment as saved: the receipt it paid, what that receipt paid for, and the card amount; once the
-- payment was cancelled or adjusted, on its own or with its receipt, its reversing row follows.
CREATE FUNCTION billing.spCash_InquiryDetail(aRefNum varchar)
RETURNS TABLE ("Code" varchar, "Description" varchar, "Amount" numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Code, l.Description, l.Amount
    FROM (
        SELECT 1 AS Part, false AS Reversing, r.Place AS Id, r.Code, r.Description, r.Amount
        FROM billing.fnCash_ReceiptLinesNow(aRefNum) r
        UNION ALL
        SELECT 2, c.ReversalOf IS NOT NULL, c.CardID, c.RefNum, c.Remarks, c.Amount::numeric
        FROM billing.tbCashCardMaster c
        CROSS JOIN (SELECT billing.fnCash_CardID(upper(btrim(aRefNum))) AS CardID) t
        WHERE (c.CardID = t.CardID AND c.ReversalOf IS NULL) OR c.ReversalOf = t.CardID) AS l
    ORDER BY l.Part, l.Reversing, l.Id
$$;
