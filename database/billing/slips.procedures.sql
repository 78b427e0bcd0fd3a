-- The status and the loading of a charge slip or assessment number, and the names of items.
-- Numbers are compared without regard to case; a slip or assessment loads only its unpaid items.

-- The state of a number, as one row or none. A positive Amount (the assessment's total, its
-- package amount for a package) says that the number is an assessment; its state is the first of
-- Available, Revoked, Expired and Paid that is positive. An assessment on hold, or one whose total
-- is not positive, names no state. A charge slip whose items are all paid reports itself paid the
-- same way; any other charge slip, and a number nobody knows, has no row.
-- PL/pgSQL keeps the query's plan for the session: the entry window asks this on every number
-- typed, and a SQL function running with its owner's rights is planned again on every call, which
-- takes longer the more slips and assessments the tables hold.
CREATE FUNCTION billing.spCash_AssessStatus(aNumber varchar)
RETURNS TABLE ("Amount" numeric, "Available" numeric, "Revoked" numeric, "Expired" numeric, "Paid" numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    WITH assessment AS (
        SELECT coalesce(a.PackageAmount, sum(i.Amount)) AS Amount,
               bool_or(NOT i.Paid) AS Unpaid,
               a.Revoked,
               coalesce(a.ExpiryDate < current_date, false) AS Expired,
               a.OnHold
        FROM billing.tbCashAssessment a
        JOIN billing.tbCashAssessmentItem i ON i.AssessNum = a.AssessNum
        WHERE upper(a.AssessNum) = upper(aNumber)
        GROUP BY a.AssessNum
    ),
    slip AS (
        SELECT sum(i.Amount) AS Amount, bool_or(NOT i.Paid) AS Unpaid
        FROM billing.tbCashChargeSlip s
        JOIN billing.tbCashChargeSlipItem i ON i.SlipNum = s.SlipNum
        WHERE upper(s.SlipNum) = upper(aNumber)
        GROUP BY s.SlipNum
    )
    SELECT * FROM (
        SELECT a.Amount,
               CASE WHEN a.Unpaid AND NOT a.Revoked AND NOT a.Expired AND NOT a.OnHold THEN a.Amount ELSE 0 END,
               CASE WHEN a.Revoked THEN a.Amount ELSE 0 END,
               CASE WHEN a.Unpaid AND a.Expired THEN a.Amount ELSE 0 END,
               CASE WHEN NOT a.Unpaid THEN a.Amount ELSE 0 END
        FROM assessment a
        UNION ALL
        SELECT s.Amount, 0, 0, 0, s.Amount
        FROM slip s
        WHERE NOT s.Unpaid AND NOT EXISTS (SELECT 1 FROM assessment)
    ) AS state;
END;
$$;

-- The debit/credit mark of a revenue code; an empty mark is a debit.
CREATE FUNCTION billing.fnCash_DrCr(aMark varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(aMark, '') = '' THEN 'D' ELSE aMark END
$$;

-- The unpaid items of a charge slip, each with the slip's header (payee, description, account
-- code, payor ID, issuing cost centre) and what the revenue code and the item master say of it.
-- RWith is kept by no cost centre of this hospital and comes back empty.
CREATE FUNCTION billing.spCash_LoadChargeSlip(aSlipNum varchar)
RETURNS TABLE ("Name" varchar, "Description" varchar, "AccountCode" varchar, "IDNum" varchar,
               "DepartmentID" varchar, "HospNum" varchar, "RequestDocID" varchar, "RevenueID" varchar,
               "ItemID" varchar, "Quantity" numeric, "Amount" numeric, "SeniorRate" numeric,
               "DrCr" varchar, "LGrp" varchar, "RWith" varchar, "LocationID" varchar,
               "Communication" boolean, "QFSProc" varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.PatientName, s.Description, s.AccountCode, s.IDNum, s.DepartmentID, s.HospNum,
           s.RequestDocID, i.RevenueID, i.ItemID, i.Quantity, i.Amount, i.SeniorRate,
           billing.fnCash_DrCr(r.AccountCode), r.LGrp, ''::varchar, i.LocationID, i.Communication,
           coalesce(m.QFSProc, 'N')::varchar
    FROM billing.tbCashChargeSlip s
    JOIN billing.tbCashChargeSlipItem i ON i.SlipNum = s.SlipNum AND NOT i.Paid
    JOIN build_file.tbCoRevenueCode r ON r.RevenueID = i.RevenueID
    LEFT JOIN build_file.tbCoItem m ON m.RevenueID = i.RevenueID AND m.ItemID = i.ItemID
    WHERE upper(s.SlipNum) = upper(aSlipNum)
    ORDER BY i.ItemLine
$$;

-- The unpaid items of an assessment, each with the assessment's header, as for a charge slip,
-- and its credit transaction, package, VAT and the item's own key.
CREATE FUNCTION billing.spCash_LoadAssessment(aAssessNum varchar)
RETURNS TABLE ("Name" varchar, "Description" varchar, "AccountCode" varchar, "IDNum" varchar,
               "DepartmentID" varchar, "HospNum" varchar, "RequestDocID" varchar,
               "AssessUserID" varchar, "CreditTrans" varchar, "OriginalSlip" varchar,
               "PackageCode" varchar, "PackageAmount" numeric, "AssessID" bigint, "RevenueID" varchar,
               "ItemID" varchar, "Quantity" numeric, "Amount" numeric, "SeniorRate" numeric,
               "Vat" numeric, "VatExempt" boolean, "DrCr" varchar, "LGrp" varchar, "RWith" varchar,
               "LocationID" varchar, "Communication" boolean, "QFSProc" varchar)
LANGUAGE sql STABLE AS $$
    SELECT a.PatientName, a.Description, a.AccountCode, a.IDNum, a.DepartmentID, a.HospNum,
           a.RequestDocID, a.AssessUserID, a.CreditTrans::varchar, a.OriginalSlip, a.PackageCode,
           a.PackageAmount, i.AssessID, i.RevenueID, i.ItemID, i.Quantity, i.Amount, i.SeniorRate,
           i.Vat, i.VatExempt, billing.fnCash_DrCr(r.AccountCode), r.LGrp, ''::varchar, i.LocationID,
           false, coalesce(m.QFSProc, 'N')::varchar
    FROM billing.tbCashAssessment a
    JOIN billing.tbCashAssessmentItem i ON i.AssessNum = a.AssessNum AND NOT i.Paid
    JOIN build_file.tbCoRevenueCode r ON r.RevenueID = i.RevenueID
    LEFT JOIN build_file.tbCoItem m ON m.RevenueID = i.RevenueID AND m.ItemID = i.ItemID
    WHERE upper(a.AssessNum) = upper(aAssessNum)
    ORDER BY i.AssessID
$$;

-- The item master's name of an item, as one row or none.
CREATE FUNCTION billing.spCash_ItemName(aRevenueID varchar, aItemID varchar)
RETURNS TABLE ("Description" varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.ItemName
    FROM build_file.tbCoItem m
    WHERE m.RevenueID = aRevenueID AND m.ItemID = aItemID
$$;
