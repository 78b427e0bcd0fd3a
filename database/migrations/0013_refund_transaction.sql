-- The transaction that recorded each refund, so that the procedures the refund shares with the save
-- know the receipts being refunded here. It is the top-level transaction, also for a refund made
-- inside a savepoint; refunds recorded before this migration name none.
ALTER TABLE billing.tbCashRefundItem ADD COLUMN RefundTransaction xid8;
ALTER TABLE billing.tbCashRefundItem ALTER COLUMN RefundTransaction SET DEFAULT pg_current_xact_id();
