-- Card payments of receipts.

-- One row per card payment: the part of a receipt, or of a miscellaneous collection (all under
-- "OR000000"), that a card paid. RefNum and ORNumber are the same number as the program sends it
-- twice; the row has its own key because miscellaneous collections share their reference.
CREATE TABLE billing.tbCashCardMaster (
    CardID        bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    RefNum        varchar        NOT NULL,
    CardName      varchar,
    CutOffDate    date           NOT NULL,
    Amount        build_file.Currency NOT NULL,
    UserID        varchar,
    IDNum         varchar,
    Value07       varchar,
    PaymentFrom   varchar,
    -- what the receipt paid for, or the particulars of a miscellaneous collection
    Remarks       varchar,
    EmployeeCode  varchar,
    ORNumber      varchar,
    PostedAt      timestamp      NOT NULL DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX tbCashCardMaster_RefNum ON billing.tbCashCardMaster (RefNum);
