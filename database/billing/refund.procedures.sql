-- Refunding single paid items of an issued receipt, inside the one transaction of the refund
-- window. An item is one of the receipt's paid items (billing.fnCash_ReceiptItems): a loaded
-- assessment item, or a typed or charged line as a whole. Nothing is deleted and no posted amount is
-- changed: the item's paid mark is taken off, so that it can be paid again; its refund is recorded
-- once, keyed by the item, at its gross and at what it gives back: what the receipt collected for
-- it (its net, after its shares of its slip and of the receipt's discount lines), cut to what the
-- receipt still holds (what it brought in less what was refunded); each slip's refunded items are
-- answered by refund lines of the receipt that name the lines they lower (RefundOf): the slip's
-- line, by the items' shares of it, and the receipt's discount line, by the part of those shares
-- that it took; and the receipt master's amount, the one figure the refund lowers, is lowered by
-- the refunds of the transaction, checked against them. The window's payment, cash-transaction and
-- stock-card records of the refund are negative rows written through the receipt's own posting
-- procedures.
--
-- The window runs, in order: its records of each item and spCash_RevokePaidItem; then per charge
-- slip spCash_DeductChargeSlips (and the slip's records); last spCash_DeductORMaster. The first
-- revocation locks the receipt master until the transaction ends, so two refunds of one receipt
-- run one after the other, and the later finds the item refunded. Each step refuses what it can
-- see is wrong; what the refund must leave is checked again at commit (fnCash_ReceiptChecked), so
-- that no other order of the steps, no repeated step and no savepoint leaves a receipt whose amount
-- is not what it was saved with less its refunds, or whose refunds took more than it held.

-- The items refunded in this transaction that no refund line answers yet.
CREATE FUNCTION billing.fnCash_RefundsPending(aRefNum varchar)
RETURNS SETOF billing.tbCashRefundItem
LANGUAGE sql STABLE AS $$
    SELECT f.*
    FROM billing.tbCashRefundItem f
    WHERE f.RefNum = aRefNum AND f.RefundLineID IS NULL AND f.RefundTransaction = pg_current_xact_id()
    ORDER BY f.RefundID
$$;

-- What the receipt's refunded items took back, all of them or those refunded in this transaction.
-- A transaction that has written nothing has refunded nothing, and a look-up does not make it take
-- an id.
CREATE FUNCTION billing.fnCash_Refunded(aRefNum varchar, aThisTransactionOnly boolean)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f.NetAmount), 0)
    FROM billing.tbCashRefundItem f
    WHERE f.RefNum = aRefNum
      AND (NOT aThisTransactionOnly OR f.RefundTransaction = pg_current_xact_id_if_assigned())
$$;

-- Refused while an item refunded in this transaction is not deducted from its charge slip: a slip
-- whose refunded items have an amount must be answered by its refund lines.
CREATE FUNCTION billing.fnCash_RequireSlipsDeducted(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.fnCash_RefundsPending(aRefNum) p
               GROUP BY upper(p.ChargeSlip) HAVING sum(p.Amount) <> 0) THEN
        RAISE EXCEPTION 'An item refunded from receipt % has not been deducted from its charge slip.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- Refused unless the receipt master's amount is what it was saved with less what its refunded items
-- took back.
CREATE FUNCTION billing.fnCash_RequireAmountLessRefunds(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbCashORMaster m
               WHERE m.RefNum = aRefNum AND m.Amount <> m.SavedAmount - billing.fnCash_Refunded(aRefNum, false)) THEN
        RAISE EXCEPTION 'The amount of receipt % is not what it was saved with less its refunds.', aRefNum
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;


