-- The tables as the hospital database first held them, before the version table recorded any
-- migration: a database loaded then is taken to be at this step (see versions.sql). Each schema's
-- tables are in a file of their own; a table is created after the tables it references.

\ir 0001_baseline/build_file/types.sql

\ir 0001_baseline/password/tables.sql
\ir 0001_baseline/patient_data/tables.sql
\ir 0001_baseline/patient_data/patients.tables.sql
\ir 0001_baseline/patient_data/regularpatients.tables.sql
\ir 0001_baseline/build_file/tables.sql
\ir 0001_baseline/build_file/lookups.tables.sql
\ir 0001_baseline/build_file/vat.tables.sql
\ir 0001_baseline/build_file/items.tables.sql
\ir 0001_baseline/billing/tables.sql
\ir 0001_baseline/billing/environment.tables.sql
\ir 0001_baseline/billing/receipts.tables.sql
\ir 0001_baseline/billing/lookups.tables.sql
\ir 0001_baseline/billing/discounts.tables.sql
\ir 0001_baseline/billing/transactions.tables.sql
\ir 0001_baseline/billing/slips.tables.sql
\ir 0001_baseline/billing/payor.tables.sql
\ir 0001_baseline/inventory/postings.tables.sql
\ir 0001_baseline/billing/postings.tables.sql
\ir 0001_baseline/billing/cards.tables.sql
