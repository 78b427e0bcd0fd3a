INSERT INTO password.tbPasswordMain
    (EmployeeID, LastName, FirstName, MiddleName, DeptCode, UserRights, PasswordHash)
VALUES
    ('0101', 'DELA CRUZ', 'JUAN',  'SANTOS', '47', '',  crypt('cashier1', gen_salt('bf', 10))),
    ('0102', 'REYES',     'MARIA', 'lopez',  '47', '',  crypt('cashier2', gen_salt('bf', 10))),
    ('0201', 'SANTOS',    'ANA',   NULL,     '47', 'S', crypt('super1',   gen_salt('bf', 10))),
    ('0001', 'GARCIA',    'PEDRO', 'M',      '00', 'S', crypt('admin1',   gen_salt('bf', 10))),
    ('0301', NULL,        NULL,    NULL,     '47', '',  NULL);
