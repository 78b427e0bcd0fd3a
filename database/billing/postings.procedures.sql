-- The postings of a paid item to the rest of the hospital, and the paid marks of assessment items
-- and charge slips. Every value comes as text: amounts, quantities and "MM/dd/yyyy" dates are read
-- with the receipt procedures' readers, flags as "True", "False", "1" or "0"; text that is not
-- what its place needs is refused rather than stored as something else.
--
-- Only a save calls most of them, and they add nothing to a receipt saved before
-- (billing.fnCash_RequireReceiptOfThisSave); those that the refund shares with the save take a
-- receipt saved before only while it is being refunded. The miscellaneous collections' reference
-- "OR000000" is no receipt's number.

CREATE FUNCTION billing.fnCash_ParseFlag(aText varchar, aWhat varchar)
RETURNS boolean
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    CASE aText
        WHEN 'True', '1' THEN RETURN true;
        WHEN 'False', '0' THEN RETURN false;
        ELSE RAISE EXCEPTION 'The % is not a yes or no.', aWhat USING ERRCODE = 'invalid_text_representation';
    END CASE;
END;
$$;

-- A date that must be there.
CREATE FUNCTION billing.fnCash_RequireDate(aText varchar, aWhat varchar)
RETURNS date
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    vDate date := billing.fnCash_ParseDate(aText, aWhat);
BEGIN
    IF vDate IS NULL THEN
        RAISE EXCEPTION 'The % is empty.', aWhat USING ERRCODE = 'not_null_violation';
    END IF;
    RETURN vDate;
END;
$$;

-- The OR number in the one form in which receipts are stored and compared; an empty one is refused.
-- A receipt number holds letters, digits and "-" alone: text with any other character is refused,
-- never cleaned, so that numbers that print alike (a non-breaking or zero-width blank, a Cyrillic
-- or dotless letter) cannot be saved as two receipts. The text is read as it was sent, the blanks
-- around it aside, before it is put in capitals.
CREATE FUNCTION billing.fnCash_RequireORNumber(aRefNum varchar)
RETURNS varchar
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
BEGIN
    IF coalesce(vRefNum, '') = '' THEN
        RAISE EXCEPTION 'The OR number is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF btrim(aRefNum, E' \t\n\r\f\v') !~ '^[A-Za-z0-9-]+$' THEN
        RAISE EXCEPTION 'The OR number may hold only letters, digits and "-".'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN billing.fnCash_RequireLength(vRefNum, 20, 'OR number');
END;
$$;

