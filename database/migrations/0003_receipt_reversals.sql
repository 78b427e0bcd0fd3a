-- Cancelled and adjusted receipts. Nothing a receipt posted is deleted or changed when it is
-- undone: each row is answered by a reversing row of its own table, with the amounts and the
-- quantity negated, that names the row it reverses. A row can be reversed once: the reference is
-- unique. The receipt master's Status becomes "C" (cancelled) or "A" (adjusted) and CancelDate
-- the moment it was undone.

ALTER TABLE billing.tbCashORDetail
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashORDetail (LineID);
ALTER TABLE billing.tbCashAssessmentAccount
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashAssessmentAccount (AccountID);
ALTER TABLE billing.tbCashOPDTransSlip
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashOPDTransSlip (TransID);
ALTER TABLE billing.tbCashCommunication
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashCommunication (CommID);
ALTER TABLE billing.tbCashTransaction
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashTransaction (TransID);
ALTER TABLE billing.tbCashDepartmentMaster
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashDepartmentMaster (MasterID);
ALTER TABLE billing.tbCashPaymentDiscount
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashPaymentDiscount (PaymentID);
ALTER TABLE billing.tbCashPackageStockCard
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashPackageStockCard (CardID);
ALTER TABLE billing.tbCashCardMaster
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES billing.tbCashCardMaster (CardID);
ALTER TABLE inventory.tbInvStockCard
    ADD COLUMN ReversalOf bigint UNIQUE REFERENCES inventory.tbInvStockCard (CardID);

-- Issued (Null), cancelled or adjusted; nothing else.
ALTER TABLE billing.tbCashORMaster
    ADD CONSTRAINT tbCashORMaster_Status CHECK (Status IS NULL OR Status IN ('C', 'A'));

-- Undoing a receipt finds the items it marked paid by the receipt's number.
CREATE INDEX tbCashAssessmentItem_ORNumber ON billing.tbCashAssessmentItem (ORNumber);
CREATE INDEX tbCashChargeSlipItem_ORNumber ON billing.tbCashChargeSlipItem (ORNumber);
