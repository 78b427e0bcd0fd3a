-- The doctors' reports: the doctors' fees that the receipts of a period collected. A receipt posts
-- a doctor's fee in one of four places, by the kind of its line:
-- - a walk-in's assessment: a doctor's assessment-account record (its gross, no discount of its own);
-- - a registered payor's assessment or a package: the item's communication record, under a revenue
--   of the doctors' fee group "F" (its gross and its net after its share of the line discount);
-- - a charged slip or a patient's bill ("MD"): a doctor's-fee payment record "P" under the receipt's
--   number, one per doctor, at the fee's gross (a charged slip's discount comes off its other items);
-- - a line typed by hand under a doctors' fee revenue: the receipt line itself.
-- Each fee is read with what was taken back from it: a fee whose row was reversed (the receipt was
-- adjusted) counts 0.00, and so does a refunded fee, an item being refunded whole; a card payment
-- undone on its own takes the fee's share of it off (a typed line's by the line that took it off,
-- a charged slip's or bill's payment record by its part of its slip, fnCash_FeeCardShare); the
-- status says
-- which ("Adjusted", "Refunded" or "Issued"). A cancelled receipt's fees are left out. A fee that
-- nothing is left of is listed, but counts as no item and no patient.
-- That is the rule of the report basis (reports.basis.procedures.sql, fnCash_ReportReceipts and
-- fnCash_ReportLines) applied to the fee postings, and it must change with it: a cancelled receipt
-- brought in nothing, a reversed row is answered by its reversing row, a refund comes off what was
-- paid. The fees are not read through the basis because it reads receipt lines alone, a row for
-- every row written, while a fee is one posting of four tables with its reversal and refunds netted.
--
-- Filters, "" meaning every one: the collector; the payment type, matched against the receipt's
-- payor type ("I" an in-patient, "O" any other payor, walk-ins included) and against its receipt
-- type ("C" a cash receipt, "D" a deposit, "I", "O", "L" and "M" the other receipts); the patient
-- type ("I" or "O"); the doctor's code.

