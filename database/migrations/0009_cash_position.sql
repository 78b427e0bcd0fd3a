-- The cash position of a day: the balance brought forward, the day's receipts with their OR
-- series, the cheques disbursed, notes on both, and the net cash left. Every save of a day's
-- position is kept as a row of its own and nothing is ever changed or deleted; the day's position
-- is its newest row, and the day after brings its net cash forward.
CREATE TABLE billing.tbCashPosition (
    PositionID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    ReportDate     date                NOT NULL,
    Balance        build_file.Currency NOT NULL,
    ReceiptSeries  varchar             NOT NULL,
    ReceiptAmount  build_file.Currency NOT NULL,
    ReceiptNotes   varchar             NOT NULL,
    CheckSeries    varchar             NOT NULL,
    CheckAmount    build_file.Currency NOT NULL,
    Notes          varchar             NOT NULL,
    NetCash        build_file.Currency NOT NULL,
    SavedAt        timestamp           NOT NULL DEFAULT localtimestamp,
    CONSTRAINT tbCashPosition_NetCash CHECK (NetCash = Balance + ReceiptAmount - CheckAmount)
);
CREATE INDEX tbCashPosition_ReportDate ON billing.tbCashPosition (ReportDate, PositionID);
