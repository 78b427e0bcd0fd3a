-- The transactions of one admission, oldest first: aPatientType "1" reads the in-patients'
-- ledger, "2" the out-patients'. The admission number is compared without regard to case, blanks
-- around it ignored; one that the ledger does not hold gives no rows.
CREATE FUNCTION billing.sp_transactions_with_doctor_related_entries(aAdmissionNumber varchar,
                                                                    aPatientType varchar)
RETURNS TABLE (TransDate date, DrCr varchar, RevenueID varchar, Description varchar, Amount numeric)
LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF aPatientType = '1' THEN
        RETURN QUERY
            SELECT t.TransDate, t.DrCr::varchar, t.RevenueID, t.Description, t.Amount::numeric
            FROM billing.tbInpatientTransactions t
            WHERE upper(t.IDNum) = upper(btrim(aAdmissionNumber))
            ORDER BY t.TransDate, t.TransID;
    ELSIF aPatientType = '2' THEN
        RETURN QUERY
            SELECT t.TransDate, t.DrCr::varchar, t.RevenueID, t.Description, t.Amount::numeric
            FROM billing.tbOutpatientTransactions t
            WHERE upper(t.IDNum) = upper(btrim(aAdmissionNumber))
            ORDER BY t.TransDate, t.TransID;
    ELSE
        RAISE EXCEPTION 'The patient type is not one of 1 (in-patient) and 2 (out-patient).'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
END;
$$;
