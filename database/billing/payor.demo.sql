-- Demo hospital bills: BAUTISTA (000101) and the out-patient GONZALES (T1001) owe a bill,
-- MENDOZA (000102) has a bill with nothing charged yet, and VILLANUEVA (000103) has none.
INSERT INTO billing.tbCashHospitalBill (IDNum, OpenDate)
VALUES
    ('000101', '2024-03-02'),
    ('000102', '2024-03-04'),
    ('000104', '2024-03-06'),
    ('000106', '2024-03-07'),
    ('T1001',  '2024-03-09');

INSERT INTO billing.tbCashHospitalBillCharge (IDNum, ChargeDate, Description, Amount)
VALUES
    ('000101', '2024-03-02', 'ROOM AND BOARD',      9000.00),
    ('000101', '2024-03-03', 'LABORATORY',          2845.50),
    ('000101', '2024-03-04', 'PHARMACY',             500.00),
    ('000104', '2024-03-06', 'ROOM AND BOARD',      4500.00),
    ('000104', '2024-03-07', 'RADIOLOGY',           1250.75),
    ('000106', '2024-03-07', 'DELIVERY ROOM',      35000.00),
    ('000106', '2024-03-08', 'ROOM AND BOARD',     13500.00),
    ('000106', '2024-03-08', 'PHARMACY',             2137.25),
    ('T1001',  '2024-03-09', 'EMERGENCY ROOM',       850.00);
