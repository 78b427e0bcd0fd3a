-- Shifts of the cashier's environment. ShiftNum is kept as text because the sessions and the
-- principal ORs store it as text; BeginHour decides which shift the dialog proposes.
CREATE TABLE billing.tbCashShift (
    ShiftNum    varchar(10)  PRIMARY KEY,
    BeginHour   integer      NOT NULL CHECK (BeginHour BETWEEN 0 AND 23),
    ShiftSched  varchar(50)  NOT NULL
);
