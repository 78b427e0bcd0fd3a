-- Every change to a table that a receipt's money is read from queues the check of that receipt,
-- run when the transaction commits. The check reads the receipt whole (its master, lines, paid
-- marks and postings), so that a later change is never left out of it: SET CONSTRAINTS ... IMMEDIATE
-- only runs it earlier, and the change that follows queues it again. The triggers of before, which
-- checked only the row that was inserted, give way to these.

DROP TRIGGER tbCashORMaster_agrees ON billing.tbCashORMaster;
DROP TRIGGER tbCashORDetail_belongs ON billing.tbCashORDetail;
DROP TRIGGER tbCashCommunication_belongs ON billing.tbCashCommunication;
DROP TRIGGER tbCashAssessmentAccount_belongs ON billing.tbCashAssessmentAccount;
DROP TRIGGER tbCashTransaction_belongs ON billing.tbCashTransaction;
DROP TRIGGER tbCashPaymentDiscount_belongs ON billing.tbCashPaymentDiscount;
DROP TRIGGER tbCashOPDTransSlip_belongs ON billing.tbCashOPDTransSlip;
DROP TRIGGER tbCashPackageStockCard_belongs ON billing.tbCashPackageStockCard;
DROP TRIGGER tbInvStockCard_belongs ON inventory.tbInvStockCard;
DROP TRIGGER tbCashCardMaster_belongs ON billing.tbCashCardMaster;
DROP TRIGGER tbCashDepartmentMaster_belongs ON billing.tbCashDepartmentMaster;
DROP FUNCTION billing.fnCash_CheckReceiptMaster();
DROP FUNCTION billing.fnCash_CheckPostingRow();
DROP FUNCTION billing.fnCash_CheckDepartmentMaster();

-- The receipts checked whole by the transaction in CheckTransaction: the check of a later change
-- to a receipt is skipped only while no row of it changed after this row did (its cmin). The rows
-- are remade by every check, so nothing in them needs to survive a crash.
CREATE UNLOGGED TABLE billing.tbCashReceiptCheck (
    RefNum            varchar  PRIMARY KEY,
    CheckTransaction  xid8     NOT NULL
);

-- The transaction that wrote each department's order, cash transaction and payment record, so
-- that the check of a receipt reads what its save or its refund wrote; rows written before name
-- none.
ALTER TABLE billing.tbCashDepartmentMaster ADD COLUMN PostTransaction xid8;
ALTER TABLE billing.tbCashDepartmentMaster ALTER COLUMN PostTransaction SET DEFAULT pg_current_xact_id();
ALTER TABLE billing.tbCashTransaction ADD COLUMN PostTransaction xid8;
ALTER TABLE billing.tbCashTransaction ALTER COLUMN PostTransaction SET DEFAULT pg_current_xact_id();
ALTER TABLE billing.tbCashPaymentDiscount ADD COLUMN PostTransaction xid8;
ALTER TABLE billing.tbCashPaymentDiscount ALTER COLUMN PostTransaction SET DEFAULT pg_current_xact_id();

-- The trigger's function is made with the procedures on every load; this stands in for it until
-- then.
CREATE FUNCTION billing.fnCash_ReceiptRowChanged() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END; $$;

-- The first argument says how the row names its receipt: "master", "line", "posting" (RefNum,
-- a package item's reference standing for its receipt), "item" (ORNumber, the paid mark), "order"
-- (the assessment item that a department's order performs) or "refund" (an item refunded from the
-- receipt, whose records the refund writes); the second, "miscellaneous", lets the table take the
-- miscellaneous collections' reference "OR000000". The refunded items' trigger is named to follow
-- the refund's own check of them (tbCashRefundItem_Checked), which speaks first of what it finds.
CREATE CONSTRAINT TRIGGER tbCashORMaster_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashORMaster DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('master');
CREATE CONSTRAINT TRIGGER tbCashORDetail_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashORDetail DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('line');
CREATE CONSTRAINT TRIGGER tbCashCommunication_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashCommunication DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting');
CREATE CONSTRAINT TRIGGER tbCashAssessmentAccount_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashAssessmentAccount DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting');
CREATE CONSTRAINT TRIGGER tbCashTransaction_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashTransaction DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting');
CREATE CONSTRAINT TRIGGER tbCashPaymentDiscount_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashPaymentDiscount DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashOPDTransSlip_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashOPDTransSlip DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashPackageStockCard_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashPackageStockCard DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting');
CREATE CONSTRAINT TRIGGER tbInvStockCard_changed
    AFTER INSERT OR UPDATE OR DELETE ON inventory.tbInvStockCard DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting');
CREATE CONSTRAINT TRIGGER tbCashCardMaster_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashCardMaster DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('posting', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashDepartmentMaster_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashDepartmentMaster DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('order');
CREATE CONSTRAINT TRIGGER tbCashAssessmentItem_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashAssessmentItem DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('item');
CREATE CONSTRAINT TRIGGER tbCashChargeSlipItem_changed
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashChargeSlipItem DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('item');
CREATE CONSTRAINT TRIGGER tbCashRefundItem_posted
    AFTER INSERT OR UPDATE OR DELETE ON billing.tbCashRefundItem DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptRowChanged('refund');
