-- The sign-in as the server keeps it. The password check (spCheckPassword) gives a ticket, whose
-- answer spSignIn gives from a later transaction; an allowed user is then signed in, and the
-- connection it ran on bound; the program's other connections bind themselves with the
-- sign-in's secret (spBindConnection). The procedures that write or undo money ask who the
-- connection is bound to (billing.fnCash_SignedInEmployee) and refuse a connection bound to no
-- one. A sign-in lives while one of its connections does and it has not signed out: the secret
-- of a program that ended, or that signed out, binds nothing. A connection is known by its server
-- process and that process's start (pg_stat_get_activity), which the owner of these functions
-- sees for every session of the program's role.

-- The sign-in this connection is bound to, when it still stands; else Null. Every procedure that
-- writes money asks it, so it is one query with a plan kept for the session.
CREATE FUNCTION password.fnConnectionSignIn(OUT SignInID bigint, OUT EmployeeID varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT s.SignInID, s.EmployeeID INTO SignInID, EmployeeID
    FROM password.tbSignInConnection c
    JOIN password.tbSignIn s ON s.SignInID = c.SignInID
    WHERE c.BackendPID = pg_catalog.pg_backend_pid()
      AND c.BackendStart = (SELECT a.backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) AS a)
      AND s.SignedOutAt IS NULL;
END;
$$;

CREATE FUNCTION password.fnSecretHash(p_secret varchar)
RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_catalog.sha256(pg_catalog.convert_to(coalesce(p_secret, ''), 'UTF8'))
$$;

-- Binds this connection to the sign-in, in place of any binding it had.
CREATE FUNCTION password.fnBindConnection(p_signin bigint)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO password.tbSignInConnection (BackendPID, BackendStart, SignInID)
    SELECT a.pid, a.backend_start, p_signin FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) AS a
    ON CONFLICT (BackendPID, BackendStart) DO UPDATE SET SignInID = EXCLUDED.SignInID;
END;
$$;

-- A new sign-in of the employee, bound to this connection; its secret is returned once and kept
-- by the server only as a hash. The bindings of connections that ended go at the same time, once
-- per sign-in rather than at every connection's binding.
CREATE FUNCTION password.fnStartSignIn(p_employeeid varchar)
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vSecret varchar := pg_catalog.encode(public.gen_random_bytes(32), 'hex');
    vSignIn bigint;
BEGIN
    INSERT INTO password.tbSignIn (EmployeeID, SecretHash, SignedInAt)
    VALUES (p_employeeid, password.fnSecretHash(vSecret), date_trunc('second', localtimestamp))
    RETURNING SignInID INTO vSignIn;
    DELETE FROM password.tbSignInConnection c
    WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) AS a
                      WHERE a.pid = c.BackendPID AND a.backend_start = c.BackendStart);
    PERFORM password.fnBindConnection(vSignIn);
    RETURN vSecret;
END;
$$;

-- The sign-in whose secret is given, while it stands: not signed out, and one of its connections
-- still open; else no row.
CREATE FUNCTION password.fnStandingSignIn(p_secret varchar)
RETURNS SETOF password.tbSignIn
LANGUAGE sql STABLE AS $$
    SELECT s.*
    FROM password.tbSignIn s
    WHERE s.SecretHash = password.fnSecretHash(p_secret) AND s.SignedOutAt IS NULL
      AND EXISTS (SELECT 1 FROM password.tbSignInConnection c
                  JOIN pg_catalog.pg_stat_get_activity(NULL) AS a
                    ON a.pid = c.BackendPID AND a.backend_start = c.BackendStart
                  WHERE c.SignInID = s.SignInID)
$$;

