-- The social-service classes: the share of a procedure's and of a supply's gross discounted.
INSERT INTO billing.tbMSSClassification (Type, Procedures2, Supplies2)
VALUES
    ('MA-MSS CLASS A', 0.75, 0.50),
    ('MB-MSS CLASS B', 0.50, 0.25),
    ('MC-MSS CLASS C', 0.25, 0.10);
