-- The patients' accounts: every charge, credit and payment posted to an admission, and the
-- doctor-related entries. Billing posts them; the cashier program only reads them to work out an
-- admission's balance. An in-patient's admission and an out-patient's visit each keep a ledger of
-- their own, tied to the patient.
--
-- DrCr "D" is a debit (a charge). DrCr "C" is a credit: RevenueID "PY" a payment, "PP" a deposit,
-- any other code a discount or other credit under that code. DrCr "P" is a doctor-related entry:
-- RevenueID "MD" a doctor's fee charged, any other code a credit against the doctors' fees.
CREATE TABLE billing.tbInpatientTransactions (
    TransID      bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IDNum        varchar(20)    NOT NULL REFERENCES patient_data.tbInpatient (IDNumber),
    TransDate    date           NOT NULL,
    DrCr         char(1)        NOT NULL CHECK (DrCr IN ('C', 'D', 'P')),
    RevenueID    varchar(10)    NOT NULL,
    Description  varchar(100)   NOT NULL,
    Amount       build_file.Currency NOT NULL
);
CREATE INDEX tbInpatientTransactions_IDNum ON billing.tbInpatientTransactions (IDNum);

CREATE TABLE billing.tbOutpatientTransactions (
    TransID      bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IDNum        varchar(20)    NOT NULL REFERENCES patient_data.tbOutpatient (IDNumber),
    TransDate    date           NOT NULL,
    DrCr         char(1)        NOT NULL CHECK (DrCr IN ('C', 'D', 'P')),
    RevenueID    varchar(10)    NOT NULL,
    Description  varchar(100)   NOT NULL,
    Amount       build_file.Currency NOT NULL
);
CREATE INDEX tbOutpatientTransactions_IDNum ON billing.tbOutpatientTransactions (IDNum);
