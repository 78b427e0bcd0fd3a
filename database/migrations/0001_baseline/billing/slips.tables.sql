-- Charge slips: what a cost centre charged a patient (a walk-in payor, IDNum "CASH", or a patient
-- charged on the account), paid at the cashier item by item. Assessments are in lookups.tables.sql.

CREATE TABLE billing.tbCashChargeSlip (
    SlipNum       varchar(20)    PRIMARY KEY,
    SlipDate      timestamp      NOT NULL,
    -- the patient's ID, or "CASH" for a walk-in payor
    IDNum         varchar(20)    NOT NULL,
    HospNum       varchar(20),
    -- the payee as the cashier writes it: "LASTNAME, FIRSTNAME"
    PatientName   varchar(100)   NOT NULL,
    -- the issuing cost centre ("PH" the pharmacy)
    DepartmentID  varchar(10)    NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    Description   varchar(100)   NOT NULL,
    -- the account code of the receipt line that pays it
    AccountCode   varchar(10)    REFERENCES build_file.tbCoPaymentType (PaymentID),
    RequestDocID  varchar(10)    REFERENCES build_file.tbCoDoctor (DoctorID)
);

-- The items of a charge slip, in the order the cost centre wrote them. A service may carry no
-- quantity; a returned item has a negative quantity and amount. An item once paid keeps the
-- receipt that paid it, checked at the commit as for assessment items.
CREATE TABLE billing.tbCashChargeSlipItem (
    ItemLine       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    SlipNum        varchar(20)    NOT NULL REFERENCES billing.tbCashChargeSlip (SlipNum),
    RevenueID      varchar(10)    NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    ItemID         varchar(20)    NOT NULL,
    Quantity       numeric(12,2),
    -- the gross: quantity times price
    Amount         build_file.Currency NOT NULL,
    -- the share of the gross a senior citizen is discounted
    SeniorRate     numeric(5,4)   NOT NULL DEFAULT 0,
    LocationID     varchar(20),
    -- a request sent on to another cost centre
    Communication  boolean        NOT NULL DEFAULT false,
    Paid           boolean        NOT NULL DEFAULT false,
    ORNumber       varchar        REFERENCES billing.tbCashORMaster (RefNum) DEFERRABLE INITIALLY DEFERRED,
    CHECK (Paid = (ORNumber IS NOT NULL))
);
CREATE INDEX tbCashChargeSlipItem_SlipNum ON billing.tbCashChargeSlipItem (SlipNum);
