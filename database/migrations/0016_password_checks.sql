-- Password checks that a caller holding the program's role can neither answer in its own
-- transaction, nor aim at a department of its choosing, nor use to tell real codes from invented
-- ones.

-- A check records the transaction that made it: the top-level one, also for a check made inside a
-- savepoint (pg_current_xact_id()), and only another transaction may ask for its answer. A check of
-- the user-settings password counts under no employee's code (Null) and belongs to the sign-in it
-- was made in. The department a check used to name is gone: the departments that may use the
-- program are the server's. Checks waiting for their answer at the upgrade are dropped: a check
-- lives a minute, and the program asks again.
DELETE FROM password.tbPasswordCheck;
ALTER TABLE password.tbPasswordCheck
    DROP COLUMN DeptCode,
    ALTER COLUMN EmployeeID DROP NOT NULL,
    ADD COLUMN CheckTransaction xid8 NOT NULL,
    ADD COLUMN SignInID bigint REFERENCES password.tbSignIn (SignInID);

-- The user-settings password's failures are those under Null. Checks are dated in UTC from now on
-- (password.fnCheckMoment); the failures dated in the server's local time before, of the last few
-- minutes, go.
DELETE FROM password.tbSignInFailure;
ALTER TABLE password.tbSignInFailure ALTER COLUMN EmployeeID DROP NOT NULL;

-- A row per code whose check is under way, made by the check and gone with its transaction: a
-- second check of the same code waits for the first's transaction to end, whether or not an
-- employee has that code. Null stands for the user-settings password.
CREATE TABLE password.tbPasswordCheckLock (
    EmployeeID  varchar,
    CONSTRAINT tbPasswordCheckLock_EmployeeID UNIQUE NULLS NOT DISTINCT (EmployeeID)
);

-- When the sign-in passed the user-settings password; Null while it has not.
ALTER TABLE password.tbSignIn ADD COLUMN SettingsPasswordAt timestamp;

-- The department of the hospital's cashiers: its employees, and those of the IT department "00",
-- may sign in to the cashier program, and its employees may be collectors. A hospital's IT staff
-- set it here; "47" is the department the program named before.
ALTER TABLE password.tbSignInPolicy ADD COLUMN CashierDeptCode varchar(10) NOT NULL DEFAULT '47';
ALTER TABLE password.tbSignInPolicy ALTER COLUMN CashierDeptCode DROP DEFAULT;
