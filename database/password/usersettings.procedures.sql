-- The password that opens the user-settings editor: the hospital keeps it as a salted hash in
-- patient_data.tbHospitalInfo.ReceivablePassword, and only this check reads it.

-- Whether the typed password matches the hash of the hospital's first row: one row with
-- PasswordValid. The comparison is exact, case and blanks counting. A hospital without a hash (no
-- row, or Null) admits no password, not even an empty one, and answers as slowly as a real check.
-- It runs with its owner's rights, because the program's role may not read the hash; its
-- search_path is fixed and every name in it qualified, so that nothing the caller puts in its own
-- path can stand in for crypt() or the table.
CREATE FUNCTION password.spCheckSettingsPassword(aPassword varchar)
RETURNS TABLE (PasswordValid boolean)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    vHash text;
BEGIN
    SELECT h.ReceivablePassword INTO vHash FROM patient_data.tbHospitalInfo h LIMIT 1;
    RETURN QUERY
    SELECT password.fnHashMatches(coalesce(aPassword, '')::text, vHash);
END;
$$;
