-- Writing card payments, and naming them. Every value comes as text; the collection date ("MM/dd/yyyy") and the
-- amount are read with the receipt procedures' readers and refused when they cannot be. Only a
-- save writes a card payment, of the receipt it saves (or of a miscellaneous collection, under
-- "OR000000"): a receipt saved before takes none, whichever of its two numbers names it. The
-- employee recorded is the one signed in, whatever the program sends.

CREATE FUNCTION billing.spCash_SaveCardMaster(
    aRefNum varchar, aCardName varchar, aCutOffDate varchar, aAmount varchar, aUserID varchar,
    aIDNum varchar, aValue07 varchar, aPaymentFrom varchar, aRemarks varchar,
    aEmployeeCode varchar, aORNumber varchar)
RETURNS void
LANGUAGE sql
AS $$
    SELECT billing.fnCash_SignedInEmployee();
    SELECT billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    SELECT billing.fnCash_RequireReceiptOfThisSave(aORNumber);
    INSERT INTO billing.tbCashCardMaster (
        RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
        EmployeeCode, ORNumber)
    VALUES (
        billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aCardName, 50, 'card name'),
        billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_ParseAmount(aAmount, 'card amount'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aIDNum, 20, 'patient ID'),
        billing.fnCash_RequireLength(aValue07, 50, 'card value 7'),
        billing.fnCash_RequireLength(aPaymentFrom, 100, 'payor''s name'),
        billing.fnCash_RequireLength(aRemarks, 4000, 'card payment''s remarks'),
        billing.fnCash_SignedInEmployee(),
        billing.fnCash_RequireLength(billing.fnCash_ORKey(aORNumber), 20, 'OR number'))
$$;

-- The CardID a card transaction number names; null for any text that is not such a number (the
-- six digits zero-filled, or more digits without a leading zero).
CREATE FUNCTION billing.fnCash_CardID(aTransNum varchar)
RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN aTransNum ~ '^CC([0-9]{6}|[1-9][0-9]{6,17})$' THEN substr(aTransNum, 3)::bigint END
$$;

-- A card transaction's number: "CC" and the card payment's key in at least six digits.
CREATE FUNCTION billing.fnCash_CardTransNumber(aCardID bigint)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT ('CC' || CASE WHEN aCardID < 1000000 THEN lpad(aCardID::text, 6, '0') ELSE aCardID::text END)::varchar
$$;

-- The card payments of the receipt that a reversing row answers: each one's card transaction
-- number, card, status ("C" cancelled, "A" adjusted), the reversing row's key and its amount (the
-- payment's, negated), and whether the card window undid it on its own (OnItsOwn) rather than a
-- cancellation or adjustment of the whole receipt. On an issued receipt all of them are the card
-- window's; a cancelled or adjusted receipt reversed its card payment with its lines, and is
-- counted by them. CardID is the payment's own key.
CREATE FUNCTION billing.fnCash_UndoneCardPayments(aRefNum varchar)
RETURNS TABLE (CCNumber varchar, CardName varchar, Status varchar, ReversalID bigint, Amount numeric,
               OnItsOwn boolean, CardID bigint)
LANGUAGE sql STABLE AS $$
    SELECT billing.fnCash_CardTransNumber(c.CardID), c.CardName, coalesce(c.Status, 'C')::varchar, r.CardID,
           r.Amount::numeric, c.Status IS NOT NULL, c.CardID
    FROM billing.tbCashCardMaster c
    JOIN billing.tbCashCardMaster r ON r.ReversalOf = c.CardID
    WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL
$$;
