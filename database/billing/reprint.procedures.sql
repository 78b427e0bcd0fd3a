-- Reading an issued receipt back for a reprint: its lines and its card, as they stand now.

-- The receipt's lines in the order they were written: the lines its save wrote and the refund
-- lines of its refunds, then, for an adjusted receipt, the reversing lines of its adjustment, so
-- that the lines add up to what the receipt stands for now (0.00 once every line was reversed).
-- Slip, description, receipt type and net amount. A cancelled receipt is not reprinted.
CREATE FUNCTION billing.spCash_ReprintLines(aRefNum varchar)
RETURNS TABLE ("ChargeSlip" varchar, "Particulars" varchar, "TransactionType" varchar,
               "NetAmount" build_file.Currency)
LANGUAGE sql STABLE AS $$
    SELECT d.ChargeSlip, d.Description, d.TransType, d.NetAmount
    FROM billing.tbCashORDetail d
    WHERE d.RefNum = aRefNum
    ORDER BY d.ReversalOf IS NOT NULL, d.LineID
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
