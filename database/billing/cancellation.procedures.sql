-- Cancelling and adjusting an issued receipt. Both undo everything the receipt posted, inside the
-- one transaction of the cancellation window, and delete nothing: every row is answered by a
-- reversing row of its own table that names it (ReversalOf), its amounts and quantity negated; the
-- paid marks of its assessment items and charge slips are taken off, so that they can be paid
-- again; the receipt master keeps its amounts and takes the status "C" (cancelled) or "A"
-- (adjusted), the moment in CancelDate and the transaction that undid it in UndoTransaction.
--
-- The two differ in what the receipt stays: a cancelled receipt counts as no money received and is
-- not reprinted; an adjusted one stays issued, and its amounts are those it was saved with plus its
-- reversing rows.
--
-- The window runs, in order: spCash_CancelAssessReceipt, the header (spCash_CancelORHeader or
-- spCash_AdjustORHeader), one reversal per row of spCash_ORDetail (a stock row through the
-- inventory's Drug_AppendStockCard, any other through spCash_CancelORDetail_Slip), then
-- spCash_CancelRelatedCharges and spCash_CancelRelatedStockCharges. The first two refuse a receipt
-- already cancelled or adjusted, holding its master row locked until the transaction ends, so two
-- cancellations of one receipt cannot both pass; the later steps work only inside the transaction
-- that undid the header. Each step asks the signed-in employee for the right "S" and the
-- ORCancellation setting, as the window and its menu item do. That transaction commits only with
-- the header undone and every row of the receipt reversed (fnCash_RequireUndoneWhole, checked at
-- commit by fnCash_ReceiptChecked), so that no other order of the steps, no step left out and no
-- savepoint leaves a receipt half undone.

-- Why the receipt may be neither cancelled nor adjusted, Null when nothing stands in the way: money
-- refunded from it was paid out of the drawer, and undoing the receipt would count that money as
-- never having come in, as if the payor had brought the refund back. Its remaining items are
-- refunded instead, which pays out only what it still holds.
CREATE FUNCTION billing.fnCash_UndoRefusal(aRefNum varchar)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT format('Receipt %s has refunded items: %s was paid back from it. It cannot be cancelled or '
                  'adjusted, since that would bring the refunded money back into the collection. Refund '
                  'its remaining items in "Per Item Adjustment" instead (a card payment that stands is '
                  'given back in "Card Transaction Maintenance").',
                  aRefNum, billing.fnCash_AmountText(sum(f.NetAmount)))::varchar
    FROM billing.tbCashRefundItem f
    WHERE f.RefNum = aRefNum
    HAVING count(*) > 0
$$;

-- The receipt as the cancellation window checks a typed number: one row, or none when the number
-- is not on file; Refusal says why it may not be undone (fnCash_UndoRefusal), Null when it may.
CREATE FUNCTION billing.sp_Cash_LoadORNumber(aRefNum varchar)
RETURNS TABLE ("Status" varchar, "CutOffDate" date, "PaymentFrom" varchar, "IDNum" varchar, "Refusal" varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.Status, m.CutOffDate, m.PaymentFrom, m.IDNum, billing.fnCash_UndoRefusal(m.RefNum)
    FROM billing.tbCashORMaster m
    WHERE m.RefNum = aRefNum
$$;

-- An amount as plain decimal text with two decimals ("-1250.50"): the window reads the number a
-- cell starts with, so no thousands separator may stand in it.
CREATE FUNCTION billing.fnCash_PlainAmount(aAmount numeric)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT (round(aAmount, 2))::varchar
$$;

-- The rows the cancellation window shows and reverses one by one: the receipt's lines (not those
-- that took a card payment undone on its own off them, which go with the related charges), then the
-- stock-card rows its save booked under the receipt's number (a package's stock, booked under the
-- item reference, is reversed with the related stock charges). Column 1 names the kind, column 2
-- the revenue whose stock location decides how the window reverses the row, columns 5 and 6 the
-- row's table and key; amounts and quantities are plain decimal text. aPatientType is the window's
-- reading of the payor ("I" or "O").
CREATE FUNCTION billing.spCash_ORDetail(aRefNum varchar, aPatientType varchar)
RETURNS TABLE ("Kind" varchar, "Revenue" varchar, "User" varchar, "Amount" varchar,
               "Posting" varchar, "Key" varchar, "Account" varchar, "Discount %" varchar,
               "Discount" varchar, "Discount Amount" varchar, "Payor ID" varchar, "Date" varchar,
               "Item" varchar, "Quantity" varchar, "Group" varchar, "Description" varchar,
               "Type" varchar, "Charge Slip" varchar)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vDate varchar;
