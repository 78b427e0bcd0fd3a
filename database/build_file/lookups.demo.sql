-- Demo account codes, discount codes, cards and banks.
INSERT INTO build_file.tbCoPaymentType (PaymentID, PaymentDesc, AccountCode, RevenueID, WithSubCode)
VALUES
    ('2',    'HOSPITAL BILL - IN-PATIENT',   '1121-01', 'PY', false),
    ('3',    'PATIENT DEPOSIT',              '2105-00', 'PP', false),
    ('4',    'HOSPITAL BILL - OUT-PATIENT',  '1121-02', 'PY', false),
    ('5',    'HOSPITAL BILL - EMERGENCY',    '1121-03', 'PY', false),
    ('6',    'HMO AND COMPANY ACCOUNTS',     '1131-00', 'CP', false),
    ('7',    'PROMISSORY NOTE PAYMENT',      '1141-00', 'PY', false),
    ('8',    'PROFESSIONAL FEES',            '2110-00', 'FP', true),
    ('1201', 'ADVANCES FROM IN-PATIENTS',    '1201-00', 'IP', false),
    ('4101', 'LABORATORY',                   '4101-00', 'LB', false),
    ('4102', 'RADIOLOGY',                    '4102-00', 'XR', false),
    ('4103', 'PHARMACY',                     '4103-00', 'PH', false),
    ('4104', 'MEDICAL RECORDS',              '4104-00', 'MR', false),
    ('4105', 'ULTRASOUND',                   '4105-00', 'US', false),
    ('4106', 'EMERGENCY ROOM FEES',          '4106-00', 'ER', false),
    ('4900', 'MISCELLANEOUS INCOME',         '4900-00', 'MI', true),
    ('4910', 'RENTAL INCOME',                '4910-00', 'RT', true);

-- The discounts beside the senior-rate and VAT-exempt codes of the revenue codes; the
-- stockholders' discount is no longer offered. Each name says what the program does with the
-- code, short enough to be read whole in the entry window's discount types: CF is the one whose
-- save asks for the senior citizen's or PWD's ID and whose items lose their VAT.
INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, AccountCode, LGrp, CashierActive, LocationID)
VALUES
    ('CF', 'SENIOR/PWD, NO VAT',     'C', 'D', 'Y', NULL),
    ('EM', 'EMPLOYEE DISCOUNT',      'C', 'D', 'Y', NULL),
    ('SD', 'STOCKHOLDER DISCOUNT',   'C', 'D', 'N', NULL);

INSERT INTO build_file.tbCoDiscountCode (RevenueID, WithItems)
VALUES
    ('SC', 'Y'),
    ('PW', 'Y'),
    ('CF', 'Y'),
    ('EM', 'N'),
    ('SD', 'N');

INSERT INTO build_file.tbCoCard (CardID, Card, Status)
VALUES
    ('01', 'VISA',              'A'),
    ('02', 'MASTERCARD',        'A'),
    ('03', 'JCB',               'A'),
    ('04', 'AMERICAN EXPRESS',  'A'),
    ('05', 'BANCNET',           'A'),
    ('06', 'DINERS CLUB',       'I');

INSERT INTO build_file.tbCoBank (BankID, Description)
VALUES
    ('BDO', 'BANCO DE ORO'),
    ('BPI', 'BANK OF THE PHILIPPINE ISLANDS'),
    ('CBC', 'CHINA BANKING CORPORATION'),
    ('DBP', 'DEVELOPMENT BANK OF THE PHILIPPINES'),
    ('LBP', 'LAND BANK OF THE PHILIPPINES'),
    ('MBT', 'METROPOLITAN BANK'),
    ('PNB', 'PHILIPPINE NATIONAL BANK'),
    ('RBM', 'RURAL BANK OF MALOLOS'),
    ('SBC', 'SECURITY BANK'),
    ('UBP', 'UNION BANK OF THE PHILIPPINES');
