-- Refunding single items of an issued receipt, inside the one transaction of the refund window. An
-- item is a line of the receipt. Nothing is deleted and no posted amount is changed: the item's
-- paid marks are taken off, so that its slip can be paid again; its line is answered by a refund
-- line that names it (RefundOf), its amounts negated; and the receipt master's amount, the one
-- figure the refund lowers, is lowered by the refunds of the transaction, checked against them.
-- The window's payment, cash-transaction and stock-card records of the refund are negative rows
-- written through the receipt's own posting procedures.
--
-- The window runs, in order: its records of each item and spCash_RevokePaidItem; then per charge
-- slip spCash_DeductChargeSlips (and the slip's records); last spCash_DeductORMaster. The first
-- revocation locks the receipt master until the transaction ends, so two refunds of one receipt
-- run one after the other, and the later finds the item refunded. An item is refunded once: its
-- refund is keyed by its line.

-- The lines of the receipt refunded in this transaction that no refund line answers yet.
CREATE FUNCTION billing.fnCash_RefundsPending(aRefNum varchar)
RETURNS SETOF billing.tbCashORDetail
LANGUAGE sql STABLE AS $$
    SELECT d.*
    FROM billing.tbCashRefundItem f
    JOIN billing.tbCashORDetail d ON d.LineID = f.LineID
    WHERE f.RefNum = aRefNum AND f.xmin = pg_current_xact_id()::xid
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashORDetail x WHERE x.RefundOf = d.LineID)
    ORDER BY d.LineID
$$;

-- The paid marks of a charge slip or assessment that the receipt paid are taken off, and the
-- departments' orders to perform its assessment items are reversed.
CREATE FUNCTION billing.fnCash_RevokeSlipMarks(aRefNum varchar, aSlip varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- In the order a save locks items, so that a save waiting for one of them cannot deadlock here.
    PERFORM 1 FROM billing.tbCashAssessmentItem i
    WHERE i.ORNumber = aRefNum AND upper(i.AssessNum) = upper(aSlip) ORDER BY i.AssessID FOR UPDATE;
    PERFORM 1 FROM billing.tbCashChargeSlipItem i
    WHERE i.ORNumber = aRefNum AND upper(i.SlipNum) = upper(aSlip) ORDER BY i.ItemLine FOR UPDATE;
    INSERT INTO billing.tbCashDepartmentMaster (Department, AssessID, ReversalOf)
    SELECT d.Department, d.AssessID, d.MasterID
    FROM billing.tbCashDepartmentMaster d
    WHERE d.AssessID IN (SELECT i.AssessID::varchar FROM billing.tbCashAssessmentItem i
                         WHERE i.ORNumber = aRefNum AND upper(i.AssessNum) = upper(aSlip))
      AND d.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashDepartmentMaster r WHERE r.ReversalOf = d.MasterID)
    ORDER BY d.MasterID;
    UPDATE billing.tbCashAssessmentItem SET Paid = false, ORNumber = NULL
    WHERE ORNumber = aRefNum AND upper(AssessNum) = upper(aSlip);
    UPDATE billing.tbCashChargeSlipItem SET Paid = false, ORNumber = NULL
    WHERE ORNumber = aRefNum AND upper(SlipNum) = upper(aSlip);
END;
$$;

-- One item of the receipt refunded: aLineID is the item's code in the receipt's item list. The
-- receipt must stand; the item must be one of its own lines, not refunded before. Its slip becomes
-- payable again once no other line of the receipt that stands pays it.
CREATE FUNCTION billing.spCash_RevokePaidItem(aLineID varchar, aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vLineID bigint := billing.fnCash_ParseWhole(aLineID, 'item code');
    vSlip varchar;
BEGIN
    PERFORM billing.fnCash_LockIssuedReceipt(aRefNum);
    SELECT d.ChargeSlip INTO vSlip FROM billing.tbCashORDetail d
    WHERE d.LineID = vLineID AND d.RefNum = aRefNum AND d.ReversalOf IS NULL AND d.RefundOf IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The item is not an item of receipt %.', aRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM billing.tbCashRefundItem f WHERE f.LineID = vLineID) THEN
        RAISE EXCEPTION 'This item of receipt % has already been refunded.', aRefNum USING ERRCODE = 'unique_violation';
    END IF;
    INSERT INTO billing.tbCashRefundItem (LineID, RefNum) VALUES (vLineID, aRefNum);
    IF coalesce(vSlip, '') <> '' AND NOT EXISTS (
        SELECT 1 FROM billing.tbCashORDetail d
        WHERE d.RefNum = aRefNum AND upper(d.ChargeSlip) = upper(vSlip)
          AND d.ReversalOf IS NULL AND d.RefundOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashRefundItem f WHERE f.LineID = d.LineID)) THEN
        PERFORM billing.fnCash_RevokeSlipMarks(aRefNum, vSlip);
    END IF;
