-- The social-service classes of line discounts. Type is the whole text of the class as the
-- cashier's class list shows it ("MA-MSS CLASS A"); an item's discount is its gross times
-- Procedures2 for a procedure, Supplies2 for a stock item and anything else.
CREATE TABLE billing.tbMSSClassification (
    Type         varchar(120)  PRIMARY KEY,
    Procedures2  real          NOT NULL DEFAULT 0 CHECK (Procedures2 BETWEEN 0 AND 1),
    Supplies2    real          NOT NULL DEFAULT 0 CHECK (Supplies2 BETWEEN 0 AND 1)
);
