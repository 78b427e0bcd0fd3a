-- Demo data: a hospital with cashiers, a supervisor, patients and slips to work with. It goes only
-- into tables that this load created (tables_created, set by versions.sql), so that no load adds it
-- twice or mixes it with a hospital's rows.

\if :tables_created
\ir password/demo.sql
\ir patient_data/demo.sql
\ir patient_data/patients.demo.sql
\ir patient_data/regularpatients.demo.sql
\ir build_file/demo.sql
\ir build_file/lookups.demo.sql
\ir build_file/discounts.demo.sql
\ir build_file/receiptlines.demo.sql
\ir build_file/vat.demo.sql
\ir build_file/items.demo.sql
\ir billing/demo.sql
\ir billing/environment.demo.sql
\ir billing/receipts.demo.sql
\ir billing/lookups.demo.sql
\ir billing/discounts.demo.sql
\ir billing/transactions.demo.sql
\ir billing/slips.demo.sql
\ir billing/payor.demo.sql
\ir billing/unlisted.demo.sql
\ir billing/reportsday.demo.sql
\ir billing/cardbatch.demo.sql
\ir billing/named.demo.sql
\else
\echo The database had its tables already: no demo data added.
\endif
