-- What the refund and the reversals must leave is checked when their transaction commits, whatever
-- the order, repetition or savepoints of the calls that made it:
-- - a receipt master's amount is what it was saved with less what its refunded items took back,
--   and a refund never takes back more than the receipt brought in (its card payments undone on
--   their own brought in nothing);
-- - a receipt or card payment cancelled or adjusted in a transaction has every row reversed in it.
-- Each undo records the transaction that made it, which is the top-level one also inside a
-- savepoint, so that the steps of an undo find the header that this transaction undid.

-- SavedAmount: the amount the receipt master was saved with; Amount is what is left of it after
-- refunds. The receipts of before keep the amount their refunds took back.
ALTER TABLE billing.tbCashORMaster
    ADD COLUMN SavedAmount build_file.Currency,
    ADD COLUMN UndoTransaction xid8;
UPDATE billing.tbCashORMaster m
SET SavedAmount = m.Amount + coalesce((SELECT sum(f.NetAmount) FROM billing.tbCashRefundItem f
                                       WHERE f.RefNum = m.RefNum), 0);
ALTER TABLE billing.tbCashORMaster ALTER COLUMN SavedAmount SET NOT NULL;

ALTER TABLE billing.tbCashCardMaster ADD COLUMN UndoTransaction xid8;

-- The transaction that booked each stock-card row, so that a cancellation knows the stock returns
-- it booked itself; rows booked before name none.
ALTER TABLE inventory.tbInvStockCard ADD COLUMN PostTransaction xid8;
ALTER TABLE inventory.tbInvStockCard ALTER COLUMN PostTransaction SET DEFAULT pg_current_xact_id();

-- The triggers' functions are made with the procedures on every load; these stand in for them
-- until then.
CREATE FUNCTION billing.fnCash_KeepSavedAmount() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END; $$;
CREATE FUNCTION billing.fnCash_ReceiptChecked() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END; $$;
CREATE FUNCTION billing.fnCash_CardUndoneChecked() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END; $$;

CREATE TRIGGER tbCashORMaster_SavedAmount
    BEFORE INSERT ON billing.tbCashORMaster
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_KeepSavedAmount();
CREATE CONSTRAINT TRIGGER tbCashORMaster_Checked
    AFTER UPDATE OF Amount, Status, UndoTransaction ON billing.tbCashORMaster
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptChecked();
CREATE CONSTRAINT TRIGGER tbCashRefundItem_Checked
    AFTER INSERT OR UPDATE ON billing.tbCashRefundItem
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptChecked();
CREATE CONSTRAINT TRIGGER tbCashCardMaster_ReversalChecked
    AFTER INSERT ON billing.tbCashCardMaster
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (NEW.ReversalOf IS NOT NULL) EXECUTE FUNCTION billing.fnCash_ReceiptChecked();
CREATE CONSTRAINT TRIGGER tbCashCardMaster_UndoneChecked
    AFTER UPDATE OF Status, UndoTransaction ON billing.tbCashCardMaster
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CardUndoneChecked();
