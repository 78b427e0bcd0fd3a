-- The in-patient clearance slip: the patient is put on the cashier's discharge list, in a
-- transaction of its own, before the slip is shown.

-- Refused for a patient who is not an admitted in-patient, so that the list names only patients
-- whom a cashier could clear, and to an employee whose rights do not give the clearance slip. The
-- employee recorded is the one signed in, whatever the program sends.
CREATE FUNCTION billing.spCash_SaveCashierDischargeList(aIDNumber varchar, aClearanceType varchar,
                                                       aEmployeeCode varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInWithSetting('ClearanceSlip', 'You are not allowed to give clearance slips.');
BEGIN
    PERFORM 1 FROM patient_data.tbInpatient i WHERE i.IDNumber = aIDNumber AND NOT i.Discharged;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Patient % is not an admitted in-patient.', aIDNumber USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO billing.tbCashierDischargeList (IDNumber, ClearanceType, EmployeeCode)
    VALUES (aIDNumber, billing.fnCash_RequireLength(aClearanceType, 10, 'clearance type'), vEmployee);
END;
$$;
