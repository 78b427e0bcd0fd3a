-- Reading an issued receipt back for a reprint: its lines and its card, as the save stored them.

-- The receipt's lines in the order the save wrote them, without the reversals of an adjusted
-- receipt: slip, description, receipt type and net amount.
CREATE FUNCTION billing.spCash_ReprintLines(aRefNum varchar)
RETURNS TABLE ("ChargeSlip" varchar, "Particulars" varchar, "TransactionType" varchar,
               "NetAmount" build_file.Currency)
LANGUAGE sql STABLE AS $$
    SELECT d.ChargeSlip, d.Description, d.TransType, d.NetAmount
    FROM billing.tbCashORDetail d
    WHERE d.RefNum = aRefNum AND d.ReversalOf IS NULL
    ORDER BY d.LineID
$$;

-- The card of the receipt: its name and approval number, "" for what the receipt has not; no row
-- for a receipt that is not on file.
CREATE FUNCTION billing.spCash_ReprintCard(aRefNum varchar)
RETURNS TABLE ("CardName" varchar, "ApprovalNum" varchar)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(m.CardName, ''), coalesce(m.CardApproval, '')
    FROM billing.tbCashORMaster m
    WHERE m.RefNum = aRefNum
$$;
