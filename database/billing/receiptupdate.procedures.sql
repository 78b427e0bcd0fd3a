-- Moving an issued receipt to another principal OR and/or booklet batch. Only those two columns
-- change, on the receipt master and on every line of the receipt (its reversing lines included),
-- so that whatever is counted by principal OR finds the receipt under its new one; no amount
-- changes and nothing is deleted.
--
-- The window has checked what the cashier typed; the procedure holds the same rules for any
-- caller: the receipt is on file, the batch is "1" or "2", and a principal OR other than the
-- receipt's present one is on file and belongs to the collector who issued the receipt. The
-- receipt's master row stays locked until the transaction ends, so that a cancellation of the same
-- receipt waits for the move and the other way round.
CREATE FUNCTION billing.spCash_UpdateORMaster(aRefNum varchar, aPrincipalOR varchar, aBatch varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ORKey(aRefNum);
    vEmployee varchar := billing.fnCash_SignedInCollectorOf(
        vRefNum, 'Sorry, you are not allowed to update this receipt.', false);
    vCollector varchar;
    vPresent varchar;
    vOwner varchar;
BEGIN
    SELECT m.UserID, m.PrincipalOR INTO vCollector, vPresent
    FROM billing.tbCashORMaster m WHERE m.RefNum = vRefNum FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '% is not found on file.', vRefNum USING ERRCODE = 'no_data_found';
    END IF;
    IF aBatch IS NULL OR aBatch NOT IN ('1', '2') THEN
        RAISE EXCEPTION 'Valid values for Batch are 1 and 2 only.' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(aPrincipalOR, '')) <> btrim(coalesce(vPresent, '')) THEN
        SELECT p.UserID INTO vOwner FROM billing.tbCashPrincipalOR p WHERE p.PrincipalOR = aPrincipalOR;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'The Principal OR entered is not found on file.' USING ERRCODE = 'no_data_found';
        END IF;
        IF vOwner IS DISTINCT FROM vCollector THEN
            RAISE EXCEPTION 'The Principal OR entered is already assigned to another collector.'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    UPDATE billing.tbCashORMaster
    SET PrincipalOR = aPrincipalOR, Batch = aBatch,
        UpdatedBy = vEmployee, UpdatedAt = date_trunc('second', localtimestamp)
    WHERE RefNum = vRefNum;
    UPDATE billing.tbCashORDetail SET PrincipalOR = aPrincipalOR WHERE RefNum = vRefNum;
END;
$$;
