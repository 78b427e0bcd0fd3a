-- How long a session of the program's role (psql variable app_role, set by ./load) may stay idle
-- inside a transaction, and wait for a lock, before the server ends it: a session left open with
-- a password check in its transaction holds that code's checks for no longer than this. The
-- program's own transactions run their statements one after the other without waiting on the user,
-- far within these limits, and the program's lock wait (its LockTimeout, 10 seconds by default)
-- outlasts an abandoned session's idle time. They are the role's defaults: the program sets its
-- own lock timeout on every session.
-- A role may set its own defaults; taking the program's role for that lets an owner that may not
-- alter other roles (no CREATEROLE, but a member of the program's role) set them too.
-- Whatever else the role set on itself by hand (ALTER ROLE ... SET, for every database or for this
-- one) goes first: a load leaves the role with these defaults alone.
SET ROLE :"app_role";
ALTER ROLE CURRENT_USER RESET ALL;
SELECT format('ALTER ROLE CURRENT_USER IN DATABASE %I RESET ALL', current_database())
\gexec
ALTER ROLE CURRENT_USER SET idle_in_transaction_session_timeout = '5s';
ALTER ROLE CURRENT_USER SET lock_timeout = '5s';
RESET ROLE;
