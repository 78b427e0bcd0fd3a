-- Credit-card batches. The final run of the credit-card report puts every card transaction not yet
-- in a batch into a new batch (billing.tbCashCardBatch) and records here what it printed for each,
-- so that the batch prints the same again however its payments fare later; a card transaction is
-- in one batch at most. Rows are only inserted, by the final run, and never changed.
CREATE TABLE billing.tbCashCardBatchItem (
    CardID          bigint              PRIMARY KEY REFERENCES billing.tbCashCardMaster (CardID) DEFERRABLE,
    Batch           varchar(20)         NOT NULL REFERENCES billing.tbCashCardBatch (Batch) DEFERRABLE,
    Card            varchar             NOT NULL,
    CollectionDate  date                NOT NULL,
    CCNumber        varchar             NOT NULL,
    ORNumber        varchar,
    Payor           varchar,
    Approval        varchar             NOT NULL,
    Collector       varchar,
    Status          varchar             NOT NULL
        CONSTRAINT tbCashCardBatchItem_Status CHECK (Status IN ('Issued', 'Cancelled', 'Adjusted')),
    Amount          build_file.Currency NOT NULL
);
CREATE INDEX tbCashCardBatchItem_Batch ON billing.tbCashCardBatchItem (Batch);

-- The moment of the last final run of the credit-card report; Null before the first.
ALTER TABLE billing.tbCashOptions ADD COLUMN CardReportDate timestamp;