END;
$$;

-- The refunded items of one charge slip deducted from the receipt: each refunded line of the slip
-- gets its refund line. The amount, discount and net must be what those lines were paid, so that
-- no refund is more, or less, than its items.
CREATE FUNCTION billing.spCash_DeductChargeSlips(
    aRefNum varchar, aChargeSlip varchar, aAmount varchar, aDiscount varchar, aNetAmount varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vAmount numeric := billing.fnCash_ParseAmount(aAmount, 'refunded amount');
    vDiscount numeric := billing.fnCash_ParseAmount(aDiscount, 'refunded discount');
    vNetAmount numeric := billing.fnCash_ParseAmount(aNetAmount, 'refunded net amount');
    vLines integer;
    vPaid numeric[];
BEGIN
    SELECT count(*), ARRAY[sum(p.Amount), sum(p.DiscountAmount), sum(p.NetAmount)] INTO vLines, vPaid
    FROM billing.fnCash_RefundsPending(aRefNum) p
    WHERE upper(p.ChargeSlip) = upper(aChargeSlip);
    IF vLines = 0 THEN
        RAISE EXCEPTION 'No item of charge slip % is being refunded from receipt %.', aChargeSlip, aRefNum
            USING ERRCODE = 'no_data_found';
    END IF;
    IF vPaid <> ARRAY[vAmount, vDiscount, vNetAmount] THEN
        RAISE EXCEPTION 'The refund of charge slip % is not what its items were paid on receipt %.', aChargeSlip, aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO billing.tbCashORDetail (
        RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
        NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
        FromCharge, IDNum, SourceID, TransType, RefundOf)
    SELECT p.RefNum, p.ChargeSlip, p.TransCode, p.ItemID, -p.Amount, p.DiscountCode, p.DiscountPercent,
           -p.DiscountAmount, -p.NetAmount, p.AccountCode, p.PrincipalOR, p.UserID, p.Description,
           p.DiscountClass, p.DrCr, p.ItemGroup, p.FromCharge, p.IDNum, p.SourceID, p.TransType, p.LineID
    FROM billing.fnCash_RefundsPending(aRefNum) p
    WHERE upper(p.ChargeSlip) = upper(aChargeSlip)
    ORDER BY p.LineID;
END;
$$;

-- The refund total deducted from the receipt master's amount, once per transaction: it must be the
-- sum of the refund lines this transaction wrote, and every refunded slip with an amount must have
-- been deducted.
CREATE FUNCTION billing.spCash_DeductORMaster(aRefNum varchar, aTotal varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vTotal numeric := billing.fnCash_ParseAmount(aTotal, 'refund total');
    vRefunded numeric;
    vAmount numeric;
BEGIN
    PERFORM billing.fnCash_LockIssuedReceipt(aRefNum);
    IF EXISTS (SELECT 1 FROM billing.tbCashORMaster m
               WHERE m.RefNum = aRefNum AND m.xmin = pg_current_xact_id()::xid) THEN
        RAISE EXCEPTION 'The refund has already been deducted from receipt %.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM billing.fnCash_RefundsPending(aRefNum) p
               GROUP BY upper(p.ChargeSlip) HAVING sum(p.Amount) <> 0) THEN
        RAISE EXCEPTION 'An item refunded from receipt % has not been deducted from its charge slip.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(-sum(d.NetAmount), 0) INTO vRefunded FROM billing.tbCashORDetail d
    WHERE d.RefNum = aRefNum AND d.RefundOf IS NOT NULL AND d.xmin = pg_current_xact_id()::xid;
    IF vTotal <> vRefunded THEN
        RAISE EXCEPTION 'The refund total is not what the refunded items of receipt % were paid.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT m.Amount INTO vAmount FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum;
    IF vTotal > vAmount THEN
        RAISE EXCEPTION 'The refund is more than receipt % was paid.', aRefNum USING ERRCODE = 'check_violation';
    END IF;
    UPDATE billing.tbCashORMaster SET Amount = Amount - vTotal WHERE RefNum = aRefNum;
END;
$$;
