-- Demo doctors, companies, revenue codes and the other revenues of two sections.
-- Doctors D003, D005 and D006 are paid into a bank account, the others by cheque.
INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, BankAccount)
VALUES
    ('D001', 'ABAD',      'RAFAEL',     'LOPEZ',    'INTERNAL MEDICINE',         NULL),
    ('D002', 'CRUZ',      'ELENA',      'MARQUEZ',  'PEDIATRICS',                NULL),
    ('D003', 'DIMAGIBA',  'ANTONIO',    'SY',       'GENERAL SURGERY',           '0123-4567-89'),
    ('D004', 'ESPIRITU',  'CARMELITA',  'YAP',      'OBSTETRICS AND GYNECOLOGY', NULL),
    ('D005', 'LACSON',    'VICENTE',    'DAVID',    'CARDIOLOGY',                '0123-9876-54'),
    ('D006', 'MACARAEG',  'TERESITA',   'GO',       'RADIOLOGY',                 '0456-1122-33'),
    ('D007', 'SALAZAR',   'BENJAMIN',   'ORTIZ',    'ANESTHESIOLOGY',            NULL),
    ('D008', 'CRUZ',      'ARMANDO',    'VELASCO',  'ORTHOPEDICS',               NULL);

INSERT INTO build_file.tbCoCompany (CompanyID, CompanyName, Class, AccountNum)
VALUES
    ('C001', 'PHILIPPINE MARITIME LINES, INC.',   'C', '1130-001'),
    ('C002', 'MABUHAY HEALTH CARE, INC.',         'H', '1130-002'),
    ('C003', 'TEACHERS'' MUTUAL HEALTH PLAN',     'H', '1130-003'),
    ('C004', 'PROVINCIAL GOVERNMENT OF PAMPANGA', 'Q', '1130-004'),
    ('C005', 'RURAL BANK OF MALOLOS',             'C', '1130-005');

INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, AccountCode, LGrp, CashierActive, LocationID)
VALUES
    ('LB', 'LABORATORY',               'D', 'H', 'Y', NULL),
    ('XR', 'RADIOLOGY',                'D', 'H', 'Y', NULL),
    ('US', 'ULTRASOUND',               'D', 'H', 'Y', NULL),
    ('PH', 'PHARMACY',                 'D', 'H', 'Y', 'PHARMACY'),
    ('RB', 'ROOM AND BOARD',           'D', 'H', 'Y', NULL),
    ('ER', 'EMERGENCY ROOM',           'D', 'H', 'Y', NULL),
    ('DR', 'DELIVERY ROOM',            'D', 'H', 'Y', NULL),
    ('FP', 'PROFESSIONAL FEE',         'D', 'F', 'Y', NULL),
    ('PP', 'PARTIAL PAYMENT',          'C', 'P', 'Y', NULL),
    ('MI', 'MISCELLANEOUS INCOME',     '',  'O', 'Y', NULL),
    ('RT', 'RENTAL INCOME',            '',  'O', 'Y', NULL),
    ('NS', 'NEWBORN SCREENING',        'D', 'H', 'N', NULL),
    ('SC', 'SENIOR RATE OF SLIP',      'C', 'D', 'Y', NULL),
    ('PW', 'VAT EXEMPT, NO ID',        'C', 'D', 'Y', NULL);

INSERT INTO build_file.tbCoOtherRevenue (SectionID, OtherRevenueID, OtherRevenue)
VALUES
    ('MI', 'MI01', 'MEDICAL CERTIFICATE'),
    ('MI', 'MI02', 'PHOTOCOPY OF MEDICAL RECORDS'),
    ('MI', 'MI03', 'AMBULANCE SERVICE'),
    ('RT', 'RT01', 'CANTEEN STALL RENTAL'),
    ('RT', 'RT02', 'PARKING FEES');
