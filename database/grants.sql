-- The role the cashier program connects as (psql variable app_role, set by ./load): it is no
-- superuser, creates and owns nothing and runs no server program; it uses the six schemas, calls
-- their functions and reads and writes their tables. The rules cover every table and function
-- loaded before this file, so a table added to database/ is granted without naming it here.

SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'app_role') AS app_role_missing \gset
\if :app_role_missing
CREATE ROLE :"app_role" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
\endif

-- Servers before PostgreSQL 15 let every role create objects in public.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

GRANT USAGE ON SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";
GRANT SELECT, INSERT, UPDATE, DELETE
    ON ALL TABLES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";
GRANT USAGE
    ON ALL SEQUENCES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";
GRANT EXECUTE
    ON ALL FUNCTIONS IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";

-- Withheld: the password hashes, password.tbPasswordMain.PasswordHash (the suite's sign-in) and
-- patient_data.tbHospitalInfo.ReceivablePassword (the user-settings editor). The program never
-- reads a hash: a password is compared with it inside a function that runs with its owner's
-- rights (SECURITY DEFINER). The other columns of those two tables may be read, none written.
REVOKE ALL ON password.tbPasswordMain, patient_data.tbHospitalInfo FROM :"app_role";
SELECT format('GRANT SELECT (%s) ON %s TO %I',
              string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum), s.tab, :'app_role')
FROM (VALUES ('password.tbpasswordmain'::regclass, 'passwordhash'::name),
             ('patient_data.tbhospitalinfo'::regclass, 'receivablepassword'::name)) AS s (tab, hash)
JOIN pg_attribute a ON a.attrelid = s.tab AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> s.hash
GROUP BY s.tab
\gexec
