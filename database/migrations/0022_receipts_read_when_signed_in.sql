-- The receipts and the print buffer name patients, payors and their senior citizen's or PWD IDs:
-- the program's role reads their rows only as the policies that every load gives it allow
-- (grants.sql). The owner, whose functions write them, is not bound by the policies.
ALTER TABLE billing.tbCashORMaster ENABLE ROW LEVEL SECURITY;
ALTER TABLE billing.tbCashDumpOR ENABLE ROW LEVEL SECURITY;
