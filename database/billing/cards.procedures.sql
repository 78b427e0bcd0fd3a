-- Writing card payments. Every value comes as text; the collection date ("MM/dd/yyyy") and the
-- amount are read with the receipt procedures' readers and refused when they cannot be. Only a
-- save writes a card payment, of the receipt it saves (or of a miscellaneous collection, under
-- "OR000000"): a receipt saved before takes none, whichever of its two numbers names it.

CREATE FUNCTION billing.spCash_SaveCardMaster(
    aRefNum varchar, aCardName varchar, aCutOffDate varchar, aAmount varchar, aUserID varchar,
    aIDNum varchar, aValue07 varchar, aPaymentFrom varchar, aRemarks varchar,
    aEmployeeCode varchar, aORNumber varchar)
RETURNS void
LANGUAGE sql
AS $$
    SELECT billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    SELECT billing.fnCash_RequireReceiptOfThisSave(aORNumber);
    INSERT INTO billing.tbCashCardMaster (
        RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
        EmployeeCode, ORNumber)
    VALUES (
        billing.fnCash_RequireORNumber(aRefNum), aCardName,
        billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_ParseAmount(aAmount, 'card amount'),
        aUserID, aIDNum, aValue07, aPaymentFrom, aRemarks, aEmployeeCode, aORNumber)
$$;
