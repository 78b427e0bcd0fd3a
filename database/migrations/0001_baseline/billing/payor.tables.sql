-- Patients' hospital bills as the billing section keeps them: a bill is opened for a patient and
-- its charges are posted to it as they come. A bill with no charge posted yet has no total.
CREATE TABLE billing.tbCashHospitalBill (
    IDNum     varchar(20)  PRIMARY KEY,
    OpenDate  date         NOT NULL
);

CREATE TABLE billing.tbCashHospitalBillCharge (
    ChargeID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IDNum        varchar(20)          NOT NULL REFERENCES billing.tbCashHospitalBill (IDNum),
    ChargeDate   date                 NOT NULL,
    Description  varchar(100)         NOT NULL,
    Amount       build_file.Currency  NOT NULL
);
CREATE INDEX tbCashHospitalBillCharge_IDNum ON billing.tbCashHospitalBillCharge (IDNum);
