-- Demo item master: the items of the demo slips and assessments, but for one laboratory test
-- (LB-0190), whose slip item shows the slip's own description instead. The pharmacy's 50 items of
-- its ward slip are named by strength.
INSERT INTO build_file.tbCoItem (RevenueID, ItemID, ItemName, QFSProc)
VALUES
    ('LB', 'LB-0101', 'COMPLETE BLOOD COUNT',            'Y'),
    ('LB', 'LB-0115', 'URINALYSIS',                      'Y'),
    ('LB', 'LB-0130', 'FASTING BLOOD SUGAR',             'Y'),
    ('LB', 'LB-0142', 'LIPID PROFILE',                   'Y'),
    ('LB', 'LB-0155', 'GLYCOSYLATED HEMOGLOBIN (HBA1C)', 'Y'),
    ('XR', 'XR-0005', 'SKULL X-RAY',                     'Y'),
    ('XR', 'XR-0020', 'CHEST X-RAY PA VIEW',             'Y'),
    ('XR', 'XR-0031', 'KNEE X-RAY AP/LATERAL',           'Y'),
    ('US', 'US-0012', 'WHOLE ABDOMEN ULTRASOUND',        'Y'),
    ('ER', 'ER-0001', 'EMERGENCY ROOM FEE',              'N'),
    ('ER', 'ER-0015', 'WOUND DRESSING',                  'Y'),
    ('PH', 'PH-0035', 'PARACETAMOL 500MG TABLET',        'N'),
    ('PH', 'PH-0210', 'AMOXICILLIN 500MG CAPSULE',       'N'),
    ('PH', 'PH-0318', 'CETIRIZINE 10MG TABLET',          'N'),
    ('PH', 'PH-1180', 'CEFUROXIME 500MG TABLET',         'N');

INSERT INTO build_file.tbCoItem (RevenueID, ItemID, ItemName, QFSProc)
SELECT 'PH', 'PH-' || (2000 + n)::text,
       (ARRAY['SODIUM CHLORIDE 0.9% 1L', 'DEXTROSE 5% 1L', 'OMEPRAZOLE 40MG VIAL', 'CEFTRIAXONE 1G VIAL',
              'METRONIDAZOLE 500MG IV', 'RANITIDINE 50MG AMPULE', 'KETOROLAC 30MG AMPULE',
              'SALBUTAMOL NEBULE', 'INSULIN REGULAR 10ML', 'HEPARIN 5000IU VIAL'])[(n - 1) % 10 + 1]
       || ' LOT ' || ((n - 1) / 10 + 1)::text,
       'N'
FROM generate_series(1, 50) AS n;