BEGIN
    IF aPatientType IS NULL OR aPatientType NOT IN ('I', 'O') THEN
        RAISE EXCEPTION 'The patient type is neither in-patient nor out-patient.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT to_char(m.TransDate, 'MM/DD/YYYY HH12:MI:SS AM') INTO vDate
    FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum;
    RETURN QUERY
        SELECT r.Kind, r.Revenue, r.UserID, r.Amount, r.Posting, r.RowKey, r.Account, r.DiscountPercent,
               r.DiscountCode, r.DiscountAmount, r.PayorID, vDate, r.ItemID, r.Quantity, r.ItemGroup,
               r.Description, r.TransType, r.ChargeSlip
        FROM (
            SELECT 1 AS Part, d.LineID AS Id, 'Line'::varchar AS Kind, ''::varchar AS Revenue, d.UserID,
                   billing.fnCash_PlainAmount(d.NetAmount) AS Amount, 'LINE'::varchar AS Posting,
                   d.LineID::varchar AS RowKey, d.AccountCode AS Account,
                   d.DiscountPercent::varchar AS DiscountPercent, d.DiscountCode,
                   billing.fnCash_PlainAmount(d.DiscountAmount) AS DiscountAmount, d.IDNum AS PayorID,
                   d.ItemID, ''::varchar AS Quantity, d.ItemGroup, d.Description, d.TransType, d.ChargeSlip
            FROM billing.tbCashORDetail d
            WHERE d.RefNum = aRefNum AND d.ReversalOf IS NULL AND d.CardUndone IS NULL
            UNION ALL
            SELECT 2, s.CardID, 'Stock'::varchar, coalesce(a.RevenueID, s.Department),
                   s.UserID, billing.fnCash_PlainAmount(s.Amount), 'STOCK'::varchar, s.CardID::varchar,
                   s.LocationID, ''::varchar, s.DiscountCode,
                   billing.fnCash_PlainAmount(coalesce(s.ItemDiscount, 0)), s.PayorID, s.ItemID,
                   (round(s.Quantity, 2))::varchar, ''::varchar, coalesce(a.Description, s.ItemID),
                   s.PatientType, s.ChargeSlip
            FROM inventory.tbInvStockCard s
            -- The assessment item the row came from names its revenue and description; a row
            -- without one books to its stock department.
            LEFT JOIN LATERAL (
                SELECT i.RevenueID, i.Description FROM billing.tbCashAssessmentItem i
                WHERE upper(i.AssessNum) = upper(s.ChargeSlip) AND i.ItemID = s.ItemID
                ORDER BY i.AssessID LIMIT 1) a ON true
            WHERE s.RefNum = aRefNum AND s.PayorKind = '' AND s.ReversalOf IS NULL) AS r
        ORDER BY r.Part, r.Id;
END;
$$;

