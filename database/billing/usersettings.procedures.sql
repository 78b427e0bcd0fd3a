-- The user-settings editor: finding an employee and writing that employee's rights for one of the
-- financial programs.

-- Employees whose rights may be edited for the program of department aDeptCode: its own staff and
-- the IT staff (department "00"), who sign in to every program to administer its settings. The
-- text is an employee ID or the first letters of a last name, in any case; an exact ID comes
-- first, then the names in alphabetical order. Blank text finds no one.
CREATE FUNCTION billing.spBilling_SearchFinancialUsers(aDeptCode varchar, aSearch varchar)
RETURNS TABLE (EmployeeID varchar, EmployeeName varchar)
LANGUAGE sql STABLE
AS $$
    SELECT m.EmployeeID,
           concat_ws(', ', m.LastName, nullif(concat_ws(' ', m.FirstName, m.MiddleName), ''))::varchar
    FROM password.tbPasswordMain m
    CROSS JOIN LATERAL (SELECT btrim(aSearch) AS typed) s
    WHERE (m.DeptCode = aDeptCode OR m.DeptCode = '00')
      AND s.typed <> ''
      AND (m.EmployeeID = s.typed OR upper(left(m.LastName, length(s.typed))) = upper(s.typed))
    ORDER BY m.EmployeeID = s.typed DESC, m.LastName, m.FirstName, m.EmployeeID
$$;

-- Writes an employee's rights for one program ("1" cashier, "2" billing, "3" receivables), making
-- the row when there is none. Every right arrives as 0 or 1, and every column is written, so that
-- the row holds exactly what the editor showed. Values 31 and 32 carry no right and are not
-- stored. Only a sign-in of the IT department "00" that passed the user-settings password writes.
CREATE FUNCTION billing.spBilling_SaveUserSettingsCash(
    aUserID varchar, aVerify integer, aReports integer, aBuildFile integer, aDischarge integer,
    aConsolidate integer, aPartitionAccount integer, aUpdateAccount integer, aSOA integer,
    aUpdateBill integer, aAdjustBill integer, aClearanceSlip integer, aClearanceOverride integer,
    aWenk integer, aRevokeWnek integer, aPaymentRequest integer, aComputeDiscount integer,
    aORCancellation integer, aRefund integer, aComputerizedOR integer, aManualOR integer,
    aTemporaryOR integer, aMasterFile integer, aPatientLedger integer, aAllocation integer,
    aBlocklist integer, aManualAR integer, aCIFile integer, aRecomputeBill integer,
    aFormType varchar, aUnused1 integer, aUnused2 integer, aCreditMemo integer,
    aDoctorRefund integer, aEditCollectionDate integer)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM password.fnRequireSettingsPassword();
    PERFORM billing.fnCash_RequireLength(aUserID, 20, 'user ID');
    IF aFormType IS NULL OR aFormType NOT IN ('1', '2', '3') THEN
        RAISE EXCEPTION 'The program is not one of 1 (cashier), 2 (billing) and 3 (receivables).'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM password.tbPasswordMain m WHERE m.EmployeeID = aUserID) THEN
        RAISE EXCEPTION 'There is no employee with this ID.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1
               FROM unnest(ARRAY[aVerify, aReports, aBuildFile, aDischarge, aConsolidate,
                                 aPartitionAccount, aUpdateAccount, aSOA, aUpdateBill, aAdjustBill,
                                 aClearanceSlip, aClearanceOverride, aWenk, aRevokeWnek,
                                 aPaymentRequest, aComputeDiscount, aORCancellation, aRefund,
                                 aComputerizedOR, aManualOR, aTemporaryOR, aMasterFile,
                                 aPatientLedger, aAllocation, aBlocklist, aManualAR, aCIFile,
                                 aRecomputeBill, aCreditMemo, aDoctorRefund,
                                 aEditCollectionDate]) AS r (granted)
               WHERE r.granted IS NULL OR r.granted NOT IN (0, 1)) THEN
        RAISE EXCEPTION 'A right is neither 0 nor 1.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO billing.tbFinancialUserSettings (
        UserID, FormType, Verify, Reports, BuildFile, Discharge, Consolidate, PartitionAccount,
        UpdateAccount, SOA, UpdateBill, AdjustBill, ClearanceSlip, ClearanceOverride, Wenk,
        RevokeWnek, PaymentRequest, ComputeDiscount, ORCancellation, Refund, ComputerizedOR,
        ManualOR, TemporaryOR, MasterFile, PatientLedger, Allocation, Blocklist, ManualAR, CIFile,
        RecomputeBill, CreditMemo, DoctorRefund, EditCollectionDate)
    VALUES (
        aUserID, aFormType, aVerify = 1, aReports = 1, aBuildFile = 1, aDischarge = 1,
        aConsolidate = 1, aPartitionAccount = 1, aUpdateAccount = 1, aSOA = 1, aUpdateBill = 1,
        aAdjustBill = 1, aClearanceSlip = 1, aClearanceOverride = 1, aWenk = 1, aRevokeWnek = 1,
        aPaymentRequest = 1, aComputeDiscount = 1, aORCancellation = 1, aRefund = 1,
        aComputerizedOR = 1, aManualOR = 1, aTemporaryOR = 1, aMasterFile = 1,
        aPatientLedger = 1, aAllocation = 1, aBlocklist = 1, aManualAR = 1, aCIFile = 1,
        aRecomputeBill = 1, aCreditMemo = 1, aDoctorRefund = 1, aEditCollectionDate = 1)
    ON CONFLICT (UserID, FormType) DO UPDATE SET
        Verify = EXCLUDED.Verify, Reports = EXCLUDED.Reports, BuildFile = EXCLUDED.BuildFile,
        Discharge = EXCLUDED.Discharge, Consolidate = EXCLUDED.Consolidate,
        PartitionAccount = EXCLUDED.PartitionAccount, UpdateAccount = EXCLUDED.UpdateAccount,
        SOA = EXCLUDED.SOA, UpdateBill = EXCLUDED.UpdateBill, AdjustBill = EXCLUDED.AdjustBill,
        ClearanceSlip = EXCLUDED.ClearanceSlip, ClearanceOverride = EXCLUDED.ClearanceOverride,
        Wenk = EXCLUDED.Wenk, RevokeWnek = EXCLUDED.RevokeWnek,
        PaymentRequest = EXCLUDED.PaymentRequest, ComputeDiscount = EXCLUDED.ComputeDiscount,
        ORCancellation = EXCLUDED.ORCancellation, Refund = EXCLUDED.Refund,
        ComputerizedOR = EXCLUDED.ComputerizedOR, ManualOR = EXCLUDED.ManualOR,
        TemporaryOR = EXCLUDED.TemporaryOR, MasterFile = EXCLUDED.MasterFile,
        PatientLedger = EXCLUDED.PatientLedger, Allocation = EXCLUDED.Allocation,
        Blocklist = EXCLUDED.Blocklist, ManualAR = EXCLUDED.ManualAR, CIFile = EXCLUDED.CIFile,
        RecomputeBill = EXCLUDED.RecomputeBill, CreditMemo = EXCLUDED.CreditMemo,
        DoctorRefund = EXCLUDED.DoctorRefund, EditCollectionDate = EXCLUDED.EditCollectionDate;
END;
$$;
