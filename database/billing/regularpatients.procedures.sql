-- The regular-patient search: one row per registration with its patient's record. The list's
-- columns come first, in the order the list shows them, and the record's other columns follow.
-- aCurrent "1" keeps the current registrations only, any other value keeps all. aType "0" finds
-- the last names, "1" the admission numbers that begin with the text, without regard to case; the
-- text is taken literally, none of its characters is a pattern.
CREATE FUNCTION billing.spGlobal_RegularPatients(aCurrent varchar, aType varchar, aText varchar)
RETURNS TABLE ("IDNum" varchar, "LastName" varchar, "FirstName" varchar, "MiddleName" varchar,
               "AdmDate" date, "HospNum" varchar, "Sex" varchar, "BirthDate" date, "Age" varchar,
               "HouseStreet" varchar, "Barangay" varchar, "Town" varchar, "Province" varchar,
               "CivilStatus" varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    -- Personal data: read only by a connection bound to a signed-in employee.
    PERFORM billing.fnCash_SignedIn();
    IF aType IS DISTINCT FROM '0' AND aType IS DISTINCT FROM '1' THEN
        RAISE EXCEPTION 'The search type is not one of 0 and 1.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
        SELECT r.IDNum, m.LastName, m.FirstName, m.MiddleName, r.AdmDate::date, r.HospNum, m.Sex,
               m.BirthDate, r.Age, m.HouseStreet, m.Barangay, m.Town, m.Province, m.CivilStatus
        FROM patient_data.tbRegistration r
        LEFT JOIN patient_data.tbMaster m ON m.HospNum = r.HospNum
        WHERE (aCurrent IS DISTINCT FROM '1' OR r.DcrDate IS NULL)
          AND CASE aType
              WHEN '0' THEN billing.fnCash_BeginsWith(m.LastName, aText)
              ELSE billing.fnCash_BeginsWith(r.IDNum, aText)
              END
        ORDER BY CASE WHEN aType = '0' THEN m.LastName END, CASE WHEN aType = '0' THEN m.FirstName END,
                 CASE WHEN aType = '0' THEN m.MiddleName END, r.IDNum;
END;
$$;
