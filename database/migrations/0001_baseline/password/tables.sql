-- Employees of the hospital: names for receipts and reports, and the suite's sign-in.
CREATE TABLE password.tbPasswordMain (
    EmployeeID    varchar(20)  PRIMARY KEY,
    LastName      varchar(50),
    FirstName     varchar(50),
    MiddleName    varchar(50),
    DeptCode      varchar(10)  NOT NULL DEFAULT '',
    UserRights    varchar(20)  NOT NULL DEFAULT '',
    -- bcrypt hash made by pgcrypto's crypt(); the clear password is never stored
    PasswordHash  varchar(100)
);
