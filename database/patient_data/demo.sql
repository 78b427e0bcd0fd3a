-- Demo hospital.
INSERT INTO patient_data.tbHospitalInfo (Company, Address1, Address2, MTSServerName, ReceivablePassword)
VALUES ('SAN ISIDRO GENERAL HOSPITAL', '1200 RIZAL AVENUE, STA. CRUZ, MANILA', 'TEL. 8711-2345', 'LOOKUP01',
        crypt('settings1', gen_salt('bf', 10)));
