-- The hospital database: six schemas standing for the hospital's six databases, made on every load
-- when missing. A second load finds them in place: that is no news, only warnings and errors are
-- told.
SET client_min_messages = warning;

-- The password checks call crypt() by this schema's name.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE SCHEMA IF NOT EXISTS billing;
CREATE SCHEMA IF NOT EXISTS build_file;
CREATE SCHEMA IF NOT EXISTS patient_data;
CREATE SCHEMA IF NOT EXISTS password;
CREATE SCHEMA IF NOT EXISTS inventory;
CREATE SCHEMA IF NOT EXISTS accounting;
