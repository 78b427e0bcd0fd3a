-- The hospital's identity: one row.
CREATE TABLE patient_data.tbHospitalInfo (
    Company             varchar(100) NOT NULL,
    Address1            varchar(150),
    Address2            varchar(150),
    MTSServerName       varchar(50),
    -- bcrypt hash of the password that opens the user-settings editor; checked by the database
    ReceivablePassword  varchar(100)
);
