-- Demo charge slips (walk-in and charged, pending and paid, a pharmacy ward slip of 50 items) and
-- the assessments beside those of lookups.demo.sql: one on hold, whose status names no state, and
-- a pharmacy assessment with VAT whose number begins with "PH".

INSERT INTO billing.tbCashChargeSlip
    (SlipNum, SlipDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode, RequestDocID)
VALUES
    -- paid by OR0001001A
    ('LB-26-00412', '2026-12-14 08:40', 'CASH', NULL, 'O''BRIEN, PEDRO', 'LB',
     'LABORATORY - WALK-IN', '4101', NULL),
    ('XR-26-00088', '2026-12-14 08:55', 'CASH', NULL, 'O''BRIEN, PEDRO', 'XR',
     'RADIOLOGY - WALK-IN', '4102', NULL),
    -- pending, walk-in: three tests, one of them missing from the item master
    ('LB-26-00420', current_date + time '09:05', 'CASH', NULL, 'SANTOS, GLORIA', 'LB',
     'LABORATORY - PRE-EMPLOYMENT', '4101', 'D001'),
    -- pending, charged to an in-patient's account
    ('XR-26-00095', current_date + time '09:30', '000103', 'H-24-0103', 'VILLANUEVA, ERNESTO', 'XR',
     'RADIOLOGY - PORTABLE CHEST X-RAY', '4102', 'D003'),
    -- pending, walk-in pharmacy: medicines, one returned
    ('PH-26-01601', current_date + time '10:15', 'CASH', NULL, 'TAN, ROBERTO', 'PH',
     'PHARMACY - WALK-IN', '4103', NULL),
    -- pending, the emergency room: a fee without a quantity and a doctor's fee
    ('ER-26-00310', current_date + time '11:40', 'CASH', NULL, 'DIZON, MARK', 'ER',
     'EMERGENCY ROOM - MINOR WOUND', '4106', 'D003'),
    -- pending, the pharmacy's ward slip of 50 items for an in-patient
    ('PH-26-01650', current_date + time '07:20', '000106', 'H-24-0106', 'DELOS SANTOS, MA. TERESA', 'PH',
     'PHARMACY - WARD MEDICINES', '4103', 'D004');

INSERT INTO billing.tbCashChargeSlipItem
    (SlipNum, RevenueID, ItemID, Quantity, Amount, SeniorRate, LocationID, Communication, Paid, ORNumber)
VALUES
    ('LB-26-00412', 'LB', 'LB-0101', 1,  350.00, 0,      NULL,       false, true,  'OR0001001A'),
    ('LB-26-00412', 'LB', 'LB-0115', 1,  100.50, 0,      NULL,       false, true,  'OR0001001A'),
    ('XR-26-00088', 'XR', 'XR-0020', 1,  800.00, 0,      NULL,       false, true,  'OR0001001A'),
    ('LB-26-00420', 'LB', 'LB-0101', 1,  350.00, 0.2000, NULL,       false, false, NULL),
    ('LB-26-00420', 'LB', 'LB-0130', 1,  180.00, 0.2000, NULL,       false, false, NULL),
    ('LB-26-00420', 'LB', 'LB-0190', 1,  150.00, 0,      NULL,       true,  false, NULL),
    ('XR-26-00095', 'XR', 'XR-0020', 1,  800.00, 0.2000, NULL,       false, false, NULL),
    ('PH-26-01601', 'PH', 'PH-0035', 20,  75.00, 0.2000, 'PHARMACY', false, false, NULL),
    ('PH-26-01601', 'PH', 'PH-0318', 3,  100.00, 0.2000, 'PHARMACY', false, false, NULL),
    ('PH-26-01601', 'PH', 'PH-0210', -2, -25.00, 0.2000, 'PHARMACY', false, false, NULL),
    ('ER-26-00310', 'ER', 'ER-0001', NULL, 500.00, 0,    NULL,       false, false, NULL),
    ('ER-26-00310', 'ER', 'ER-0015', 1,  250.00, 0.2000, NULL,       false, false, NULL),
    ('ER-26-00310', 'FP', 'D003',    1, 1000.00, 0,      NULL,       false, false, NULL);

INSERT INTO billing.tbCashChargeSlipItem
    (SlipNum, RevenueID, ItemID, Quantity, Amount, SeniorRate, LocationID)
SELECT 'PH-26-01650', 'PH', 'PH-' || (2000 + n)::text, (n - 1) % 4 + 1, ((n - 1) % 4 + 1) * (45.75 + n * 3.10),
       0.2000, 'WARD-PHARMACY'
FROM generate_series(1, 50) AS n;

INSERT INTO billing.tbCashAssessment
    (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
     RequestDocID, AssessUserID, CreditTrans, OriginalSlip, PackageCode, PackageAmount, Revoked,
     ExpiryDate, OnHold)
VALUES
    ('AS-26-0011', current_date + time '11:50', 'T1003', NULL, 'NAVARRO, EDUARDO', 'XR',
     'RADIOLOGY - KNEE X-RAY, AWAITING APPROVAL', '4102', 'D008', '0303', 'N', NULL, NULL, NULL, false,
     current_date + 7, true),
    ('PH-26-0012', current_date + time '12:10', 'CASH', NULL, 'TAN, ROBERTO', 'PH',
     'PHARMACY - MAINTENANCE MEDICINES', '4103', NULL, '0301', 'N', NULL, NULL, NULL, false,
     current_date + 7, false);

INSERT INTO billing.tbCashAssessmentItem
    (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, SeniorRate, Vat, VatExempt, LocationID)
VALUES
    ('AS-26-0011', 'XR', 'XR-0031', 'KNEE X-RAY AP/LATERAL',    1, 950.00, 0,      0,       false, NULL),
    ('PH-26-0012', 'PH', 'PH-0035', 'PARACETAMOL 500MG TABLET', 30, 112.50, 0.2000, 12.0536, false, 'PHARMACY'),
    ('PH-26-0012', 'PH', 'PH-0318', 'CETIRIZINE 10MG TABLET',   10, 100.00, 0.2000, 10.7143, false, 'PHARMACY');
