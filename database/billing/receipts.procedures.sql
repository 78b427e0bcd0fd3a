-- Writing receipts, receipt lines, OR series, principal ORs and the print buffer. The program sends every value
-- as text; amounts, whole numbers and "MM/dd/yyyy" dates are read here, and text that is not what
-- its place needs is refused rather than stored as something else. Messages name the value's
-- place, never the value.

-- An amount as the program writes it: plain decimal text ("1250.5", "-150.00", "0", "1E+15").
CREATE FUNCTION billing.fnCash_ParseAmount(aText varchar, aWhat varchar)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    IF aText IS NULL OR btrim(aText) !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
        RAISE EXCEPTION 'The % is not an amount.', aWhat USING ERRCODE = 'invalid_text_representation';
    END IF;
    RETURN btrim(aText)::numeric;
END;
$$;

-- A whole number ("0", "12", "-3").
CREATE FUNCTION billing.fnCash_ParseWhole(aText varchar, aWhat varchar)
RETURNS bigint
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    IF aText IS NULL OR btrim(aText) !~ '^[+-]?[0-9]+$' THEN
        RAISE EXCEPTION 'The % is not a whole number.', aWhat USING ERRCODE = 'invalid_text_representation';
    END IF;
    RETURN btrim(aText)::bigint;
END;
$$;

-- The day that month/day/year text names ("12/05/2026", "1/5/2026"), text already matched against
-- that form; no day when the numbers name none of the calendar. Asked rather than catching
-- make_date's error: a handler makes a subtransaction on every call, and a receipt reads dozens of
-- dates inside its one transaction. The date readers match their text without capturing its parts
-- and cut them out here by the slashes: PostgreSQL's regular expressions take a hundred times longer
-- to hand back the parts of a match than to decide it, a millisecond a date.
CREATE FUNCTION billing.fnCash_CalendarDate(aMonthDayYear text)
RETURNS date
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    vMonth int := split_part(aMonthDayYear, '/', 1)::int;
    vDay int := split_part(aMonthDayYear, '/', 2)::int;
    vYear int := split_part(aMonthDayYear, '/', 3)::int;
BEGIN
    IF vYear < 1 OR vMonth NOT BETWEEN 1 AND 12 OR vDay < 1
       OR vDay > extract(day FROM make_date(vYear, vMonth, 1) + interval '1 month - 1 day') THEN
        RETURN NULL;
    END IF;
    RETURN make_date(vYear, vMonth, vDay);
END;
$$;

-- A date written month/day/year, optionally followed by a time of day, which is dropped; empty
-- text is no date.
CREATE FUNCTION billing.fnCash_ParseDate(aText varchar, aWhat varchar)
RETURNS date
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    vText text := btrim(aText);
    vDate date;
BEGIN
    IF coalesce(vText, '') = '' THEN
        RETURN NULL;
    END IF;
    IF vText ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}( [0-9]{1,2}:[0-9]{2}(:[0-9]{2})? ?([AaPp][Mm])?)?$' THEN
        vDate := billing.fnCash_CalendarDate(split_part(vText, ' ', 1));
    END IF;
    IF vDate IS NULL THEN
        RAISE EXCEPTION 'The % is not a date.', aWhat USING ERRCODE = 'invalid_datetime_format';
    END IF;
    RETURN vDate;
END;
$$;

-- The one form in which receipt numbers are compared and stored: without the blanks typed before
-- or after it, in capitals, so that "or0001001a " is the receipt OR0001001A and never a new one.
-- Blanks inside the number are kept: such text is no receipt's number, and a number of any other
-- character than letters, digits and "-" is never stored (billing.fnCash_RequireORNumber, which
-- reads the text as it was sent, before upper() turns a dotless i into I). Asked for every row a
-- save writes, and on a small table once for each receipt it compares, so it stays this cheap.
CREATE FUNCTION billing.fnCash_ORKey(aRefNum varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(aRefNum, E' \t\n\r\f\v'))::varchar
$$;

