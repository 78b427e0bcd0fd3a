-- Refunds by paid item. A loaded item is what the save posted for it: its communication record, or
-- the record of a walk-in's doctor's fee; a typed or charged line, which carries no items of its
-- own, stays one item, keyed by the line. The refund of an item keeps the values it was refunded
-- at, and names the refund line that deducted them from the item's slip. Refunds at different
-- times can take items of one receipt line, so a line may be answered by several refund lines.
ALTER TABLE billing.tbCashORDetail DROP CONSTRAINT tbcashordetail_refundof_key;
CREATE INDEX tbCashORDetail_RefundOf ON billing.tbCashORDetail (RefundOf);

ALTER TABLE billing.tbCashRefundItem
    DROP CONSTRAINT tbcashrefunditem_pkey,
    ALTER COLUMN LineID DROP NOT NULL,
    ADD CONSTRAINT tbCashRefundItem_LineID UNIQUE (LineID),
    ADD COLUMN RefundID bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    ADD COLUMN CommID bigint
        CONSTRAINT tbCashRefundItem_CommID UNIQUE REFERENCES billing.tbCashCommunication (CommID) DEFERRABLE,
    ADD COLUMN AccountID bigint
        CONSTRAINT tbCashRefundItem_AccountID UNIQUE REFERENCES billing.tbCashAssessmentAccount (AccountID) DEFERRABLE,
    ADD COLUMN ChargeSlip varchar,
    ADD COLUMN Amount build_file.Currency,
    ADD COLUMN DiscountAmount build_file.Currency,
    ADD COLUMN NetAmount build_file.Currency,
    ADD COLUMN RefundLineID bigint REFERENCES billing.tbCashORDetail (LineID) DEFERRABLE,
    ADD CONSTRAINT tbCashRefundItem_OneKey CHECK (num_nonnulls(LineID, CommID, AccountID) = 1);

-- The refunds of lines made before keep the values their refund lines took back.
UPDATE billing.tbCashRefundItem f
SET ChargeSlip = d.ChargeSlip, Amount = d.Amount, DiscountAmount = d.DiscountAmount, NetAmount = d.NetAmount,
    RefundLineID = (SELECT r.LineID FROM billing.tbCashORDetail r WHERE r.RefundOf = d.LineID)
FROM billing.tbCashORDetail d
WHERE d.LineID = f.LineID;

ALTER TABLE billing.tbCashRefundItem
    ALTER COLUMN Amount SET NOT NULL,
    ALTER COLUMN DiscountAmount SET NOT NULL,
    ALTER COLUMN NetAmount SET NOT NULL;