-- The receipt's money by tender: what it took in cash, cheque and money order (NonCard), its card
-- payments that stand (Standing) and those undone (Undone: on an issued receipt, by the card window
-- on their own), what it brought in (all but the undone card payments, which never came in) and
-- what its refunds gave back.
CREATE FUNCTION billing.fnCash_ReceiptTenders(aRefNum varchar)
RETURNS TABLE (NonCard numeric, Standing numeric, Undone numeric, BroughtIn numeric, Refunded numeric)
LANGUAGE sql STABLE AS $$
    SELECT m.SavedAmount - c.Cards, c.Cards - u.Undone, u.Undone, m.SavedAmount - u.Undone,
           billing.fnCash_Refunded(m.RefNum, false)
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL (
        SELECT coalesce(sum(x.Amount), 0)::numeric AS Cards FROM billing.tbCashCardMaster x
        WHERE x.RefNum = m.RefNum AND x.ReversalOf IS NULL) c
    CROSS JOIN LATERAL (
        SELECT coalesce(-sum(x.Amount), 0)::numeric AS Undone FROM billing.fnCash_UndoneCardPayments(m.RefNum) x) u
    WHERE m.RefNum = aRefNum
$$;

-- What the receipt brought in (fnCash_ReceiptTenders).
CREATE FUNCTION billing.fnCash_BroughtIn(aRefNum varchar)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT t.BroughtIn FROM billing.fnCash_ReceiptTenders(aRefNum) t
$$;

