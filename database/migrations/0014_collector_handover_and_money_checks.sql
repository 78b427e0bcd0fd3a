-- The collectors a sign-in took over at an unlock: the one who unlocks another's screen goes on as
-- the collector in force there, and may act for that collector as the sign-in it replaced could.
CREATE TABLE password.tbSignInHandOver (
    SignInID      bigint     NOT NULL REFERENCES password.tbSignIn (SignInID),
    Collector     varchar    NOT NULL,
    FromSignInID  bigint     NOT NULL REFERENCES password.tbSignIn (SignInID),
    HandedOverAt  timestamp  NOT NULL,
    PRIMARY KEY (SignInID, Collector)
);

-- What money must satisfy, checked when the transaction that wrote it commits, so that no order,
-- repetition or savepoint of the procedures' calls can break it. The checks are functions of the
-- procedures (billing/receiptchecks.procedures.sql), made again with them on every load; these
-- stand-ins only let the triggers be created before the procedures are.
CREATE FUNCTION billing.fnCash_CheckReceiptMaster() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END';
CREATE FUNCTION billing.fnCash_CheckPostingRow() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END';
CREATE FUNCTION billing.fnCash_CheckDepartmentMaster() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END';

CREATE CONSTRAINT TRIGGER tbCashORMaster_agrees AFTER INSERT ON billing.tbCashORMaster
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckReceiptMaster();

-- Each posting table names its key column, by which the check reads the row as it stands at commit;
-- those that a miscellaneous collection writes name "miscellaneous".
CREATE CONSTRAINT TRIGGER tbCashORDetail_belongs AFTER INSERT ON billing.tbCashORDetail
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('lineid');
CREATE CONSTRAINT TRIGGER tbCashCommunication_belongs AFTER INSERT ON billing.tbCashCommunication
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('commid');
CREATE CONSTRAINT TRIGGER tbCashAssessmentAccount_belongs AFTER INSERT ON billing.tbCashAssessmentAccount
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('accountid');
CREATE CONSTRAINT TRIGGER tbCashTransaction_belongs AFTER INSERT ON billing.tbCashTransaction
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('transid');
CREATE CONSTRAINT TRIGGER tbCashPaymentDiscount_belongs AFTER INSERT ON billing.tbCashPaymentDiscount
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('paymentid', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashOPDTransSlip_belongs AFTER INSERT ON billing.tbCashOPDTransSlip
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('transid', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashPackageStockCard_belongs AFTER INSERT ON billing.tbCashPackageStockCard
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('cardid');
CREATE CONSTRAINT TRIGGER tbInvStockCard_belongs AFTER INSERT ON inventory.tbInvStockCard
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('cardid');
CREATE CONSTRAINT TRIGGER tbCashCardMaster_belongs AFTER INSERT ON billing.tbCashCardMaster
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckPostingRow('cardid', 'miscellaneous');
CREATE CONSTRAINT TRIGGER tbCashDepartmentMaster_belongs AFTER INSERT ON billing.tbCashDepartmentMaster
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CheckDepartmentMaster();
