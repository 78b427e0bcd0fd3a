-- A principal OR belongs to one collector: the one whose receipts carry it, whom its row records,
-- whose OR series names it. Every change to one of those tables that gives a collector a principal
-- OR queues the check that no other collector holds it, run when the transaction commits.

-- Principal ORs are compared in capitals without the blanks around them: these find the receipts
-- and the row of a principal OR so compared, and the receipts' collectors, without reading every
-- receipt ever issued.
CREATE INDEX tbCashORMaster_PrincipalORCollector ON billing.tbCashORMaster (upper(btrim(PrincipalOR)), UserID);
CREATE INDEX tbCashPrincipalOR_UpperPrincipalOR ON billing.tbCashPrincipalOR (upper(btrim(PrincipalOR)));

-- The trigger's function is made with the procedures on every load; this stands in for it until
-- then.
CREATE FUNCTION billing.fnCash_PrincipalORGiven() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END; $$;

-- The arguments name the row's principal OR column and its collector column.
CREATE CONSTRAINT TRIGGER tbCashPrincipalOR_given
    AFTER INSERT OR UPDATE ON billing.tbCashPrincipalOR DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_PrincipalORGiven('principalor', 'userid');
CREATE CONSTRAINT TRIGGER tbCashReceiptTerminal_given
    AFTER INSERT OR UPDATE ON billing.tbCashReceiptTerminal DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_PrincipalORGiven('prinornumber', 'terminalid');
CREATE CONSTRAINT TRIGGER tbCashORMaster_given
    AFTER INSERT OR UPDATE ON billing.tbCashORMaster DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_PrincipalORGiven('principalor', 'userid');
