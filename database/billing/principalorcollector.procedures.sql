-- A principal OR belongs to one collector: the one whose receipts carry it. The environment gives
-- a collector a principal OR by recording it under that collector (tbCashPrincipalOR) and naming
-- it in that collector's OR series (tbCashReceiptTerminal), and the save has the collector's
-- receipts carry it; each of these makes the collector hold it, and no principal OR is held by
-- two. Principal ORs are compared in one form, capitals without the blanks around them, so
-- "pr-2026-003 " is PR-2026-003. An empty principal OR names none and is no one's, and so is a row
-- recorded under no collector.

-- The collectors who hold the principal OR, each once: one, or none for a principal OR no one
-- holds yet; more only where this rule was broken before the server checked it.
CREATE FUNCTION billing.spCash_PrincipalORCollectors(aPrincipalOR varchar)
RETURNS TABLE ("UserID" varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT h.UserID
    FROM (SELECT m.UserID FROM billing.tbCashORMaster m
          WHERE upper(btrim(m.PrincipalOR)) = upper(btrim(aPrincipalOR))
          UNION
          SELECT p.UserID FROM billing.tbCashPrincipalOR p
          WHERE upper(btrim(p.PrincipalOR)) = upper(btrim(aPrincipalOR))
          UNION
          SELECT t.TerminalID FROM billing.tbCashReceiptTerminal t
          WHERE upper(btrim(t.PrinORNumber)) = upper(btrim(aPrincipalOR))) h
    WHERE upper(btrim(aPrincipalOR)) <> '' AND coalesce(btrim(h.UserID), '') <> ''
    ORDER BY h.UserID;
END;
$$;

-- The refusal of a principal OR that more than one collector would hold, or nothing. Every save's
-- commit asks it, so it reads the least and the greatest collector that the receipts, the principal
-- OR's row and the OR series name, each at one end of an index, rather than every receipt of the
-- principal OR: one collector holds it when the two are the same. The collectors are listed only
-- for a refusal, read under the same snapshot.
CREATE FUNCTION billing.fnCash_PrincipalORFault(aPrincipalOR varchar)
RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vKey varchar := upper(btrim(aPrincipalOR));
BEGIN
    RETURN (
        WITH Ends AS (
            SELECT min(m.UserID) AS Least, max(m.UserID) AS Greatest
            FROM billing.tbCashORMaster m
            WHERE upper(btrim(m.PrincipalOR)) = vKey AND coalesce(btrim(m.UserID), '') <> ''
            UNION ALL
            SELECT min(p.UserID), max(p.UserID)
            FROM billing.tbCashPrincipalOR p
            WHERE upper(btrim(p.PrincipalOR)) = vKey AND coalesce(btrim(p.UserID), '') <> ''
            UNION ALL
            SELECT min(t.TerminalID), max(t.TerminalID)
            FROM billing.tbCashReceiptTerminal t
            WHERE upper(btrim(t.PrinORNumber)) = vKey AND coalesce(btrim(t.TerminalID), '') <> '')
        SELECT format('Principal OR %s would belong to collectors %s; a principal OR belongs to one collector.',
                      vKey, (SELECT string_agg(h."UserID", ' and ' ORDER BY h."UserID")
                             FROM billing.spCash_PrincipalORCollectors(aPrincipalOR) h))
        FROM Ends e
        HAVING vKey <> '' AND min(e.Least) <> max(e.Greatest));
END;
$$;

-- Every row that gives its collector a principal OR, inserted or changed to another principal OR
-- or collector (the trigger's arguments name the two columns), has that principal OR checked when
-- the transaction commits, as it then stands: SET CONSTRAINTS ... IMMEDIATE only checks it earlier.
-- A row rewritten with the same principal OR and collector (the series advanced by every save, a
-- collector confirming its own principal OR again, a receipt cancelled) gives nothing new. Two
-- transactions giving the same principal OR are checked one after the other under a lock held to
-- their end, the later one reading, at the program's read committed isolation, what the earlier
-- committed. The owner's sessions (a load, a restore) are not refused.
CREATE OR REPLACE FUNCTION billing.fnCash_PrincipalORGiven()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    vNew jsonb := to_jsonb(NEW);
    vOld jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
    vPrincipalOR varchar := upper(btrim(vNew ->> TG_ARGV[0]));
    vCollector varchar := vNew ->> TG_ARGV[1];
    vFault varchar;
BEGIN
    IF coalesce(vPrincipalOR, '') = '' OR coalesce(btrim(vCollector), '') = ''
       OR (vPrincipalOR = upper(btrim(vOld ->> TG_ARGV[0])) AND vCollector = vOld ->> TG_ARGV[1])
       OR billing.fnCash_OwnersSession() THEN
        RETURN NULL;
    END IF;
    PERFORM pg_catalog.pg_advisory_xact_lock(730516304, pg_catalog.hashtext(vPrincipalOR));
    vFault := billing.fnCash_PrincipalORFault(vPrincipalOR);
    IF vFault IS NOT NULL THEN
        RAISE EXCEPTION USING MESSAGE = vFault, ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END;
$$;
