-- The hospital database: six schemas standing for the hospital's six databases, made on every load
-- when missing. A second load finds them in place: that is no news, only warnings and errors are
-- told.
SET client_min_messages = warning;

-- Loads of one database run one after the other: each holds this lock until its transaction ends,
-- so that a second load waits here, before it reads which migrations are pending, and then finds
-- the database as the first left it. The key is this program's own.
DO $$ BEGIN PERFORM pg_advisory_xact_lock(7305163040917452); END $$;

-- The password checks call crypt() by this schema's name.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE SCHEMA IF NOT EXISTS billing;
CREATE SCHEMA IF NOT EXISTS build_file;
CREATE SCHEMA IF NOT EXISTS patient_data;
CREATE SCHEMA IF NOT EXISTS password;
CREATE SCHEMA IF NOT EXISTS inventory;
CREATE SCHEMA IF NOT EXISTS accounting;
