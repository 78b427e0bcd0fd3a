-- Writing the stock card. Every value comes as text; amounts, quantities and the time stamp are
-- read here with the receipt procedures' readers, and text that is not what its place needs is
-- refused rather than stored as something else.

-- A time stamp written month/day/year, then hours and minutes with an optional AM or PM right
-- after them ("01/26/2022 09:05AM"); seconds may follow the minutes. The text is matched without
-- capturing its parts, which are then cut out by the blank and the colons
-- (billing.fnCash_CalendarDate says why).
CREATE FUNCTION inventory.fnInv_ParseTimeStamp(aText varchar, aWhat varchar)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    vText text := coalesce(btrim(aText), '');
    vDate date;
    vClock text;
    vMeridiem text;
    vHour int;
BEGIN
    IF vText ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} [0-9]{1,2}:[0-9]{2}(:[0-9]{2})? ?([AaPp][Mm])?$' THEN
        vDate := billing.fnCash_CalendarDate(split_part(vText, ' ', 1));
        vClock := substr(vText, strpos(vText, ' ') + 1);
        IF upper(right(vClock, 2)) IN ('AM', 'PM') THEN
            vMeridiem := upper(right(vClock, 2));
            vClock := rtrim(left(vClock, -2));
        END IF;
        vHour := split_part(vClock, ':', 1)::int;
    END IF;
    IF vDate IS NULL OR split_part(vClock, ':', 2)::int > 59 OR coalesce(nullif(split_part(vClock, ':', 3), ''), '0')::int > 59
       OR (vMeridiem IS NOT NULL AND vHour NOT BETWEEN 1 AND 12) OR (vMeridiem IS NULL AND vHour > 23) THEN
        RAISE EXCEPTION 'The % is not a date and time.', aWhat USING ERRCODE = 'invalid_datetime_format';
    END IF;
    IF vMeridiem IS NOT NULL THEN
        vHour := vHour % 12 + CASE WHEN vMeridiem = 'PM' THEN 12 ELSE 0 END;
    END IF;
    RETURN vDate + make_time(vHour, split_part(vClock, ':', 2)::int,
                             coalesce(nullif(split_part(vClock, ':', 3), ''), '0')::int);
END;
$$;

-- One stock-card row, from the 25 values that the inventory's append and the cashier's posting
-- share, and the cashier's three (Null from the inventory's append). It asks who is signed in for
-- both.
CREATE FUNCTION inventory.fnInv_SaveStockCard(
    aDepartment varchar, aPayorKind varchar, aPayorID varchar, aItemID varchar, aTransDate varchar,
    aStockDepartment varchar, aRefNum varchar, aQuantity varchar, aValue09 varchar, aAmount varchar,
    aUserID varchar, aValue12 varchar, aDiscountCode varchar, aDrCr varchar, aValue15 varchar,
    aLocationID varchar, aValue17 varchar, aPatientClass varchar, aValue19 varchar,
    aChargeSlip varchar, aPatientType varchar, aValue22 varchar, aValue23 varchar,
    aValue24 varchar, aValue25 varchar, aDiscounted boolean, aItemDiscount numeric,
    aPackageCode varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    vRefNum varchar := billing.fnCash_RequireORNumber(aRefNum);
BEGIN
    PERFORM billing.fnCash_SignedInEmployee();
    IF coalesce(aItemID, '') = '' THEN
        RAISE EXCEPTION 'The item code is empty.' USING ERRCODE = 'not_null_violation';
    END IF;
    INSERT INTO inventory.tbInvStockCard (
        Department, PayorKind, PayorID, ItemID, TransDate, StockDepartment, RefNum, Quantity,
        Value09, Amount, UserID, Value12, DiscountCode, DrCr, Value15, LocationID, Value17,
        PatientClass, Value19, ChargeSlip, PatientType, Value22, Value23, Value24, Value25,
        Discounted, ItemDiscount, PackageCode)
    VALUES (
        billing.fnCash_RequireLength(aDepartment, 10, 'department code'),
        billing.fnCash_RequireLength(aPayorKind, 10, 'kind of payor'),
        billing.fnCash_RequireLength(aPayorID, 20, 'payor ID'),
        billing.fnCash_RequireLength(aItemID, 20, 'item code'),
        inventory.fnInv_ParseTimeStamp(aTransDate, 'stock-card time'),
        billing.fnCash_RequireLength(aStockDepartment, 10, 'stock department'), vRefNum,
        billing.fnCash_ParseAmount(aQuantity, 'stock-card quantity'),
        billing.fnCash_RequireLength(aValue09, 50, 'stock-card value 9'),
        billing.fnCash_ParseAmount(aAmount, 'stock-card amount'),
        billing.fnCash_RequireLength(aUserID, 20, 'collector ID'),
        billing.fnCash_RequireLength(aValue12, 50, 'stock-card value 12'),
        billing.fnCash_RequireLength(aDiscountCode, 10, 'discount code'),
        billing.fnCash_RequireLength(aDrCr, 1, 'debit or credit mark'),
        billing.fnCash_RequireLength(aValue15, 50, 'stock-card value 15'),
        billing.fnCash_RequireLength(aLocationID, 20, 'location code'),
        billing.fnCash_RequireLength(aValue17, 50, 'stock-card value 17'),
        billing.fnCash_RequireLength(aPatientClass, 10, 'patient class'),
        billing.fnCash_RequireLength(aValue19, 50, 'stock-card value 19'),
        billing.fnCash_RequireLength(aChargeSlip, 20, 'charge slip number'),
        billing.fnCash_RequireLength(aPatientType, 10, 'patient type'),
        billing.fnCash_RequireLength(aValue22, 50, 'stock-card value 22'),
        billing.fnCash_RequireLength(aValue23, 50, 'stock-card value 23'),
        billing.fnCash_RequireLength(aValue24, 50, 'stock-card value 24'),
        billing.fnCash_RequireLength(aValue25, 50, 'stock-card value 25'), aDiscounted,
        aItemDiscount,
        billing.fnCash_RequireLength(aPackageCode, 20, 'package code'));
END;
$$;

-- The inventory's own append, which the cashier calls when a receipt is cancelled or adjusted.
CREATE FUNCTION inventory.Drug_AppendStockCard(
    aDepartment varchar, aPayorKind varchar, aPayorID varchar, aItemID varchar, aTransDate varchar,
    aStockDepartment varchar, aRefNum varchar, aQuantity varchar, aValue09 varchar, aAmount varchar,
    aUserID varchar, aValue12 varchar, aDiscountCode varchar, aDrCr varchar, aValue15 varchar,
    aLocationID varchar, aValue17 varchar, aPatientClass varchar, aValue19 varchar,
    aChargeSlip varchar, aPatientType varchar, aValue22 varchar, aValue23 varchar,
    aValue24 varchar, aValue25 varchar)
RETURNS void
LANGUAGE sql
AS $$
    SELECT inventory.fnInv_SaveStockCard(
        aDepartment, aPayorKind, aPayorID, aItemID, aTransDate, aStockDepartment, aRefNum,
        aQuantity, aValue09, aAmount, aUserID, aValue12, aDiscountCode, aDrCr, aValue15,
        aLocationID, aValue17, aPatientClass, aValue19, aChargeSlip, aPatientType, aValue22,
        aValue23, aValue24, aValue25, NULL, NULL, NULL)
$$;
