-- Demo assessments in every state and credit-card report batches. Pending assessments are dated
-- today and expire in a week, so that they stay payable whenever the demo is loaded.

INSERT INTO billing.tbCashAssessment
    (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
     RequestDocID, AssessUserID, CreditTrans, OriginalSlip, PackageCode, PackageAmount, Revoked,
     ExpiryDate)
VALUES
    -- pending: two for the same in-patient
    ('AS-26-0001', current_date + time '08:30', '000101', 'H-24-0101', 'BAUTISTA, ROMEO', 'PH',
     'PHARMACY - TAKE-HOME MEDICINES', '4103', 'D001', '0301', 'N', NULL, NULL, NULL, false, current_date + 7),
    ('AS-26-0002', current_date + time '09:10', '000101', 'H-24-0101', 'BAUTISTA, ROMEO', 'LB',
     'LABORATORY - ROUTINE TESTS', '4101', 'D001', '0302', 'N', NULL, NULL, NULL, false, current_date + 7),
    -- pending: one item, an out-patient
    ('AS-26-0003', current_date + time '09:45', 'T1001', NULL, 'GONZALES, PAOLO', 'XR',
     'RADIOLOGY - CHEST X-RAY', '4102', 'D006', '0303', 'N', NULL, NULL, NULL, false, current_date + 7),
    -- pending: a senior citizen's ultrasound
    ('AS-26-0004', current_date + time '10:05', '000102', 'H-24-0102', 'MENDOZA, LIGAYA', 'US',
     'ULTRASOUND - WHOLE ABDOMEN', '4105', 'D006', '0303', 'N', NULL, NULL, NULL, false, current_date + 7),
    -- paid in full by OR0000996A
    ('AS-26-0005', '2026-12-10 09:20', '000104', 'H-24-0104', 'AQUINO, CORAZON', 'LB',
     'LABORATORY - LIPID PROFILE', '4101', 'D005', '0302', 'N', NULL, NULL, NULL, false, '2026-12-17'),
    -- revoked
    ('AS-26-0006', current_date + time '07:50', '1002B', NULL, 'PASCUAL, DANILO', 'XR',
     'RADIOLOGY - KNEE X-RAY', '4102', 'D008', '0303', 'N', NULL, NULL, NULL, true, current_date + 7),
    -- expired
    ('AS-26-0007', current_date - 33 + time '14:15', '1003B', NULL, 'FERNANDEZ, MARICEL', 'LB',
     'LABORATORY - HBA1C', '4101', 'D002', '0302', 'N', NULL, NULL, NULL, false, current_date - 3),
    -- pending: a package priced below the sum of its items
    ('AS-26-0008', current_date + time '10:40', '000107', 'H-24-0107', 'MENDOZA, ARNEL', 'LB',
     'EXECUTIVE CHECK-UP PACKAGE', '4101', 'D005', '0302', 'N', NULL, 'PKG-EXEC', 2000.00, false,
     current_date + 7),
    -- pending: a credit transaction for medicines of an earlier pharmacy slip
    ('AS-26-0009', current_date + time '11:00', 'T1002', NULL, 'RAMOS, JOCELYN', 'PH',
     'PHARMACY - REPLACEMENT MEDICINES', '4103', 'D002', '0301', 'Y', 'PH-26-01577', NULL, NULL, false,
     current_date + 7),
    -- pending: a walk-in payor
    ('AS-26-0010', current_date + time '11:25', 'CASH', NULL, 'O''BRIEN, PEDRO', 'LB',
     'LABORATORY - COMPLETE BLOOD COUNT', '4101', NULL, '0302', 'N', NULL, NULL, NULL, false, current_date + 7);

-- The receipt that paid AS-26-0005: one line for the assessment, from the booklet of OR0000997A.
INSERT INTO billing.tbCashORMaster
    (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, CheckDate, Bank, CheckAmount,
     CardAmount, PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType,
     PaymentFor, Status, CancelDate, Shift, PrincipalOR, Batch, EmployeeCode, Particulars, SourceID,
     CardName, CardApproval, CardDate)
