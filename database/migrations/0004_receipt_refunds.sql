-- Refunded items of a receipt. A refund takes single lines off a receipt that stays issued; nothing
-- it paid is deleted or changed. The line's refund is recorded once, keyed by the line; the line is
-- answered by a refund line of its own table that names it (RefundOf), its amounts negated; and the
-- receipt master's amount is lowered by the refund. RefundOf is kept apart from ReversalOf: a refund
-- line is a line of the receipt in its own right, which a later cancellation reverses like any other.
-- The references are checked at once, but may be deferred by a restore that puts rows back.

CREATE TABLE billing.tbCashRefundItem (
    LineID     bigint         PRIMARY KEY REFERENCES billing.tbCashORDetail (LineID) DEFERRABLE,
    RefNum     varchar        NOT NULL REFERENCES billing.tbCashORMaster (RefNum) DEFERRABLE,
    RefundedAt timestamp      NOT NULL DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX tbCashRefundItem_RefNum ON billing.tbCashRefundItem (RefNum);

ALTER TABLE billing.tbCashORDetail
    ADD COLUMN RefundOf bigint UNIQUE REFERENCES billing.tbCashORDetail (LineID) DEFERRABLE;
