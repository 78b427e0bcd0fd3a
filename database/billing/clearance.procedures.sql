-- The in-patient clearance slip: the patient is put on the cashier's discharge list, in a
-- transaction of its own, before the slip is shown.

-- Refused for a patient who is not an admitted in-patient, so that the list names only patients
-- whom a cashier could clear.
CREATE FUNCTION billing.spCash_SaveCashierDischargeList(aIDNumber varchar, aClearanceType varchar,
                                                       aEmployeeCode varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    PERFORM 1 FROM patient_data.tbInpatient i WHERE i.IDNumber = aIDNumber AND NOT i.Discharged;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Patient % is not an admitted in-patient.', aIDNumber USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO billing.tbCashierDischargeList (IDNumber, ClearanceType, EmployeeCode)
    VALUES (aIDNumber, aClearanceType, aEmployeeCode);
END;
$$;
