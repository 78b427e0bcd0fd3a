-- The principal OR summary: the collection under one principal OR, for OR_SERIES.rpt.

-- Its collector (the principal OR's own, "" when it has no row), the cash and cheque totals, each
-- booklet batch's first and last receipt number ("OR0001001A - OR0001002A", "" for a batch
-- without receipts), amount and number of receipts, and the total. Money is what the collection
-- reports count (fnCash_ReportReceipts), over every collection date: a cancelled receipt counts as
-- no money received and is left out; an adjusted one counts what is left of it; a refund comes out
-- of cash; a card payment cancelled on its own does not count. Cash is what is left after cheques
-- and cards, money orders with it; the total holds the cards as well.
CREATE FUNCTION billing.spCash_PrincipalOR(
    aPrincipalOR varchar,
    OUT "UserID" varchar, OUT "CashAmount" numeric, OUT "CheckAmount" numeric,
    OUT "BatchSeries1" varchar, OUT "BatchSeries2" varchar,
    OUT "BatchAmount1" numeric, OUT "BatchAmount2" numeric, OUT "Amount" numeric,
    OUT "BatchCount1" integer, OUT "BatchCount2" integer)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.UserID FROM billing.tbCashPrincipalOR p WHERE p.PrincipalOR = aPrincipalOR), ''),
           coalesce(sum(r.Received - r.CheckReceived - r.CardReceived), 0),
           coalesce(sum(r.CheckReceived), 0),
           coalesce(min(r.RefNum) FILTER (WHERE r.Batch = '1') || ' - ' || max(r.RefNum) FILTER (WHERE r.Batch = '1'), ''),
           coalesce(min(r.RefNum) FILTER (WHERE r.Batch = '2') || ' - ' || max(r.RefNum) FILTER (WHERE r.Batch = '2'), ''),
           coalesce(sum(r.Received) FILTER (WHERE r.Batch = '1'), 0),
           coalesce(sum(r.Received) FILTER (WHERE r.Batch = '2'), 0),
           coalesce(sum(r.Received), 0),
           (count(*) FILTER (WHERE r.Batch = '1'))::integer,
           (count(*) FILTER (WHERE r.Batch = '2'))::integer
    FROM billing.fnCash_ReportReceipts('-infinity', 'infinity', '') r
    WHERE r.PrincipalOR = aPrincipalOR AND r.Status <> billing.fnCash_StatusName('C')
$$;

-- The amounts that OR_SERIES.rpt was given, handed back as one row so that the template shows
-- them in the money format with their centavos.
CREATE FUNCTION billing.fnCash_PrincipalORAmounts(aCashAmount numeric, aCheckAmount numeric,
                                                  aBatchAmount1 numeric, aBatchAmount2 numeric)
RETURNS TABLE ("CashAmount" numeric, "CheckAmount" numeric, "BatchAmount1" numeric, "BatchAmount2" numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT aCashAmount, aCheckAmount, aBatchAmount1, aBatchAmount2
$$;
