-- Whether a receipt's recorded check was that of a receipt its transaction saves, or that of the
-- rows a refund of it posts: the rows of a save that its check has read already need nothing more,
-- while a row added to a receipt saved before is judged again whatever was checked.
ALTER TABLE billing.tbCashReceiptCheck ADD COLUMN SavedNow boolean NOT NULL DEFAULT false;
