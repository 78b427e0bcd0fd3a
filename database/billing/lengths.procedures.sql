-- The text a procedure stores, held to what its column holds: a longer value is refused with a
-- sentence naming its place, before anything is written, instead of the server's own message that
-- names only the column's type. The check is an expression the planner puts in place of the call,
-- so that a save's hundreds of values cost no function call each; only a refusal calls one.

-- Its cost is the least the planner knows: a statement's plan counts every branch of the check, and
-- at a function's usual cost a statement of twenty texts would look dearer as one generic plan
-- than planned anew for each call, and so be planned anew every time.
CREATE FUNCTION billing.fnCash_RefuseLength(aText varchar, aMax integer, aWhat varchar)
RETURNS varchar
LANGUAGE plpgsql IMMUTABLE COST 1
AS $$
BEGIN
    RAISE EXCEPTION 'The % may not be longer than % characters; it has %.', aWhat, aMax, length(aText)
        USING ERRCODE = 'string_data_right_truncation';
END;
$$;

-- The text itself when it fits in aMax characters. The refusal takes the text too, so that the
-- planner, which works out a call with constant values ahead, never calls it for a value that fits.
CREATE FUNCTION billing.fnCash_RequireLength(aText varchar, aMax integer, aWhat varchar)
RETURNS varchar
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN length(aText) > aMax THEN billing.fnCash_RefuseLength(aText, aMax, aWhat) ELSE aText END
$$;
