-- Revenue codes of receipt lines typed by hand: the codes that the bill and company accounts
-- propose, a dietary source, whose particulars never read "BN", and a voucher, whose amount is
-- taken off the receipt.
INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, AccountCode, LGrp, CashierActive, LocationID)
VALUES
    ('PY', 'HOSPITAL BILL PAYMENT',  'C', 'P', 'Y', NULL),
    ('CP', 'COMPANY PAYMENT',        'C', 'P', 'Y', NULL),
    ('DI', 'DIETARY',                'D', 'H', 'Y', NULL),
    ('VT', 'VOUCHER',                'C', 'H', 'Y', NULL);
