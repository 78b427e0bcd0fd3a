-- Who may write and undo money, asked of the server's own record of the sign-in
-- (password/signin.procedures.sql), so that a connection of the program's role opened by hand
-- can do no more than the program's windows let the signed-in employee do.

-- Refuses a connection bound to no one.
CREATE FUNCTION billing.fnCash_RefuseUnbound()
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'You are not signed in to the Cashier System. Please sign in again.'
        USING ERRCODE = 'insufficient_privilege';
END;
$$;

-- The sign-in the connection is bound to, and its employee; a connection bound to no one is
-- refused.
CREATE FUNCTION billing.fnCash_SignedIn(OUT SignInID bigint, OUT EmployeeID varchar)
LANGUAGE plpgsql AS $$
BEGIN
    SELECT s.SignInID, s.EmployeeID INTO SignInID, EmployeeID FROM password.fnConnectionSignIn() s;
    IF EmployeeID IS NULL THEN
        PERFORM billing.fnCash_RefuseUnbound();
    END IF;
END;
$$;

-- The employee the connection is bound to. Every procedure that writes money asks it, a save a
-- hundred times, so it looks the binding up itself rather than through fnCash_SignedIn: one call
-- fewer costs a save about a millisecond.
CREATE FUNCTION billing.fnCash_SignedInEmployee()
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := (password.fnConnectionSignIn()).EmployeeID;
BEGIN
    IF vEmployee IS NULL THEN
        PERFORM billing.fnCash_RefuseUnbound();
    END IF;
    RETURN vEmployee;
END;
$$;

-- True on a connection bound to a signed-in employee; a connection bound to no one is refused. The
-- policies of the tables whose rows name patients and payors ask it of the program's role, once a
-- statement (grants.sql).
CREATE FUNCTION billing.fnCash_RequireSignedIn()
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN billing.fnCash_SignedInEmployee() IS NOT NULL;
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

-- Whether the employee's rights row of the cashier program (form type "1") grants the setting, a
-- column of billing.tbFinancialUserSettings such as EditCollectionDate; no row, or an empty
-- column, grants nothing.
CREATE FUNCTION billing.fnCash_HasUserSetting(aEmployee varchar, aSetting varchar)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT (to_jsonb(s) ->> lower(aSetting))::boolean
                     FROM billing.tbFinancialUserSettings s
                     WHERE s.UserID = aEmployee AND s.FormType = '1'), false);
END;
$$;

-- The signed-in employee, refused without the right letter.
CREATE FUNCTION billing.fnCash_SignedInWithRight(aRight varchar, aRefusal varchar)
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInEmployee();
BEGIN
    IF NOT billing.fnCash_HasRight(vEmployee, aRight) THEN
        RAISE EXCEPTION '%', aRefusal USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vEmployee;
END;
$$;

-- The employee, refused unless its rights row grants the setting: the flag that enables a window's
-- menu item or toolbar button, asked again here of whoever calls what the window calls. A caller
-- that already knows the signed-in employee passes it, so that the check costs one look-up.
CREATE FUNCTION billing.fnCash_RequireUserSetting(aEmployee varchar, aSetting varchar, aRefusal varchar)
RETURNS varchar
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT billing.fnCash_HasUserSetting(aEmployee, aSetting) THEN
        RAISE EXCEPTION '%', aRefusal USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN aEmployee;
END;
$$;

-- The signed-in employee, refused unless its rights row grants the setting.
CREATE FUNCTION billing.fnCash_SignedInWithSetting(aSetting varchar, aRefusal varchar)
RETURNS varchar
LANGUAGE plpgsql AS $$
BEGIN
    RETURN billing.fnCash_RequireUserSetting(billing.fnCash_SignedInEmployee(), aSetting, aRefusal);
END;
$$;

-- The signed-in employee, refused without the right "S" to cancel and adjust card transactions,
-- which is all that the card window asks.
CREATE FUNCTION billing.fnCash_SignedInSupervisor()
RETURNS varchar
LANGUAGE sql AS $$
    SELECT billing.fnCash_SignedInWithRight('S', 'Sorry you are not authorized to adjust/cancel Official Receipts!')
