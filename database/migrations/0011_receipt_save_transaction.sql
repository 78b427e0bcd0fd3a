-- The server transaction that saved each receipt master. The procedures that only a save calls
-- add rows to the receipt that their own transaction is saving and to no other: a receipt master
-- that this column does not name the current transaction for was saved before, whatever that
-- transaction has since changed on it. Receipts saved before this column existed have none.
ALTER TABLE billing.tbCashORMaster ADD COLUMN SaveTransaction xid8;
