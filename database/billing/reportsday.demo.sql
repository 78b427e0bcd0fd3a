-- Demo receipts for the reports: with these, every report of the Reports menu has rows on the
-- collection date 12/14/2026 and in December 2026. They are the rows the program's save wrote for
-- them, in every table it posts to, with the slips they paid. Collector 0101, shift 1:
--   OR0001201A  a walk-in's assessment with a reading fee (D007), part paid by VISA
--   OR0001202A  a walk-in's emergency-room charge slip with a doctor's fee (D002)
--   OR0001203A  a senior citizen's VAT-exempt medicines under the overall "CF" discount
--   OR0001204A  a deposit of in-patient 000106
--   OR0001205A  a registered out-patient's assessment with a reading fee (D005), paid by cheque
--               and MASTERCARD
--   OR0001206A  a doctor's fee typed by hand (D004)
--   OR0001207A  in-patient 000106's bill of a doctor's fee (D005)
--   OR0000880A  a doctor's fee typed by hand (D008) on 12/07, from the booklet of OR0000996A
--   OR0000881A  a laboratory line typed by hand on 12/07, from the same booklet
-- The receipts of 12/14 are a booklet of their own, batch 1 under the principal OR PR-2026-003,
-- beyond the numbers the entry window proposes next (OR0001003A on), which stay free for the
-- cashier. That principal OR is recorded as 0101's for that collection date, shift 1, and is not
-- remitted yet: the account current shows the day's 8,628.57 of it unremitted. PR-2025-117, the
-- older booklet's, was never recorded; it is 0101's all the same, since 0101's receipts carry it.
-- Like the other demo receipts they carry no save key: no save of theirs awaits an answer. The
-- slips' items are loaded paid by their receipts.

INSERT INTO billing.tbCashAssessment
    (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
     RequestDocID, AssessUserID, CreditTrans, OriginalSlip, PackageCode, PackageAmount, Revoked,
     ExpiryDate)
VALUES
    ('AS-26-0921', '2026-12-14 08:30', 'CASH', NULL, 'FLORES, MARIBEL', 'LB',
     'LABORATORY AND READING FEE', '4101', 'D001', '0302', 'N', NULL, NULL, NULL, false, '2026-12-21'),
    ('AS-26-0922', '2026-12-14 11:20', '1001B', NULL, 'CASTILLO, ROSARIO', 'XR',
     'RADIOLOGY AND READING FEE', '4102', 'D006', '0303', 'N', NULL, NULL, NULL, false, '2026-12-21'),
    ('AS-26-0923', '2026-12-14 09:55', 'CASH', NULL, 'SORIANO, AMELIA', 'PH',
     'PHARMACY - MAINTENANCE MEDICINES', '4103', 'D001', '0301', 'N', NULL, NULL, NULL, false, '2026-12-21');

INSERT INTO billing.tbCashAssessmentItem
    (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, SeniorRate, Vat, VatExempt, LocationID,
     Paid, ORNumber)
VALUES
    ('AS-26-0921', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT',       1,  350.00, 0,      0,       false, NULL,       true, 'OR0001201A'),
    ('AS-26-0921', 'FP', 'D007',    'READING FEE',                1,  400.00, 0,      0,       false, NULL,       true, 'OR0001201A'),
    ('AS-26-0922', 'XR', 'XR-0020', 'CHEST X-RAY PA VIEW',        1,  800.00, 0,      0,       false, NULL,       true, 'OR0001205A'),
    ('AS-26-0922', 'FP', 'D005',    'READING FEE',                1,  600.00, 0,      0,       false, NULL,       true, 'OR0001205A'),
    ('AS-26-0923', 'PH', 'PH-0035', 'PARACETAMOL 500MG TABLET',  20,   75.00, 0.2000, 8.0357,  false, 'PHARMACY', true, 'OR0001203A'),
    ('AS-26-0923', 'PH', 'PH-0210', 'AMOXICILLIN 500MG CAPSULE', 14,  175.00, 0.2000, 18.7500, false, 'PHARMACY', true, 'OR0001203A');

INSERT INTO billing.tbCashChargeSlip
    (SlipNum, SlipDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode, RequestDocID)
VALUES
    ('ER-26-00321', '2026-12-14 09:15', 'CASH', NULL, 'DIZON, CARLO', 'ER',
     'EMERGENCY ROOM - CONSULTATION', '4106', 'D002');

INSERT INTO billing.tbCashChargeSlipItem
    (SlipNum, RevenueID, ItemID, Quantity, Amount, SeniorRate, LocationID, Communication, Paid, ORNumber)
VALUES
    ('ER-26-00321', 'ER', 'ER-0015', 1, 250.00, 0, NULL, false, true, 'OR0001202A'),
    ('ER-26-00321', 'FP', 'D002',    1, 700.00, 0, NULL, false, true, 'OR0001202A');

INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, ReportDate, RemitDate, Shift, UserID)
VALUES ('PR-2026-003', '2026-12-14', NULL, '1', '0101');