-- The receipt's master row, locked until the transaction ends, refused unless it is issued and
-- stands: one cancellation of a receipt waits here for another and then finds it done.
CREATE FUNCTION billing.fnCash_LockIssuedReceipt(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vStatus varchar;
BEGIN
    SELECT m.Status INTO vStatus FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Receipt % is not on file.', aRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF vStatus = 'C' THEN
        RAISE EXCEPTION '% is already cancelled.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
    IF vStatus = 'A' THEN
        RAISE EXCEPTION '% is already adjusted.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- Refused when the receipt has refunded items (fnCash_UndoRefusal).
CREATE FUNCTION billing.fnCash_RequireNoRefund(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefusal varchar := billing.fnCash_UndoRefusal(aRefNum);
BEGIN
    IF vRefusal IS NOT NULL THEN
        RAISE EXCEPTION '%', vRefusal USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- Refused unless this transaction cancelled or adjusted the receipt's header: the reversals of its
-- rows belong to that one transaction and to no other.
CREATE FUNCTION billing.fnCash_RequireUndoneHere(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM billing.tbCashORMaster m
    WHERE m.RefNum = aRefNum AND m.Status IN ('C', 'A') AND m.UndoTransaction = pg_current_xact_id();
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Receipt % is not being cancelled or adjusted.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- The assessment items the receipt paid become payable again, and the departments' orders to
-- perform them are reversed; the receipt is marked as being undone by this transaction, which must
-- then undo its header and every row. The card window passes a card transaction's number ("CC..."):
-- the items belong to the receipt the card paid, which stays issued, so the card transaction is
-- only locked and checked (cardcancel.procedures.sql), and only the right "S" is asked, as that
-- window asks.
CREATE FUNCTION billing.spCash_CancelAssessReceipt(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
BEGIN
    IF vRefNum LIKE 'CC%' THEN
        PERFORM billing.fnCash_SignedInSupervisor();
        PERFORM billing.fnCash_LockIssuedCardTransaction(vRefNum);
        RETURN;
    END IF;
    PERFORM billing.fnCash_SignedInCanceller();
    PERFORM billing.fnCash_LockIssuedReceipt(vRefNum);
    UPDATE billing.tbCashORMaster SET UndoTransaction = pg_current_xact_id() WHERE RefNum = vRefNum;
    -- In the order a save locks items, so that a save waiting for one of them cannot deadlock here.
    PERFORM 1 FROM billing.tbCashAssessmentItem i WHERE i.ORNumber = vRefNum ORDER BY i.AssessID FOR UPDATE;
    INSERT INTO billing.tbCashDepartmentMaster (Department, AssessID, ReversalOf)
    SELECT d.Department, d.AssessID, d.MasterID
    FROM billing.tbCashDepartmentMaster d
    WHERE d.AssessID IN (SELECT i.AssessID::varchar FROM billing.tbCashAssessmentItem i WHERE i.ORNumber = vRefNum)
      AND d.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashDepartmentMaster r WHERE r.ReversalOf = d.MasterID)
    ORDER BY d.MasterID;
    UPDATE billing.tbCashAssessmentItem SET Paid = false, ORNumber = NULL WHERE ORNumber = vRefNum;
END;
$$;

CREATE FUNCTION billing.fnCash_UndoReceiptHeader(aRefNum varchar, aStatus varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vEmployee varchar := billing.fnCash_SignedInCanceller();
BEGIN
    PERFORM billing.fnCash_LockIssuedReceipt(vRefNum);
    PERFORM billing.fnCash_RequireNoRefund(vRefNum);
    UPDATE billing.tbCashORMaster
    SET Status = aStatus, CancelDate = date_trunc('second', localtimestamp), CancelledBy = vEmployee,
        UndoTransaction = pg_current_xact_id()
    WHERE RefNum = vRefNum;
END;
$$;

CREATE FUNCTION billing.spCash_CancelORHeader(aRefNum varchar) RETURNS void
LANGUAGE sql AS $$ SELECT billing.fnCash_UndoReceiptHeader(aRefNum, 'C') $$;
CREATE FUNCTION billing.spCash_AdjustORHeader(aRefNum varchar) RETURNS void
LANGUAGE sql AS $$ SELECT billing.fnCash_UndoReceiptHeader(aRefNum, 'A') $$;

-- The charge slip's items that the receipt paid become payable again.
CREATE FUNCTION billing.fnCash_UnmarkChargeSlips(aRefNum varchar, aChargeSlip varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM billing.tbCashChargeSlipItem i
    WHERE i.ORNumber = aRefNum AND (aChargeSlip IS NULL OR upper(i.SlipNum) = upper(aChargeSlip))
    ORDER BY i.ItemLine FOR UPDATE;
    UPDATE billing.tbCashChargeSlipItem
    SET Paid = false, ORNumber = NULL
    WHERE ORNumber = aRefNum AND (aChargeSlip IS NULL OR upper(SlipNum) = upper(aChargeSlip));
END;
$$;

CREATE FUNCTION billing.fnCash_ReverseLine(aRefNum varchar, aLineID bigint, aAmount numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vLine billing.tbCashORDetail;
BEGIN
    SELECT * INTO vLine FROM billing.tbCashORDetail d
    WHERE d.LineID = aLineID AND d.RefNum = aRefNum AND d.ReversalOf IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The line is not a line of receipt %.', aRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM billing.tbCashORDetail r WHERE r.ReversalOf = aLineID) THEN
        RAISE EXCEPTION 'A line of receipt % is reversed already.', aRefNum USING ERRCODE = 'unique_violation';
    END IF;
    IF aAmount <> -vLine.NetAmount THEN
        RAISE EXCEPTION 'A line of receipt % is not reversed by the amount it was saved with.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO billing.tbCashORDetail (
        RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
        NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
        FromCharge, IDNum, SourceID, TransType, ReversalOf)
    VALUES (
        vLine.RefNum, vLine.ChargeSlip, vLine.TransCode, vLine.ItemID, -vLine.Amount, vLine.DiscountCode,
        vLine.DiscountPercent, -vLine.DiscountAmount, -vLine.NetAmount, vLine.AccountCode,
        vLine.PrincipalOR, vLine.UserID, vLine.Description, vLine.DiscountClass, vLine.DrCr,
        vLine.ItemGroup, vLine.FromCharge, vLine.IDNum, vLine.SourceID, vLine.TransType, vLine.LineID);
    IF coalesce(vLine.ChargeSlip, '') <> '' THEN
        PERFORM billing.fnCash_UnmarkChargeSlips(aRefNum, vLine.ChargeSlip);
    END IF;
END;
$$;

-- The reversing row of a stock-card row: the stock comes back in, at the moment of the reversal.
CREATE FUNCTION billing.fnCash_ReverseStockRow(aCardID bigint)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO inventory.tbInvStockCard (
        Department, PayorKind, PayorID, ItemID, TransDate, StockDepartment, RefNum, Quantity, Value09,
        Amount, UserID, Value12, DiscountCode, DrCr, Value15, LocationID, Value17, PatientClass,
        Value19, ChargeSlip, PatientType, Value22, Value23, Value24, Value25, Discounted,
        ItemDiscount, PackageCode, ReversalOf)
    SELECT Department, PayorKind, PayorID, ItemID, date_trunc('second', localtimestamp),
           StockDepartment, RefNum, -Quantity, Value09, -Amount, UserID, Value12, DiscountCode, DrCr,
           Value15, LocationID, Value17, PatientClass, Value19, ChargeSlip, PatientType, Value22,
           Value23, Value24, Value25, Discounted, -ItemDiscount, PackageCode, CardID
    FROM inventory.tbInvStockCard
    WHERE CardID = aCardID
$$;

CREATE FUNCTION billing.fnCash_ReverseStockLine(aRefNum varchar, aCardID bigint, aAmount numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vAmount numeric;
BEGIN
    SELECT s.Amount INTO vAmount FROM inventory.tbInvStockCard s
    WHERE s.CardID = aCardID AND s.RefNum = aRefNum AND s.PayorKind = '' AND s.ReversalOf IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The stock row is not a stock row of receipt %.', aRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM inventory.tbInvStockCard r WHERE r.ReversalOf = aCardID) THEN
        RAISE EXCEPTION 'A stock row of receipt % is reversed already.', aRefNum USING ERRCODE = 'unique_violation';
    END IF;
    IF aAmount <> -vAmount THEN
        RAISE EXCEPTION 'A stock row of receipt % is not reversed by the amount it was saved with.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM billing.fnCash_ReverseStockRow(aCardID);
END;
$$;

-- The reversal of one row of spCash_ORDetail that is not returned through the inventory's own
-- append: a receipt line (posting "LINE"), whose charge slip becomes payable again, or a stock row
-- (posting "STOCK") whose revenue keeps no stock location. The key names the row, the amount is the
-- row's negated, and the date must be one; the other values are the row's as shown.
CREATE FUNCTION billing.spCash_CancelORDetail_Slip(
    aRevenueID varchar, aRefNum varchar, aPosting varchar, aKey varchar, aAmount varchar,
    aUserID varchar, aAccountCode varchar, aDiscountPercent varchar, aDiscountCode varchar,
    aDiscountAmount varchar, aIDNum varchar, aDate varchar, aItemGroup varchar, aItemID varchar,
    aTransType varchar, aChargeSlip varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vKey bigint := billing.fnCash_ParseWhole(aKey, 'line key');
    vAmount numeric := billing.fnCash_ParseAmount(aAmount, 'reversed amount');
BEGIN
    PERFORM billing.fnCash_SignedInCanceller();
    PERFORM billing.fnCash_RequireUndoneHere(vRefNum);
    PERFORM billing.fnCash_RequireDate(aDate, 'reversal date');
    CASE aPosting
        WHEN 'LINE' THEN PERFORM billing.fnCash_ReverseLine(vRefNum, vKey, vAmount);
        WHEN 'STOCK' THEN PERFORM billing.fnCash_ReverseStockLine(vRefNum, vKey, vAmount);
        ELSE RAISE EXCEPTION 'The kind of line is not known.' USING ERRCODE = 'check_violation';
    END CASE;
END;
$$;

-- The reference under which a package's items were posted: the OR number with "AS" for "OR".
CREATE FUNCTION billing.fnCash_ItemReference(aRefNum varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT replace(aRefNum, 'OR', 'AS')
$$;

-- Every posting of the receipt to the rest of the hospital, reversed: the lines that took a card
-- payment undone on its own off the receipt's lines (a card window may have written them after
-- the cancellation window read the receipt), doctors' fee accounts,
-- transaction slips, communication and cash-transaction records, payments and discounts (a
-- package's under the item reference too) and the card payment. Refused while a line of the
-- receipt is not reversed, so that no cancellation ends half done; a charge slip still marked paid
-- by the receipt becomes payable again.
CREATE FUNCTION billing.spCash_CancelRelatedCharges(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vRefs varchar[] := ARRAY[vRefNum, billing.fnCash_ItemReference(vRefNum)];
BEGIN
    PERFORM billing.fnCash_SignedInCanceller();
    PERFORM billing.fnCash_RequireUndoneHere(vRefNum);
    PERFORM billing.fnCash_ReverseLine(vRefNum, d.LineID, -d.NetAmount)
    FROM billing.tbCashORDetail d
    WHERE d.RefNum = vRefNum AND d.CardUndone IS NOT NULL AND d.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashORDetail r WHERE r.ReversalOf = d.LineID)
    ORDER BY d.LineID;
    IF EXISTS (SELECT 1 FROM billing.tbCashORDetail d
               WHERE d.RefNum = vRefNum AND d.ReversalOf IS NULL
                 AND NOT EXISTS (SELECT 1 FROM billing.tbCashORDetail r WHERE r.ReversalOf = d.LineID)) THEN
        RAISE EXCEPTION 'A line of receipt % has not been reversed.', vRefNum USING ERRCODE = 'check_violation';
    END IF;
    PERFORM billing.fnCash_UnmarkChargeSlips(vRefNum, NULL);

    INSERT INTO billing.tbCashAssessmentAccount (
        RevenueID, RefNum, PayorName, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID,
        RequestDocID, AssessID, HospNum, AccountCode, ReversalOf)
    SELECT RevenueID, RefNum, PayorName, CutOffDate, -Amount, -Quantity, UserID, ItemID, DepartmentID,
           RequestDocID, AssessID, HospNum, AccountCode, AccountID
    FROM billing.tbCashAssessmentAccount o
    WHERE o.RefNum = ANY (vRefs) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessmentAccount r WHERE r.ReversalOf = o.AccountID)
    ORDER BY o.AccountID;

    INSERT INTO billing.tbCashOPDTransSlip (
        TransCode, RefNum, ItemID, Quantity, DrCr, Particulars, Amount, UserID, CutOffDate,
        AccountCode, Flag, ChargeSlip, TransType, ReferringDocID, ReversalOf)
    SELECT TransCode, RefNum, ItemID, -Quantity, DrCr, Particulars, -Amount, UserID, CutOffDate,
           AccountCode, Flag, ChargeSlip, TransType, ReferringDocID, TransID
    FROM billing.tbCashOPDTransSlip o
    WHERE o.RefNum = ANY (vRefs) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashOPDTransSlip r WHERE r.ReversalOf = o.TransID)
    ORDER BY o.TransID;

    INSERT INTO billing.tbCashCommunication (
        RevenueID, RefNum, PayorName, Amount, Quantity, UserID, ItemID, DepartmentID, RequestDocID,
        AssessID, HospNum, DiscountCode, NetAmount, ReversalOf)
    SELECT RevenueID, RefNum, PayorName, -Amount, -Quantity, UserID, ItemID, DepartmentID, RequestDocID,
           AssessID, HospNum, DiscountCode, -NetAmount, CommID
    FROM billing.tbCashCommunication o
    WHERE o.RefNum = ANY (vRefs) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashCommunication r WHERE r.ReversalOf = o.CommID)
    ORDER BY o.CommID;

    INSERT INTO billing.tbCashTransaction (
        RevenueID, RefNum, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID, RequestDocID,
        AssessID, AccountCode, DiscountCode, NetAmount, IDNum, Value15, VatExempt, ReversalOf)
    SELECT RevenueID, RefNum, CutOffDate, -Amount, -Quantity, UserID, ItemID, DepartmentID, RequestDocID,
           AssessID, AccountCode, DiscountCode, -NetAmount, IDNum, Value15, VatExempt, TransID
    FROM billing.tbCashTransaction o
    WHERE o.RefNum = ANY (vRefs) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashTransaction r WHERE r.ReversalOf = o.TransID)
    ORDER BY o.TransID;

    INSERT INTO billing.tbCashPaymentDiscount (
        PayorName, Value02, Value03, Amount, UserID, RecordType, Value07, Value08, Value09,
        AccountCode, CutOffDate, PayorID, Code, SubCode, PatientType, RefNum, SourceID, ChargeSlip,
        Quantity, DiscountCode, NetAmount, TransType, PackageCode, IDNum, Value25, Value26, Value27,
        Value28, Value29, Value30, VatExempt, ReversalOf)
    SELECT PayorName, Value02, Value03, -Amount, UserID, RecordType, Value07, Value08, Value09,
           AccountCode, CutOffDate, PayorID, Code, SubCode, PatientType, RefNum, SourceID, ChargeSlip,
           -Quantity, DiscountCode, -NetAmount, TransType, PackageCode, IDNum, Value25, Value26, Value27,
           Value28, Value29, Value30, VatExempt, PaymentID
    FROM billing.tbCashPaymentDiscount o
    WHERE o.RefNum = ANY (vRefs) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashPaymentDiscount r WHERE r.ReversalOf = o.PaymentID)
    ORDER BY o.PaymentID;

    -- A card payment being cancelled on its own at this moment is waited for, then found reversed.
    PERFORM 1 FROM billing.tbCashCardMaster c WHERE c.RefNum = vRefNum ORDER BY c.CardID FOR UPDATE;
    INSERT INTO billing.tbCashCardMaster (
        RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
        EmployeeCode, ORNumber, ReversalOf)
    SELECT RefNum, CardName, CutOffDate, -Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
           EmployeeCode, ORNumber, CardID
    FROM billing.tbCashCardMaster o
    WHERE o.RefNum = vRefNum AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashCardMaster r WHERE r.ReversalOf = o.CardID)
    ORDER BY o.CardID;
END;
$$;

-- The receipt's stock comes back: each stock return that the window booked through the
-- inventory's append in this transaction is tied to the stock row it returns (same item, charge
-- slip, quantity and amount, negated); a stock row of the receipt that none returns, and a
-- package's stock rows and package stock card under the item reference, get reversing rows here.
-- A return of this transaction that matches no stock row of the receipt is refused, rather than
-- let stock come back twice.
CREATE FUNCTION billing.spCash_CancelRelatedStockCharges(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vItemReference varchar := billing.fnCash_ItemReference(vRefNum);
    vRow record;
BEGIN
    PERFORM billing.fnCash_SignedInCanceller();
    PERFORM billing.fnCash_RequireUndoneHere(vRefNum);
    FOR vRow IN
        SELECT s.CardID, s.ItemID, s.ChargeSlip, s.Quantity, s.Amount
        FROM inventory.tbInvStockCard s
        WHERE s.RefNum IN (vRefNum, vItemReference) AND s.PayorKind = '' AND s.ReversalOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM inventory.tbInvStockCard r WHERE r.ReversalOf = s.CardID)
        ORDER BY s.CardID
    LOOP
        UPDATE inventory.tbInvStockCard
        SET ReversalOf = vRow.CardID
        WHERE CardID = (
            SELECT a.CardID FROM inventory.tbInvStockCard a
            WHERE a.RefNum = vRefNum AND a.PayorKind = 'CASH' AND a.ReversalOf IS NULL
              AND a.PostTransaction = pg_current_xact_id()
              AND a.ItemID = vRow.ItemID AND a.ChargeSlip IS NOT DISTINCT FROM vRow.ChargeSlip
              AND a.Quantity = -vRow.Quantity AND a.Amount = -vRow.Amount
            ORDER BY a.CardID LIMIT 1);
        IF NOT FOUND THEN
            PERFORM billing.fnCash_ReverseStockRow(vRow.CardID);
        END IF;
    END LOOP;
    IF EXISTS (SELECT 1 FROM inventory.tbInvStockCard a
               WHERE a.RefNum = vRefNum AND a.PayorKind = 'CASH' AND a.ReversalOf IS NULL
                 AND a.PostTransaction = pg_current_xact_id()) THEN
        RAISE EXCEPTION 'A stock return of this cancellation matches no stock item of receipt %.', vRefNum
            USING ERRCODE = 'check_violation';
    END IF;

    INSERT INTO billing.tbCashPackageStockCard (
        ItemID, Department, Value03, PayorID, StockDepartment, RefNum, AssessUserID, AccountCode, DrCr,
        Value10, LocationID, Value12, Value13, Value14, Value15, Value16, Value17, PatientClass, Value19,
        Value20, Discounted, ReversalOf)
    SELECT ItemID, Department, Value03, PayorID, StockDepartment, RefNum, AssessUserID, AccountCode, DrCr,
           Value10, LocationID, Value12, Value13, Value14, Value15, Value16, Value17, PatientClass, Value19,
           Value20, Discounted, CardID
    FROM billing.tbCashPackageStockCard o
    WHERE o.RefNum IN (vRefNum, vItemReference) AND o.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashPackageStockCard r WHERE r.ReversalOf = o.CardID)
    ORDER BY o.CardID;