$$;

-- The signed-in employee, refused unless it may cancel and adjust receipts: the right "S", which
-- the cancellation window asks, and ORCancellation, which opens that window.
CREATE FUNCTION billing.fnCash_SignedInCanceller()
RETURNS varchar
LANGUAGE sql AS $$
    SELECT billing.fnCash_RequireUserSetting(billing.fnCash_SignedInSupervisor(), 'ORCancellation',
                                             'Sorry you are not authorized to adjust/cancel Official Receipts!')
$$;

-- Whether the sign-in's employee may work as the collector: as that collector, as a supervisor
-- (right "S"), who may go on as any collector, or as the sign-in that took the collector over at
-- an unlock (billing/handover.procedures.sql).
CREATE FUNCTION billing.fnCash_SignInMayActFor(aSignIn bigint, aEmployee varchar, aCollector varchar)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce(aEmployee = aCollector, false)
        OR billing.fnCash_HasRight(aEmployee, 'S')
        OR EXISTS (SELECT 1 FROM password.tbSignInHandOver h WHERE h.SignInID = aSignIn AND h.Collector = aCollector);
END;
$$;

-- Whether the employee signed in on this connection may work as the collector; a connection bound
-- to no one is refused. Every write of a collector's receipts, OR series, principal OR and print
-- buffer asks it.
CREATE FUNCTION billing.fnCash_MayActFor(aCollector varchar)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    vSignedIn record := billing.fnCash_SignedIn();
BEGIN
    RETURN billing.fnCash_SignInMayActFor(vSignedIn.SignInID, vSignedIn.EmployeeID, aCollector);
END;
$$;

-- The signed-in employee, refused unless it may work as the collector.
CREATE FUNCTION billing.fnCash_SignedInFor(aCollector varchar)
RETURNS varchar
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT billing.fnCash_MayActFor(aCollector) THEN
        RAISE EXCEPTION 'You are not allowed to work as collector %.', aCollector
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN billing.fnCash_SignedInEmployee();
END;
$$;

-- The collection date that the environment dialog proposes: the server's date. Only an employee
-- whose rights row grants EditCollectionDate may give a collector another one.
CREATE FUNCTION billing.fnCash_RequireProposedCollectionDate(aDate date)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF aDate IS DISTINCT FROM localtimestamp::date
       AND NOT billing.fnCash_HasUserSetting(billing.fnCash_SignedInEmployee(), 'EditCollectionDate') THEN
        RAISE EXCEPTION 'You are not allowed to change the Collection Date.' USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- The collection date of the collector's environment: the report date of the principal OR that
-- the collector's OR series names.
CREATE FUNCTION billing.fnCash_CollectionDate(aCollector varchar)
RETURNS date
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT p.ReportDate
            FROM billing.tbCashReceiptTerminal t
            JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = t.PrinORNumber
            WHERE t.TerminalID = aCollector);
END;
$$;

-- The signed-in employee, refused unless the receipt is one of a collector it may work as (see
-- fnCash_MayActFor). With aSameDay the receipt must also be of its collector's present collection
-- date. A receipt not on file is left to the caller to report.
CREATE FUNCTION billing.fnCash_SignedInCollectorOf(aRefNum varchar, aNotOwn varchar, aSameDay boolean)
RETURNS varchar
LANGUAGE plpgsql AS $$
DECLARE
    vEmployee varchar := billing.fnCash_SignedInEmployee();
    vCollector varchar;
    vCutOff date;
BEGIN
    SELECT m.UserID, m.CutOffDate::date INTO vCollector, vCutOff
    FROM billing.tbCashORMaster m WHERE m.RefNum = billing.fnCash_ORKey(aRefNum);
    IF NOT FOUND THEN
        RETURN vEmployee;
    END IF;
    IF NOT billing.fnCash_MayActFor(vCollector) THEN
        RAISE EXCEPTION '%', aNotOwn USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF aSameDay AND vCutOff IS DISTINCT FROM billing.fnCash_CollectionDate(vCollector) THEN
        RAISE EXCEPTION 'The receipt is already reported.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN vEmployee;
END;
$$;
