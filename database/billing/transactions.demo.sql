-- Demo accounts with known balances. In each comment: debits D, credits C (payments PY and
-- deposits PP among them), doctors' fees MD and credits against them; the balance without the
-- medical fees is D - C, the balance with them is (D + MD) - (C + credits against MD), and the
-- medical fee total is MD - credits against MD. 000103 has no transactions.

-- 000101: D 3,000.00; C 1,700.00 (PY 500.00, PP 1,000.00); MD 800.00, against MD 100.00.
-- Balance without medical fees 1,300.00, with them 2,000.00; medical fee total 700.00.
INSERT INTO billing.tbInpatientTransactions (IDNum, TransDate, DrCr, RevenueID, Description, Amount)
VALUES
    ('000101', '2024-03-02', 'D', 'RB', 'ROOM AND BOARD',            3000.00),
    ('000101', '2024-03-02', 'P', 'MD', 'PROFESSIONAL FEE',           800.00),
    ('000101', '2024-03-03', 'C', 'PP', 'DEPOSIT',                   1000.00),
    ('000101', '2024-03-03', 'C', 'CF', 'SENIOR/PWD, NO VAT',         200.00),
    ('000101', '2024-03-04', 'P', 'DD', 'DOCTOR''S FEE DISCOUNT',     100.00),
    ('000101', '2024-03-05', 'C', 'PY', 'PAYMENT',                    500.00);

-- 000102: D 350.50 + 1,234.75 - 120.25 + 2,500.00 = 3,965.00;
-- C 2,000.00 + 146.01 + 500.00 = 2,646.01 (PY 500.00, PP 2,000.00);
-- MD 1,500.00 + 750.50 = 2,250.50, against MD 225.05.
-- Balance without medical fees 1,318.99, with them 6,215.50 - 2,871.06 = 3,344.44; medical fee
-- total 2,025.45.
INSERT INTO billing.tbInpatientTransactions (IDNum, TransDate, DrCr, RevenueID, Description, Amount)
VALUES
    ('000102', '2024-03-04', 'C', 'PP', 'DEPOSIT',                       2000.00),
    ('000102', '2024-03-04', 'D', 'LB', 'LABORATORY - COMPLETE BLOOD COUNT', 350.50),
    ('000102', '2024-03-05', 'D', 'PH', 'PHARMACY - MEDICINES',          1234.75),
    ('000102', '2024-03-05', 'P', 'MD', 'PROFESSIONAL FEE - SURGEON',    1500.00),
    ('000102', '2024-03-05', 'P', 'MD', 'PROFESSIONAL FEE - ANESTHESIA',  750.50),
    ('000102', '2024-03-06', 'D', 'PH', 'PHARMACY - RETURNED MEDICINES', -120.25),
    ('000102', '2024-03-06', 'D', 'RB', 'ROOM AND BOARD',                2500.00),
    ('000102', '2024-03-07', 'P', 'DD', 'DOCTOR''S FEE DISCOUNT',         225.05),
    ('000102', '2024-03-07', 'C', 'SC', 'SENIOR RATE OF SLIP',            146.01),
    ('000102', '2024-03-08', 'C', 'PY', 'PAYMENT',                        500.00);

-- 000105, discharged and paid in full: D 4,600.00; C 5,800.00 (PY 2,800.00, PP 3,000.00);
-- MD 1,200.00. Balance without medical fees -1,200.00, with them 0.00; medical fee total 1,200.00.
INSERT INTO billing.tbInpatientTransactions (IDNum, TransDate, DrCr, RevenueID, Description, Amount)
VALUES
    ('000105', '2024-02-20', 'C', 'PP', 'DEPOSIT',            3000.00),
    ('000105', '2024-02-21', 'D', 'LB', 'LABORATORY',          600.00),
    ('000105', '2024-02-24', 'D', 'RB', 'ROOM AND BOARD',     4000.00),
    ('000105', '2024-02-24', 'P', 'MD', 'PROFESSIONAL FEE',   1200.00),
    ('000105', '2024-02-25', 'C', 'PY', 'PAYMENT',            2800.00);

-- T1001: D 630.00; C 630.00 (PY 630.00); MD 500.00. Balance without medical fees 0.00, with
-- them 500.00; medical fee total 500.00.
INSERT INTO billing.tbOutpatientTransactions (IDNum, TransDate, DrCr, RevenueID, Description, Amount)
VALUES
    ('T1001', '2024-03-08', 'D', 'LB', 'LABORATORY - URINALYSIS',  180.00),
    ('T1001', '2024-03-08', 'D', 'XR', 'RADIOLOGY - CHEST PA',     450.00),
    ('T1001', '2024-03-08', 'P', 'MD', 'CONSULTATION FEE',         500.00),
    ('T1001', '2024-03-08', 'C', 'PY', 'PAYMENT',                  630.00);
