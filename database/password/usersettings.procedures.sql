-- The password that opens the user-settings editor: the hospital keeps it as a salted hash in
-- patient_data.tbHospitalInfo.ReceivablePassword, and only this check reads it. Only an employee of
-- the IT department "00" may try it, and a pass holds for the sign-in it was made in: the user
-- settings and rights are written only in such a sign-in (fnRequireSettingsPassword).

-- The sign-in of this connection, refused unless it is bound to an employee of the IT department
-- "00", who alone edit the user settings.
CREATE FUNCTION password.fnSettingsEditorSignIn()
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    vSignedIn record := billing.fnCash_SignedIn();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM password.tbPasswordMain m
                   WHERE m.EmployeeID = vSignedIn.EmployeeID AND m.DeptCode = '00') THEN
        RAISE EXCEPTION 'You are not authorized to edit USER SETTINGS.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vSignedIn.SignInID;
END;
$$;

-- Refuses a connection whose sign-in has not passed the user-settings password.
CREATE FUNCTION password.fnRequireSettingsPassword()
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM password.tbSignIn s
                   WHERE s.SignInID = password.fnSettingsEditorSignIn() AND s.SettingsPasswordAt IS NOT NULL) THEN
        RAISE EXCEPTION 'Please enter the user settings password first.' USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- Checks the typed password against the hash of the hospital's first row, as the sign-in checks
-- an employee's: the ticket returned is answered by spAnswerSettingsPassword from another
-- transaction of the same sign-in, and repeated failures slow the next checks down. The
-- comparison is exact, case and blanks counting. A hospital without a hash (no row, or Null)
-- admits no password, not even an empty one, and answers as slowly as a real check.
-- It runs with its owner's rights, because the program's role may not read the hash; its
-- search_path is fixed and every name in it qualified, so that nothing the caller puts in its own
-- path can stand in for crypt() or the table.
CREATE FUNCTION password.spCheckSettingsPassword(aPassword varchar)
RETURNS TABLE (Ticket varchar)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    vHash text;
BEGIN
    PERFORM password.fnSettingsEditorSignIn();
    PERFORM password.fnWaitBeforeCheck(NULL);
    SELECT h.ReceivablePassword INTO vHash FROM patient_data.tbHospitalInfo h LIMIT 1;
    RETURN QUERY SELECT password.fnRecordCheck(NULL, password.fnHashMatches(coalesce(aPassword, '')::text, vHash));
END;
$$;

-- The answer to a check of the user-settings password: whether it matched. A match is recorded
-- against the sign-in, which may then write user settings and rights until it ends.
CREATE FUNCTION password.spAnswerSettingsPassword(aTicket varchar)
RETURNS TABLE (PasswordValid boolean)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    vSignIn bigint := password.fnSettingsEditorSignIn();
    vMatched boolean := (password.fnAnswerCheck(aTicket, vSignIn)).Matched;
BEGIN
    IF vMatched THEN
        UPDATE password.tbSignIn s SET SettingsPasswordAt = date_trunc('second', localtimestamp) WHERE s.SignInID = vSignIn;
    END IF;
    RETURN QUERY SELECT vMatched;
END;
$$;
