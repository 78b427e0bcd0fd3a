-- Reading an issued receipt back for a reprint: its lines and its card, as they stand now.

-- The receipt's lines as fnCash_ReceiptLinesNow has them: the lines it was saved with, then its
-- refund lines, an adjustment's reversing lines and a card payment undone on its own, so that they
-- add up to what the receipt still holds (0.00 once every line was reversed). Slip (the card
-- transaction's number for an undone card payment), description, receipt type and net amount. A
-- cancelled receipt is not reprinted.
CREATE FUNCTION billing.spCash_ReprintLines(aRefNum varchar)
RETURNS TABLE ("ChargeSlip" varchar, "Particulars" varchar, "TransactionType" varchar,
               "NetAmount" numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.ChargeSlip, l.Description, l.TransType, l.Amount
    FROM billing.fnCash_ReceiptLinesNow(aRefNum) l
    ORDER BY l.Place
$$;

-- The lines that OR.rpt prints one by one on the reprint of a receipt that was refunded, adjusted
-- or had its card payment undone since it was issued: every line of spCash_ReprintLines, its
-- description and amount. None for a receipt as it was issued, whose reprint shows its particulars
-- as its first print did, and none for "", the value a receipt's first print gives.
CREATE FUNCTION billing.spCash_ReprintChangedLines(aRefNum varchar)
RETURNS TABLE (description varchar, amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Description, l.Amount
    FROM billing.fnCash_ReceiptLinesNow(aRefNum) l
    WHERE EXISTS (SELECT 1 FROM billing.fnCash_ReceiptLinesNow(aRefNum) u WHERE u.Undone)
    ORDER BY l.Place
$$;

-- The card of the receipt: its name, approval number and card amount. A card payment cancelled or
-- adjusted on its own never came in: without another card payment standing the receipt has no card
-- amount, and "" for its name and approval number, also once the receipt was adjusted after it. An
-- adjusted receipt keeps the card it was paid with, as it keeps its other tenders. No row for a
-- receipt that is not on file.
CREATE FUNCTION billing.spCash_ReprintCard(aRefNum varchar)
RETURNS TABLE ("CardName" varchar, "ApprovalNum" varchar, "CardAmount" numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN c.Standing > 0 THEN coalesce(m.CardName, '') ELSE '' END::varchar,
           CASE WHEN c.Standing > 0 THEN coalesce(m.CardApproval, '') ELSE '' END::varchar,
           greatest(c.Standing, 0)
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL (
        SELECT coalesce(m.CardAmount, 0)::numeric
               + coalesce((SELECT sum(u.Amount) FROM billing.fnCash_UndoneCardPayments(m.RefNum) u
                           WHERE u.OnItsOwn), 0) AS Standing) c
    WHERE m.RefNum = billing.fnCash_ORKey(aRefNum)
$$;
