-- The revenue codes of two sections whose day collections have reports of their own: the
-- treadmill test and the clinic rentals of the medical arts building (the obstetrics section is
-- the delivery room, DR).
INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, AccountCode, LGrp, CashierActive, LocationID)
VALUES
    ('TM', 'TREADMILL TEST',     'D', 'H', 'Y', NULL),
    ('RA', 'MAB CLINIC RENTAL',  '',  'O', 'Y', NULL);
