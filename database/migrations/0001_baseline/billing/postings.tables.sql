-- What a saved receipt posts to the rest of the hospital, one row per posting: doctors' assessment
-- accounts, out-patient transaction slips, communication and cash-transaction records, the
-- departments' masters, payments and discounts, and package stock-card rows. Every row has its own
-- key; the OR number is not a reference to the receipt master, because cancellations and package
-- items post under other numbers ("OR000000", "AS..."). Values whose meaning belongs to the
-- programs that read them are kept as they were sent.

-- A doctor's fee paid on a walk-in's slip.
CREATE TABLE billing.tbCashAssessmentAccount (
    AccountID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    RevenueID     varchar        NOT NULL,
    RefNum        varchar        NOT NULL,
    PayorName     varchar,
    CutOffDate    date           NOT NULL,
    Amount        build_file.Currency NOT NULL,
    Quantity      numeric(12,2)  NOT NULL,
    UserID        varchar,
    ItemID        varchar,
    DepartmentID  varchar,
    RequestDocID  varchar,
    AssessID      varchar,
    HospNum       varchar,
    AccountCode   varchar
);
CREATE INDEX tbCashAssessmentAccount_RefNum ON billing.tbCashAssessmentAccount (RefNum);

-- An out-patient transaction: a typed receipt line, a line discount, a miscellaneous collection
-- or its cancellation.
CREATE TABLE billing.tbCashOPDTransSlip (
    TransID         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    TransCode       varchar        NOT NULL,
    RefNum          varchar        NOT NULL,
    ItemID          varchar,
    Quantity        numeric(12,2)  NOT NULL,
    DrCr            varchar,
    -- the payor's name, or the discount as it was typed
    Particulars     varchar,
    Amount          build_file.Currency NOT NULL,
    UserID          varchar,
    CutOffDate      date           NOT NULL,
    AccountCode     varchar,
    Flag            smallint       NOT NULL,
    ChargeSlip      varchar,
    TransType       varchar,
    ReferringDocID  varchar
);
CREATE INDEX tbCashOPDTransSlip_RefNum ON billing.tbCashOPDTransSlip (RefNum);

-- An item paid at the cashier, told to the cost centre that performs it.
CREATE TABLE billing.tbCashCommunication (
    CommID        bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    RevenueID     varchar        NOT NULL,
    RefNum        varchar        NOT NULL,
    PayorName     varchar,
    Amount        build_file.Currency NOT NULL,
    Quantity      numeric(12,2)  NOT NULL,
    UserID        varchar,
    ItemID        varchar,
    DepartmentID  varchar,
    RequestDocID  varchar,
    AssessID      varchar,
    HospNum       varchar,
    DiscountCode  varchar,
    NetAmount     build_file.Currency NOT NULL
);
CREATE INDEX tbCashCommunication_RefNum ON billing.tbCashCommunication (RefNum);

-- A walk-in item paid in cash, for the collection reports.
CREATE TABLE billing.tbCashTransaction (
    TransID       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    RevenueID     varchar        NOT NULL,
    RefNum        varchar        NOT NULL,
    CutOffDate    date           NOT NULL,
    Amount        build_file.Currency NOT NULL,
    Quantity      numeric(12,2)  NOT NULL,
    UserID        varchar,
    ItemID        varchar,
    DepartmentID  varchar,
    RequestDocID  varchar,
    AssessID      varchar,
    AccountCode   varchar,
    DiscountCode  varchar,
    NetAmount     build_file.Currency NOT NULL,
    IDNum         varchar,
    Value15       varchar,
    VatExempt     boolean        NOT NULL
);
CREATE INDEX tbCashTransaction_RefNum ON billing.tbCashTransaction (RefNum);

-- The departments' masters, one table for all: Department names the master ("LAB", "RADIO",
-- "PULMO", "NUCLEAR", "CARDIO", "PT", "NEURO", "MRI" or "GENERIC") and AssessID the paid
-- assessment item the department is to perform.
CREATE TABLE billing.tbCashDepartmentMaster (
    MasterID    bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Department  varchar        NOT NULL,
    AssessID    varchar        NOT NULL,
    PostedAt    timestamp      NOT NULL DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX tbCashDepartmentMaster_AssessID ON billing.tbCashDepartmentMaster (AssessID);

-- A payment ("C"), doctor's-fee payment ("P") or discount ("D") record.
CREATE TABLE billing.tbCashPaymentDiscount (
    PaymentID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    PayorName     varchar,
    Value02       varchar,
    Value03       varchar,
    Amount        build_file.Currency NOT NULL,
    UserID        varchar,
    RecordType    varchar        NOT NULL CHECK (RecordType IN ('C', 'P', 'D')),
    Value07       varchar,
    Value08       varchar,
    Value09       varchar,
    AccountCode   varchar,
    CutOffDate    date           NOT NULL,
    PayorID       varchar,
    Code          varchar,
    SubCode       varchar,
    PatientType   varchar,
    RefNum        varchar        NOT NULL,
    SourceID      varchar,
    ChargeSlip    varchar,
    Quantity      numeric(12,2)  NOT NULL,
    DiscountCode  varchar,
    NetAmount     build_file.Currency NOT NULL,
    TransType     varchar,
    PackageCode   varchar,
    IDNum         varchar,
    Value25       varchar,
    Value26       varchar,
    Value27       varchar,
    Value28       varchar,
    Value29       varchar,
    Value30       varchar,
    VatExempt     boolean        NOT NULL
);
CREATE INDEX tbCashPaymentDiscount_RefNum ON billing.tbCashPaymentDiscount (RefNum);

-- A package item's row of the package stock card.
CREATE TABLE billing.tbCashPackageStockCard (
    CardID           bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    ItemID           varchar        NOT NULL,
    Department       varchar        NOT NULL,
    Value03          varchar,
    PayorID          varchar,
    StockDepartment  varchar        NOT NULL,
    RefNum           varchar        NOT NULL,
    AssessUserID     varchar,
    AccountCode      varchar,
    DrCr             varchar,
    Value10          varchar,
    LocationID       varchar,
    Value12          varchar,
    Value13          varchar,
    Value14          varchar,
    Value15          varchar,
    Value16          varchar,
    Value17          varchar,
    PatientClass     varchar,
    Value19          varchar,
    Value20          varchar,
    Discounted       boolean        NOT NULL,
    PostedAt         timestamp      NOT NULL DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX tbCashPackageStockCard_RefNum ON billing.tbCashPackageStockCard (RefNum);
