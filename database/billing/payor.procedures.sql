-- The payor's hospital bill and an issued receipt's payment mode. IDs and receipt numbers are
-- compared without regard to case, but as given: blanks around them are not ignored.

-- One row for a patient who has a bill, its total Null while nothing is charged to it; no row for
-- a patient without a bill.
CREATE FUNCTION billing.spCash_ComputeHospitalBill(aIDNum varchar)
RETURNS TABLE ("Total Hospital Bill" numeric)
LANGUAGE sql STABLE AS $$
    -- Personal data: read only by a connection bound to a signed-in employee.
    SELECT billing.fnCash_SignedIn();
    SELECT (SELECT sum(c.Amount)
            FROM billing.tbCashHospitalBillCharge c
            WHERE c.IDNum = b.IDNum)
    FROM billing.tbCashHospitalBill b
    WHERE upper(b.IDNum) = upper(aIDNum)
$$;

-- One row for an issued receipt: "CHECK" when part of it was paid by cheque, else "CARD" when
-- part was paid by card, else "CASH" when cash paid it; Null when no tender was recorded.
CREATE FUNCTION billing.spCash_GetPayMode(aRefNum varchar)
RETURNS TABLE ("Cashtype" varchar)
LANGUAGE sql STABLE AS $$
    SELECT (CASE
                WHEN m.CheckAmount > 0 THEN 'CHECK'
                WHEN m.CardAmount > 0 THEN 'CARD'
                WHEN m.CashAmount > 0 THEN 'CASH'
            END)::varchar
    FROM billing.tbCashORMaster m
    WHERE upper(m.RefNum) = upper(aRefNum)
$$;
