-- Card transactions. Each card payment that a save wrote (a row of tbCashCardMaster that reverses
-- nothing) is a card transaction, which the cashier names by "CC" and its CardID with at least six
-- digits. Cancelling or adjusting one keeps its amount: the row takes the status "C" (cancelled)
-- or "A" (adjusted) and the moment in CancelDate, and a reversing row (ReversalOf) answers the
-- amount.
ALTER TABLE billing.tbCashCardMaster
    ADD COLUMN Status varchar CONSTRAINT tbCashCardMaster_Status CHECK (Status IS NULL OR Status IN ('C', 'A')),
    ADD COLUMN CancelDate timestamp;
