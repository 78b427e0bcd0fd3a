-- The cashier's discharge list: a row each time a cashier clears an admitted in-patient for
-- discharge and hands out the clearance slip. A patient cleared again gets another row: the list
-- is the record of every slip given.
CREATE TABLE billing.tbCashierDischargeList (
    ListID         bigint       GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IDNumber       varchar(20)  NOT NULL REFERENCES patient_data.tbInpatient (IDNumber),
    -- "0" for the clearance a cashier gives from the toolbar
    ClearanceType  varchar      NOT NULL,
    -- the signed-in user who cleared the patient, not the collector in force
    EmployeeCode   varchar(20)  NOT NULL REFERENCES password.tbPasswordMain (EmployeeID),
    ClearedAt      timestamp    NOT NULL DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX tbCashierDischargeList_IDNumber ON billing.tbCashierDischargeList (IDNumber);
