-- What the collection reports count as money, in one place. A receipt keeps its saved amounts when
-- it is cancelled or adjusted, and when its card payment is cancelled or adjusted on its own; what
-- it still brought in is worked out here:
-- - a cancelled receipt (Status "C") brought in nothing;
-- - an adjusted receipt (Status "A") brought in its lines together with their reversing rows and
--   refund lines, which is nothing once every line was reversed;
-- - an issued receipt brought in its master's Amount, which a refund has already lowered, less the
--   card payments that a reversing row answers (the card window's cancellation or adjustment): that
--   money never came in, so it leaves what the receipt brought in and its card part, not its cash;
--   its lines hold the same, the card payment having been taken off them.
-- Cheques, cards and money orders count only on an issued receipt; cash is what is left, so a
-- refund comes out of cash, and stays out: a receipt with refunded items is never cancelled or
-- adjusted (fnCash_UndoRefusal). An empty collector means every collector. The doctors' fees
-- (fnCash_DoctorsFees) apply the same rule to the fee postings, which are not receipt lines.

-- The name of the employee with the ID, as the reports and the inquiry print a collector; Null when
-- nobody has it.
CREATE FUNCTION billing.fnCash_EmployeeName(aEmployeeID varchar)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT password.fnEmployeeName(e.FirstName, e.MiddleName, e.LastName)
    FROM password.tbPasswordMain e
    WHERE e.EmployeeID = aEmployeeID
$$;

-- A receipt's saved figure (its VAT, its VAT-exempt sales) in the proportion of what it still holds
-- to what it was saved with, to the centavo: a receipt that holds half of its money holds half of
-- its VAT.
CREATE FUNCTION billing.fnCash_HeldShare(aFigure numeric, aHeld numeric, aSaved numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN aHeld = aSaved THEN aFigure
                WHEN aSaved = 0 THEN 0
                ELSE round(aFigure * aHeld / aSaved, 2) END
$$;

-- What one receipt holds now, by the rule above: what it brought in and in which tender, its VAT
-- figures in the same proportion to what it was saved with, and the discount its lines still grant
-- (a line's own discount, and what a discount line such as the overall or senior/PWD discount takes
-- off, each less what a refund or reversal gave back). Every reader of a receipt's money reads it
-- here or through fnCash_ReportReceipts.
CREATE FUNCTION billing.fnCash_ReceiptHolds(aRefNum varchar)
RETURNS TABLE (Status varchar, SavedAmount numeric, Refunded numeric, Received numeric, CashReceived numeric,
               CheckReceived numeric, CardReceived numeric, PMOReceived numeric, VatExempt numeric,
               Vat numeric, Discount numeric)
LANGUAGE sql STABLE AS $$
    SELECT h.Status, h.Amount + h.Refunded, h.Refunded, h.Received,
           h.Received - h.CheckReceived - h.CardReceived - h.PMOReceived,
           h.CheckReceived, h.CardReceived, h.PMOReceived,
           billing.fnCash_HeldShare(h.VatExempt, h.Received, h.SavedAmount),
           billing.fnCash_HeldShare(h.Vat, h.Received, h.SavedAmount),
           h.Discount
    FROM (
        SELECT billing.fnCash_StatusName(m.Status) AS Status,
               m.Amount::numeric AS Amount, m.SavedAmount::numeric AS SavedAmount,
               l.Refunded,
               CASE m.Status WHEN 'C' THEN 0 WHEN 'A' THEN l.LineTotal ELSE m.Amount::numeric - k.CardUndone END
                   AS Received,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0)::numeric ELSE 0 END AS CheckReceived,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0)::numeric - k.CardUndone ELSE 0 END
                   AS CardReceived,
               CASE WHEN m.Status IS NULL THEN coalesce(m.PMOAmount, 0)::numeric ELSE 0 END AS PMOReceived,
               CASE WHEN m.Status IS NULL THEN m.VatExempt::numeric ELSE 0 END AS VatExempt,
               CASE WHEN m.Status IS NULL THEN m.Vat::numeric ELSE 0 END AS Vat,
               -- A sub-select of its own, so that a reader that does not ask for the discount (the
               -- report basis) reads no discount codes.
               CASE WHEN m.Status = 'C' THEN 0 ELSE (
                   SELECT coalesce(sum(CASE WHEN g.RevenueID IS NOT NULL THEN -d.NetAmount ELSE d.DiscountAmount END),
                                   0)::numeric
                   FROM billing.tbCashORDetail d
                   LEFT JOIN build_file.tbCoRevenueCode g ON g.RevenueID = d.TransCode AND g.LGrp = 'D'
                   WHERE d.RefNum = m.RefNum) END AS Discount
        FROM billing.tbCashORMaster m
        CROSS JOIN LATERAL (
            SELECT coalesce(sum(d.NetAmount), 0)::numeric AS LineTotal,
                   coalesce(-sum(d.NetAmount) FILTER (WHERE d.RefundOf IS NOT NULL AND d.CardUndone IS NULL), 0)::numeric
                       AS Refunded
            FROM billing.tbCashORDetail d
            WHERE d.RefNum = m.RefNum) l
        CROSS JOIN LATERAL (
            SELECT coalesce(-sum(u.Amount), 0)::numeric AS CardUndone
            FROM billing.fnCash_UndoneCardPayments(m.RefNum) u) k
        WHERE m.RefNum = aRefNum) h
