-- Doctors, companies, other revenues and revenue codes.
CREATE TABLE build_file.tbCoDoctor (
    DoctorID        varchar(10)  PRIMARY KEY,
    LastName        varchar(50)  NOT NULL,
    FirstName       varchar(50)  NOT NULL,
    MiddleName      varchar(50),
    Specialization  varchar(50)
);

-- Companies that pay for their employees or members. The class decides the line code of a
-- company receipt: "Q" gives "PB", any other class "CP".
CREATE TABLE build_file.tbCoCompany (
    CompanyID    varchar(10)   PRIMARY KEY,
    CompanyName  varchar(100)  NOT NULL,
    Class        varchar(5)    NOT NULL DEFAULT '',
    AccountNum   varchar(20)
);

-- The hospital's revenue codes. ItemName is the revenue's name, AccountCode its debit/credit mark
-- ("" reads as debit), LGrp its group ("F" a doctor's fee, "D" a discount). Only codes with
-- CashierActive 'Y' are offered to the cashier. A LocationID marks revenues drawn from stock.
CREATE TABLE build_file.tbCoRevenueCode (
    RevenueID      varchar(10)   PRIMARY KEY,
    ItemName       varchar(100)  NOT NULL,
    AccountCode    varchar(5)    NOT NULL DEFAULT '',
    LGrp           varchar(5)    NOT NULL DEFAULT '',
    CashierActive  char(1)       NOT NULL DEFAULT 'Y' CHECK (CashierActive IN ('Y', 'N')),
    LocationID     varchar(20)
);

-- The sub-codes of a revenue section: the section is the revenue code whose other revenues they are.
CREATE TABLE build_file.tbCoOtherRevenue (
    SectionID       varchar(10)   NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    OtherRevenueID  varchar(10)   NOT NULL,
    OtherRevenue    varchar(100)  NOT NULL,
    PRIMARY KEY (SectionID, OtherRevenueID)
);