END;
$$;

-- Whether a row that the receipt posted, under its number or a package's item reference, stands
-- unreversed: a line, a posting, a card payment, a stock row or package stock card (a reversing
-- row keeps the reference of the row it reverses); or a stock return that this transaction booked
-- under the receipt's number and tied to no stock row.
CREATE FUNCTION billing.fnCash_ReceiptRowsStanding(aRefNum varchar)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    WITH refs (RefNum) AS (VALUES (aRefNum), (billing.fnCash_ItemReference(aRefNum))),
    posted (Kind, Id, ReversalOf) AS (
        SELECT 'line', o.LineID, o.ReversalOf FROM billing.tbCashORDetail o WHERE o.RefNum = aRefNum
        UNION ALL
        SELECT 'account', o.AccountID, o.ReversalOf FROM billing.tbCashAssessmentAccount o JOIN refs USING (RefNum)
        UNION ALL
        SELECT 'slip', o.TransID, o.ReversalOf FROM billing.tbCashOPDTransSlip o JOIN refs USING (RefNum)
        UNION ALL
        SELECT 'communication', o.CommID, o.ReversalOf FROM billing.tbCashCommunication o JOIN refs USING (RefNum)
        UNION ALL
        SELECT 'transaction', o.TransID, o.ReversalOf FROM billing.tbCashTransaction o JOIN refs USING (RefNum)
        UNION ALL
        SELECT 'payment', o.PaymentID, o.ReversalOf FROM billing.tbCashPaymentDiscount o JOIN refs USING (RefNum)
        UNION ALL
        SELECT 'card', o.CardID, o.ReversalOf FROM billing.tbCashCardMaster o WHERE o.RefNum = aRefNum
        UNION ALL
        SELECT 'stock', o.CardID, o.ReversalOf FROM inventory.tbInvStockCard o JOIN refs USING (RefNum)
        WHERE o.PayorKind = '' OR o.ReversalOf IS NOT NULL
        UNION ALL
        SELECT 'package', o.CardID, o.ReversalOf FROM billing.tbCashPackageStockCard o JOIN refs USING (RefNum))
    SELECT EXISTS (SELECT 1 FROM posted o
                   WHERE o.ReversalOf IS NULL
                     AND NOT EXISTS (SELECT 1 FROM posted r WHERE r.Kind = o.Kind AND r.ReversalOf = o.Id))
        OR EXISTS (SELECT 1 FROM inventory.tbInvStockCard a
                   WHERE a.RefNum = aRefNum AND a.PayorKind = 'CASH' AND a.ReversalOf IS NULL
                     AND a.PostTransaction = pg_current_xact_id())
$$;

-- What an undo of the receipt begun in this transaction must have done by its commit: the header
-- cancelled or adjusted, and every row of the receipt reversed.
CREATE FUNCTION billing.fnCash_RequireUndoneWhole(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vStatus varchar;
BEGIN
    SELECT m.Status INTO vStatus FROM billing.tbCashORMaster m
    WHERE m.RefNum = aRefNum AND m.UndoTransaction = pg_current_xact_id();
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF vStatus IS NULL THEN
        RAISE EXCEPTION 'Receipt % has not been cancelled or adjusted.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
    IF billing.fnCash_ReceiptRowsStanding(aRefNum) THEN
        RAISE EXCEPTION 'A row of receipt % has not been reversed.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
END;
$$;
