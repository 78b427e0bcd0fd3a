-- Cancelling and adjusting a card transaction: one card payment that a save wrote, named by "CC"
-- and its CardID with at least six digits (CC000012). Both undo the card payment alone, inside the
-- one transaction of the card window, and delete nothing: the payment is answered by a reversing
-- row that names it (ReversalOf), its amount negated; the payment's row keeps its amount and takes
-- the status "C" (cancelled) or "A" (adjusted), the moment in CancelDate and the transaction that
-- undid it in UndoTransaction. The receipt the card paid stays issued, and its lines are lowered
-- by the payment's amount, item by item (fnCash_ShareCardPayment), as that money never came in.
--
-- The window runs, in order: spCash_CancelAssessReceipt (which takes a card transaction's number
-- too), spCash_CardCancelHeader, spCash_CardCancelDetail, spCash_CardCancelStockItems. The first
-- two refuse a transaction already undone, holding its receipt's master row and its own row locked
-- until the transaction ends, so two cancellations of one card transaction cannot both pass; the
-- later two work only inside the transaction that undid the header. Each step asks the signed-in
-- employee for the right "S", all that the window asks. That transaction commits only with the
-- payment reversed and taken off the receipt's lines whole (fnCash_CardUndoneChecked), and only if
-- the receipt's refunds stay within what it brought in without the payment (fnCash_ReceiptChecked).

-- Whether the card payment has its reversing row: by the card window, or by the cancellation of
-- the receipt it paid.
CREATE FUNCTION billing.fnCash_CardReversed(aCardID bigint)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM billing.tbCashCardMaster r WHERE r.ReversalOf = aCardID)
$$;

