-- Demo issued receipts, OR series and principal ORs, around the collection of 12/14/2026.
-- Collector 0101 issues suffix "A" and has already used OR0001001A and OR0001002A although its
-- series still proposes 1001; collector 0102 issues suffix "B". The environment dialog confirms
-- a series without a suffix unless Manual OR is ticked, so 0101 has also used OR0001001 and
-- OR0001002: after the first confirmation the next free number is OR0001003.

INSERT INTO billing.tbCashReceiptTerminal
    (TerminalID, ORFrom, ORTo, ORNumber, Suffix, CashierName, PrinORNumber, Batch, Shift, ReceiptType)
VALUES
    ('0101', 1, 99999999, '1001', 'A', 'JUAN S. DELA CRUZ', 'PR-2026-001', '1', '1', 'A'),
    ('0102', 1, 99999999, '501',  'B', 'MARIA L. REYES',    'PR-2026-002', '2', '2', 'B');

INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, ReportDate, RemitDate, Shift, UserID)
VALUES
    ('PR-2026-000', '2026-12-11', '2026-12-12', '1', '0101'),
    ('PR-2026-001', '2026-12-14', '2026-12-15', '1', '0101'),
    ('PR-2026-002', '2026-12-14', NULL,         '2', '0102');

INSERT INTO billing.tbCashORMaster
    (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, CheckDate, Bank, CheckAmount,
     CardAmount, PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType,
     PaymentFor, Status, CancelDate, Shift, PrincipalOR, Batch, EmployeeCode, Particulars, SourceID,
     CardName, CardApproval, CardDate)
VALUES
    -- cash, the first receipt of the current booklet
    ('OR0001001A', '2026-12-14 09:15:30', '2026-12-14', 1250.50, 1250.50, '', '2026-12-14', '', 0,
     0, '', 0, '0101', 'CASH', '', 'PEDRO O`BRIEN', 'O', 'C',
     'LABORATORY, X-RAY', NULL, NULL, '1', 'PR-2026-001', '1', '0101', 'CBC and chest X-ray', 'LB',
     '', '', '2026-12-14'),
    -- cash, cheque and card together
    ('OR0001002A', '2026-12-14 14:02:07', '2026-12-14', 3475.25, 1000.00, 'CHK-0045521', '2026-12-13',
     'METROPOLITAN BANK', 1475.25, 1000.00, '', 0, '0101', '100234', '', 'ROSA M. VILLANUEVA', 'I',
     'I', 'PARTIAL PAYMENT', NULL, NULL, '1', 'PR-2026-001', '1', '0101', 'Partial payment', 'IP',
     'VISA', 'AP-778812', '2026-12-14'),
    -- cancelled
    ('OR0000998A', '2026-12-11 10:40:00', '2026-12-11', 320.75, 320.75, '', '2026-12-11', '', 0,
     0, '', 0, '0101', 'CASH', '', 'ANTONIO REYES', 'O', 'C',
     'PHARMACY', 'C', '2026-12-11 11:05:00', '1', 'PR-2026-000', '1', '0101', '', 'PH',
     '', '', '2026-12-11'),
    -- written before the tenders were recorded: no cash, cheque or card amount, no principal OR
    ('OR0000999A', '2026-12-11 16:20:45', '2026-12-11', 500.00, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, 0, '0101', 'CASH', NULL, 'LUZ P. MERCADO', 'O', 'M',
     'MISCELLANEOUS', NULL, NULL, '1', '', '1', '0101', NULL, NULL,
     NULL, NULL, NULL),
    -- an older booklet whose principal OR was never recorded
    ('OR0000997A', '2026-12-10 13:30:00', '2026-12-10', 150.00, 150.00, '', '2026-12-10', '', 0,
     0, '', 0, '0101', 'CASH', '', 'ELENA G. CRUZ', 'O', 'C',
     'RADIOLOGY', NULL, NULL, '1', 'PR-2025-117', '2', '0101', '', 'XR',
     '', '', '2026-12-10'),
    -- the same booklet confirmed without a suffix
    ('OR0001001', '2026-12-14 10:05:00', '2026-12-14', 215.00, 215.00, '', '2026-12-14', '', 0,
     0, '', 0, '0101', 'CASH', '', 'JOSE P. RIZAL', 'O', 'C',
     'LABORATORY', NULL, NULL, '1', 'PR-2026-001', '1', '0101', 'Urinalysis', 'LB',
     '', '', '2026-12-14'),
    ('OR0001002', '2026-12-14 10:42:19', '2026-12-14', 1120.00, 1120.00, '', '2026-12-14', '', 0,
     0, '', 0, '0101', 'CASH', '', 'GLORIA M. SANTOS', 'O', 'C',
     'ULTRASOUND', NULL, NULL, '1', 'PR-2026-001', '1', '0101', 'Whole abdomen', 'US',
     '', '', '2026-12-14'),
    -- collector 0102; its principal OR has no remittance date yet
    ('OR0000500B', '2026-12-14 08:05:12', '2026-12-14', 89.75, 89.75, '', '2026-12-14', '', 0,
     0, '', 0, '0102', 'CASH', '', 'CARLOS B. TAN', 'O', 'C',
     'MEDICAL RECORDS', NULL, NULL, '2', 'PR-2026-002', '2', '0102', 'Medical certificate', 'MR',
     '', '', '2026-12-14');

