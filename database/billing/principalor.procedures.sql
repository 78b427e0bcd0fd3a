-- The principal OR summary: the collection under one principal OR, for OR_SERIES.rpt.

-- Its collector (the principal OR's own, "" when it has no row), the cash and cheque totals, each
-- booklet batch's first and last receipt number ("OR0001001A - OR0001002A", "" for a batch
-- without receipts), amount and number of receipts, and the total. A cancelled receipt counts as
-- no money received and is left out; an adjusted one stays issued and counts.
CREATE FUNCTION billing.spCash_PrincipalOR(
    aPrincipalOR varchar,
    OUT "UserID" varchar, OUT "CashAmount" numeric, OUT "CheckAmount" numeric,
    OUT "BatchSeries1" varchar, OUT "BatchSeries2" varchar,
    OUT "BatchAmount1" numeric, OUT "BatchAmount2" numeric, OUT "Amount" numeric,
    OUT "BatchCount1" integer, OUT "BatchCount2" integer)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.UserID FROM billing.tbCashPrincipalOR p WHERE p.PrincipalOR = aPrincipalOR), ''),
           coalesce(sum(m.CashAmount), 0),
           coalesce(sum(m.CheckAmount), 0),
           coalesce(min(m.RefNum) FILTER (WHERE m.Batch = '1') || ' - ' || max(m.RefNum) FILTER (WHERE m.Batch = '1'), ''),
           coalesce(min(m.RefNum) FILTER (WHERE m.Batch = '2') || ' - ' || max(m.RefNum) FILTER (WHERE m.Batch = '2'), ''),
           coalesce(sum(m.Amount) FILTER (WHERE m.Batch = '1'), 0),
           coalesce(sum(m.Amount) FILTER (WHERE m.Batch = '2'), 0),
           coalesce(sum(m.Amount), 0),
           (count(*) FILTER (WHERE m.Batch = '1'))::integer,
           (count(*) FILTER (WHERE m.Batch = '2'))::integer
    FROM billing.tbCashORMaster m
    WHERE m.PrincipalOR = aPrincipalOR AND m.Status IS DISTINCT FROM 'C'
$$;

-- The amounts that OR_SERIES.rpt was given, handed back as one row so that the template shows
-- them in the money format with their centavos.
CREATE FUNCTION billing.fnCash_PrincipalORAmounts(aCashAmount numeric, aCheckAmount numeric,
                                                  aBatchAmount1 numeric, aBatchAmount2 numeric)
RETURNS TABLE ("CashAmount" numeric, "CheckAmount" numeric, "BatchAmount1" numeric, "BatchAmount2" numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT aCashAmount, aCheckAmount, aBatchAmount1, aBatchAmount2
$$;
