-- Discount types beyond the senior/PWD, senior-rate, VAT-exempt and employee discounts: the QFS
-- members' discount and three social-service classes, whose rates stand in
-- billing.tbMSSClassification.
INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, AccountCode, LGrp, CashierActive, LocationID)
VALUES
    ('QF', 'QFS MEMBER',   'C', 'D', 'Y', NULL),
    ('MA', 'MSS CLASS A',  'C', 'D', 'Y', NULL),
    ('MB', 'MSS CLASS B',  'C', 'D', 'Y', NULL),
    ('MC', 'MSS CLASS C',  'C', 'D', 'Y', NULL);

INSERT INTO build_file.tbCoDiscountCode (RevenueID, WithItems)
VALUES
    ('QF', 'Y'),
    ('MA', 'Y'),
    ('MB', 'Y'),
    ('MC', 'Y');
