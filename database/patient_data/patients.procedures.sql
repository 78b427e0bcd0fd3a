-- Patient look-ups: with an empty ID every patient of the list, otherwise the one patient whose ID
-- is the given one (without regard to case). Only patients still admitted are in-patients.
CREATE FUNCTION patient_data.spLookup_Inpatient(p_IDNumber varchar)
RETURNS TABLE (IDNumber varchar, LastName varchar, FirstName varchar, RoomID varchar, BillingDate date)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT i.IDNumber, i.LastName, i.FirstName, i.RoomID, i.BillingDate
    FROM patient_data.tbInpatient i
    WHERE NOT i.Discharged
      AND (p_IDNumber = '' OR upper(i.IDNumber) = upper(p_IDNumber))
    ORDER BY i.LastName, i.FirstName, i.IDNumber
$$;

CREATE FUNCTION patient_data.spLookup_Outpatient(p_IDNumber varchar)
RETURNS TABLE (IDNumber varchar, LastName varchar, FirstName varchar)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT o.IDNumber, o.LastName, o.FirstName
    FROM patient_data.tbOutpatient o
    WHERE p_IDNumber = '' OR upper(o.IDNumber) = upper(p_IDNumber)
    ORDER BY o.LastName, o.FirstName, o.IDNumber
$$;
