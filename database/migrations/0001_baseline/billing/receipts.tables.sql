-- Issued receipts, their lines, the cashiers' OR series, the principal ORs and the print buffer.

-- One row per issued official receipt; the OR number is the key, so a number is never issued twice.
CREATE TABLE billing.tbCashORMaster (
    RefNum        varchar        PRIMARY KEY,
    TransDate     timestamp      NOT NULL,
    CutOffDate    date           NOT NULL,
    Amount        build_file.Currency NOT NULL,
    CashAmount    build_file.Currency,
    CheckNum      varchar,
    CheckDate     date,
    Bank          varchar,
    CheckAmount   build_file.Currency,
    CardAmount    build_file.Currency,
    PMO           varchar,
    PMOAmount     build_file.Currency NOT NULL,
    UserID        varchar        NOT NULL,
    IDNum         varchar,
    HospNum       varchar,
    PaymentFrom   varchar,
    PaymentType   varchar,
    PrintType     varchar,
    PaymentFor    varchar,
    -- "C" once cancelled; Null while the receipt stands
    Status        varchar,
    CancelDate    timestamp,
    Shift         varchar,
    PrincipalOR   varchar,
    Batch         varchar,
    -- the signed-in user who saved the receipt (UserID is the collector it was issued for)
    EmployeeCode  varchar,
    Particulars   varchar,
    SourceID      varchar,
    CardName      varchar,
    CardApproval  varchar,
    CardDate      date,
    -- the senior citizen's or PWD's ID of a senior/PWD discount, "" without one
    SeniorID      varchar,
    Remarks       varchar,
    CardHolder    varchar,
    -- the VAT-exempt sales and the VAT of the receipt
    VatExempt     build_file.Currency NOT NULL DEFAULT 0,
    Vat           build_file.Currency NOT NULL DEFAULT 0
);

-- One row per line of a receipt. The save writes the lines before the receipt master row, inside
-- one transaction, so the reference to the master is checked at the commit.
CREATE TABLE billing.tbCashORDetail (
    LineID           bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    RefNum           varchar        NOT NULL
                     REFERENCES billing.tbCashORMaster (RefNum) DEFERRABLE INITIALLY DEFERRED,
    ChargeSlip       varchar,
    -- the issuing source of a loaded slip, the transaction code of a typed line, or the
    -- discount code of an overall-discount line
    TransCode        varchar,
    ItemID           varchar,
    Amount           build_file.Currency NOT NULL,
    DiscountCode     varchar,
    DiscountPercent  smallint       NOT NULL,
    DiscountAmount   build_file.Currency NOT NULL,
    NetAmount        build_file.Currency NOT NULL,
    AccountCode      varchar,
    PrincipalOR      varchar,
    UserID           varchar,
    Description      varchar,
    DiscountClass    varchar,
    DrCr             varchar,
    ItemGroup        varchar,
    FromCharge       varchar,
    IDNum            varchar,
    SourceID         varchar,
    TransType        varchar
);
CREATE INDEX tbCashORDetail_RefNum ON billing.tbCashORDetail (RefNum);

-- The OR series of each collector (TerminalID is the collector ID). ORNumber holds the next
-- number as the program sent it; older rows may carry it with a leading "OR".
CREATE TABLE billing.tbCashReceiptTerminal (
    TerminalID    varchar      PRIMARY KEY,
    ORFrom        bigint,
    ORTo          bigint,
    ORNumber      varchar,
    Suffix        varchar,
    CashierName   varchar,
    PrinORNumber  varchar,
    Batch         varchar,
    Shift         varchar,
    ReceiptType   varchar
);

-- The principal OR of a booklet: its collection and remittance dates.
CREATE TABLE billing.tbCashPrincipalOR (
    PrincipalOR  varchar      PRIMARY KEY,
    ReportDate   date,
    RemitDate    date,
    Shift        varchar,
    UserID       varchar
);

-- The receipt template's data: one row per collector, replaced for every printed receipt.
CREATE TABLE billing.tbCashDumpOR (
    UserID         varchar        PRIMARY KEY,
    DetailCount    integer        NOT NULL,
    AccountCode    varchar,
    Description    varchar,
    -- printed as sent; the program always sends "0.00"
    OtherAmount    varchar,
    -- the total as printed, two decimals
    TotalText      varchar,
    ORNumber       varchar,
    AmountInWords  varchar,
    CashMode       varchar,
    CheckMode      varchar,
    CardMode       varchar,
    TotalAmount    build_file.Currency NOT NULL
);
