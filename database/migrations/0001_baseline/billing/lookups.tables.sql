-- Assessments and credit-card report batches.

-- An assessment is a numbered bill that a cost centre issues for a patient's items, paid at the
-- cashier as one receipt line. It is pending while it is neither revoked nor expired and one of
-- its items is unpaid.
CREATE TABLE billing.tbCashAssessment (
    AssessNum      varchar(20)    PRIMARY KEY,
    AssessDate     timestamp      NOT NULL,
    -- the patient's ID, or "CASH" for a walk-in payor
    IDNum          varchar(20)    NOT NULL,
    HospNum        varchar(20),
    -- the payor as the cashier writes it: "LASTNAME, FIRSTNAME"
    PatientName    varchar(100)   NOT NULL,
    -- the issuing cost centre ("PH" the pharmacy)
    DepartmentID   varchar(10)    NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    Description    varchar(100)   NOT NULL,
    -- the account code of the receipt line that pays it
    AccountCode    varchar(10)    REFERENCES build_file.tbCoPaymentType (PaymentID),
    RequestDocID   varchar(10)    REFERENCES build_file.tbCoDoctor (DoctorID),
    AssessUserID   varchar(20),
    -- "Y" for a credit transaction, which credits the slip OriginalSlip
    CreditTrans    char(1)        NOT NULL DEFAULT 'N' CHECK (CreditTrans IN ('Y', 'N')),
    OriginalSlip   varchar(20),
    -- a package is paid at its package amount, whatever its items add up to
    PackageCode    varchar(20),
    PackageAmount  build_file.Currency,
    Revoked        boolean        NOT NULL DEFAULT false,
    -- the last day on which it may be paid; none when it does not expire
    ExpiryDate     date,
    -- held back by the cost centre (a price or an approval still open): neither payable nor refused
    -- by any rule of the cashier's, its status names no state
    OnHold         boolean        NOT NULL DEFAULT false,
    CHECK ((PackageCode IS NULL) = (PackageAmount IS NULL))
);

-- The items of an assessment. AssessID is the item's own key, the one the paid mark names. An
-- item once paid keeps the receipt that paid it; the receipt is checked at the commit, because
-- the save marks the items before it writes the receipt.
CREATE TABLE billing.tbCashAssessmentItem (
    AssessID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    AssessNum    varchar(20)    NOT NULL REFERENCES billing.tbCashAssessment (AssessNum),
    RevenueID    varchar(10)    NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    ItemID       varchar(20)    NOT NULL,
    Description  varchar(100)   NOT NULL,
    Quantity     numeric(12,2)  NOT NULL CHECK (Quantity > 0),
    -- the gross: quantity times price
    Amount       build_file.Currency NOT NULL,
    -- the share of the gross a senior citizen is discounted
    SeniorRate   numeric(5,4)   NOT NULL DEFAULT 0,
    Vat          build_file.Currency NOT NULL DEFAULT 0,
    VatExempt    boolean        NOT NULL DEFAULT false,
    LocationID   varchar(20),
    Paid         boolean        NOT NULL DEFAULT false,
    ORNumber     varchar        REFERENCES billing.tbCashORMaster (RefNum) DEFERRABLE INITIALLY DEFERRED,
    CHECK (Paid = (ORNumber IS NOT NULL))
);
CREATE INDEX tbCashAssessmentItem_AssessNum ON billing.tbCashAssessmentItem (AssessNum);

-- The batches of the credit-card report; a batch whose report was never run has no report date.
CREATE TABLE billing.tbCashCardBatch (
    Batch       varchar(20)  PRIMARY KEY,
    ReportDate  timestamp
);