-- Binds this connection to the sign-in whose secret is given, while that sign-in stands.
CREATE FUNCTION password.spBindConnection(p_secret varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vSignIn bigint;
BEGIN
    SELECT s.SignInID INTO vSignIn FROM password.fnStandingSignIn(p_secret) s;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Your sign-in has ended. To go on, click Lock and sign in again.' USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    PERFORM password.fnBindConnection(vSignIn);
END;
$$;

-- Ends the sign-in this connection is bound to: none of its connections stays bound, and its
-- secret binds no other.
CREATE FUNCTION password.spSignOut()
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vSignIn bigint := (password.fnConnectionSignIn()).SignInID;
BEGIN
    IF vSignIn IS NULL THEN
        RETURN;
    END IF;
    UPDATE password.tbSignIn SET SignedOutAt = date_trunc('second', localtimestamp) WHERE SignInID = vSignIn;
    DELETE FROM password.tbSignInConnection WHERE SignInID = vSignIn;
END;
$$;

-- The moment a password check counts by: the clock's, in UTC, so that neither the start of the
-- caller's transaction nor the caller's time zone can date a check outside the window in which
-- its failure counts.
CREATE FUNCTION password.fnCheckMoment()
RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
    SELECT pg_catalog.clock_timestamp() AT TIME ZONE 'UTC'
$$;

-- The department of the hospital's cashiers (password.tbSignInPolicy).
CREATE FUNCTION password.fnCashierDeptCode()
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT p.CashierDeptCode FROM password.tbSignInPolicy p
$$;

-- How long a password check of the code waits before it is made: nothing until the code has
-- FreeFailures recent failures, then FirstDelayMs, doubling with each further failure up to
-- LongestDelayMs. In seconds. The code Null is the user-settings password's. The policy is one
-- row, and is read as one: a table that small is never analysed, and the planner, taking it for
-- hundreds of rows, would count the failures that many times over and compile the query to machine
-- code first, a tenth of a second on every sign-in.
CREATE FUNCTION password.fnSignInDelay(p_employeeid varchar)
RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN f.Failures < p.FreeFailures THEN 0
                ELSE least(p.FirstDelayMs * power(2, least(f.Failures - p.FreeFailures, 30)), p.LongestDelayMs) / 1000.0
           END
    FROM (SELECT * FROM password.tbSignInPolicy LIMIT 1) AS p
    CROSS JOIN LATERAL (
        SELECT count(*) AS Failures FROM password.tbSignInFailure x
        WHERE x.EmployeeID IS NOT DISTINCT FROM p_employeeid
          AND x.FailedAt > password.fnCheckMoment() - p.WindowMinutes * interval '1 minute') AS f
$$;

-- A check first waits as the code's recent failures ask, then for the other checks of its code:
-- each adds the code's row to tbPasswordCheckLock and takes it away again in its own transaction,
-- so that the next check's row waits, on the code's uniqueness, until that transaction has ended
-- and its failure is committed. The wait for the failures comes first, holding nothing, so that a
-- check waits at most its own delay and the checks in progress, never the delays of others that
-- guess the same code at the same time. A code with an employee and one without wait alike, and
-- the program's role can neither add such a row nor see one. A transaction of repeatable read or
-- serializable isolation would read the failures as they stood when it began, not those of the
-- checks before it, so no check is made in one. The code Null is the user-settings password's.
CREATE FUNCTION password.fnWaitBeforeCheck(p_employeeid varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF pg_catalog.current_setting('transaction_isolation') <> 'read committed' THEN
        RAISE EXCEPTION 'A password is checked only in a read committed transaction.'
            USING ERRCODE = 'invalid_transaction_state';
    END IF;
    PERFORM pg_catalog.pg_sleep(password.fnSignInDelay(p_employeeid));
    INSERT INTO password.tbPasswordCheckLock (EmployeeID) VALUES (p_employeeid);
    DELETE FROM password.tbPasswordCheckLock l WHERE l.EmployeeID IS NOT DISTINCT FROM p_employeeid;
END;
$$;

-- Keeps a check of the code's password (Null: the user-settings password) with its answer, and
-- returns the ticket under which another transaction may ask for that answer (fnAnswerCheck). The
-- check counts as a failure of the code at once, whatever its answer: a check whose answer is
-- never asked for counts, and only a matched answer clears the code's count. A check of the
-- user-settings password belongs to the connection's sign-in. Failures older than the policy's
-- window and checks older than a minute go.
CREATE FUNCTION password.fnRecordCheck(p_employeeid varchar, p_matched boolean)
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vTicket varchar := pg_catalog.encode(public.gen_random_bytes(32), 'hex');
    vNow timestamp := password.fnCheckMoment();
BEGIN
    DELETE FROM password.tbSignInFailure x
    WHERE x.FailedAt <= vNow - (SELECT p.WindowMinutes FROM password.tbSignInPolicy p) * interval '1 minute';
    INSERT INTO password.tbSignInFailure (EmployeeID, FailedAt) VALUES (p_employeeid, vNow);
    DELETE FROM password.tbPasswordCheck c WHERE c.CheckedAt < vNow - interval '1 minute';
    INSERT INTO password.tbPasswordCheck (TicketHash, EmployeeID, Matched, CheckedAt, CheckTransaction, SignInID)
    VALUES (password.fnSecretHash(vTicket), p_employeeid, p_matched, vNow, pg_catalog.pg_current_xact_id(),
            CASE WHEN p_employeeid IS NULL THEN (password.fnConnectionSignIn()).SignInID END);
    RETURN vTicket;
END;
$$;

-- The check that the ticket names, now answered: one not answered before, under a minute old,
-- made by another transaction than this one (savepoints belong to their transaction), and of the
-- kind asked for: p_signin is Null for a sign-in's check, else the sign-in in which a check of the
-- user-settings password was made. A matched check clears its code's failures. Any other ticket is
-- refused as expired.
CREATE FUNCTION password.fnAnswerCheck(p_ticket varchar, p_signin bigint)
RETURNS password.tbPasswordCheck
LANGUAGE plpgsql AS $$
DECLARE
    vCheck password.tbPasswordCheck;
BEGIN
    UPDATE password.tbPasswordCheck c SET AnsweredAt = password.fnCheckMoment()
    WHERE c.TicketHash = password.fnSecretHash(p_ticket) AND c.AnsweredAt IS NULL
      AND c.CheckedAt >= password.fnCheckMoment() - interval '1 minute'
      AND c.CheckTransaction <> pg_catalog.pg_current_xact_id()
      AND c.SignInID IS NOT DISTINCT FROM p_signin
    RETURNING c.* INTO vCheck;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The password check has expired. Please enter the password again.'
            USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    IF vCheck.Matched THEN
        DELETE FROM password.tbSignInFailure x WHERE x.EmployeeID IS NOT DISTINCT FROM vCheck.EmployeeID;
    END IF;
    RETURN vCheck;
END;
$$;