$$;

-- The receipts of the collection dates aFrom to aTo, with what each one holds.
CREATE FUNCTION billing.fnCash_ReportReceipts(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (RefNum varchar, TransDate timestamp, CutOffDate date, UserID varchar, CollectorName varchar,
               PaymentFrom varchar, HospNum varchar, IDNum varchar, PaymentType varchar, PaymentFor varchar,
               Particulars varchar, PrincipalOR varchar, Batch varchar, Shift varchar, Status varchar,
               SavedAmount numeric, Refunded numeric, Received numeric, CashReceived numeric,
               CheckReceived numeric, CardReceived numeric, PMOReceived numeric, CheckNum varchar,
               Bank varchar, CardName varchar, VatExempt numeric, Vat numeric)
LANGUAGE sql STABLE AS $$
    SELECT m.RefNum, m.TransDate, m.CutOffDate, m.UserID,
           coalesce(billing.fnCash_EmployeeName(m.UserID), m.UserID)::varchar,
           m.PaymentFrom, m.HospNum, m.IDNum, m.PaymentType, m.PaymentFor, m.Particulars, m.PrincipalOR,
           m.Batch, m.Shift, h.Status, h.SavedAmount, h.Refunded, h.Received, h.CashReceived,
           h.CheckReceived, h.CardReceived, h.PMOReceived, m.CheckNum, m.Bank, m.CardName,
           h.VatExempt, h.Vat
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL billing.fnCash_ReceiptHolds(m.RefNum) h
    WHERE m.CutOffDate BETWEEN aFrom AND aTo
      AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
$$;

-- The lines of the receipts of the collection dates aFrom to aTo that still count: every line of
-- an issued or adjusted receipt with its reversing rows, refund lines and the lines that took a
-- card payment undone on its own off it (RefundOf names the line each lowers), so that the net
-- amounts of a line add up to what is left of it. A card payment undone on its own before its
-- amount was taken off the lines stands, on an issued receipt, as a line of its own after the
-- receipt's lines for what no line took off, without a line key, a revenue or an account code:
-- "CANCELLED CARD PAYMENT" (or "ADJUSTED CARD PAYMENT") under its card transaction's number, so
-- that a receipt's lines add up to what it brought in. A cancelled receipt's lines are left out.
CREATE FUNCTION billing.fnCash_ReportLines(aFrom date, aTo date, aCollector varchar)
RETURNS TABLE (LineID bigint, RefNum varchar, CutOffDate date, UserID varchar, PaymentFrom varchar,
               HospNum varchar, Status varchar, ChargeSlip varchar, TransCode varchar, ItemID varchar,
               Description varchar, AccountCode varchar, TransType varchar, DiscountCode varchar,
               Amount numeric, DiscountAmount numeric, NetAmount numeric, ReversalOf bigint, RefundOf bigint)
LANGUAGE sql STABLE AS $$
    SELECT d.LineID, m.RefNum, m.CutOffDate, m.UserID, m.PaymentFrom, m.HospNum,
           billing.fnCash_StatusName(m.Status),
           d.ChargeSlip, d.TransCode, d.ItemID, d.Description, d.AccountCode, d.TransType, d.DiscountCode,
           d.Amount::numeric, d.DiscountAmount::numeric, d.NetAmount::numeric, d.ReversalOf, d.RefundOf
    FROM billing.tbCashORMaster m
    JOIN billing.tbCashORDetail d ON d.RefNum = m.RefNum
    WHERE m.CutOffDate BETWEEN aFrom AND aTo
      AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
      AND m.Status IS DISTINCT FROM 'C'
    UNION ALL
    SELECT NULL::bigint, m.RefNum, m.CutOffDate, m.UserID, m.PaymentFrom, m.HospNum,
           billing.fnCash_StatusName(m.Status),
           u.CCNumber, ''::varchar, ''::varchar,
           (CASE u.Status WHEN 'A' THEN 'ADJUSTED CARD PAYMENT' ELSE 'CANCELLED CARD PAYMENT' END)::varchar,
           ''::varchar, m.PrintType, ''::varchar, u.Left, 0::numeric, u.Left, NULL::bigint, NULL::bigint
    FROM billing.tbCashORMaster m
    CROSS JOIN LATERAL (
        SELECT x.CCNumber, x.Status,
               x.Amount - coalesce((SELECT sum(d.NetAmount) FROM billing.tbCashORDetail d
                                    WHERE d.CardUndone = x.CardID AND d.ReversalOf IS NULL), 0) AS Left
        FROM billing.fnCash_UndoneCardPayments(m.RefNum) x) u
    WHERE m.CutOffDate BETWEEN aFrom AND aTo
      AND (coalesce(aCollector, '') = '' OR m.UserID = aCollector)
      AND m.Status IS NULL AND u.Left <> 0
$$;
