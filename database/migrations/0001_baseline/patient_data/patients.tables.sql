-- In-patients and out-patients. The two kinds of ID never overlap: an in-patient's is digits
-- only ("000101"), an out-patient's is a digit ... "B" or "T" followed by digits, which is how
-- the cashier program tells them apart.
CREATE TABLE patient_data.tbInpatient (
    IDNumber     varchar(20)  PRIMARY KEY CHECK (IDNumber ~ '^[0-9]+$'),
    LastName     varchar(50)  NOT NULL,
    FirstName    varchar(50)  NOT NULL,
    MiddleName   varchar(50),
    RoomID       varchar(20)  NOT NULL,
    -- the day billing of the stay began: the admission
    BillingDate  date         NOT NULL,
    Discharged   boolean      NOT NULL DEFAULT false
);

CREATE TABLE patient_data.tbOutpatient (
    IDNumber     varchar(20)  PRIMARY KEY CHECK (IDNumber ~ '^([0-9][0-9]*B|T[0-9]+)$'),
    LastName     varchar(50)  NOT NULL,
    FirstName    varchar(50)  NOT NULL,
    MiddleName   varchar(50)
);