INSERT INTO billing.tbCashORDetail
    (RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
     NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup,
     FromCharge, IDNum, SourceID, TransType)
VALUES
    ('OR0001001A', 'LB-26-00412', 'LB', 'LB-0101', 450.50, '', 0, 0, 450.50, '4101',
     'PR-2026-001', '0101', 'LABORATORY', '', 'C', '', '', 'CASH', 'LB', 'C'),
    ('OR0001001A', 'XR-26-00088', 'XR', 'XR-0020', 800.00, '', 0, 0, 800.00, '4102',
     'PR-2026-001', '0101', 'X-RAY', '', 'C', '', '', 'CASH', 'XR', 'C'),
    ('OR0001002A', '', 'IP', '', 3475.25, '', 0, 0, 3475.25, '1201',
     'PR-2026-001', '0101', 'PARTIAL PAYMENT', '', 'C', '', '', '100234', 'IP', 'I'),
    ('OR0000998A', 'PH-26-01577', 'PH', 'PH-1180', 320.75, '', 0, 0, 320.75, '4103',
     'PR-2026-000', '0101', 'PHARMACY', '', 'C', '', '', 'CASH', 'PH', 'C'),
    ('OR0000999A', '', 'MS', '', 500.00, '', 0, 0, 500.00, '4900',
     '', '0101', 'MISCELLANEOUS', '', 'C', '', '', 'CASH', 'MS', 'M'),
    ('OR0000997A', 'XR-26-00071', 'XR', 'XR-0005', 150.00, '', 0, 0, 150.00, '4102',
     'PR-2025-117', '0101', 'RADIOLOGY', '', 'C', '', '', 'CASH', 'XR', 'C'),
    ('OR0001001', 'LB-26-00415', 'LB', 'LB-0110', 215.00, '', 0, 0, 215.00, '4101',
     'PR-2026-001', '0101', 'LABORATORY', '', 'C', '', '', 'CASH', 'LB', 'C'),
    ('OR0001002', 'US-26-00031', 'US', 'US-0002', 1120.00, '', 0, 0, 1120.00, '4102',
     'PR-2026-001', '0101', 'ULTRASOUND', '', 'C', '', '', 'CASH', 'US', 'C'),
    ('OR0000500B', '', 'MR', 'MR-0003', 89.75, '', 0, 0, 89.75, '4104',
     'PR-2026-002', '0102', 'MEDICAL RECORDS', '', 'C', '', '', 'CASH', 'MR', 'C');
