-- The hospital database: six schemas standing for the hospital's six databases, made on every load
-- when missing. A second load finds them in place: that is no news, only warnings and errors are
-- told.
SET client_min_messages = warning;

-- Loads of one database run one after the other: each holds this lock until its transaction ends,
-- so that a second load waits here, before it reads which migrations are pending, and then finds
-- the database as the first left it. The lock is on a table of a schema that the program's role
-- may not use: no session of the role can name the table, and so none can take a lock on it that
-- holds a load back (it could hold an advisory lock, or a lock on a table it can name, for as long
-- as it likes). A lock by the table's number, which any role may take to read a table's size,
-- does not stand in the way of this one. The first load of a database makes the table, after the
-- loads before it, under an advisory lock of this program's own key.
DO $$
BEGIN
    IF pg_catalog.to_regclass('cashier_load.tbLoadLock') IS NULL THEN
        PERFORM pg_catalog.pg_advisory_xact_lock(7305163040917452);
        CREATE SCHEMA IF NOT EXISTS cashier_load;
        CREATE TABLE IF NOT EXISTS cashier_load.tbLoadLock ();
    END IF;
END $$;
LOCK TABLE cashier_load.tbLoadLock IN EXCLUSIVE MODE;

-- The password checks call crypt() by this schema's name.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE SCHEMA IF NOT EXISTS billing;
CREATE SCHEMA IF NOT EXISTS build_file;
CREATE SCHEMA IF NOT EXISTS patient_data;
CREATE SCHEMA IF NOT EXISTS password;
CREATE SCHEMA IF NOT EXISTS inventory;
CREATE SCHEMA IF NOT EXISTS accounting;
