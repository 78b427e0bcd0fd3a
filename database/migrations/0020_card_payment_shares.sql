-- A card payment cancelled or adjusted on its own takes its amount off the receipt's lines, item by
-- item in the shares a refund goes by, so that every report read from the lines counts for each
-- revenue, discount and doctor what the receipt still holds.
--
-- CardUndone: on a line that lowers another (RefundOf) by the card payment's share of it, the card
-- payment undone; such a line is no refund. tbCashCardShare: each item's share of the card payment
-- (the item named as a refund names it: its line, communication record or doctor's account), and
-- the line that took it off. Card payments undone before keep their one line of their own.

ALTER TABLE billing.tbCashORDetail
    ADD COLUMN CardUndone bigint REFERENCES billing.tbCashCardMaster (CardID) DEFERRABLE;

CREATE TABLE billing.tbCashCardShare (
    ShareID     bigint         GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    CardID      bigint         NOT NULL REFERENCES billing.tbCashCardMaster (CardID) DEFERRABLE,
    RefNum      varchar(20)    NOT NULL REFERENCES billing.tbCashORMaster (RefNum) DEFERRABLE,
    ShareLineID bigint         NOT NULL REFERENCES billing.tbCashORDetail (LineID) DEFERRABLE,
    LineID      bigint         REFERENCES billing.tbCashORDetail (LineID) DEFERRABLE,
    CommID      bigint         REFERENCES billing.tbCashCommunication (CommID) DEFERRABLE,
    AccountID   bigint         REFERENCES billing.tbCashAssessmentAccount (AccountID) DEFERRABLE,
    Amount      build_file.Currency NOT NULL CHECK (Amount >= 0),
    CONSTRAINT tbCashCardShare_OneKey CHECK (num_nonnulls(LineID, CommID, AccountID) = 1),
    CONSTRAINT tbCashCardShare_OncePerItem UNIQUE NULLS NOT DISTINCT (CardID, LineID, CommID, AccountID)
);
CREATE INDEX tbCashCardShare_RefNum ON billing.tbCashCardShare (RefNum);