-- The card transaction as the window checks a typed number: one row, or none when the number is
-- not on file. A payment reversed with its receipt counts as cancelled.
CREATE FUNCTION billing.spCash_CardHeader(aTransNum varchar)
RETURNS TABLE ("Status" varchar, "TransDate" date, "PaymentFrom" varchar, "Card" varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(c.Status, CASE WHEN billing.fnCash_CardReversed(c.CardID) THEN 'C' END),
           c.CutOffDate, c.PaymentFrom, c.CardName
    FROM billing.tbCashCardMaster c
    WHERE c.CardID = billing.fnCash_CardID(aTransNum) AND c.ReversalOf IS NULL
$$;

-- The card payment's row, locked until the transaction ends, refused unless it stands: one
-- cancellation of a card transaction waits here for another and then finds it done. The receipt the
-- payment belongs to is locked first, in the order a cancellation of that receipt takes the two,
-- so that the two wait for each other instead of deadlocking. The lock leaves the keys alone, so
-- that a row which only refers to them does not wait for it.
CREATE FUNCTION billing.fnCash_LockIssuedCardTransaction(aTransNum varchar)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    vCard billing.tbCashCardMaster;
BEGIN
    PERFORM 1 FROM billing.tbCashORMaster m
    WHERE m.RefNum = (SELECT c.RefNum FROM billing.tbCashCardMaster c WHERE c.CardID = billing.fnCash_CardID(aTransNum))
    FOR NO KEY UPDATE;
    SELECT * INTO vCard FROM billing.tbCashCardMaster c
    WHERE c.CardID = billing.fnCash_CardID(aTransNum) AND c.ReversalOf IS NULL
    FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Card transaction % is not on file.', aTransNum USING ERRCODE = 'no_data_found';
    END IF;
    IF vCard.Status = 'A' THEN
        RAISE EXCEPTION '% has already been adjusted.', aTransNum USING ERRCODE = 'check_violation';
    END IF;
    IF vCard.Status = 'C' OR billing.fnCash_CardReversed(vCard.CardID) THEN
        RAISE EXCEPTION '% has already been cancelled.', aTransNum USING ERRCODE = 'check_violation';
    END IF;
    RETURN vCard.CardID;
END;
$$;

-- The CardID of the card transaction whose header this transaction cancelled or adjusted; refused
-- for any other, so that the reversal belongs to that one transaction.
CREATE FUNCTION billing.fnCash_RequireCardUndoneHere(aTransNum varchar)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    vCardID bigint;
BEGIN
    SELECT c.CardID INTO vCardID FROM billing.tbCashCardMaster c
    WHERE c.CardID = billing.fnCash_CardID(aTransNum) AND c.ReversalOf IS NULL
      AND c.Status IN ('C', 'A') AND c.UndoTransaction = pg_current_xact_id();
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Card transaction % is not being cancelled or adjusted.', aTransNum
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN vCardID;
END;
$$;

-- aAdjust: "0" cancels, "1" adjusts.
CREATE FUNCTION billing.spCash_CardCancelHeader(aTransNum varchar, aAdjust varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInSupervisor();
    vAdjust boolean := billing.fnCash_ParseFlag(aAdjust, 'adjustment flag');
    vCardID bigint := billing.fnCash_LockIssuedCardTransaction(aTransNum);
BEGIN
    UPDATE billing.tbCashCardMaster
    SET Status = CASE WHEN vAdjust THEN 'A' ELSE 'C' END, CancelDate = date_trunc('second', localtimestamp),
        CancelledBy = vEmployee, UndoTransaction = pg_current_xact_id()
    WHERE CardID = vCardID;
END;
$$;

-- What bears a card payment undone on its own: the receipt's items not refunded, each by what the
-- receipt still collected for it, and its lines that are no items (a deposit, a bill), each by its
-- net less what earlier card payments took off it. Line is the line that takes the share off; Seq
-- orders them as the receipt's lines are.
CREATE FUNCTION billing.fnCash_CardBearers(aRefNum varchar)
RETURNS TABLE (Line bigint, ItemLine bigint, CommID bigint, AccountID bigint, Weight numeric, Seq bigint)
LANGUAGE sql STABLE AS $$
    SELECT b.Line, b.ItemLine, b.CommID, b.AccountID, b.Weight,
           row_number() OVER (ORDER BY b.Line, b.CommID NULLS FIRST, b.AccountID NULLS FIRST)
    FROM (
        SELECT i.SlipLine AS Line, i.LineID AS ItemLine, i.CommID, i.AccountID, i.Collected AS Weight
        FROM billing.fnCash_ReceiptItems(aRefNum) i
        WHERE NOT i.Refunded AND i.SlipLine IS NOT NULL AND i.Collected > 0
        UNION ALL
        SELECT d.LineID, d.LineID, NULL, NULL,
               d.NetAmount - coalesce((SELECT sum(c.Amount) FROM billing.tbCashCardShare c WHERE c.LineID = d.LineID), 0)
        FROM billing.tbCashORDetail d
        WHERE d.RefNum = aRefNum AND d.ReversalOf IS NULL AND d.RefundOf IS NULL AND d.Amount > 0
          AND d.TransType IN ('D', 'I', 'O', 'L')
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashORDetail x WHERE x.ReversalOf = d.LineID)) b
    WHERE b.Weight > 0
$$;

-- The card payment's amount taken off the lines of the receipt it paid, in shares by what each
-- bearer holds (fnCash_CardBearers), rounded to the centavo on the running total, so that no share
-- is more than its bearer holds and they add up to the amount: a line per receipt line that
-- lowers it (RefundOf) by its bearers' shares, at gross and net alike (the discount granted stays
-- as it was), naming the card payment (CardUndone), and each bearer's share recorded under its
-- item. Refused when the bearers hold less than the amount: the receipt's refunds took what the
-- card brought in, and the receipt would give back more than it took. A card payment of no
-- receipt (a miscellaneous collection's) has no lines.
CREATE FUNCTION billing.fnCash_ShareCardPayment(aCardID bigint)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar;
    vAmount numeric;
BEGIN
    SELECT c.RefNum, c.Amount INTO vRefNum, vAmount
    FROM billing.tbCashCardMaster c
    JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
    WHERE c.CardID = aCardID;
    IF NOT FOUND OR vAmount = 0 THEN
        RETURN;
    END IF;
    WITH weighed AS (
        SELECT b.*, sum(b.Weight) OVER (ORDER BY b.Seq) AS Running, sum(b.Weight) OVER () AS Held
        FROM billing.fnCash_CardBearers(vRefNum) b
    ), shares AS (
        SELECT w.*, round(vAmount * w.Running / w.Held, 2) - round(vAmount * (w.Running - w.Weight) / w.Held, 2) AS Share
        FROM weighed w
        WHERE w.Held >= vAmount
    ), lowered AS (
        INSERT INTO billing.tbCashORDetail (
            RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
            NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
            FromCharge, IDNum, SourceID, TransType, RefundOf, CardUndone)
        SELECT d.RefNum, d.ChargeSlip, d.TransCode, d.ItemID, -sum(s.Share), d.DiscountCode, d.DiscountPercent, 0,
               -sum(s.Share), d.AccountCode, d.PrincipalOR, d.UserID, d.Description, d.DiscountClass, d.DrCr,
               d.ItemGroup, d.FromCharge, d.IDNum, d.SourceID, d.TransType, d.LineID, aCardID
        FROM shares s
        JOIN billing.tbCashORDetail d ON d.LineID = s.Line
        WHERE s.Share <> 0
        GROUP BY d.LineID
        ORDER BY d.LineID
        RETURNING LineID, RefundOf)
    INSERT INTO billing.tbCashCardShare (CardID, RefNum, ShareLineID, LineID, CommID, AccountID, Amount)
    SELECT aCardID, vRefNum, l.LineID, s.ItemLine, s.CommID, s.AccountID, s.Share
    FROM shares s
    JOIN lowered l ON l.RefundOf = s.Line
    WHERE s.Share <> 0
    ORDER BY s.Seq;
    -- No share was taken: the bearers hold less than the amount.
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The card payment of % cannot be undone: receipt % would give back more than it took. %',
            billing.fnCash_AmountText(vAmount), vRefNum, billing.fnCash_ReceiptFigures(vRefNum)
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- Refused unless the card payment undone on its own was taken off its receipt's lines whole: its
-- items' shares and the lines that took them off each add up to its amount.
CREATE FUNCTION billing.fnCash_RequireCardShared(aCardID bigint)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbCashCardMaster c
               JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
               WHERE c.CardID = aCardID
                 AND (c.Amount <> coalesce((SELECT sum(k.Amount) FROM billing.tbCashCardShare k
                                            WHERE k.CardID = c.CardID), 0)
                      OR c.Amount <> coalesce((SELECT -sum(d.NetAmount) FROM billing.tbCashORDetail d
                                               WHERE d.CardUndone = c.CardID AND d.ReversalOf IS NULL), 0))) THEN
        RAISE EXCEPTION 'The card payment of % has not been taken off the lines of its receipt.',
            billing.fnCash_CardTransNumber(aCardID) USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- The card payment's reversing row: the same payment, its amount negated, posted now, and its