-- The stock-card row of an item the cashier sold or took back.
CREATE FUNCTION billing.spCash_SaveToStockCard(
    aDepartment varchar, aPayorKind varchar, aPayorID varchar, aItemID varchar, aTransDate varchar,
    aStockDepartment varchar, aRefNum varchar, aQuantity varchar, aValue09 varchar, aAmount varchar,
    aUserID varchar, aValue12 varchar, aDiscountCode varchar, aDrCr varchar, aValue15 varchar,
    aLocationID varchar, aValue17 varchar, aPatientClass varchar, aValue19 varchar,
    aChargeSlip varchar, aPatientType varchar, aValue22 varchar, aValue23 varchar,
    aValue24 varchar, aValue25 varchar, aDiscounted varchar, aItemDiscount varchar,
    aPackageCode varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSaveOrRefund(aRefNum);
    PERFORM inventory.fnInv_SaveStockCard(
        aDepartment, aPayorKind, aPayorID, aItemID, aTransDate, aStockDepartment, aRefNum,
        aQuantity, aValue09, aAmount, aUserID, aValue12, aDiscountCode, aDrCr, aValue15,
        aLocationID, aValue17, aPatientClass, aValue19, aChargeSlip, aPatientType, aValue22,
        aValue23, aValue24, aValue25,
        billing.fnCash_ParseFlag(aDiscounted, 'discount flag'),
        billing.fnCash_ParseAmount(aItemDiscount, 'item discount'),
        aPackageCode);
END;
$$;

CREATE FUNCTION billing.spCash_AddPackageToStockcard2(
    aItemID varchar, aDepartment varchar, aValue03 varchar, aPayorID varchar,
    aStockDepartment varchar, aRefNum varchar, aAssessUserID varchar, aAccountCode varchar,
    aDrCr varchar, aValue10 varchar, aLocationID varchar, aValue12 varchar, aValue13 varchar,
    aValue14 varchar, aValue15 varchar, aValue16 varchar, aValue17 varchar, aPatientClass varchar,
    aValue19 varchar, aValue20 varchar, aDiscounted varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF coalesce(aItemID, '') = '' THEN
        RAISE EXCEPTION 'The item code is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    INSERT INTO billing.tbCashPackageStockCard (
        ItemID, Department, Value03, PayorID, StockDepartment, RefNum, AssessUserID, AccountCode,
        DrCr, Value10, LocationID, Value12, Value13, Value14, Value15, Value16, Value17,
        PatientClass, Value19, Value20, Discounted)
    VALUES (
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        billing.fnCash_RequireLength(aDepartment, 10, 'department code'),
        billing.fnCash_RequireLength(aValue03, 50, 'stock-card value 3'),
        billing.fnCash_RequireLength(aPayorID, 20, 'payor ID'),
        billing.fnCash_RequireLength(aStockDepartment, 10, 'stock department'),
        billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aAssessUserID, 20, 'assessing employee''s ID'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'),
        billing.fnCash_RequireLength(aDrCr, 1, 'debit or credit mark'),
        billing.fnCash_RequireLength(aValue10, 50, 'stock-card value 10'),
        billing.fnCash_RequireLength(aLocationID, 20, 'location code'),
        billing.fnCash_RequireLength(aValue12, 50, 'stock-card value 12'),
        billing.fnCash_RequireLength(aValue13, 50, 'stock-card value 13'),
        billing.fnCash_RequireLength(aValue14, 50, 'stock-card value 14'),
        billing.fnCash_RequireLength(aValue15, 50, 'stock-card value 15'),
        billing.fnCash_RequireLength(aValue16, 50, 'stock-card value 16'),
        billing.fnCash_RequireLength(aValue17, 50, 'stock-card value 17'),
        billing.fnCash_RequireLength(aPatientClass, 10, 'patient class'),
        billing.fnCash_RequireLength(aValue19, 50, 'stock-card value 19'),
        billing.fnCash_RequireLength(aValue20, 50, 'stock-card value 20'),
        billing.fnCash_ParseFlag(aDiscounted, 'discount flag'));
END;
$$;

CREATE FUNCTION billing.spCash_SaveAssessment_Account(
    aRevenueID varchar, aRefNum varchar, aPayorName varchar, aCutOffDate varchar, aAmount varchar,
    aQuantity varchar, aUserID varchar, aItemID varchar, aDepartmentID varchar,
    aRequestDocID varchar, aAssessID varchar, aHospNum varchar, aAccountCode varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    INSERT INTO billing.tbCashAssessmentAccount (
        RevenueID, RefNum, PayorName, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID,
        RequestDocID, AssessID, HospNum, AccountCode)
    VALUES (
        billing.fnCash_RequireLength(aRevenueID, 10, 'revenue code'), billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aPayorName, 100, 'payor''s name'),
        billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_ParseAmount(aAmount, 'fee amount'),
        billing.fnCash_ParseAmount(aQuantity, 'fee quantity'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        billing.fnCash_RequireLength(aDepartmentID, 10, 'department code'),
        billing.fnCash_RequireLength(aRequestDocID, 10, 'requesting doctor''s ID'),
        billing.fnCash_RequireLength(aAssessID, 20, 'assessment item ID'),
        billing.fnCash_RequireLength(aHospNum, 20, 'hospital number'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'));
END;
$$;

-- A slip under the miscellaneous collections' reference that takes money back (a negative amount,
-- which a miscellaneous collection itself never has) is a cancellation: it is whole centavos.
-- No receipt stands behind a slip under that reference to check its collector and day, so the
-- slip itself is filed only for a collector the employee may work as, on that collector's present
-- collection date.
CREATE FUNCTION billing.spCash_SaveOPDTrans_Slip(
    aTransCode varchar, aRefNum varchar, aItemID varchar, aQuantity varchar, aDrCr varchar,
    aParticulars varchar, aAmount varchar, aUserID varchar, aCutOffDate varchar,
    aAccountCode varchar, aFlag varchar, aChargeSlip varchar, aTransType varchar,
    aReferringDocID varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vFlag bigint := billing.fnCash_ParseWhole(aFlag, 'transaction flag');
    vAmount numeric := billing.fnCash_ParseAmount(aAmount, 'transaction amount');
    vMiscellaneous boolean := billing.fnCash_ORKey(aRefNum) = 'OR000000';
    vCancellation boolean := vMiscellaneous AND vAmount < 0;
    vEmployee varchar := billing.fnCash_SignedInEmployee();
BEGIN
    IF vFlag NOT BETWEEN -32768 AND 32767 THEN
        RAISE EXCEPTION 'The transaction flag is out of range.' USING ERRCODE = 'numeric_value_out_of_range';
    END IF;
    IF vMiscellaneous THEN
        PERFORM billing.fnCash_SignedInFor(aUserID);
        IF billing.fnCash_RequireDate(aCutOffDate, 'collection date') IS DISTINCT FROM billing.fnCash_CollectionDate(aUserID) THEN
            RAISE EXCEPTION 'The collection date % is not the present collection date of collector %.',
                aCutOffDate, aUserID
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF vCancellation AND vAmount <> round(vAmount, 2) THEN
        RAISE EXCEPTION 'The cancelled amount has a fraction of a centavo.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    INSERT INTO billing.tbCashOPDTransSlip (
        TransCode, RefNum, ItemID, Quantity, DrCr, Particulars, Amount, UserID, CutOffDate,
        AccountCode, Flag, ChargeSlip, TransType, ReferringDocID, CancelledBy, CancelledAt)
    VALUES (
        billing.fnCash_RequireLength(coalesce(aTransCode, ''), 10, 'transaction code'), billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        billing.fnCash_ParseAmount(aQuantity, 'transaction quantity'),
        billing.fnCash_RequireLength(aDrCr, 1, 'debit or credit mark'),
        billing.fnCash_RequireLength(aParticulars, 100, 'particulars'), vAmount,
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'), billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'), vFlag,
        billing.fnCash_RequireLength(aChargeSlip, 20, 'charge slip number'),
        billing.fnCash_RequireLength(aTransType, 10, 'transaction type'),
        billing.fnCash_RequireLength(aReferringDocID, 10, 'referring doctor''s ID'),
        CASE WHEN vCancellation THEN vEmployee END,
        CASE WHEN vCancellation THEN date_trunc('second', localtimestamp) END);
END;
$$;

CREATE FUNCTION billing.spCash_SaveToCommunication2(
    aRevenueID varchar, aRefNum varchar, aPayorName varchar, aAmount varchar, aQuantity varchar,
    aUserID varchar, aItemID varchar, aDepartmentID varchar, aRequestDocID varchar,
    aAssessID varchar, aHospNum varchar, aDiscountCode varchar, aNetAmount varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    INSERT INTO billing.tbCashCommunication (
        RevenueID, RefNum, PayorName, Amount, Quantity, UserID, ItemID, DepartmentID,
        RequestDocID, AssessID, HospNum, DiscountCode, NetAmount)
    VALUES (
        billing.fnCash_RequireLength(coalesce(aRevenueID, ''), 10, 'revenue code'), billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aPayorName, 100, 'payor''s name'),
        billing.fnCash_ParseAmount(aAmount, 'item amount'),
        billing.fnCash_ParseAmount(aQuantity, 'item quantity'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        billing.fnCash_RequireLength(aDepartmentID, 10, 'department code'),
        billing.fnCash_RequireLength(aRequestDocID, 10, 'requesting doctor''s ID'),
        billing.fnCash_RequireLength(aAssessID, 20, 'assessment item ID'),
        billing.fnCash_RequireLength(aHospNum, 20, 'hospital number'),
        billing.fnCash_RequireLength(aDiscountCode, 10, 'discount code'),
        billing.fnCash_ParseAmount(aNetAmount, 'item net amount'));
END;
$$;

CREATE FUNCTION billing.spCash_SaveToCashTrans2(
    aRevenueID varchar, aRefNum varchar, aCutOffDate varchar, aAmount varchar, aQuantity varchar,
    aUserID varchar, aItemID varchar, aDepartmentID varchar, aRequestDocID varchar,
    aAssessID varchar, aAccountCode varchar, aDiscountCode varchar, aNetAmount varchar,
    aIDNum varchar, aValue15 varchar, aVatExempt varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSaveOrRefund(aRefNum);
    INSERT INTO billing.tbCashTransaction (
        RevenueID, RefNum, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID,
        RequestDocID, AssessID, AccountCode, DiscountCode, NetAmount, IDNum, Value15, VatExempt)
    VALUES (
        billing.fnCash_RequireLength(coalesce(aRevenueID, ''), 10, 'revenue code'), billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_ParseAmount(aAmount, 'item amount'),
        billing.fnCash_ParseAmount(aQuantity, 'item quantity'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        billing.fnCash_RequireLength(aDepartmentID, 10, 'department code'),
        billing.fnCash_RequireLength(aRequestDocID, 10, 'requesting doctor''s ID'),
        billing.fnCash_RequireLength(aAssessID, 20, 'assessment item ID'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'),
        billing.fnCash_RequireLength(aDiscountCode, 10, 'discount code'),
        billing.fnCash_ParseAmount(aNetAmount, 'item net amount'),
        billing.fnCash_RequireLength(aIDNum, 20, 'patient ID'),
        billing.fnCash_RequireLength(aValue15, 50, 'transaction value 15'),
        billing.fnCash_ParseFlag(aVatExempt, 'VAT-exempt flag'));
END;
$$;

-- The department masters: each tells its department which paid assessment item to perform. The
-- save writes an item's order before it marks the item paid, so an item already paid by a receipt
-- saved before is refused here as its paid mark would refuse it.
CREATE FUNCTION billing.fnCash_SaveDepartmentMaster(aDepartment varchar, aAssessID varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vAssessNum varchar;
    vPaidBy varchar;
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF coalesce(btrim(aAssessID), '') = '' THEN
        RAISE EXCEPTION 'The assessment item ID is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF btrim(aAssessID) ~ '^[0-9]{1,18}$' THEN
        SELECT i.AssessNum, i.ORNumber INTO vAssessNum, vPaidBy
        FROM billing.tbCashAssessmentItem i
        WHERE i.AssessID = btrim(aAssessID)::bigint;
        IF vPaidBy IS NOT NULL AND billing.fnCash_SavedBefore(vPaidBy) THEN
            RAISE EXCEPTION 'Assessment % has already been paid under OR %.', vAssessNum, vPaidBy
                USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    INSERT INTO billing.tbCashDepartmentMaster (Department, AssessID)
    VALUES (aDepartment, billing.fnCash_RequireLength(aAssessID, 20, 'assessment item ID'));
END;
$$;

CREATE FUNCTION billing.sp_Cash_SaveLabMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('LAB', aAssessID); END $$;
CREATE FUNCTION billing.spCash_SaveRadioMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('RADIO', aAssessID); END $$;
CREATE FUNCTION billing.sp_Cash_SavePulmoMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('PULMO', aAssessID); END $$;
CREATE FUNCTION billing.sp_Cash_SaveNuclearMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('NUCLEAR', aAssessID); END $$;
CREATE FUNCTION billing.spCash_SaveCardioMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('CARDIO', aAssessID); END $$;
CREATE FUNCTION billing.spCash_SavePTLogbook(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('PT', aAssessID); END $$;
CREATE FUNCTION billing.sp_Cash_SaveNeuroMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('NEURO', aAssessID); END $$;
CREATE FUNCTION billing.spCash_SaveMRI(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('MRI', aAssessID); END $$;
CREATE FUNCTION billing.spCash_SaveGenericMaster(aAssessID varchar) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM billing.fnCash_SaveDepartmentMaster('GENERIC', aAssessID); END $$;

-- The most keys one call of spCash_LockReceiptItems takes, assessment items and charge slips
-- together. The entry window sets no limit of its own on a receipt's lines or items; the receipt
-- printer counts a receipt's details in a 16-bit whole number, and that count is taken as the most
-- a receipt holds.
CREATE FUNCTION billing.fnCash_MostLockedKeys()
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 32767 $$;

-- Locks the assessment items and the charge slips' items that a receipt is about to mark paid,
-- before anything else of the receipt is written: the assessment items by their key, then the
-- charge slips' items by theirs. Two receipts that pay some of the same items, in whatever order
-- their lines name them, then wait for each other at this first step instead of each holding what
-- the other needs. Only an employee who may issue receipts holds these locks, and only on items a
-- receipt can still pay: unpaid items of an assessment that is neither revoked, on hold nor expired,
-- and unpaid items of a charge slip. An item paid while the call waits for it is passed over.
CREATE FUNCTION billing.spCash_LockReceiptItems(aAssessIDs varchar[], aChargeSlips varchar[])
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInWithSetting('ComputerizedOR', 'Sorry you are not authorized to issue Official Receipts!');
    IF coalesce(cardinality(aAssessIDs), 0) + coalesce(cardinality(aChargeSlips), 0) > billing.fnCash_MostLockedKeys() THEN
        RAISE EXCEPTION 'A receipt pays at most % items and charge slips.', billing.fnCash_MostLockedKeys()
            USING ERRCODE = 'program_limit_exceeded';
    END IF;
    PERFORM 1
    FROM billing.tbCashAssessmentItem i
    JOIN billing.tbCashAssessment a ON a.AssessNum = i.AssessNum
    WHERE i.AssessID IN (SELECT billing.fnCash_ParseWhole(k, 'assessment item ID') FROM unnest(aAssessIDs) AS k)
      AND NOT i.Paid
      AND NOT a.Revoked AND NOT a.OnHold AND NOT coalesce(a.ExpiryDate < current_date, false)
    ORDER BY i.AssessID
    FOR UPDATE OF i;
    PERFORM 1
    FROM billing.tbCashChargeSlipItem i
    WHERE i.SlipNum IN (SELECT s.SlipNum FROM billing.tbCashChargeSlip s
                        WHERE upper(s.SlipNum) IN (SELECT upper(c) FROM unnest(aChargeSlips) AS c))
      AND NOT i.Paid
    ORDER BY i.ItemLine
    FOR UPDATE OF i;
END;
$$;

-- The paid mark of an assessment item. An item another receipt paid after this one loaded it is
-- refused, naming its assessment, so that the save rolls back instead of taking the money twice;
-- the item's row stays locked until the receipt's transaction ends, so that two receipts cannot
-- both pass this check.
CREATE FUNCTION billing.spCash_MarkAssessment(aAssessID varchar, aRefNum varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vAssessID bigint := billing.fnCash_ParseWhole(aAssessID, 'assessment item ID');
    vRefNum varchar := billing.fnCash_RequireORNumber(aRefNum);
    vAssessNum varchar;
    vPaidBy varchar;
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSave(vRefNum);
    SELECT i.AssessNum, i.ORNumber INTO vAssessNum, vPaidBy
    FROM billing.tbCashAssessmentItem i
    WHERE i.AssessID = vAssessID
    FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No assessment item has this ID.' USING ERRCODE = 'no_data_found';
    END IF;
    IF vPaidBy IS NOT NULL AND vPaidBy <> vRefNum THEN
        RAISE EXCEPTION 'Assessment % has already been paid under OR %.', vAssessNum, vPaidBy
            USING ERRCODE = 'unique_violation';
    END IF;
    UPDATE billing.tbCashAssessmentItem
    SET Paid = true, ORNumber = vRefNum
    WHERE AssessID = vAssessID AND ORNumber IS NULL;
END;
$$;

-- The paid mark of a charge slip, set by the receipt line that pays the slip whatever its amounts
-- (a discount may take them to nothing): it takes every item still unpaid. A slip that has nothing
-- left unpaid and nothing paid under this receipt was paid by another receipt after this one
-- loaded it, and is refused naming the slip.
CREATE FUNCTION billing.spCash_MarkChargeSlip(aChargeSlip varchar, aRefNum varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vRefNum varchar := billing.fnCash_RequireORNumber(aRefNum);
    vSlipNum varchar;
    vPaidBy varchar;
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM billing.fnCash_RequireReceiptOfThisSave(vRefNum);
    SELECT s.SlipNum INTO vSlipNum
    FROM billing.tbCashChargeSlip s
    WHERE upper(s.SlipNum) = upper(aChargeSlip);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM 1 FROM billing.tbCashChargeSlipItem WHERE SlipNum = vSlipNum FOR UPDATE;
    UPDATE billing.tbCashChargeSlipItem
    SET Paid = true, ORNumber = vRefNum
    WHERE SlipNum = vSlipNum AND NOT Paid;
    IF FOUND OR EXISTS (SELECT 1 FROM billing.tbCashChargeSlipItem
                        WHERE SlipNum = vSlipNum AND ORNumber = vRefNum) THEN
        RETURN;
    END IF;
    SELECT ORNumber INTO vPaidBy
    FROM billing.tbCashChargeSlipItem
    WHERE SlipNum = vSlipNum
    ORDER BY ItemLine DESC
    LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Charge slip % has already been paid under OR %.', vSlipNum, vPaidBy
            USING ERRCODE = 'unique_violation';
    END IF;
END;
$$;

-- A payment, doctor's-fee payment or discount record.
CREATE FUNCTION billing.spCash_SavePayment_Discount(
    aPayorName varchar, aValue02 varchar, aValue03 varchar, aAmount varchar, aUserID varchar,
    aRecordType varchar, aValue07 varchar, aValue08 varchar, aValue09 varchar,
    aAccountCode varchar, aCutOffDate varchar, aPayorID varchar, aCode varchar, aSubCode varchar,
    aPatientType varchar, aRefNum varchar, aSourceID varchar, aChargeSlip varchar,
    aQuantity varchar, aDiscountCode varchar, aNetAmount varchar, aTransType varchar,
    aPackageCode varchar, aIDNum varchar, aValue25 varchar, aValue26 varchar, aValue27 varchar,
    aValue28 varchar, aValue29 varchar, aValue30 varchar, aVatExempt varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF aRecordType IS NULL OR aRecordType NOT IN ('C', 'P', 'D') THEN
        RAISE EXCEPTION 'The record type is not a payment, a fee payment or a discount.'
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM billing.fnCash_RequireReceiptOfThisSaveOrRefund(aRefNum);
    INSERT INTO billing.tbCashPaymentDiscount (
        PayorName, Value02, Value03, Amount, UserID, RecordType, Value07, Value08, Value09,
        AccountCode, CutOffDate, PayorID, Code, SubCode, PatientType, RefNum, SourceID, ChargeSlip,
        Quantity, DiscountCode, NetAmount, TransType, PackageCode, IDNum, Value25, Value26,
        Value27, Value28, Value29, Value30, VatExempt)
    VALUES (
        billing.fnCash_RequireLength(aPayorName, 100, 'payor''s name'),
        billing.fnCash_RequireLength(aValue02, 50, 'payment value 2'),
        billing.fnCash_RequireLength(aValue03, 50, 'payment value 3'),
        billing.fnCash_ParseAmount(aAmount, 'payment amount'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'), aRecordType,
        billing.fnCash_RequireLength(aValue07, 50, 'payment value 7'),
        billing.fnCash_RequireLength(aValue08, 50, 'payment value 8'),
        billing.fnCash_RequireLength(aValue09, 50, 'payment value 9'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'),
        billing.fnCash_RequireDate(aCutOffDate, 'collection date'),
        billing.fnCash_RequireLength(aPayorID, 20, 'payor ID'),
        billing.fnCash_RequireLength(aCode, 10, 'payment code'),
        billing.fnCash_RequireLength(aSubCode, 10, 'payment subcode'),
        billing.fnCash_RequireLength(aPatientType, 10, 'patient type'),
        billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aSourceID, 10, 'source code'),
        billing.fnCash_RequireLength(aChargeSlip, 20, 'charge slip number'),
        billing.fnCash_ParseAmount(aQuantity, 'payment quantity'),
        billing.fnCash_RequireLength(aDiscountCode, 10, 'discount code'),
        billing.fnCash_ParseAmount(aNetAmount, 'payment net amount'),
        billing.fnCash_RequireLength(aTransType, 10, 'transaction type'),
        billing.fnCash_RequireLength(aPackageCode, 20, 'package code'),
        billing.fnCash_RequireLength(aIDNum, 20, 'patient ID'),
        billing.fnCash_RequireLength(aValue25, 50, 'payment value 25'),
        billing.fnCash_RequireLength(aValue26, 50, 'payment value 26'),
        billing.fnCash_RequireLength(aValue27, 50, 'payment value 27'),
        billing.fnCash_RequireLength(aValue28, 50, 'payment value 28'),
        billing.fnCash_RequireLength(aValue29, 50, 'payment value 29'),
        billing.fnCash_RequireLength(aValue30, 50, 'payment value 30'),
        billing.fnCash_ParseFlag(aVatExempt, 'VAT-exempt flag'));
END;
$$;