INSERT INTO billing.tbCashORMaster
    (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, CheckDate, Bank, CheckAmount,
     CardAmount, PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType,
     PaymentFor, Status, CancelDate, Shift, PrincipalOR, Batch, EmployeeCode, Particulars, SourceID,
     CardName, CardApproval, CardDate, SeniorID, Remarks, CardHolder, VatExempt, Vat)
VALUES
    ('OR0001201A', '2026-12-14 08:58:12', '2026-12-14', 750.0000, 250.0000, '', '2026-12-14', '',
     0.0000, 500.0000, '', 0.0000, '0101', 'CASH', '', 'FLORES, MARIBEL', 'O', 'C', 'AS-26-0921', NULL,
     NULL, '1', 'PR-2026-003', '1', '0101', '', 'LB', 'VISA', 'AP-20931', '2026-12-14', '', 'SELF',
     'MARIBEL FLORES', 0.0000, 0.0000),
    ('OR0001202A', '2026-12-14 09:40:35', '2026-12-14', 950.0000, 950.0000, '', '2026-12-14', '',
     0.0000, 0.0000, '', 0.0000, '0101', 'CASH', '', 'DIZON, CARLO', 'O', 'C', 'ER-26-00321', NULL,
     NULL, '1', 'PR-2026-003', '1', '0101', '', 'ER', '', '', '2026-12-14', '', '', '', 0.0000, 0.0000),
    ('OR0001203A', '2026-12-14 10:20:03', '2026-12-14', 178.5700, 178.5700, '', '2026-12-14', '',
     0.0000, 0.0000, '', 0.0000, '0101', 'CASH', '', 'SORIANO, AMELIA', 'O', 'C', 'AS-26-0923', NULL,
     NULL, '1', 'PR-2026-003', '1', '0101', '', 'PH', '', '', '2026-12-14', 'SC-0012345', '', '',
     0.0000, 0.0000),
    ('OR0001204A', '2026-12-14 11:05:47', '2026-12-14', 3000.0000, 3000.0000, '', '2026-12-14', '',
     0.0000, 0.0000, '', 0.0000, '0101', '000106', '', 'DELOS SANTOS, MA. TERESA', 'I', 'D',
     'PARTIAL PAYMENT', NULL, NULL, '1', 'PR-2026-003', '1', '0101', 'PARTIAL PAYMENT', '', '', '',
     '2026-12-14', '', '', '', 0.0000, 0.0000),
    ('OR0001205A', '2026-12-14 11:48:20', '2026-12-14', 1400.0000, 0.0000, 'CHK-0062318', '2026-12-14',
     'BANCO DE ORO', 1000.0000, 400.0000, '', 0.0000, '0101', 'CASH', '', 'CASTILLO, ROSARIO', 'O',
     'C', 'AS-26-0922', NULL, NULL, '1', 'PR-2026-003', '1', '0101', '', 'XR', 'MASTERCARD',
     'AP-40517', '2026-12-14', '', '', 'ROSARIO CASTILLO', 0.0000, 0.0000),
    ('OR0001206A', '2026-12-14 12:30:55', '2026-12-14', 850.0000, 850.0000, '', '2026-12-14', '',
     0.0000, 0.0000, '', 0.0000, '0101', 'CASH', '', 'GARCIA, LEONORA', 'O', 'C', 'M-0001206A', NULL,
     NULL, '1', 'PR-2026-003', '1', '0101', '', 'FP', '', '', '2026-12-14', '', '', '', 0.0000, 0.0000),
    ('OR0001207A', '2026-12-14 13:15:31', '2026-12-14', 1500.0000, 1500.0000, '', '2026-12-14', '',
     0.0000, 0.0000, '', 0.0000, '0101', '000106', '', 'DELOS SANTOS, MA. TERESA', 'I', 'I',
     'DR. LACSON, VICENTE', NULL, NULL, '1', 'PR-2026-003', '1', '0101', '', '', '', '', '2026-12-14',
     '', '', '', 0.0000, 0.0000),
    ('OR0000880A', '2026-12-07 08:55:30', '2026-12-07', 650.0000, 650.0000, '', '2026-12-07', '',
     0.0000, 0.0000, '', 0.0000, '0101', 'CASH', '', 'PASCUAL, LORNA', 'O', 'C', 'M-0000880A', NULL,
     NULL, '1', 'PR-2025-117', '2', '0101', '', 'FP', '', '', '2026-12-07', '', '', '', 0.0000, 0.0000),
    ('OR0000881A', '2026-12-07 09:30:10', '2026-12-07', 480.0000, 480.0000, '', '2026-12-07', '',
     0.0000, 0.0000, '', 0.0000, '0101', 'CASH', '', 'NAVARRO, LUISA', 'O', 'C', 'M-1000', NULL, NULL,
     '1', 'PR-2025-117', '2', '0101', '', 'LB', '', '', '2026-12-07', '', '', '', 0.0000, 0.0000);

