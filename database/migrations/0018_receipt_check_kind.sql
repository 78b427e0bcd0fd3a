-- Whether a receipt's recorded check was that of a receipt its transaction saves, or that of the
-- rows a refund of it posts: the rows of a save that its check has read already need nothing more,
-- while a row added to a receipt saved before is judged again whatever was checked.
ALTER TABLE billing.tbCashReceiptCheck ADD COLUMN SavedNow boolean NOT NULL DEFAULT false;

-- How far the checking session had drawn each guarded table's keys when it checked, so that a row
-- inserted before the check is known covered from its own key.
ALTER TABLE billing.tbCashReceiptCheck ADD COLUMN KeysDrawn jsonb;