VALUES
    ('OR0000996A', '2026-12-10 09:42:18', '2026-12-10', 1300.00, 1300.00, '', '2026-12-10', '', 0,
     0, '', 0, '0101', '000104', 'H-24-0104', 'AQUINO, CORAZON', 'C', 'C',
     'LABORATORY', NULL, NULL, '1', 'PR-2025-117', '2', '0101', 'Lipid profile', 'LB',
     '', '', '2026-12-10');

INSERT INTO billing.tbCashORDetail
    (RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
     NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
     FromCharge, IDNum, SourceID, TransType)
VALUES
    ('OR0000996A', 'AS-26-0005', 'LB', '', 1300.00, '', 0, 0, 1300.00, '4101',
     'PR-2025-117', '0101', 'LABORATORY AS-26-0005', '', 'C', '', '', '000104', 'LB', 'C');

INSERT INTO billing.tbCashAssessmentItem
    (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, SeniorRate, Vat, VatExempt,
     LocationID, Paid, ORNumber)
VALUES
    ('AS-26-0001', 'PH', 'PH-0210', 'AMOXICILLIN 500MG CAPSULE',       21, 262.50, 0.2000, 28.1250, false, 'PHARMACY', false, NULL),
    ('AS-26-0001', 'PH', 'PH-0035', 'PARACETAMOL 500MG TABLET',        10,  37.50, 0.2000,  4.0179, false, 'PHARMACY', false, NULL),
    ('AS-26-0002', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT',             1, 350.00, 0.2000, 0, false, NULL, false, NULL),
    ('AS-26-0002', 'LB', 'LB-0115', 'URINALYSIS',                       1, 120.00, 0.2000, 0, false, NULL, false, NULL),
    ('AS-26-0002', 'LB', 'LB-0130', 'FASTING BLOOD SUGAR',              1, 180.00, 0.2000, 0, false, NULL, false, NULL),
    ('AS-26-0003', 'XR', 'XR-0020', 'CHEST X-RAY PA VIEW',              1, 800.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0004', 'US', 'US-0012', 'WHOLE ABDOMEN ULTRASOUND',         1, 2450.00, 0.2000, 0, true, NULL, false, NULL),
    ('AS-26-0005', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT',             1, 350.00, 0, 0, false, NULL, true, 'OR0000996A'),
    ('AS-26-0005', 'LB', 'LB-0142', 'LIPID PROFILE',                    1, 950.00, 0, 0, false, NULL, true, 'OR0000996A'),
    ('AS-26-0006', 'XR', 'XR-0031', 'KNEE X-RAY AP/LATERAL',            1, 950.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0007', 'LB', 'LB-0155', 'GLYCOSYLATED HEMOGLOBIN (HBA1C)',  1, 1100.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0008', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT',             1, 350.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0008', 'LB', 'LB-0142', 'LIPID PROFILE',                    1, 950.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0008', 'LB', 'LB-0130', 'FASTING BLOOD SUGAR',              1, 180.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0008', 'XR', 'XR-0020', 'CHEST X-RAY PA VIEW',              1, 800.00, 0, 0, false, NULL, false, NULL),
    ('AS-26-0009', 'PH', 'PH-1180', 'CEFUROXIME 500MG TABLET',          6, 320.75, 0, 34.3661, false, 'PHARMACY', false, NULL),
    ('AS-26-0010', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT',             1, 350.00, 0, 0, false, NULL, false, NULL);

INSERT INTO billing.tbCashCardBatch (Batch, ReportDate)
VALUES
    ('2026-047', '2026-11-30 17:45:10'),
    ('2026-048', '2026-12-07 00:00:00'),
    ('2026-049', '2026-12-14 18:05:33'),
    -- opened for the next report, never run
    ('2026-050', NULL);