INSERT INTO billing.tbCashORDetail
    (RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
     NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
     FromCharge, IDNum, SourceID, TransType)
VALUES
    ('OR0001201A', 'AS-26-0921', 'LB', '', 750.0000, '', 0, 0.0000, 750.0000, '4101', 'PR-2026-003',
     '0101', 'LABORATORY AND READING FEE', '', '', '', '', 'CASH', 'LB', 'C'),
    ('OR0001202A', 'ER-26-00321', 'ER', '', 950.0000, '', 0, 0.0000, 950.0000, '4106', 'PR-2026-003',
     '0101', 'EMERGENCY ROOM - CONSULTATION', '', '', '', 'Y', 'CASH', 'ER', 'C'),
    ('OR0001203A', 'AS-26-0923', 'PH', '', 223.2100, '', 0, 0.0000, 223.2100, '4103', 'PR-2026-003',
     '0101', 'PHARMACY - MAINTENANCE MEDICINES', '', '', '', '', 'CASH', 'PH', 'C'),
    ('OR0001203A', 'AS-26-0923', 'CF', '', -44.6400, '', 0, 0.0000, -44.6400, '4103', 'PR-2026-003',
     '0101', '', '', '', '', '', 'CASH', 'PH', 'C'),
    ('OR0001204A', '', '', '', 3000.0000, '', 0, 0.0000, 3000.0000, '3', 'PR-2026-003', '0101',
     'PARTIAL PAYMENT', '', '', '', '', '', '', 'D'),
    ('OR0001205A', 'AS-26-0922', 'XR', '', 1400.0000, '', 0, 0.0000, 1400.0000, '4102', 'PR-2026-003',
     '0101', 'RADIOLOGY AND READING FEE', '', '', '', '', '1001B', 'XR', 'C'),
    ('OR0001206A', 'M-0001206A', 'FP', 'D004', 850.0000, '', 0, 0.0000, 850.0000, '8', 'PR-2026-003',
     '0101', 'DR. ESPIRITU, CARMELITA', '', 'D', 'F', '', '', 'FP', 'C'),
    ('OR0001207A', 'MDD005', '', 'D005', 1500.0000, '', 0, 0.0000, 1500.0000, '8', 'PR-2026-003',
     '0101', 'DR. LACSON, VICENTE', '', 'D', '', '', '', '', 'I'),
    ('OR0000880A', 'M-0000880A', 'FP', 'D008', 650.0000, '', 0, 0.0000, 650.0000, '8', 'PR-2025-117',
     '0101', 'DR. CRUZ, ARMANDO', '', 'D', 'F', '', '', 'FP', 'C'),
    ('OR0000881A', 'M-1000', 'LB', '', 480.0000, '', 0, 0.0000, 480.0000, '4101', 'PR-2025-117',
     '0101', 'LABORATORY', '', 'D', '', '', '', 'LB', 'C');

INSERT INTO billing.tbCashTransaction
    (RevenueID, RefNum, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID, RequestDocID,
     AssessID, AccountCode, DiscountCode, NetAmount, IDNum, Value15, VatExempt)