-- The receipt number that a posting's reference stands for: a package's items are posted under
-- their receipt's number with "AS" for its "OR".
CREATE FUNCTION billing.fnCash_ReceiptOfReference(aRefNum varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN aRefNum LIKE 'AS%' THEN 'OR' || substr(aRefNum, 3) ELSE aRefNum END
$$;

-- The word that the inquiry, the reports and the card batches show for a receipt's or a card
-- payment's Status: "C" is "Cancelled", "A" is "Adjusted", and no status is "Issued". A single
-- expression without a table, so that the planner folds it into the query that calls it.
CREATE FUNCTION billing.fnCash_StatusName(aStatus varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE aStatus WHEN 'C' THEN 'Cancelled' WHEN 'A' THEN 'Adjusted' ELSE 'Issued' END)::varchar
$$;

-- Whether the receipt that a reference stands for was saved by another transaction than the
-- current one. A receipt number without a master is a receipt being saved: the save writes its
-- master after its lines.
-- The receipt number is worked out once, before the look-up, so that no plan works it out again
-- for each receipt it reads. A save asks this for nearly every row it writes, mostly of a number
-- that no master holds yet: the look-up keeps to the receipt numbers' index, which answers at
-- once, where a sequential scan, which the planner prefers for a table of a few pages, would read
-- every receipt of the table each time.
CREATE FUNCTION billing.fnCash_SavedBefore(aRefNum varchar)
RETURNS boolean
LANGUAGE plpgsql STABLE SET enable_seqscan = off AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ReceiptOfReference(billing.fnCash_ORKey(aRefNum));
BEGIN
    RETURN EXISTS (SELECT 1 FROM billing.tbCashORMaster m
                   WHERE m.RefNum = vRefNum AND m.SaveTransaction IS DISTINCT FROM pg_current_xact_id());
END;
$$;

-- The guard of every procedure that only a save calls: nothing is added to a receipt saved before.
CREATE FUNCTION billing.fnCash_RequireReceiptOfThisSave(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF billing.fnCash_SavedBefore(aRefNum) THEN
        RAISE EXCEPTION 'This OR number has already been issued.' USING ERRCODE = 'unique_violation';
    END IF;
END;
$$;

-- The guard of the procedures that the refund shares with the save: a receipt saved before takes
-- their rows only in the transaction that refunds items of it (billing.spCash_RevokePaidItem,
-- which records each refunded item before the refund writes the item's records).
CREATE FUNCTION billing.fnCash_RequireReceiptOfThisSaveOrRefund(aRefNum varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vRefNum varchar := billing.fnCash_ReceiptOfReference(billing.fnCash_ORKey(aRefNum));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM billing.tbCashRefundItem f
                   WHERE f.RefNum = vRefNum AND f.RefundTransaction = pg_current_xact_id()) THEN
        PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    END IF;
END;
$$;

-- A receipt number of a collector's OR series: "OR", a sequence number within the series' range
-- and the series' suffix (in capitals; none means the number ends in its last digit), as the entry
-- window writes it. A range never set is the one the environment dialog writes, 0 to 99999999.
CREATE FUNCTION billing.fnCash_RequireNumberOfSeries(aRefNum varchar, aCollector varchar, aSuffix varchar,
                                                     aORFrom bigint, aORTo bigint)
RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    vSuffix varchar := upper(coalesce(btrim(aSuffix), ''));
    vBody varchar := left(aRefNum, length(aRefNum) - length(vSuffix));
    vFrom bigint := coalesce(aORFrom, 0);
    vTo bigint := coalesce(aORTo, 99999999);
BEGIN
    IF vSuffix = '' AND aRefNum !~ '[0-9]$' THEN
        RAISE EXCEPTION 'The OR number does not end in a digit: collector %''s OR series has no suffix.', aCollector
            USING ERRCODE = 'check_violation';
    END IF;
    IF right(aRefNum, length(vSuffix)) <> vSuffix THEN
        RAISE EXCEPTION 'The OR number does not end in "%", the suffix of collector %''s OR series.', vSuffix,
            aCollector USING ERRCODE = 'check_violation';
    END IF;
    IF vBody !~ '^OR[0-9]+$' THEN
        RAISE EXCEPTION 'The OR number is not "OR", digits and the suffix of collector %''s OR series.', aCollector
            USING ERRCODE = 'check_violation';
    END IF;
    IF substr(vBody, 3)::numeric NOT BETWEEN vFrom AND vTo THEN
        RAISE EXCEPTION 'The OR number is not within collector %''s OR series, % to %.', aCollector, vFrom, vTo
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- A receipt is issued under its collector's OR series as it stands (the save writes the series
-- first, billing.spCash_UpdateReceipt3): the series' principal OR, which no other collector may
-- hold (one on file under no collector is no one's, as the environment takes it), its batch, and a
-- number of the series; otherwise a cashier could issue receipts under another collector's
-- principal OR, batch or booklet. The shift is the one the environment dialog recorded with the
-- principal OR (billing.spCash_SavePrincipalOR): the dialog never writes the series' own Shift, so
-- that column keeps whatever shift the series was first given. A blank column and one never set
-- are the same.
CREATE FUNCTION billing.fnCash_RequireCollectorsSeries(
    aCollector varchar, aRefNum varchar, aPrincipalOR varchar, aBatch varchar, aShift varchar)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vSeries billing.tbCashReceiptTerminal;
    vPrincipal billing.tbCashPrincipalOR;
BEGIN
    SELECT * INTO vSeries FROM billing.tbCashReceiptTerminal t WHERE t.TerminalID = aCollector;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Collector % has no OR series.', aCollector USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(aPrincipalOR, '') <> coalesce(vSeries.PrinORNumber, '') THEN
        RAISE EXCEPTION 'The principal OR is not the one of collector %''s OR series.', aCollector
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO vPrincipal FROM billing.tbCashPrincipalOR p WHERE p.PrincipalOR = vSeries.PrinORNumber;
    IF coalesce(vPrincipal.UserID, '') NOT IN ('', aCollector) THEN
        RAISE EXCEPTION 'The Principal OR entered is already assigned to another collector.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(aBatch, '') <> coalesce(vSeries.Batch, '') THEN
        RAISE EXCEPTION 'The batch is not the one of collector %''s OR series.', aCollector
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(aShift, '') <> coalesce(vPrincipal.Shift, '') THEN
        RAISE EXCEPTION 'The shift is not the one of collector %''s environment.', aCollector
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM billing.fnCash_RequireNumberOfSeries(aRefNum, aCollector, vSeries.Suffix, vSeries.ORFrom, vSeries.ORTo);
END;
$$;

-- The receipt master row. The OR number is the key, kept in its one form: a number already issued
-- is refused, and so is sequence number 0 ("OR0000000" and a suffix letter), which is no booklet's
-- number but what a collector's environment holds while its OR number is not set. The receipt is
-- issued for a collector the signed-in employee may work as, on that collector's present
-- collection date, under that collector's OR series, by an employee whose rights row grants
-- ComputerizedOR (which opens the receipt entry window), and records the signed-in employee as the
-- one who issued it, whatever the program sends. The master records the transaction that saves
-- it, which the save's other procedures check, so they need not ask the right again: what they post
-- is refused unless this transaction saved its receipt here. What the master must agree with is
-- checked when that transaction commits (billing/receiptchecks.procedures.sql).
CREATE FUNCTION billing.spCash_SaveOR_Master(
    aRefNum varchar, aCutOffDate varchar, aAmount varchar, aCashAmount varchar,
    aCheckNum varchar, aBank varchar, aCheckAmount varchar, aPMO varchar, aPMOAmount varchar,
    aUserID varchar, aIDNum varchar, aHospNum varchar, aPaymentFrom varchar, aPaymentType varchar,
    aPrintType varchar, aPaymentFor varchar, aShift varchar, aPrincipalOR varchar, aBatch varchar,
    aEmployeeCode varchar, aParticulars varchar, aSourceID varchar, aCheckDate varchar,
    aCardName varchar, aCardApproval varchar, aCardDate varchar, aCardAmount varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vEmployee varchar := billing.fnCash_RequireUserSetting(
        billing.fnCash_SignedInFor(aUserID), 'ComputerizedOR', 'Sorry you are not authorized to issue Official Receipts!');
    vRefNum varchar := billing.fnCash_RequireORNumber(aRefNum);
    vCutOffDate date := billing.fnCash_ParseDate(aCutOffDate, 'collection date');
BEGIN
    IF vRefNum ~ '^OR0+[A-Z]?$' THEN
        RAISE EXCEPTION 'OR number 0 is not a receipt number; the collector''s OR number is not set.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF vCutOffDate IS NULL THEN
        RAISE EXCEPTION 'The collection date is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF vCutOffDate IS DISTINCT FROM billing.fnCash_CollectionDate(aUserID) THEN
        RAISE EXCEPTION 'The receipt''s collection date is not the present collection date of collector %.', aUserID
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM billing.fnCash_RequireCollectorsSeries(aUserID, vRefNum, aPrincipalOR, aBatch, aShift);
    IF EXISTS (SELECT 1 FROM billing.tbCashORMaster WHERE RefNum = vRefNum) THEN
        RAISE EXCEPTION 'This OR number has already been issued.' USING ERRCODE = 'unique_violation';
    END IF;
    INSERT INTO billing.tbCashORMaster (
        RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank, CheckAmount, PMO,
        PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift,
        PrincipalOR, Batch, EmployeeCode, Particulars, SourceID, CheckDate, CardName, CardApproval,
        CardDate, CardAmount, SaveTransaction)
    VALUES (
        vRefNum, date_trunc('second', localtimestamp), vCutOffDate,
        billing.fnCash_ParseAmount(aAmount, 'receipt amount'),
        billing.fnCash_ParseAmount(aCashAmount, 'cash amount'),
        billing.fnCash_RequireLength(aCheckNum, 50, 'cheque number'),
        billing.fnCash_RequireLength(aBank, 100, 'drawee bank'),
        billing.fnCash_ParseAmount(aCheckAmount, 'cheque amount'),
        billing.fnCash_RequireLength(aPMO, 50, 'money order number'),
        billing.fnCash_ParseAmount(aPMOAmount, 'money-order amount'),
        aUserID,
        billing.fnCash_RequireLength(aIDNum, 20, 'patient ID'),
        billing.fnCash_RequireLength(aHospNum, 20, 'hospital number'),
        billing.fnCash_RequireLength(aPaymentFrom, 100, 'payor''s name'),
        billing.fnCash_RequireLength(aPaymentType, 10, 'payment type'),
        billing.fnCash_RequireLength(aPrintType, 10, 'receipt type'),
        billing.fnCash_RequireLength(aPaymentFor, 4000, 'list of what the receipt pays for'),
        aShift, aPrincipalOR, aBatch, vEmployee,
        billing.fnCash_RequireLength(aParticulars, 100, 'particulars'),
        billing.fnCash_RequireLength(aSourceID, 10, 'source code'),
        billing.fnCash_ParseDate(aCheckDate, 'cheque date'),
        billing.fnCash_RequireLength(aCardName, 50, 'card name'),
        billing.fnCash_RequireLength(aCardApproval, 30, 'card approval number'),
        billing.fnCash_ParseDate(aCardDate, 'card date'),
        billing.fnCash_ParseAmount(aCardAmount, 'card amount'),
        pg_current_xact_id());
END;
$$;

-- The receipt master's columns that spCash_SaveOR_Master does not take, written by the same save:
-- the senior citizen's or PWD's ID, the remarks, the card holder, the VAT-exempt sales, the VAT and
-- the key of the save attempt. Only the master that this transaction has just saved, and not
-- keyed yet, takes them, so that the procedure cannot rewrite a saved receipt.
CREATE FUNCTION billing.spCash_SaveOR_MasterExtra(
    aRefNum varchar, aSeniorID varchar, aRemarks varchar, aCardHolder varchar, aVatExempt varchar,
    aVat varchar, aSaveKey varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF coalesce(btrim(aSaveKey), '') = '' THEN
        RAISE EXCEPTION 'The save key is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    UPDATE billing.tbCashORMaster
    SET SeniorID = billing.fnCash_RequireLength(aSeniorID, 30, 'senior citizen''s or PWD''s ID'),
        Remarks = billing.fnCash_RequireLength(aRemarks, 255, 'remarks'),
        CardHolder = billing.fnCash_RequireLength(aCardHolder, 100, 'card holder''s name'),
        VatExempt = billing.fnCash_ParseAmount(aVatExempt, 'VAT-exempt sales'),
        Vat = billing.fnCash_ParseAmount(aVat, 'VAT'),
        SaveKey = aSaveKey::uuid
    WHERE RefNum = billing.fnCash_ORKey(aRefNum) AND SaveKey IS NULL AND SaveTransaction = pg_current_xact_id();
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No receipt master of this save has this OR number.' USING ERRCODE = 'no_data_found';
    END IF;
END;
$$;

-- The receipt that a save attempt stored, by the attempt's key: one row, or none when nothing of
-- the attempt was kept.
CREATE FUNCTION billing.spCash_ReceiptOfSaveKey(aSaveKey varchar)
RETURNS TABLE ("RefNum" varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.RefNum FROM billing.tbCashORMaster m WHERE m.SaveKey = aSaveKey::uuid
$$;

-- One line of a receipt.
CREATE FUNCTION billing.spCash_SaveChargeSlips4(
    aRefNum varchar, aChargeSlip varchar, aTransCode varchar, aItemID varchar, aAmount varchar,
    aDiscountCode varchar, aDiscountPercent varchar, aDiscountAmount varchar, aNetAmount varchar,
    aAccountCode varchar, aPrincipalOR varchar, aUserID varchar, aDescription varchar,
    aDiscountClass varchar, aDrCr varchar, aItemGroup varchar, aFromCharge varchar,
    aIDNum varchar, aSourceID varchar, aTransType varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vPercent bigint := billing.fnCash_ParseWhole(aDiscountPercent, 'discount percentage');
    vAmount numeric := billing.fnCash_ParseAmount(aAmount, 'line amount');
    vDiscountAmount numeric := billing.fnCash_ParseAmount(aDiscountAmount, 'line discount');
    vNetAmount numeric := billing.fnCash_ParseAmount(aNetAmount, 'line net amount');
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF vPercent NOT BETWEEN -32768 AND 32767 THEN
        RAISE EXCEPTION 'The discount percentage is out of range.' USING ERRCODE = 'numeric_value_out_of_range';
    END IF;
    PERFORM billing.fnCash_RequireReceiptOfThisSave(aRefNum);
    INSERT INTO billing.tbCashORDetail (
        RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent,
        DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass,
        DrCr, ItemGroup, FromCharge, IDNum, SourceID, TransType)
    VALUES (
        billing.fnCash_RequireORNumber(aRefNum),
        billing.fnCash_RequireLength(aChargeSlip, 20, 'charge slip number'),
        billing.fnCash_RequireLength(aTransCode, 10, 'transaction code'),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        vAmount,
        billing.fnCash_RequireLength(aDiscountCode, 10, 'discount code'),
        vPercent, vDiscountAmount, vNetAmount,
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'),
        billing.fnCash_RequireLength(aPrincipalOR, 64, 'principal OR'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aDescription, 100, 'line description'),
        billing.fnCash_RequireLength(aDiscountClass, 120, 'discount class'),
        billing.fnCash_RequireLength(aDrCr, 1, 'debit or credit mark'),
        billing.fnCash_RequireLength(aItemGroup, 10, 'item group'),
        billing.fnCash_RequireLength(aFromCharge, 10, 'charge mark'),
        billing.fnCash_RequireLength(aIDNum, 20, 'patient ID'),
        billing.fnCash_RequireLength(aSourceID, 10, 'source code'),
        billing.fnCash_RequireLength(aTransType, 10, 'transaction type'));
END;
$$;

-- A collector's OR series: the range, the next number, suffix, principal OR, batch, name and
-- receipt style. The shift of the row is the environment's and is left as it is. Only one who may
-- work as the collector writes it, and the commit refuses a principal OR that another collector
-- holds (billing/principalorcollector.procedures.sql). The collection date is the report date of the principal OR the
-- series names, so naming another principal OR that has a date changes the collection date, and
-- is held to the same right (the environment dialog records the principal OR's date first).
CREATE FUNCTION billing.spCash_UpdateReceipt3(
    aTerminalID varchar, aORFrom varchar, aORTo varchar, aORNumber varchar, aSuffix varchar,
    aPrinORNumber varchar, aBatch varchar, aCashierName varchar, aReceiptType varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vORFrom bigint := billing.fnCash_ParseWhole(aORFrom, 'first OR number');
    vORTo bigint := billing.fnCash_ParseWhole(aORTo, 'last OR number');
    vPrincipalOR varchar;
BEGIN
    IF aTerminalID IS NULL OR btrim(aTerminalID) = '' THEN
        RAISE EXCEPTION 'The collector ID is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    PERFORM billing.fnCash_SignedInFor(aTerminalID);
    PERFORM billing.fnCash_ParseWhole(aORNumber, 'next OR number');
    SELECT t.PrinORNumber INTO vPrincipalOR FROM billing.tbCashReceiptTerminal t WHERE t.TerminalID = aTerminalID;
    IF vPrincipalOR IS DISTINCT FROM aPrinORNumber THEN
        PERFORM billing.fnCash_RequireProposedCollectionDate(p.ReportDate)
        FROM billing.tbCashPrincipalOR p
        WHERE p.PrincipalOR = aPrinORNumber AND p.ReportDate IS NOT NULL;
    END IF;
    INSERT INTO billing.tbCashReceiptTerminal (
        TerminalID, ORFrom, ORTo, ORNumber, Suffix, PrinORNumber, Batch, CashierName, ReceiptType)
    VALUES (
        aTerminalID, vORFrom, vORTo,
        billing.fnCash_RequireLength(aORNumber, 64, 'next OR number'),
        billing.fnCash_RequireLength(aSuffix, 1, 'OR suffix'),
        billing.fnCash_RequireLength(aPrinORNumber, 64, 'principal OR'),
        billing.fnCash_RequireLength(aBatch, 20, 'batch'),
        billing.fnCash_RequireLength(aCashierName, 100, 'collector''s name'),
        billing.fnCash_RequireLength(aReceiptType, 10, 'receipt style'))
    ON CONFLICT (TerminalID) DO UPDATE SET
        ORFrom = EXCLUDED.ORFrom,
        ORTo = EXCLUDED.ORTo,
        ORNumber = EXCLUDED.ORNumber,
        Suffix = EXCLUDED.Suffix,
        PrinORNumber = EXCLUDED.PrinORNumber,
        Batch = EXCLUDED.Batch,
        CashierName = EXCLUDED.CashierName,
        ReceiptType = EXCLUDED.ReceiptType;
END;
$$;

-- The principal OR that a collector confirms in the environment dialog: its collection and
-- remittance dates, its shift and its collector, added or rewritten. A principal OR belongs to its
-- collector, as the receipt update holds: one on file under another collector is refused and stays
-- as it is; one without a collector is taken, unless another collector holds it otherwise, which
-- the commit refuses (billing/principalorcollector.procedures.sql). An empty principal OR names
-- none and is no one's.
-- The upsert decides on the row as it stands when it is locked, so two collectors confirming the
-- same new principal OR at once cannot both have it. Only one who may work as the collector
-- records it, and its report date, the collector's collection date, is the one the environment
-- proposes unless the signed-in employee may edit the collection date.
CREATE FUNCTION billing.spCash_SavePrincipalOR(
    aPrincipalOR varchar, aReportDate date, aUserID varchar, aRemitDate date, aShift varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInFor(aUserID);
    PERFORM billing.fnCash_RequireProposedCollectionDate(aReportDate);
    INSERT INTO billing.tbCashPrincipalOR AS p (PrincipalOR, ReportDate, UserID, RemitDate, Shift)
    VALUES (billing.fnCash_RequireLength(aPrincipalOR, 64, 'principal OR'), aReportDate, aUserID, aRemitDate,
            billing.fnCash_RequireLength(aShift, 10, 'shift'))
    ON CONFLICT (PrincipalOR) DO UPDATE SET
        ReportDate = EXCLUDED.ReportDate,
        UserID = EXCLUDED.UserID,
        RemitDate = EXCLUDED.RemitDate,
        Shift = EXCLUDED.Shift
    WHERE btrim(p.PrincipalOR) = '' OR coalesce(p.UserID, '') IN ('', coalesce(EXCLUDED.UserID, ''));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The Principal OR entered is already assigned to another collector.'
            USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- Empties the collector's row of the print buffer before the next receipt is printed; only one who
-- may work as the collector empties it.
CREATE FUNCTION billing.spCash_ClearDumpTable(aUserID varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInFor(aUserID);
    DELETE FROM billing.tbCashDumpOR WHERE UserID = aUserID;
END;
$$;

-- The collector's row of the print buffer, replacing the one of the previous receipt; only one who
-- may work as the collector writes it.
CREATE FUNCTION billing.spCash_SaveDumpTableZolt(
    aUserID varchar, aDetailCount varchar, aAccountCode varchar, aDescription varchar,
    aOtherAmount varchar, aTotalText varchar, aORNumber varchar, aAmountInWords varchar,
    aCashMode varchar, aCheckMode varchar, aCardMode varchar, aTotalAmount varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM billing.fnCash_SignedInFor(aUserID);
    INSERT INTO billing.tbCashDumpOR (
        UserID, DetailCount, AccountCode, Description, OtherAmount, TotalText, ORNumber,
        AmountInWords, CashMode, CheckMode, CardMode, TotalAmount)
    VALUES (
        aUserID, billing.fnCash_ParseWhole(aDetailCount, 'number of details'),
        billing.fnCash_RequireLength(aAccountCode, 20, 'account code'),
        billing.fnCash_RequireLength(aDescription, 4000, 'receipt''s description'),
        billing.fnCash_RequireLength(aOtherAmount, 30, 'other amount'),
        billing.fnCash_RequireLength(aTotalText, 30, 'printed total'),
        billing.fnCash_RequireLength(aORNumber, 20, 'OR number'),
        billing.fnCash_RequireLength(aAmountInWords, 500, 'amount in words'),
        billing.fnCash_RequireLength(aCashMode, 30, 'cash mark'),
        billing.fnCash_RequireLength(aCheckMode, 30, 'cheque mark'),
        billing.fnCash_RequireLength(aCardMode, 30, 'card mark'),
        billing.fnCash_ParseAmount(aTotalAmount, 'receipt total'))
    ON CONFLICT (UserID) DO UPDATE SET
        DetailCount = EXCLUDED.DetailCount,
        AccountCode = EXCLUDED.AccountCode,
        Description = EXCLUDED.Description,
        OtherAmount = EXCLUDED.OtherAmount,
        TotalText = EXCLUDED.TotalText,
        ORNumber = EXCLUDED.ORNumber,
        AmountInWords = EXCLUDED.AmountInWords,
        CashMode = EXCLUDED.CashMode,
        CheckMode = EXCLUDED.CheckMode,
        CardMode = EXCLUDED.CardMode,
        TotalAmount = EXCLUDED.TotalAmount;
END;
$$;
