-- Demo patients: six admitted in-patients and one already discharged, six out-patients.
INSERT INTO patient_data.tbInpatient
    (IDNumber, LastName, FirstName, MiddleName, RoomID, BillingDate, Discharged)
VALUES
    ('000101', 'BAUTISTA',    'ROMEO',       'CASTRO',   '301',   '2024-03-02', false),
    ('000102', 'MENDOZA',     'LIGAYA',      'SORIANO',  '302',   '2024-03-04', false),
    ('000103', 'VILLANUEVA',  'ERNESTO',     'PADILLA',  'ICU-1', '2024-03-05', false),
    ('000104', 'AQUINO',      'CORAZON',     'DIAZ',     '305',   '2024-03-06', false),
    ('000105', 'TOLENTINO',   'RAMON',       'GUEVARRA', '401',   '2024-02-20', true),
    ('000106', 'DELOS SANTOS', 'MA. TERESA', 'LIM',      '402',   '2024-03-07', false),
    ('000107', 'MENDOZA',     'ARNEL',       'TAN',      'WARD-B', '2024-03-08', false);

INSERT INTO patient_data.tbOutpatient (IDNumber, LastName, FirstName, MiddleName)
VALUES
    ('T1001', 'GONZALES',  'PAOLO',   'REYES'),
    ('T1002', 'RAMOS',     'JOCELYN', 'DE LEON'),
    ('T1003', 'NAVARRO',   'EDUARDO', NULL),
    ('1001B', 'CASTILLO',  'ROSARIO', 'MANALO'),
    ('1002B', 'PASCUAL',   'DANILO',  'CRUZ'),
    ('1003B', 'FERNANDEZ', 'MARICEL', 'OCAMPO');