VALUES
    ('LB', 'OR0001201A', '2026-12-14', 350.0000, 1.00, '0101', 'LB-0101', 'LB', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0921' AND ItemID = 'LB-0101'),
     '4101', '', 350.0000, 'CASH', '', false),
    ('PH', 'OR0001203A', '2026-12-14', 66.9600, 20.00, '0101', 'PH-0035', 'PH', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0035'),
     '4103', '', 66.9600, 'CASH', '', true),
    ('PH', 'OR0001203A', '2026-12-14', 156.2500, 14.00, '0101', 'PH-0210', 'PH', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0210'),
     '4103', '', 156.2500, 'CASH', '', true);

INSERT INTO billing.tbCashCommunication
    (RevenueID, RefNum, PayorName, Amount, Quantity, UserID, ItemID, DepartmentID, RequestDocID,
     AssessID, HospNum, DiscountCode, NetAmount)
VALUES
    ('LB', 'OR0001201A', 'FLORES, MARIBEL', 350.0000, 1.00, '0101', 'LB-0101', 'LB', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0921' AND ItemID = 'LB-0101'),
     '', '', 350.0000),
    ('PH', 'OR0001203A', 'SORIANO, AMELIA', 66.9600, 20.00, '0101', 'PH-0035', 'PH', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0035'),
     '', '', 66.9600),
    ('PH', 'OR0001203A', 'SORIANO, AMELIA', 156.2500, 14.00, '0101', 'PH-0210', 'PH', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0210'),
     '', '', 156.2500),
    ('XR', 'OR0001205A', 'CASTILLO, ROSARIO', 800.0000, 1.00, '0303', 'XR-0020', 'XR', 'D006',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0922' AND ItemID = 'XR-0020'),
     '', '', 800.0000),
    ('FP', 'OR0001205A', 'CASTILLO, ROSARIO', 600.0000, 1.00, '0303', 'D005', 'XR', 'D006',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0922' AND ItemID = 'D005'),
     '', '', 600.0000);

INSERT INTO billing.tbCashAssessmentAccount
    (RevenueID, RefNum, PayorName, CutOffDate, Amount, Quantity, UserID, ItemID, DepartmentID,
     RequestDocID, AssessID, HospNum, AccountCode)
VALUES
    ('FP', 'OR0001201A', 'FLORES, MARIBEL', '2026-12-14', 400.0000, 1.00, '0101', 'D007', 'LB', 'D001',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0921' AND ItemID = 'D007'),
     '', '8');

INSERT INTO billing.tbCashPaymentDiscount
    (PayorName, Value02, Value03, Amount, UserID, RecordType, Value07, Value08, Value09, AccountCode,
     CutOffDate, PayorID, Code, SubCode, PatientType, RefNum, SourceID, ChargeSlip, Quantity,
     DiscountCode, NetAmount, TransType, PackageCode, IDNum, Value25, Value26, Value27, Value28,
     Value29, Value30, VatExempt)
VALUES
    ('DIZON, CARLO', '', '', 250.0000, '0101', 'C', '', '', '', '4106', '2026-12-14', 'CASH', 'PY', '',
     'O', 'OR0001202A', 'ER', 'ER-26-00321', 0.00, '', 0.0000, 'C', '', 'CASH', '', '', '', '', '', '',
     false),
    ('DIZON, CARLO', '', '', 700.0000, '0101', 'P', '', '', '', '4106', '2026-12-14', 'CASH', 'FP',
     'D002', 'O', 'OR0001202A', 'ER', 'ER-26-00321', 0.00, '', 0.0000, 'C', '', 'CASH', '', '', '', '',
     '', '', false),
    ('SORIANO, AMELIA', '', '', -44.6400, '0101', 'D', '', '', '', '', '2026-12-14', 'CASH', 'CF', '',
     'O', 'OR0001203A', '', '', 1.00, '', 0.0000, 'C', '', 'CASH', '', '', '', '', '', '', false),
    ('DELOS SANTOS, MA. TERESA', '', '', 3000.0000, '0101', 'C', '', '', '', '3', '2026-12-14',
     '000106', 'PP', '', 'I', 'OR0001204A', '', '', 0.00, '', 0.0000, 'D', '', '000106', '', '', '',
     '', '', '', false),
    ('CASTILLO, ROSARIO', '', '', 800.0000, '0101', 'D', '', '', '', '', '2026-12-14', 'CASH', 'XR',
     'XR-0020', 'O', 'OR0001205A', '', 'AS-26-0922', 1.00, '', 800.0000, 'C', '', '1001B', '', '', '',
     '', '', '', false),
    ('CASTILLO, ROSARIO', '', '', 600.0000, '0101', 'P', '', '', '', '', '2026-12-14', 'CASH', 'FP',
     'D005', 'O', 'OR0001205A', '', 'AS-26-0922', 1.00, '', 600.0000, 'C', '', '1001B', '', '', '', '',
     '', '', false),
    ('DELOS SANTOS, MA. TERESA', '', '', 1500.0000, '0101', 'P', '', '', '', '8', '2026-12-14',
     '000106', 'FP', 'D005', 'I', 'OR0001207A', '', '', 0.00, '', 0.0000, 'I', '', '000106', '', '',
     '', '', '', '', false);

