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

-- Binds this connection to the sign-in whose secret is given, while that sign-in stands: not
-- signed out, and one of its connections still open.
CREATE FUNCTION password.spBindConnection(p_secret varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vSignIn bigint;
BEGIN
    SELECT s.SignInID INTO vSignIn
    FROM password.tbSignIn s
    WHERE s.SecretHash = password.fnSecretHash(p_secret) AND s.SignedOutAt IS NULL
      AND EXISTS (SELECT 1 FROM password.tbSignInConnection c
                  JOIN pg_catalog.pg_stat_get_activity(NULL) AS a
                    ON a.pid = c.BackendPID AND a.backend_start = c.BackendStart
                  WHERE c.SignInID = s.SignInID);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Your sign-in has ended. Please sign in again.' USING ERRCODE = 'invalid_authorization_specification';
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

-- How long a password check of the code waits before it is made: nothing until the code has
-- FreeFailures recent failures, then FirstDelayMs, doubling with each further failure up to
-- LongestDelayMs. In seconds.
CREATE FUNCTION password.fnSignInDelay(p_employeeid varchar)
RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN f.Failures < p.FreeFailures THEN 0
                ELSE least(p.FirstDelayMs * power(2, least(f.Failures - p.FreeFailures, 30)), p.LongestDelayMs) / 1000.0
           END
    FROM password.tbSignInPolicy p
    CROSS JOIN LATERAL (
        SELECT count(*) AS Failures FROM password.tbSignInFailure x
        WHERE x.EmployeeID = coalesce(p_employeeid, '')
          AND x.FailedAt > localtimestamp - p.WindowMinutes * interval '1 minute') AS f
$$;

-- Checks of a known code wait for each other on the employee's row, which the program's role
-- cannot lock, so that guesses sent at once are slowed one after the other; then the check waits
-- as the code's recent failures ask.
CREATE FUNCTION password.fnWaitBeforeCheck(p_employeeid varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM password.tbPasswordMain m WHERE m.EmployeeID = p_employeeid FOR NO KEY UPDATE;
    PERFORM pg_catalog.pg_sleep(password.fnSignInDelay(p_employeeid));
END;
$$;

-- A failed check counts against its code for the policy's window; a right one clears the code's
-- count. Failures older than the window go.
CREATE FUNCTION password.fnRecordCheck(p_employeeid varchar, p_matched boolean)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM password.tbSignInFailure x
    WHERE (p_matched AND x.EmployeeID = coalesce(p_employeeid, ''))
       OR x.FailedAt <= localtimestamp - (SELECT p.WindowMinutes FROM password.tbSignInPolicy p) * interval '1 minute';
    IF NOT p_matched THEN
        INSERT INTO password.tbSignInFailure (EmployeeID, FailedAt) VALUES (coalesce(p_employeeid, ''), localtimestamp);
    END IF;
END;
$$;