-- The part of a card payment undone on its own that a doctor's fee of aAmount, posted as a payment
-- record of the slip, bore: the slip's lines' card shares by the fee's part of what they collected,
-- to the centavo, at most the fee.
CREATE FUNCTION billing.fnCash_FeeCardShare(aRefNum varchar, aChargeSlip varchar, aAmount numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN l.Net > 0 THEN least(round(l.Share * aAmount / l.Net, 2), aAmount) ELSE 0 END
    FROM (SELECT coalesce(sum(d.NetAmount) FILTER (WHERE d.CardUndone IS NULL), 0) AS Net,
                 coalesce(-sum(d.NetAmount) FILTER (WHERE d.CardUndone IS NOT NULL), 0) AS Share
          FROM billing.tbCashORDetail d
          WHERE d.RefNum = aRefNum AND upper(coalesce(d.ChargeSlip, '')) = upper(coalesce(aChargeSlip, ''))
            AND d.ReversalOf IS NULL AND ((d.RefundOf IS NULL AND d.Amount > 0) OR d.CardUndone IS NOT NULL)) l
$$;

CREATE FUNCTION billing.fnCash_DoctorsFees(
    aFrom date, aTo date, aCollector varchar, aPayType varchar, aPatientType varchar, aDoctor varchar)
RETURNS TABLE (RefNum varchar, CutOffDate date, UserID varchar, CollectorName varchar, PaymentFrom varchar,
               IDNum varchar, PatientKey varchar, PatientType varchar, Status varchar, ChargeSlip varchar,
               DoctorID varchar, DoctorName varchar, Doctor varchar, Specialization varchar, BankAccount varchar,
               RevenueID varchar, Department varchar, Description varchar, Amount numeric,
               DiscountAmount numeric, NetAmount numeric, Counted boolean)
LANGUAGE sql STABLE AS $$
    WITH receipts AS (
        SELECT m.RefNum, m.CutOffDate, m.UserID, m.PaymentFrom, m.IDNum, m.PaymentType, m.Status
        FROM billing.tbCashORMaster m
        WHERE m.CutOffDate BETWEEN aFrom AND aTo
          AND m.Status IS DISTINCT FROM 'C'
          AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
          AND (coalesce(aPayType, '') = '' OR m.PaymentType = aPayType OR m.PrintType = aPayType)
          AND (coalesce(aPatientType, '') = '' OR m.PaymentType = aPatientType)
    ), fees AS (
        -- a walk-in's assessment
        SELECT a.RefNum, i.AssessNum AS ChargeSlip, a.ItemID AS DoctorID, a.RevenueID, i.Description,
               CASE WHEN r.AccountID IS NULL THEN a.Amount - k.Share - coalesce(f.Amount, 0) ELSE 0 END AS Amount,
               0::numeric AS DiscountAmount,
               CASE WHEN r.AccountID IS NULL THEN a.Amount - k.Share - coalesce(f.Amount, 0) ELSE 0 END AS NetAmount,
               f.AccountID IS NOT NULL AS Refunded
        FROM receipts m
        JOIN billing.tbCashAssessmentAccount a ON a.RefNum = m.RefNum AND a.ReversalOf IS NULL
        LEFT JOIN billing.tbCashAssessmentAccount r ON r.ReversalOf = a.AccountID
        LEFT JOIN billing.tbCashRefundItem f ON f.AccountID = a.AccountID
        LEFT JOIN billing.tbCashAssessmentItem i ON i.AssessID::varchar = a.AssessID
        CROSS JOIN LATERAL (SELECT coalesce(sum(x.Amount), 0) AS Share FROM billing.tbCashCardShare x
                            WHERE x.AccountID = a.AccountID) k
        UNION ALL
        -- a registered payor's assessment or package
        SELECT c.RefNum, i.AssessNum, c.ItemID, c.RevenueID, i.Description,
               CASE WHEN r.CommID IS NULL AND f.CommID IS NULL THEN c.Amount - k.Share ELSE 0 END,
               CASE WHEN r.CommID IS NULL AND f.CommID IS NULL THEN c.Amount - c.NetAmount ELSE 0 END,
               CASE WHEN r.CommID IS NULL AND f.CommID IS NULL THEN c.NetAmount - k.Share ELSE 0 END,
               f.CommID IS NOT NULL
        FROM receipts m
        JOIN billing.tbCashCommunication c ON c.RefNum = m.RefNum AND c.ReversalOf IS NULL
        JOIN build_file.tbCoRevenueCode g ON g.RevenueID = c.RevenueID AND g.LGrp = 'F'
        LEFT JOIN billing.tbCashCommunication r ON r.ReversalOf = c.CommID
        LEFT JOIN billing.tbCashRefundItem f ON f.CommID = c.CommID
        LEFT JOIN billing.tbCashAssessmentItem i ON i.AssessID::varchar = c.AssessID
        CROSS JOIN LATERAL (SELECT coalesce(sum(x.Amount), 0) AS Share FROM billing.tbCashCardShare x
                            WHERE x.CommID = c.CommID) k
        UNION ALL
        -- a charged slip or a patient's bill; a charged slip is refunded as a whole
        SELECT p.RefNum, nullif(p.ChargeSlip, ''), p.SubCode, p.Code, g.ItemName,
               CASE WHEN r.PaymentID IS NULL AND NOT l.Refunded THEN p.Amount - l.CardShare ELSE 0 END,
               0::numeric,
               CASE WHEN r.PaymentID IS NULL AND NOT l.Refunded THEN p.Amount - l.CardShare ELSE 0 END,
               l.Refunded
        FROM receipts m
        JOIN billing.tbCashPaymentDiscount p ON p.RefNum = m.RefNum AND p.RecordType = 'P' AND p.ReversalOf IS NULL
        LEFT JOIN billing.tbCashPaymentDiscount r ON r.ReversalOf = p.PaymentID
        LEFT JOIN build_file.tbCoRevenueCode g ON g.RevenueID = p.Code
        CROSS JOIN LATERAL (
            SELECT EXISTS (SELECT 1 FROM billing.tbCashRefundItem f
                           JOIN billing.tbCashORDetail d ON d.LineID = f.LineID
                           WHERE d.RefNum = p.RefNum AND upper(d.ChargeSlip) = upper(p.ChargeSlip)) AS Refunded,
                   billing.fnCash_FeeCardShare(p.RefNum, p.ChargeSlip, p.Amount) AS CardShare) l
        WHERE NOT EXISTS (SELECT 1 FROM billing.tbCashAssessment s WHERE upper(s.AssessNum) = upper(p.ChargeSlip))
        UNION ALL
        -- a line typed by hand
        SELECT d.RefNum, d.ChargeSlip, d.ItemID, d.TransCode, d.Description,
               CASE WHEN r.LineID IS NULL THEN d.Amount + f.Amount ELSE 0 END,
               CASE WHEN r.LineID IS NULL THEN d.DiscountAmount + f.DiscountAmount ELSE 0 END,
               CASE WHEN r.LineID IS NULL THEN d.NetAmount + f.NetAmount ELSE 0 END,
               f.Lines > 0
        FROM receipts m
        JOIN billing.tbCashORDetail d ON d.RefNum = m.RefNum
        LEFT JOIN billing.tbCashORDetail r ON r.ReversalOf = d.LineID
        CROSS JOIN LATERAL (
            SELECT coalesce(sum(x.Amount), 0) AS Amount, coalesce(sum(x.DiscountAmount), 0) AS DiscountAmount,
                   coalesce(sum(x.NetAmount), 0) AS NetAmount, count(*) AS Lines
            FROM billing.tbCashORDetail x WHERE x.RefundOf = d.LineID AND x.ReversalOf IS NULL) f
        WHERE d.ItemGroup = 'F' AND d.Amount > 0 AND d.ReversalOf IS NULL AND d.RefundOf IS NULL
          AND coalesce(d.FromCharge, '') <> 'Y' AND coalesce(d.TransType, '') NOT IN ('D', 'I', 'O', 'L')
    )
    SELECT m.RefNum, m.CutOffDate, m.UserID,
           coalesce(billing.fnCash_EmployeeName(m.UserID), m.UserID)::varchar,
           m.PaymentFrom, m.IDNum,
           (CASE WHEN coalesce(m.IDNum, '') IN ('', 'CASH') THEN 'CASH:' || coalesce(m.PaymentFrom, '')
                 ELSE m.IDNum END)::varchar,
           m.PaymentType,
           (CASE WHEN m.Status IS NULL AND fee.Refunded THEN 'Refunded'
                 ELSE billing.fnCash_StatusName(m.Status) END)::varchar,
           fee.ChargeSlip, fee.DoctorID,
           d.Name, (d.Name || ' (' || fee.DoctorID || ')')::varchar,
           doc.Specialization, doc.BankAccount, fee.RevenueID, coalesce(g.ItemName, fee.RevenueID)::varchar,
           fee.Description, fee.Amount, fee.DiscountAmount, fee.NetAmount, fee.Amount <> 0
    FROM fees fee
    JOIN receipts m ON m.RefNum = fee.RefNum
    LEFT JOIN build_file.tbCoDoctor doc ON doc.DoctorID = fee.DoctorID
    CROSS JOIN LATERAL (
        SELECT coalesce(doc.LastName || ', ' || doc.FirstName
                            || coalesce(' ' || left(nullif(doc.MiddleName, ''), 1) || '.', ''),
                        fee.DoctorID)::varchar AS Name) d
    LEFT JOIN build_file.tbCoRevenueCode g ON g.RevenueID = fee.RevenueID
    WHERE coalesce(aDoctor, '') = '' OR fee.DoctorID = aDoctor
$$;

-- Per doctor: the patients and fees that count, and what the fees brought in.
CREATE FUNCTION billing.fnCash_DoctorsPerformance(aFrom date, aTo date, aPayType varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, Specialization varchar, Patients bigint, Items bigint,
               Amount numeric, DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, f.Specialization,
           count(DISTINCT f.PatientKey) FILTER (WHERE f.Counted), count(*) FILTER (WHERE f.Counted),
           sum(f.Amount), sum(f.DiscountAmount), sum(f.NetAmount)
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, '', aPayType, '', '') f
    GROUP BY f.DoctorID, f.DoctorName, f.Specialization
    ORDER BY f.DoctorName, f.DoctorID
$$;

-- Per doctor and department (the fee's revenue): the fees that count and what they brought in.
CREATE FUNCTION billing.fnCash_DoctorsIncomeSummary(aFrom date, aTo date, aPayType varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, Doctor varchar, RevenueID varchar, Department varchar,
               Items bigint, Amount numeric, DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, f.Doctor, f.RevenueID, f.Department, count(*) FILTER (WHERE f.Counted),
           sum(f.Amount), sum(f.DiscountAmount), sum(f.NetAmount)
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, '', aPayType, '', '') f
    GROUP BY f.DoctorID, f.DoctorName, f.Doctor, f.RevenueID, f.Department
    ORDER BY f.DoctorName, f.DoctorID, f.Department, f.RevenueID
$$;

-- The collector's fees one by one, by doctor, then by date and receipt.
CREATE FUNCTION billing.fnCash_DoctorsFeesPerDoctor(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, Doctor varchar, RefNum varchar, CutOffDate date,
               PaymentFrom varchar, ChargeSlip varchar, Description varchar, Status varchar, Amount numeric,
               DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, f.Doctor, f.RefNum, f.CutOffDate, f.PaymentFrom, f.ChargeSlip,
           f.Description, f.Status, f.Amount, f.DiscountAmount, f.NetAmount
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, aCollector, '', '', '') f
    ORDER BY f.DoctorName, f.DoctorID, f.CutOffDate, f.RefNum, f.ChargeSlip
$$;

-- The collector's fees one by one, by receipt, then by doctor.
CREATE FUNCTION billing.fnCash_DoctorsFeesPerOR(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (RefNum varchar, CutOffDate date, PaymentFrom varchar, Status varchar, DoctorID varchar,
               DoctorName varchar, ChargeSlip varchar, Description varchar, Amount numeric,
               DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.RefNum, f.CutOffDate, f.PaymentFrom, f.Status, f.DoctorID, f.DoctorName, f.ChargeSlip,
           f.Description, f.Amount, f.DiscountAmount, f.NetAmount
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, aCollector, '', '', '') f
    ORDER BY f.RefNum, f.DoctorName, f.DoctorID, f.ChargeSlip
$$;

-- Every collector's fees of in-patients ("I") or of other payors ("O"), by doctor.
CREATE FUNCTION billing.fnCash_DoctorsPaymentList(aFrom date, aTo date, aPayType varchar, aPatientType varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, Doctor varchar, RefNum varchar, CutOffDate date,
               PaymentFrom varchar, IDNum varchar, ChargeSlip varchar, Description varchar, Status varchar,
               Amount numeric, DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, f.Doctor, f.RefNum, f.CutOffDate, f.PaymentFrom, f.IDNum, f.ChargeSlip,
           f.Description, f.Status, f.Amount, f.DiscountAmount, f.NetAmount
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, '', aPayType, aPatientType, '') f
    ORDER BY f.DoctorName, f.DoctorID, f.CutOffDate, f.RefNum, f.ChargeSlip
$$;

-- Per doctor with a bank account, or without one: the fees that count and what they brought in.
CREATE FUNCTION billing.fnCash_DoctorsTotals(
    aFrom date, aTo date, aCollector varchar, aDoctor varchar, aPayType varchar, aWithBankAccount boolean)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, BankAccount varchar, Items bigint, Amount numeric,
               DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT f.DoctorID, f.DoctorName, f.BankAccount, count(*) FILTER (WHERE f.Counted), sum(f.Amount),
           sum(f.DiscountAmount), sum(f.NetAmount)
    FROM billing.fnCash_DoctorsFees(aFrom, aTo, aCollector, aPayType, '', aDoctor) f
    WHERE (coalesce(f.BankAccount, '') <> '') = aWithBankAccount
    GROUP BY f.DoctorID, f.DoctorName, f.BankAccount
    ORDER BY f.DoctorName, f.DoctorID
$$;

CREATE FUNCTION billing.fnCash_DoctorsWithoutBankAccount(
    aFrom date, aTo date, aCollector varchar, aDoctor varchar, aPayType varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, BankAccount varchar, Items bigint, Amount numeric,
               DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DoctorsTotals(aFrom, aTo, aCollector, aDoctor, aPayType, false)
$$;

CREATE FUNCTION billing.fnCash_DoctorsWithBankAccount(
    aFrom date, aTo date, aCollector varchar, aDoctor varchar, aPayType varchar)
RETURNS TABLE (DoctorID varchar, DoctorName varchar, BankAccount varchar, Items bigint, Amount numeric,
               DiscountAmount numeric, NetAmount numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DoctorsTotals(aFrom, aTo, aCollector, aDoctor, aPayType, true)
$$;

-- The collector as a report's heading names them: one row, the code itself when no employee has it.
CREATE FUNCTION billing.fnCash_DoctorsCollector(aCollector varchar)
RETURNS TABLE (CollectorName varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(billing.fnCash_EmployeeName(aCollector), aCollector)::varchar
$$;