INSERT INTO billing.tbCashOPDTransSlip
    (TransCode, RefNum, ItemID, Quantity, DrCr, Particulars, Amount, UserID, CutOffDate, AccountCode,
     Flag, ChargeSlip, TransType, ReferringDocID)
VALUES
    ('FP', 'OR0001206A', 'D004', 0.00, 'D', 'GARCIA, LEONORA', 850.0000, '0101', '2026-12-14', '8', 0,
     'M-0001206A', 'C', ''),
    ('FP', 'OR0000880A', 'D008', 0.00, 'D', 'PASCUAL, LORNA', 650.0000, '0101', '2026-12-07', '8', 0,
     'M-0000880A', 'C', ''),
    ('LB', 'OR0000881A', '', 0.00, 'D', 'NAVARRO, LUISA', 480.0000, '0101', '2026-12-07', '4101', 0,
     'M-1000', 'C', '');

INSERT INTO billing.tbCashCardMaster
    (RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks, EmployeeCode,
     ORNumber, PostedAt, Status, CancelDate)
VALUES
    ('OR0001201A', 'VISA', '2026-12-14', 500.0000, '0101', 'CASH', '', 'FLORES, MARIBEL', 'AS-26-0921',
     '0101', 'OR0001201A', '2026-12-14 08:58:12', NULL, NULL),
    ('OR0001205A', 'MASTERCARD', '2026-12-14', 400.0000, '0101', 'CASH', '', 'CASTILLO, ROSARIO',
     'AS-26-0922', '0101', 'OR0001205A', '2026-12-14 11:48:20', NULL, NULL),
    -- the card part of the earlier demo receipt OR0001002A, as its save writes it
    ('OR0001002A', 'VISA', '2026-12-14', 1000.0000, '0101', '100234', '', 'ROSA M. VILLANUEVA',
     'PARTIAL PAYMENT', '0101', 'OR0001002A', '2026-12-14 14:02:07', NULL, NULL);

INSERT INTO billing.tbCashDepartmentMaster
    (Department, AssessID, PostedAt)
VALUES
    ('LAB',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0921' AND ItemID = 'LB-0101'),
     '2026-12-14 08:58:12'),
    ('GENERIC',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0035'),
     '2026-12-14 10:20:03'),
    ('GENERIC',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0923' AND ItemID = 'PH-0210'),
     '2026-12-14 10:20:03'),
    ('RADIO',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0922' AND ItemID = 'XR-0020'),
     '2026-12-14 11:48:20'),
    ('RADIO',
     (SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE AssessNum = 'AS-26-0922' AND ItemID = 'D005'),
     '2026-12-14 11:48:20');

INSERT INTO inventory.tbInvStockCard
    (Department, PayorKind, PayorID, ItemID, TransDate, StockDepartment, RefNum, Quantity, Value09,
     Amount, UserID, Value12, DiscountCode, DrCr, Value15, LocationID, Value17, PatientClass, Value19,
     ChargeSlip, PatientType, Value22, Value23, Value24, Value25, Discounted, ItemDiscount, PackageCode)
VALUES
    ('PH', '', 'CASH', 'PH-0035', '2026-12-14 10:20:03', 'PH', 'OR0001203A', 20.00, '0', 66.9600,
     '0101', '', '', 'D', '', 'PHARMACY', '', 'OPD', '', 'AS-26-0923', 'O', '0', '1', '', '0', false,
     0.0000, ''),
    ('PH', '', 'CASH', 'PH-0210', '2026-12-14 10:20:03', 'PH', 'OR0001203A', 14.00, '0', 156.2500,
     '0101', '', '', 'D', '', 'PHARMACY', '', 'OPD', '', 'AS-26-0923', 'O', '0', '1', '', '0', false,
     0.0000, '');
