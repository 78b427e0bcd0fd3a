-- The role the cashier program connects as (psql variable app_role, set by ./load): it is no
-- superuser, creates and owns nothing and runs no server program. It holds what the program's own
-- statements do and nothing more: it reads the tables the program and its report templates read,
-- writes directly only the print buffer, and reaches everything else (receipts, their lines,
-- amounts, paid marks, the OR series, the principal ORs, the postings) through the functions,
-- which run with their owner's rights.
-- No money row can be deleted or changed around them.
-- The function rules cover every function loaded before this file, so a procedure added to
-- database/ is covered without naming it here; a table is reached directly only once named here.

SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'app_role') AS app_role_missing \gset
\if :app_role_missing
CREATE ROLE :"app_role" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
\endif

-- Servers before PostgreSQL 15 let every role create objects in public.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- Whatever the role held before (a database granted by an earlier load included), it holds what
-- follows and nothing else. Revoking a table's rights revokes its columns' too.
REVOKE ALL
    ON ALL TABLES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM :"app_role";
REVOKE ALL
    ON ALL SEQUENCES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM :"app_role";

GRANT USAGE ON SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";

-- Read by the program's own statements (SELECT * of a receipt, a user's rights, the OR series, the
-- principal OR, shifts, options, look-up lists) and by the report templates' tables (OR.rpt reads
-- the print buffer, SOA_Summarized.rpt the receipts).
GRANT SELECT ON
    billing.tbCashORMaster, billing.tbCashDumpOR, billing.tbCashPrincipalOR,
    billing.tbCashReceiptTerminal, billing.tbCashShift, billing.tbCashOptions,
    billing.tbFinancialUserSettings, billing.tbMSSClassification,
    build_file.tbCoPaymentType, build_file.tbCoCard, build_file.tbCoBank,
    build_file.tbCoRevenueCode, build_file.tbVat
    TO :"app_role";

-- The credit-card report window looks a typed batch number up and counts the batches.
GRANT SELECT ON billing.tbCashCardBatch TO :"app_role";

-- Withheld: the password hashes, password.tbPasswordMain.PasswordHash (the suite's sign-in) and
-- patient_data.tbHospitalInfo.ReceivablePassword (the user-settings editor). The program never
-- reads a hash: a password is compared with it inside a function that runs with its owner's
-- rights. The other columns of those two tables (employee names, the hospital's name) may be read,
-- none written.
SELECT format('GRANT SELECT (%s) ON %s TO %I',
              string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum), s.tab, :'app_role')
FROM (VALUES ('password.tbpasswordmain'::regclass, 'passwordhash'::name),
             ('patient_data.tbhospitalinfo'::regclass, 'receivablepassword'::name)) AS s (tab, hash)
JOIN pg_attribute a ON a.attrelid = s.tab AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> s.hash
GROUP BY s.tab
\gexec

-- The print buffer, the one table whose rows the program deletes: a collector's row is emptied
-- before the next receipt is printed. Its rows are written by spCash_SaveDumpTableZolt.
GRANT DELETE ON billing.tbCashDumpOR TO :"app_role";

-- Every function that reads or writes tables runs with its owner's rights, under a search path that
-- no caller can change: pg_catalog first, pg_temp last, so that nothing a session creates stands in
-- for a name (the functions name every table, function and type by its schema, pgcrypto's crypt()
-- as public.crypt). Those are all but the IMMUTABLE ones: PostgreSQL lets no function other than a
-- VOLATILE one write, and an IMMUTABLE one only computes from its values, needs no rights, keeps
-- the caller's and so stays open to the planner's inlining.
SELECT format('ALTER ROUTINE %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp', p.oid::regprocedure)
FROM pg_proc p
JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting')
  AND p.prokind IN ('f', 'p')
  AND p.provolatile <> 'i'
ORDER BY p.oid
\gexec

-- A function that runs with its owner's rights is the program's to call, no other role's.
REVOKE ALL
    ON ALL ROUTINES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM PUBLIC, :"app_role";
GRANT EXECUTE
    ON ALL ROUTINES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";

-- The steps of a sign-in are the password check's and the binding's own: called alone they would
-- sign anyone in without a password, bind a connection without its sign-in's secret, clear a
-- code's failed checks, or hold an employee's row so that nobody can sign in as that employee.
REVOKE EXECUTE ON FUNCTION
    password.fnStartSignIn(varchar), password.fnBindConnection(bigint), password.fnRecordCheck(varchar, boolean),
    password.fnWaitBeforeCheck(varchar)
    FROM :"app_role";

-- A binding names its connection's server process and that process's start, which the functions
-- read as their owner: the owner must see the start of the program's sessions, as a superuser
-- does and a member of the program's role does.
SELECT NOT rolsuper AND NOT pg_has_role(current_user, :'app_role', 'USAGE') AS owner_needs_membership
FROM pg_roles WHERE rolname = current_user \gset
\if :owner_needs_membership
GRANT :"app_role" TO CURRENT_USER;
\endif