-- amount taken off the receipt's lines.
CREATE FUNCTION billing.spCash_CardCancelDetail(aTransNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInSupervisor();
    vCardID bigint := billing.fnCash_RequireCardUndoneHere(aTransNum);
BEGIN
    IF billing.fnCash_CardReversed(vCardID) THEN
        RAISE EXCEPTION 'The card payment of % is reversed already.', aTransNum USING ERRCODE = 'unique_violation';
    END IF;
    INSERT INTO billing.tbCashCardMaster (
        RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
        EmployeeCode, ORNumber, ReversalOf)
    SELECT RefNum, CardName, CutOffDate, -Amount, UserID, IDNum, Value07, PaymentFrom, Remarks,
           EmployeeCode, ORNumber, CardID
    FROM billing.tbCashCardMaster
    WHERE CardID = vCardID;
    PERFORM billing.fnCash_ShareCardPayment(vCardID);
END;
$$;

-- Refused while the card payment stands: a header undone claims a reversal that must be there.
CREATE FUNCTION billing.fnCash_RequireCardReversed(aCardID bigint)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT billing.fnCash_CardReversed(aCardID) THEN
        RAISE EXCEPTION 'The card payment of % has not been reversed.', billing.fnCash_CardTransNumber(aCardID)
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- The end of the card window's reversal: the card transaction keeps no stock of its own (the
-- receipt it paid booked the stock, and keeps it), so what is left is to refuse ending the
-- transaction with the card payment standing.
CREATE FUNCTION billing.spCash_CardCancelStockItems(aTransNum varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM billing.fnCash_SignedInSupervisor();
    PERFORM billing.fnCash_RequireCardReversed(billing.fnCash_RequireCardUndoneHere(aTransNum));
END;
$$;

-- A card payment whose header this transaction cancelled or adjusted, checked when the
-- transaction commits: its reversing row must be there, whatever steps ran.
CREATE OR REPLACE FUNCTION billing.fnCash_CardUndoneChecked()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.UndoTransaction = pg_current_xact_id() THEN
        PERFORM billing.fnCash_RequireCardReversed(NEW.CardID);
        PERFORM billing.fnCash_RequireCardShared(NEW.CardID);
    END IF;
    RETURN NULL;
END;
$$;
