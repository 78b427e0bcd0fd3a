-- What a receipt's money must satisfy, checked when the transaction that wrote it commits (the
-- deferred constraint triggers of the receipt master and of every posting table), so that no
-- order, repetition or savepoint of the procedures' calls can break it. The triggers' own functions
-- are replaced in place, not dropped and made again: the triggers hold on to them.

-- Whether the session was opened by the owner of the hospital's schemas (a load of the demo rows, a
-- restore, an administrator), who may change the tables and their triggers anyway; the checks
-- bind the program's role, whose work the procedures do.
CREATE FUNCTION billing.fnCash_OwnersSession()
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.pg_has_role(session_user, n.nspowner, 'USAGE')
    FROM pg_catalog.pg_namespace n WHERE n.nspname = 'billing'
$$;

-- A receipt master agrees with what its save wrote. The entry window saves the receipt total as
-- the sum of its posted lines' nets (gross less line discount; a voucher line "VT" is negative and
-- takes its amount off) less the overall discount, which is saved as a negative line too. So:
--   - the amount is not negative;
--   - it is the sum of the NetAmount of the receipt's lines (those that reverse or refund a line
--     aside);
--   - cash, cheque, money order and card add up to it to the centavo, as the window compares the
--     total payment with the total (the cash typed is what the receipt takes, the change given is
--     not saved);
--   - the card payment records of the receipt add up to its card amount, to the centavo.
-- Receipts written before the tenders were recorded hold none; they were not saved by this check.
CREATE OR REPLACE FUNCTION billing.fnCash_CheckReceiptMaster()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    vFault varchar;
BEGIN
    vFault := CASE
        WHEN NEW.Amount < 0 THEN
            'The amount of receipt %s is negative.'
        WHEN round(coalesce(NEW.CashAmount, 0) + coalesce(NEW.CheckAmount, 0) + NEW.PMOAmount
                   + coalesce(NEW.CardAmount, 0), 2) <> NEW.Amount THEN
            'The payments of receipt %s do not add up to its amount.'
        WHEN (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
              WHERE d.RefNum = NEW.RefNum AND d.ReversalOf IS NULL AND d.RefundOf IS NULL) <> NEW.Amount THEN
            'The lines of receipt %s do not add up to its amount.'
        WHEN (SELECT coalesce(sum(c.Amount), 0) FROM billing.tbCashCardMaster c
              WHERE c.RefNum = NEW.RefNum AND c.ReversalOf IS NULL) <> round(coalesce(NEW.CardAmount, 0), 2) THEN
            'The card payment of receipt %s is not its card amount.'
        END;
    IF vFault IS NOT NULL AND NOT billing.fnCash_OwnersSession() THEN
        RAISE EXCEPTION USING MESSAGE = format(vFault, NEW.RefNum), ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END;
$$;

-- A posting row belongs to a receipt saved by its own transaction, or with items refunded by it:
-- the receipt that the row's reference stands for (pg_current_xact_id() is the transaction's own
-- id also inside a savepoint). A row that reverses or refunds another (ReversalOf, RefundOf) is
-- written by the undo procedures, which check what they answer; so is the inventory's stock return
-- of a cancellation, which the cancellation ties to the row it returns after writing it: the row is
-- read as it stands at commit. Tables whose trigger names "miscellaneous" as its second argument
-- also take the miscellaneous collections' reference "OR000000", which is no receipt's number. The
-- first argument names the key column. Asked for every posting row, so the queries stand here
-- rather than in functions of their own, whose every call costs more than the query.
CREATE OR REPLACE FUNCTION billing.fnCash_CheckPostingRow()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    vReceipt varchar;
    vTied boolean;
BEGIN
    IF NEW.ReversalOf IS NOT NULL THEN
        RETURN NULL;
    END IF;
    vReceipt := billing.fnCash_ReceiptOfReference(billing.fnCash_ORKey(NEW.RefNum));
    IF EXISTS (SELECT 1 FROM billing.tbCashORMaster m
               WHERE m.RefNum = vReceipt AND m.SaveTransaction = pg_current_xact_id()) THEN
        RETURN NULL;
    END IF;
    IF (TG_TABLE_NAME = 'tbcashordetail' AND to_jsonb(NEW) ->> 'refundof' IS NOT NULL)
       OR (TG_ARGV[1] IS NOT DISTINCT FROM 'miscellaneous' AND NEW.RefNum = 'OR000000')
       OR EXISTS (SELECT 1 FROM billing.tbCashRefundItem f
                  WHERE f.RefNum = vReceipt AND f.RefundTransaction = pg_current_xact_id())
       OR billing.fnCash_OwnersSession() THEN
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT ReversalOf IS NOT NULL FROM %I.%I WHERE %I = $1', TG_TABLE_SCHEMA, TG_TABLE_NAME, TG_ARGV[0])
        INTO vTied USING (to_jsonb(NEW) ->> TG_ARGV[0])::bigint;
    IF vTied THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION 'Nothing may be posted under OR %: no receipt of that number is saved or refunded with it.', NEW.RefNum
        USING ERRCODE = 'check_violation';
END;
$$;

-- A department's order to perform an assessment item belongs to the receipt of this transaction
-- that pays the item, or reverses an order (the undo procedures write those).
CREATE OR REPLACE FUNCTION billing.fnCash_CheckDepartmentMaster()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.ReversalOf IS NOT NULL
       OR EXISTS (SELECT 1
                  FROM billing.tbCashAssessmentItem i
                  JOIN billing.tbCashORMaster m ON m.RefNum = i.ORNumber
                  WHERE i.AssessID = CASE WHEN btrim(NEW.AssessID) ~ '^[0-9]{1,18}$' THEN btrim(NEW.AssessID)::bigint END
                    AND m.SaveTransaction = pg_current_xact_id())
       OR billing.fnCash_OwnersSession() THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION 'Assessment item % is not paid by a receipt saved with its order.', NEW.AssessID
        USING ERRCODE = 'check_violation';
END;
$$;
