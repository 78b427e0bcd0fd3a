-- The procedures of every schema, made again on every load from the files below. What an earlier
-- load made is dropped first, so that a procedure whose values changed or that is gone does not
-- stay behind. Nothing that holds data may depend on a procedure: such a drop fails the load
-- instead of taking the data with it. The functions of the tables' triggers, which a migration
-- makes with its trigger, are the exception: they are kept, and their files replace them.
--
-- A routine that a save, a refund or a commit check calls and that reads a table is written in
-- PL/pgSQL, which keeps the plans of its statements for the session: a SQL function that is not
-- put in place of its call (an entry point, which runs as its owner, never is: grants.sql) is
-- planned anew at every one.

-- The tables' policies, which grants.sql makes again on every load, call routines: they go first.
SELECT format('DROP POLICY %I ON %I.%I', p.policyname, p.schemaname, p.tablename)
FROM pg_policies p
WHERE p.schemaname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting')
\gexec

SELECT format('DROP ROUTINE %s', p.oid::regprocedure)
FROM pg_proc p
JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting')
  AND p.prokind IN ('f', 'p')
  AND p.prorettype <> 'pg_catalog.trigger'::regtype
ORDER BY p.oid
\gexec

\ir billing/lengths.procedures.sql
\ir password/procedures.sql
\ir password/signin.procedures.sql
\ir billing/signedin.procedures.sql
\ir password/usersettings.procedures.sql
\ir patient_data/patients.procedures.sql
\ir build_file/procedures.sql
\ir billing/receipts.procedures.sql
\ir billing/receiptchecks.procedures.sql
\ir billing/principalorcollector.procedures.sql
\ir billing/handover.procedures.sql
\ir billing/lookups.procedures.sql
\ir billing/transactions.procedures.sql
\ir billing/regularpatients.procedures.sql
\ir billing/slips.procedures.sql
\ir billing/payor.procedures.sql
\ir billing/usersettings.procedures.sql
\ir billing/collector.procedures.sql
\ir inventory/postings.procedures.sql
\ir billing/postings.procedures.sql
\ir billing/cards.procedures.sql
\ir billing/inquiry.procedures.sql
\ir billing/reprint.procedures.sql
\ir billing/cancellation.procedures.sql
\ir billing/receiptupdate.procedures.sql
\ir billing/clearance.procedures.sql
\ir billing/cardcancel.procedures.sql
\ir billing/refund.procedures.sql
\ir billing/reports.basis.procedures.sql
\ir billing/soa.procedures.sql
\ir billing/cardowed.procedures.sql
\ir billing/principalor.procedures.sql
\ir billing/reports.daily.procedures.sql
\ir billing/reports.cashposition.procedures.sql
\ir billing/reports.monthlycollection.procedures.sql
\ir billing/reports.monthly.procedures.sql
\ir billing/reports.doctors.procedures.sql
\ir billing/reports.lists.procedures.sql
\ir billing/reports.summaries.procedures.sql
\ir billing/reports.unlisted.procedures.sql
\ir billing/reports.cardbatch.procedures.sql
\ir billing/reports.named.procedures.sql
