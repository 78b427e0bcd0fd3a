-- The hospital database: six schemas standing for the hospital's six databases.
-- Loaded by ./load; files load in this order, each schema's tables before its procedures, and
-- the rights of the program's role last.

-- The password checks call crypt() by this schema's name.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

CREATE SCHEMA IF NOT EXISTS billing;
CREATE SCHEMA IF NOT EXISTS build_file;
CREATE SCHEMA IF NOT EXISTS patient_data;
CREATE SCHEMA IF NOT EXISTS password;
CREATE SCHEMA IF NOT EXISTS inventory;
CREATE SCHEMA IF NOT EXISTS accounting;

\ir build_file/types.sql

\ir password/tables.sql
\ir password/procedures.sql
\ir patient_data/tables.sql
\ir password/usersettings.procedures.sql
\ir patient_data/patients.tables.sql
\ir patient_data/patients.procedures.sql
\ir patient_data/regularpatients.tables.sql
\ir build_file/tables.sql
\ir build_file/procedures.sql
\ir build_file/lookups.tables.sql
\ir build_file/vat.tables.sql
\ir build_file/items.tables.sql
\ir billing/tables.sql
\ir billing/environment.tables.sql
\ir billing/receipts.tables.sql
\ir billing/receipts.procedures.sql
\ir billing/lookups.tables.sql
\ir billing/lookups.procedures.sql
\ir billing/discounts.tables.sql
\ir billing/soa.procedures.sql
\ir billing/transactions.tables.sql
\ir billing/transactions.procedures.sql
\ir billing/regularpatients.procedures.sql
\ir billing/slips.tables.sql
\ir billing/slips.procedures.sql
\ir billing/payor.tables.sql
\ir billing/payor.procedures.sql
\ir billing/usersettings.procedures.sql
\ir billing/collector.procedures.sql
\ir inventory/postings.tables.sql
\ir billing/postings.tables.sql
\ir inventory/postings.procedures.sql
\ir billing/postings.procedures.sql
\ir billing/cards.tables.sql
\ir billing/cards.procedures.sql

\ir grants.sql
