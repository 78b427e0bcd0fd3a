-- The collector and head-cashier windows: the check of a typed employee code, and the head
-- cashier of the cash options.

-- A row for a collector, that is an employee of the cashiers' department that the server keeps
-- (password.tbSignInPolicy); no row for any other code.
CREATE FUNCTION billing.spCash_CollectorValidate(aCollectorID varchar)
RETURNS TABLE (EmployeeID varchar)
LANGUAGE plpgsql
STABLE
AS $$
BEGIN
    RETURN QUERY
    SELECT m.EmployeeID
    FROM password.tbPasswordMain m
    WHERE m.EmployeeID = aCollectorID AND m.DeptCode = password.fnCashierDeptCode();
END;
$$;

-- The head cashier of the cash options. The table holds the one row of cash options: without it
-- the row is made with the defaults the program assumes when there is none, so that the change
-- is stored rather than lost. The lock keeps two supervisors from making two rows at once. Only a
-- supervisor (right "S"), to whom the window is shown, whose rights row grants BuildFile, which
-- enables the window's menu item, changes it.
CREATE FUNCTION billing.spCash_UpdateHeadCashier(aHeadCashierID varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vHeadCashierID varchar;
BEGIN
    PERFORM billing.fnCash_RequireUserSetting(
        billing.fnCash_SignedInWithRight('S', 'Sorry you are not authorized to update the head cashier.'),
        'BuildFile', 'Sorry you are not authorized to update the head cashier.');
    vHeadCashierID := billing.fnCash_RequireLength(aHeadCashierID, 20, 'head cashier''s ID');
    LOCK TABLE billing.tbCashOptions IN SHARE ROW EXCLUSIVE MODE;
    UPDATE billing.tbCashOptions SET HeadCashierID = vHeadCashierID;
    IF NOT FOUND THEN
        INSERT INTO billing.tbCashOptions (HeadCashierID, Discount, ViewReceipt)
        VALUES (vHeadCashierID, true, false);
    END IF;
END;
$$;
