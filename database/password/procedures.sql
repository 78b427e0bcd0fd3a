-- Sign-in of the suite: passwords are checked here against their salted hashes, so that the
-- program never reads a hash.

-- Each blank-separated word with a capital first letter and the rest in small letters.
CREATE FUNCTION password.fnProperCase(p_text varchar)
RETURNS varchar
LANGUAGE sql AS $$
    SELECT coalesce(string_agg(upper(left(w, 1)) || lower(substr(w, 2)), ' ' ORDER BY n), '')
    FROM unnest(string_to_array(coalesce(p_text, ''), ' ')) WITH ORDINALITY AS u(w, n)
$$;

-- The display name printed on receipts and reports: "Juan S. Dela Cruz"; without a middle name
-- the first and last name stand one blank apart.
CREATE FUNCTION password.fnEmployeeName(p_first varchar, p_middle varchar, p_last varchar)
RETURNS varchar
LANGUAGE sql AS $$
    SELECT password.fnProperCase(p_first)
        || CASE WHEN coalesce(p_middle, '') = '' THEN ' ' ELSE ' ' || upper(left(p_middle, 1)) || '. ' END
        || password.fnProperCase(p_last)
$$;

-- Whether the password matches the salted hash. A missing hash is compared with a hash of no
-- one's password, at the cost of the stored ones, and never matches: the time of the answer does
-- not tell whether there was a hash. A Null password never matches.
CREATE FUNCTION password.fnHashMatches(p_password text, p_hash text)
RETURNS boolean
LANGUAGE sql
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT (public.crypt(p_password, coalesce(p_hash, '$2a$10$RjQTTRc0THddJscjSBf2M.a/2aldoMzvdnkdhgC99CjZvlY63F5sC'))
            = p_hash) IS TRUE
$$;

-- Checks the password of the code against its salted hash; a user without a hash never matches.
-- The answer is not given here: the ticket returned is answered by spSignIn from another
-- transaction, once this check and its count of failures are committed, so that a caller who rolls
-- the check back learns nothing. A wrong code and a wrong password look the same to the caller,
-- and take as long: an unknown code is compared with a hash of no one's password at the cost of
-- the stored ones, and waits for the other checks of its code as a known one does, so that the
-- time of the answer does not tell which codes exist. After a few failures of one code the check
-- waits before it is made (signin.procedures.sql).
-- It runs with its owner's rights, because the program's role may not read the hashes; its
-- search_path is fixed and every name in it qualified, so that nothing the caller puts in its own
-- path can stand in for crypt() or a table.
CREATE FUNCTION password.spCheckPassword(p_employeeid varchar, p_password varchar)
RETURNS TABLE (Ticket varchar)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    -- A missing code is the empty one: the code Null is the user-settings password's.
    vCode varchar := billing.fnCash_RequireLength(coalesce(p_employeeid, ''), 20, 'employee code');
    vHash text;
BEGIN
    IF NOT password.fnProgramIsCurrent() THEN
        PERFORM password.fnRefuseOlderProgram();
    END IF;
    PERFORM password.fnWaitBeforeCheck(vCode);
    SELECT m.PasswordHash INTO vHash FROM password.tbPasswordMain m WHERE m.EmployeeID = vCode;
    RETURN QUERY SELECT password.fnRecordCheck(vCode, password.fnHashMatches(p_password::text, vHash));
END;
$$;

-- Refuses the sign-in of a program older than this database.
CREATE FUNCTION password.fnRefuseOlderProgram()
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'This Cashier System is older than its database and cannot sign in. Please install the program''s new version at this workstation.'
        USING ERRCODE = 'invalid_authorization_specification';
END;
$$;

-- Whether the session's program was built for this database: every program since this check
-- names, as it connects, the last migration of the database it was built for ("Cashier System
-- 2.0.245, database 0022"), which must be this database's last; an older program names none.
CREATE FUNCTION password.fnProgramIsCurrent()
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce(substring(pg_catalog.current_setting('application_name')
                              FROM '^Cashier System [0-9.]+, database ([0-9]{4})$')::integer
                        >= (SELECT max(v.Version) FROM public.tbSchemaMigration v),
                    false);
END;
$$;

-- The password check of programs older than this database, which also named a department: it
-- answers with what the workstation must do, instead of the server's "function does not exist".
-- Its values are text: with three of varchar it would read, to ALTER ROUTINE, like the current
-- check's two values and its answer.
CREATE FUNCTION password.spCheckPassword(p_employeeid text, p_password text, p_deptcode text)
RETURNS TABLE (Ticket varchar)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM password.fnRefuseOlderProgram();
END;
$$;

-- The answer to a password check: the employee's row when the password matched, else no row.
-- Allowed says whether the user may use the cashier program: the employees of the cashiers'
-- department that the server keeps (password.tbSignInPolicy) and those of the IT department "00",
-- who administer the user settings of every program. An allowed user is signed in: the connection
-- is bound to the employee, and SessionKey holds the secret with which the program binds its other
-- connections (signin.procedures.sql). A ticket is answered once, within a minute, and never in
-- the transaction that made it.
CREATE FUNCTION password.spSignIn(p_ticket varchar)
RETURNS TABLE (EmployeeID varchar, EmployeeName varchar, DeptCode varchar, UserRights varchar,
               Allowed boolean, SessionKey varchar)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    vCheck password.tbPasswordCheck := password.fnAnswerCheck(p_ticket, NULL);
BEGIN
    IF NOT vCheck.Matched THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT m.EmployeeID, password.fnEmployeeName(m.FirstName, m.MiddleName, m.LastName),
           m.DeptCode, m.UserRights, a.Allowed,
           CASE WHEN a.Allowed THEN password.fnStartSignIn(m.EmployeeID) END
    FROM password.tbPasswordMain m
    CROSS JOIN LATERAL (SELECT coalesce(m.DeptCode IN (password.fnCashierDeptCode(), '00'), false) AS Allowed) AS a
    WHERE m.EmployeeID = vCheck.EmployeeID;
END;
$$;
