-- Who may write and undo money, asked of the server's own record of the sign-in
-- (password/signin.procedures.sql), so that a connection of the program's role opened by hand
-- can do no more than the program's windows let the signed-in employee do.

-- The employee the connection is bound to; a connection bound to no one is refused. Every
-- procedure that writes money asks it, a save a hundred times: it is one lookup.
CREATE FUNCTION billing.fnCash_SignedInEmployee()
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := (password.fnConnectionSignIn()).EmployeeID;
BEGIN
    IF vEmployee IS NULL THEN
        RAISE EXCEPTION 'You are not signed in to the Cashier System. Please sign in again.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vEmployee;
END;
$$;

-- Whether the employee holds the right letter, in either case.
CREATE FUNCTION billing.fnCash_HasRight(aEmployee varchar, aRight varchar)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT strpos(upper(m.UserRights), upper(aRight)) > 0
                     FROM password.tbPasswordMain m WHERE m.EmployeeID = aEmployee), false);
END;
$$;

-- The signed-in employee, refused without the right "S" to cancel and adjust receipts and card
-- transactions.
CREATE FUNCTION billing.fnCash_SignedInSupervisor()
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInEmployee();
BEGIN
    IF NOT billing.fnCash_HasRight(vEmployee, 'S') THEN
        RAISE EXCEPTION 'Sorry you are not authorized to adjust/cancel Official Receipts!'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vEmployee;
END;
$$;

-- The collection date of the collector's environment: the report date of the principal OR that
-- the collector's OR series names.
CREATE FUNCTION billing.fnCash_CollectionDate(aCollector varchar)
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT p.ReportDate
    FROM billing.tbCashReceiptTerminal t
    JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = t.PrinORNumber
    WHERE t.TerminalID = aCollector
$$;

-- The signed-in employee, refused unless the receipt is one of the collector's own: issued under
-- the employee's code, or, for a supervisor, who may go on as any collector, under any. With
-- aSameDay the receipt must also be of its collector's present collection date. A receipt not on
-- file is left to the caller to report.
CREATE FUNCTION billing.fnCash_SignedInCollectorOf(aRefNum varchar, aNotOwn varchar, aSameDay boolean)
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInEmployee();
    vCollector varchar;
    vCutOff date;
BEGIN
    SELECT m.UserID, m.CutOffDate::date INTO vCollector, vCutOff FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum;
    IF NOT FOUND THEN
        RETURN vEmployee;
    END IF;
    IF vCollector IS DISTINCT FROM vEmployee AND NOT billing.fnCash_HasRight(vEmployee, 'S') THEN
        RAISE EXCEPTION '%', aNotOwn USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF aSameDay AND vCutOff IS DISTINCT FROM billing.fnCash_CollectionDate(vCollector) THEN
        RAISE EXCEPTION 'The receipt is already reported.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vEmployee;
END;
$$;
