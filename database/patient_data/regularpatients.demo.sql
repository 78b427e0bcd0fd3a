-- Demo register of patients. The admitted in-patients keep their admission numbers and names, and
-- their hospital numbers are those of their assessments; some have earlier registrations. Some
-- records leave columns empty: a patient filed with an empty civil status and without middle
-- name, birth date or address, one whose middle name is the empty text, one without civil status,
-- and an emergency patient who left before being filed under a hospital number.
INSERT INTO patient_data.tbMaster
    (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province,
     CivilStatus)
VALUES
    ('H-24-0101', 'BAUTISTA',     'ROMEO',      'CASTRO',   'M', '1971-06-14', '12 MABINI ST.',
     'SAN ROQUE',   'MARIKINA', 'METRO MANILA', '2'),
    ('H-24-0102', 'MENDOZA',      'LIGAYA',     'SORIANO',  'F', '1951-11-02', '45 LUNA ST.',
     'POBLACION',   'MALOLOS',  'BULACAN',      '3'),
    ('H-24-0103', 'VILLANUEVA',   'ERNESTO',    'PADILLA',  'M', '1984-01-30', 'BLK 3 LOT 9 SAMPAGUITA',
     'MOLINO III',  'BACOOR',   'CAVITE',       '2'),
    ('H-24-0104', 'AQUINO',       'CORAZON',    'DIAZ',     'F', '1966-08-21', '7 RIZAL AVE.',
     'STA. CRUZ',   'MANILA',   'METRO MANILA', '4'),
    ('H-24-0105', 'TOLENTINO',    'RAMON',      'GUEVARRA', 'M', '1990-03-09', '88 BONIFACIO ST.',
     'BAGONG SILANG', 'CALOOCAN', 'METRO MANILA', NULL),
    ('H-24-0106', 'DELOS SANTOS', 'MA. TERESA', 'LIM',      'F', '2001-12-25', '3 ILANG-ILANG ST.',
     'MALANDAY',    'VALENZUELA', 'METRO MANILA', '1'),
    ('H-24-0107', 'MENDOZA',      'ARNEL',      'TAN',      'M', '1979-05-05', '45 LUNA ST.',
     'POBLACION',   'MALOLOS',  'BULACAN',      '2'),
    ('H-23-0047', 'O''BRIEN',     'PEDRO',      NULL,       'M', NULL,         NULL,
     NULL,          NULL,       NULL,           ''),
    ('H-23-0058', 'SANTOS',       'JOSE',       '',         'M', '1958-02-17', '19 MAGINOO ST.',
     'PINYAHAN',    'QUEZON CITY', 'METRO MANILA', '2');

INSERT INTO patient_data.tbRegistration (IDNum, HospNum, AdmDate, Age, DcrDate)
VALUES
    ('000033', NULL,        '2023-04-18 02:10', NULL, '2023-04-18 06:45'),
    ('000047', 'H-23-0047', '2023-06-03 14:20', '38', '2023-06-05 10:00'),
    ('000052', 'H-24-0102', '2023-09-11 08:30', '71', '2023-09-16 11:15'),
    ('000058', 'H-23-0058', '2023-10-22 21:35', '65', '2023-10-25 08:00'),
    ('000061', 'H-24-0101', '2023-12-01 19:05', '52', '2023-12-04 09:40'),
    ('000101', 'H-24-0101', '2024-03-02 09:15', '52', NULL),
    ('000102', 'H-24-0102', '2024-03-04 13:40', '72', NULL),
    ('000103', 'H-24-0103', '2024-03-05 22:05', '40', NULL),
    ('000104', 'H-24-0104', '2024-03-06 07:30', '57', NULL),
    ('000105', 'H-24-0105', '2024-02-20 10:00', '33', '2024-02-27 15:30'),
    ('000106', 'H-24-0106', '2024-03-07 11:20', '22', NULL),
    ('000107', 'H-24-0107', '2024-03-08 16:45', '44', NULL);
