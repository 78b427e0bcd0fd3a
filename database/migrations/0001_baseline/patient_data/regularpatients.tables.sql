-- The hospital's register of patients: one row per person under a hospital number, kept across
-- visits, and one row per registration (an admission) under its admission number. A registration
-- is current until the patient is discharged.
CREATE TABLE patient_data.tbMaster (
    HospNum      varchar(20)  PRIMARY KEY,
    LastName     varchar(50)  NOT NULL,
    FirstName    varchar(50)  NOT NULL,
    MiddleName   varchar(50),
    Sex          varchar(1)   CHECK (Sex IN ('M', 'F')),
    BirthDate    date,
    HouseStreet  varchar(100),
    Barangay     varchar(50),
    Town         varchar(50),
    Province     varchar(50),
    -- 1 single, 2 married, 3 widowed, 4 separated
    CivilStatus  varchar(1)
);

CREATE TABLE patient_data.tbRegistration (
    IDNum        varchar(20)  PRIMARY KEY,
    -- null while the patient is not yet filed under a hospital number (an unidentified emergency
    -- patient)
    HospNum      varchar(20)  REFERENCES patient_data.tbMaster,
    AdmDate      timestamp    NOT NULL,
    -- the patient's age as written at registration
    Age          varchar(10),
    -- null while the registration is current
    DcrDate      timestamp,
    CHECK (DcrDate IS NULL OR DcrDate >= AdmDate)
);
