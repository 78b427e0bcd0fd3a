-- The statement of account of one patient: the patient, the charges, the receipts issued for the
-- patient that stand, and the balance. A charge is an item of one of the patient's assessments
-- that is not revoked, once it is paid or while it may still be paid; a package is one charge at
-- its package amount. IDs are compared without regard to case, blanks around them ignored.

-- The patient whose ID it is, in-patient or out-patient; the ID alone when nobody has it.
CREATE FUNCTION billing.spCash_SOAPatient(aIDNum varchar)
RETURNS TABLE (IDNumber varchar, PatientName varchar, PatientType varchar, RoomID varchar,
               AdmissionDate date)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT coalesce(p.IDNumber, btrim(aIDNum)), p.PatientName, p.PatientType, p.RoomID, p.AdmissionDate
    FROM (SELECT 1) AS one
    LEFT JOIN (
        SELECT i.IDNumber,
               (i.LastName || ', ' || i.FirstName || coalesce(' ' || i.MiddleName, ''))::varchar,
               'IN-PATIENT'::varchar, i.RoomID, i.BillingDate
        FROM patient_data.tbInpatient i
        WHERE upper(i.IDNumber) = upper(btrim(aIDNum))
        UNION ALL
        SELECT o.IDNumber,
               (o.LastName || ', ' || o.FirstName || coalesce(' ' || o.MiddleName, ''))::varchar,
               'OUT-PATIENT'::varchar, NULL::varchar, NULL::date
        FROM patient_data.tbOutpatient o
        WHERE upper(o.IDNumber) = upper(btrim(aIDNum))
    ) AS p (IDNumber, PatientName, PatientType, RoomID, AdmissionDate) ON true
$$;

-- The patient's charges, one row per item and one per package, oldest first.
CREATE FUNCTION billing.fnCash_SOACharges(aIDNum varchar)
RETURNS TABLE (ChargeDate date, Reference varchar, DepartmentID varchar, Description varchar,
               Amount numeric)
LANGUAGE sql STABLE AS $$
    WITH assessment AS (
        SELECT a.*
        FROM billing.tbCashAssessment a
        WHERE upper(a.IDNum) = upper(btrim(aIDNum))
          AND NOT a.Revoked
    ),
    charged AS (
        SELECT i.*
        FROM billing.tbCashAssessmentItem i
        JOIN assessment a ON a.AssessNum = i.AssessNum
        WHERE i.Paid OR a.ExpiryDate IS NULL OR a.ExpiryDate >= current_date
    )
    SELECT a.AssessDate::date, a.AssessNum, i.RevenueID, i.Description, i.Amount
    FROM assessment a
    JOIN charged i ON i.AssessNum = a.AssessNum
    WHERE a.PackageCode IS NULL
    UNION ALL
    SELECT a.AssessDate::date, a.AssessNum, a.DepartmentID, a.Description, a.PackageAmount
    FROM assessment a
    WHERE a.PackageCode IS NOT NULL
      AND EXISTS (SELECT 1 FROM charged i WHERE i.AssessNum = a.AssessNum)
    ORDER BY 1, 2, 4
$$;

-- The charges as listed: every charge with aDetailed "Y", otherwise one row per department with
-- the department's total.
CREATE FUNCTION billing.spCash_SOACharges(aIDNum varchar, aDetailed varchar)
RETURNS TABLE (ChargeDate date, Reference varchar, Department varchar, Description varchar,
               Amount numeric)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT c.ChargeDate, c.Reference, coalesce(r.ItemName, c.DepartmentID), c.Description, c.Amount
    FROM billing.fnCash_SOACharges(aIDNum) c
    LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = c.DepartmentID
    WHERE upper(btrim(aDetailed)) = 'Y'
    UNION ALL
    SELECT NULL::date, NULL::varchar, coalesce(r.ItemName, c.DepartmentID), NULL::varchar, sum(c.Amount)
    FROM billing.fnCash_SOACharges(aIDNum) c
    LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = c.DepartmentID
    WHERE upper(btrim(coalesce(aDetailed, ''))) <> 'Y'
    GROUP BY coalesce(r.ItemName, c.DepartmentID)
    ORDER BY 1, 3, 2, 4
$$;

-- The receipts issued for the patient that are not cancelled, oldest first, each with what it
-- holds now (fnCash_ReceiptHolds): the money it brought in and the discount it grants, both of
-- which the patient no longer owes.
CREATE FUNCTION billing.spCash_SOAPayments(aIDNum varchar)
RETURNS TABLE (RefNum varchar, TransDate date, PaymentFor varchar, Amount numeric, Discount numeric)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT m.RefNum, m.TransDate::date, m.PaymentFor, h.Received, h.Discount
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL billing.fnCash_ReceiptHolds(m.RefNum) h
    WHERE upper(m.IDNum) = upper(btrim(aIDNum))
      AND m.Status IS DISTINCT FROM 'C'
    ORDER BY m.TransDate, m.RefNum
$$;

-- The totals of charges, payments and discounts, and what is left to pay: charges at their gross,
-- less what the receipts brought in and the discounts they grant.
CREATE FUNCTION billing.spCash_SOABalance(aIDNum varchar)
RETURNS TABLE (TotalCharges numeric, TotalPayments numeric, Balance numeric, TotalDiscounts numeric)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT c.Total, p.Total, c.Total - p.Total - p.Discounts, p.Discounts
    FROM (SELECT coalesce(sum(Amount), 0) AS Total FROM billing.fnCash_SOACharges(aIDNum)) c,
         (SELECT coalesce(sum(Amount), 0) AS Total, coalesce(sum(Discount), 0) AS Discounts
          FROM billing.spCash_SOAPayments(aIDNum)) p
$$;