-- What a receipt still holds for refunds: what it brought in less what refunds took back before. A
-- receipt whose refunds took more than it brought in (refunded before that was checked) holds
-- nothing, not less.
CREATE FUNCTION billing.fnCash_StillHeld(aBroughtIn numeric, aRefundedBefore numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT greatest(aBroughtIn - aRefundedBefore, 0)
$$;

-- The most the refunds of this transaction may take back from the receipt: what it still holds
-- beside the refunds of other transactions.
CREATE FUNCTION billing.fnCash_RefundableHere(aRefNum varchar)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT billing.fnCash_StillHeld(coalesce(billing.fnCash_BroughtIn(aRefNum), 0),
                                    billing.fnCash_Refunded(aRefNum, false) - billing.fnCash_Refunded(aRefNum, true))
$$;

-- What an item refunded in this transaction gives back: what the receipt collected for it, cut to
-- what the receipt holds for this transaction's refunds (fnCash_RefundableHere). Each item is cut
-- on its own, so that the refund window, which lists every item at this amount before anything is
-- refunded, and the revocation agree whatever the order of the items; refunds that take more
-- together are refused by fnCash_RequireRefundHeld.
CREATE FUNCTION billing.fnCash_ItemRefund(aCollected numeric, aRefundable numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT least(aCollected, aRefundable)
$$;

-- The receipt's own figures as a sentence, for a refusal to name: what it brought in by tender and
-- what it gave back, aGivenBack (what its refunds gave back before those being refused), Null for
-- every refund it has.
CREATE FUNCTION billing.fnCash_ReceiptFigures(aRefNum varchar, aGivenBack numeric DEFAULT NULL)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT ('It brought in ' || billing.fnCash_AmountText(t.NonCard) || ' in cash, cheque and money order'
            || CASE WHEN t.Standing <> 0 THEN ' and ' || billing.fnCash_AmountText(t.Standing) || ' by card' ELSE '' END
            || CASE WHEN t.Undone <> 0
                    THEN ', its card payment of ' || billing.fnCash_AmountText(t.Undone) || ' being cancelled' ELSE '' END
            || ', and has given back ' || billing.fnCash_AmountText(coalesce(aGivenBack, t.Refunded)) || '.')::varchar
    FROM billing.fnCash_ReceiptTenders(aRefNum) t
$$;

-- Why refunds giving back aRefundedHere, after refunds that gave back aRefundedBefore, are more
-- than the receipt can pay out, or Null. A refund never pays out more than the receipt still holds;
-- while a card payment stands, no more in cash than the receipt took in cash, cheque and money
-- order: the card part goes back through the card window, which cancels the card payment.
CREATE FUNCTION billing.fnCash_RefundLimitFault(aRefNum varchar, aRefundedHere numeric, aRefundedBefore numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT (CASE
        WHEN t.Standing > 0 AND aRefundedHere > l.InCash
            THEN format('Only %s can be refunded in cash from receipt %s while its card payment stands. %s '
                        'The card part is given back by cancelling the card payment in the card window first.',
                        billing.fnCash_AmountText(l.InCash), aRefNum, billing.fnCash_ReceiptFigures(aRefNum, aRefundedBefore))
        WHEN aRefundedHere > l.Held
            THEN format('Only %s can still be refunded from receipt %s. %s',
                        billing.fnCash_AmountText(l.Held), aRefNum, billing.fnCash_ReceiptFigures(aRefNum, aRefundedBefore))
        END)::varchar
    FROM billing.fnCash_ReceiptTenders(aRefNum) t
    CROSS JOIN LATERAL (
        SELECT billing.fnCash_StillHeld(t.BroughtIn - t.Standing, aRefundedBefore) AS InCash,
               billing.fnCash_StillHeld(t.BroughtIn, aRefundedBefore) AS Held) l
$$;

-- The refunds of this transaction stay within what the receipt can pay out
-- (fnCash_RefundLimitFault); a card payment undone after refunds must not leave the receipt giving
-- back more than it brought in. This runs at commit for every item refunded.
CREATE FUNCTION billing.fnCash_RequireRefundHeld(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vRefunded numeric := billing.fnCash_Refunded(aRefNum, false);
    vRefundedHere numeric := billing.fnCash_Refunded(aRefNum, true);
    vFault varchar;
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbCashRefundItem f
               WHERE f.RefNum = aRefNum AND f.RefundTransaction = pg_current_xact_id_if_assigned()) THEN
        vFault := billing.fnCash_RefundLimitFault(aRefNum, vRefundedHere, vRefunded - vRefundedHere);
        IF vFault IS NOT NULL THEN
            RAISE EXCEPTION USING MESSAGE = vFault, ERRCODE = 'check_violation';
        END IF;
        RETURN;
    END IF;
    IF vRefunded > billing.fnCash_BroughtIn(aRefNum) THEN
        RAISE EXCEPTION 'Receipt % would give back more than it took. %', aRefNum, billing.fnCash_ReceiptFigures(aRefNum)
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- What the receipt still holds, the refund window's "Amount:": nothing once it is cancelled or
-- adjusted.
CREATE FUNCTION billing.spCash_RefundableAmount(aRefNum varchar)
RETURNS TABLE ("Refundable" numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM billing.tbCashORMaster m WHERE m.RefNum = k.RefNum AND m.Status IS NOT NULL)
                THEN 0 ELSE billing.fnCash_RefundableHere(k.RefNum) END
    FROM (SELECT billing.fnCash_ORKey(aRefNum) AS RefNum) k
$$;

-- Why a refund of aTotal from the receipt would be refused, or "", for the refund window's check
-- before it posts: the check the refund meets when it commits.
CREATE FUNCTION billing.spCash_RefundRefusal(aRefNum varchar, aTotal varchar)
RETURNS TABLE ("Refusal" varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(billing.fnCash_RefundLimitFault(k.RefNum, billing.fnCash_ParseAmount(aTotal, 'refund total'),
                                                    billing.fnCash_Refunded(k.RefNum, false)), '')::varchar
    FROM (SELECT billing.fnCash_ORKey(aRefNum) AS RefNum) k
$$;

-- The receipt that a refund item, a receipt master or a card payment's reversing row belongs to,
-- checked when the transaction that wrote it commits: an undo finished whole; the refunded items
-- deducted from their slips and from the master's amount; and, while the receipt stands, refunds
-- within what it brought in. The master's row is locked first, as every refund and reversal of
-- the receipt locks it, so that two transactions undoing it are checked one after the other. A
-- card payment of no receipt (a miscellaneous collection's) has nothing to check.
CREATE OR REPLACE FUNCTION billing.fnCash_ReceiptChecked()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    vStatus varchar;
BEGIN
    SELECT m.Status INTO vStatus FROM billing.tbCashORMaster m WHERE m.RefNum = NEW.RefNum FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    PERFORM billing.fnCash_RequireUndoneWhole(NEW.RefNum);
    PERFORM billing.fnCash_RequireSlipsDeducted(NEW.RefNum);
    PERFORM billing.fnCash_RequireAmountLessRefunds(NEW.RefNum);
    IF vStatus IS NULL THEN
        PERFORM billing.fnCash_RequireRefundHeld(NEW.RefNum);
    ELSE
        PERFORM billing.fnCash_RequireNoRefund(NEW.RefNum);
    END IF;
    RETURN NULL;
END;
$$;

-- A receipt master takes the amount it is saved with as its SavedAmount; a row put back as it was
-- (a restore) keeps its own.
CREATE OR REPLACE FUNCTION billing.fnCash_KeepSavedAmount()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.SavedAmount := coalesce(NEW.SavedAmount, NEW.Amount);
    RETURN NEW;
END;
$$;

-- The paid mark of an assessment item taken off, and the departments' orders to perform it
-- reversed.
CREATE FUNCTION billing.fnCash_RevokeAssessmentItem(aRefNum varchar, aAssessID bigint)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM billing.tbCashAssessmentItem i WHERE i.AssessID = aAssessID AND i.ORNumber = aRefNum FOR UPDATE;
    INSERT INTO billing.tbCashDepartmentMaster (Department, AssessID, ReversalOf)
    SELECT d.Department, d.AssessID, d.MasterID
    FROM billing.tbCashDepartmentMaster d
    WHERE d.AssessID = aAssessID::varchar AND d.ReversalOf IS NULL
      AND NOT EXISTS (SELECT 1 FROM billing.tbCashDepartmentMaster r WHERE r.ReversalOf = d.MasterID)
    ORDER BY d.MasterID;
    UPDATE billing.tbCashAssessmentItem SET Paid = false, ORNumber = NULL
    WHERE AssessID = aAssessID AND ORNumber = aRefNum;
END;
$$;

-- The paid marks of a charge slip that the receipt paid taken off: a charge slip is marked paid as
-- a whole.
CREATE FUNCTION billing.fnCash_RevokeChargeSlip(aRefNum varchar, aSlip varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM billing.tbCashChargeSlipItem i
    WHERE i.ORNumber = aRefNum AND upper(i.SlipNum) = upper(aSlip) ORDER BY i.ItemLine FOR UPDATE;
    UPDATE billing.tbCashChargeSlipItem SET Paid = false, ORNumber = NULL
    WHERE ORNumber = aRefNum AND upper(SlipNum) = upper(aSlip);
END;
$$;

-- The employee, refused unless its rights row grants Refund, which opens the per item adjustment
-- window: every step of a refund asks it.
CREATE FUNCTION billing.fnCash_Refunder(aEmployee varchar)
RETURNS varchar
LANGUAGE sql AS $$
    SELECT billing.fnCash_RequireUserSetting(aEmployee, 'Refund',
                                             'Sorry you are not authorized to refund items of Official Receipts!')
$$;

-- One item of the receipt refunded: aCode is the item's code in the receipt's item list, its
-- AssessID. The receipt must stand; the item must be one of its own, not refunded before. It is
-- recorded at what it gives back (fnCash_ItemRefund), the rest of its gross as its discount, and
-- the receipt must still hold what the items refunded in this transaction take back.
CREATE FUNCTION billing.spCash_RevokePaidItem(aCode varchar, aRefNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vEmployee varchar := billing.fnCash_Refunder(billing.fnCash_SignedInCollectorOf(
        vRefNum, 'You are only allowed to adjust your own receipts.', true));
    vItem record;
    vNet numeric;
BEGIN
    PERFORM billing.fnCash_LockIssuedReceipt(vRefNum);
    SELECT i.* INTO vItem FROM billing.fnCash_ReceiptItems(vRefNum) i WHERE i.Code = btrim(aCode);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The item is not an item of receipt %.', vRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF vItem.Refunded THEN
        RAISE EXCEPTION 'This item of receipt % has already been refunded.', vRefNum USING ERRCODE = 'unique_violation';
    END IF;
    vNet := billing.fnCash_ItemRefund(vItem.Collected, billing.fnCash_RefundableHere(vRefNum));
    INSERT INTO billing.tbCashRefundItem (
        LineID, CommID, AccountID, RefNum, ChargeSlip, Amount, DiscountAmount, NetAmount, RefundedBy)
    VALUES (vItem.LineID, vItem.CommID, vItem.AccountID, vRefNum, vItem.ChargeSlip, vItem.Amount,
            vItem.Amount - vNet, vNet, vEmployee);
    PERFORM billing.fnCash_RequireRefundHeld(vRefNum);
    IF vItem.AssessItemID IS NOT NULL THEN
        PERFORM billing.fnCash_RevokeAssessmentItem(vRefNum, vItem.AssessItemID);
    ELSIF EXISTS (SELECT 1 FROM billing.tbCashORDetail d WHERE d.LineID = vItem.LineID AND d.FromCharge = 'Y') THEN
        PERFORM billing.fnCash_RevokeChargeSlip(vRefNum, vItem.ChargeSlip);
    END IF;
END;
$$;

-- The refunded items of one charge slip deducted from the receipt. The amount, discount and net
-- must be what those items were refunded at, so that no refund is more, or less, than its items.
-- A refund line answering the slip's line takes back the items' shares of that line; when the
-- receipt's discount lines took part of what the items paid, a second refund line answering the
-- receipt's discount line gives that part back to it. So each line of the receipt, its discount
-- line included, is lowered by what was refunded of it, and the refund lines together take back
-- what the items gave back. An item cut to what the receipt still held gives back less than it
-- collected: the slip's refund line takes back its gross and only what it gave back, the rest
-- standing as its discount, as the refund window shows the item.
CREATE FUNCTION billing.spCash_DeductChargeSlips(
    aRefNum varchar, aChargeSlip varchar, aAmount varchar, aDiscount varchar, aNetAmount varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vAmount numeric := billing.fnCash_ParseAmount(aAmount, 'refunded amount');
    vDiscount numeric := billing.fnCash_ParseAmount(aDiscount, 'refunded discount');
    vNetAmount numeric := billing.fnCash_ParseAmount(aNetAmount, 'refunded net amount');
    vItems bigint[];
    vPaid numeric[];
    vSlipAmount numeric;
    vSlipNet numeric;
    vCollected numeric;
    vLineNet numeric;
    vLineID bigint;
BEGIN
    PERFORM billing.fnCash_Refunder(billing.fnCash_SignedInEmployee());
    SELECT array_agg(p.RefundID), ARRAY[sum(p.Amount), sum(p.DiscountAmount), sum(p.NetAmount)],
           sum(coalesce(i.SlipAmount, p.Amount)), sum(coalesce(i.SlipNet, p.NetAmount)),
           sum(coalesce(i.Collected, p.NetAmount))
    INTO vItems, vPaid, vSlipAmount, vSlipNet, vCollected
    FROM billing.fnCash_RefundsPending(vRefNum) p
    LEFT JOIN billing.fnCash_ReceiptItems(vRefNum) i
      ON i.CommID = p.CommID OR i.AccountID = p.AccountID OR i.LineID = p.LineID
    WHERE upper(p.ChargeSlip) = upper(aChargeSlip);
    IF vItems IS NULL THEN
        RAISE EXCEPTION 'No item of charge slip % is being refunded from receipt %.', aChargeSlip, vRefNum
            USING ERRCODE = 'no_data_found';
    END IF;
    IF vPaid <> ARRAY[vAmount, vDiscount, vNetAmount] THEN
        RAISE EXCEPTION 'The refund of charge slip % is not what its items were paid on receipt %.', aChargeSlip, vRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    vLineNet := vSlipNet - (vCollected - vNetAmount);
    INSERT INTO billing.tbCashORDetail (
        RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
        NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
        FromCharge, IDNum, SourceID, TransType, RefundOf)
    SELECT d.RefNum, d.ChargeSlip, d.TransCode, d.ItemID, -vSlipAmount, d.DiscountCode, d.DiscountPercent,
           vLineNet - vSlipAmount, -vLineNet, d.AccountCode, d.PrincipalOR, d.UserID, d.Description,
           d.DiscountClass, d.DrCr, d.ItemGroup, d.FromCharge, d.IDNum, d.SourceID, d.TransType, d.LineID
    FROM billing.tbCashORDetail d
    WHERE d.RefNum = vRefNum AND upper(d.ChargeSlip) = upper(aChargeSlip)
      AND d.ReversalOf IS NULL AND d.RefundOf IS NULL AND d.Amount > 0
    ORDER BY d.LineID
    LIMIT 1
    RETURNING LineID INTO vLineID;
    IF vSlipNet <> vCollected THEN
        INSERT INTO billing.tbCashORDetail (
            RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
            NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
            FromCharge, IDNum, SourceID, TransType, RefundOf)
        SELECT d.RefNum, d.ChargeSlip, d.TransCode, d.ItemID, vSlipNet - vCollected, d.DiscountCode,
               d.DiscountPercent, 0, vSlipNet - vCollected, d.AccountCode, d.PrincipalOR, d.UserID, d.Description,
               d.DiscountClass, d.DrCr, d.ItemGroup, d.FromCharge, d.IDNum, d.SourceID, d.TransType, d.LineID
        FROM billing.tbCashORDetail d
        WHERE d.RefNum = vRefNum AND d.ReversalOf IS NULL AND d.RefundOf IS NULL AND d.Amount < 0
        ORDER BY d.LineID
        LIMIT 1;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Receipt % has no discount line to give back its share of the refund.', vRefNum
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    UPDATE billing.tbCashRefundItem SET RefundLineID = vLineID WHERE RefundID = ANY (vItems);
END;
$$;

-- The refund total deducted from the receipt master's amount: it must be what the items refunded
-- in this transaction took back, every refunded slip with an amount must have been deducted, and
-- the master's amount must not have been lowered by them already, in a savepoint or not.
CREATE FUNCTION billing.spCash_DeductORMaster(aRefNum varchar, aTotal varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vTotal numeric := billing.fnCash_ParseAmount(aTotal, 'refund total');
    vAmount numeric;
    vDue numeric;
BEGIN
    PERFORM billing.fnCash_Refunder(billing.fnCash_SignedInEmployee());
    PERFORM billing.fnCash_LockIssuedReceipt(vRefNum);
    PERFORM billing.fnCash_RequireSlipsDeducted(vRefNum);
    IF vTotal <> billing.fnCash_Refunded(vRefNum, true) THEN
        RAISE EXCEPTION 'The refund total is not what the refunded items of receipt % were paid.', vRefNum
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT m.Amount, m.SavedAmount - billing.fnCash_Refunded(vRefNum, false) INTO vAmount, vDue
    FROM billing.tbCashORMaster m WHERE m.RefNum = vRefNum;
    IF vTotal <> 0 AND vAmount = vDue THEN
        RAISE EXCEPTION 'The refund has already been deducted from receipt %.', vRefNum USING ERRCODE = 'check_violation';
    END IF;
    UPDATE billing.tbCashORMaster SET Amount = Amount - vTotal WHERE RefNum = vRefNum;
    PERFORM billing.fnCash_RequireAmountLessRefunds(vRefNum);
END;
$$;
