-- What a receipt's money must satisfy, checked when the transaction that wrote it commits (the
-- deferred constraint triggers that every change to a receipt's rows queues), so that no
-- order, repetition or savepoint of the procedures' calls can break it. The triggers' own functions
-- are replaced in place, not dropped and made again: the triggers hold on to them. The triggers
-- keep their look-ups of one row to its key's index; the whole check of a receipt reads many rows
-- of small and large tables and is planned as any query is, in one plan kept for the session.

-- Whether the session was opened by the owner of the hospital's schemas (a load of the demo rows, a
-- restore, an administrator), who may change the tables and their triggers anyway; the checks
-- bind the program's role, whose work the procedures do.
CREATE FUNCTION billing.fnCash_OwnersSession()
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT pg_catalog.pg_has_role(session_user, n.nspowner, 'USAGE')
            FROM pg_catalog.pg_namespace n WHERE n.nspname = 'billing');
END;
$$;

-- The first fault of a receipt saved by the current transaction, or nothing, read in one
-- statement. Every figure of the save is read against the others, as the save writes them:
--   - the tenders (cash, cheque, money order, card) are not negative and add up to the amount, to
--     the centavo; the card payment records add up to the card amount; the amount is not negative
--     and is the sum of the lines' nets;
--   - each line's net is its amount less its discount, which lies between 0 and the amount; a
--     negative line is a voucher ("VT") or the one overall discount, under its discount's code,
--     which the overall discount's record (of no slip) names at the same amount; every line is the
--     receipt's collector's under its principal OR;
--   - what the receipt marks paid and posts follows its lines, by the rules below.
--
-- What it marks paid (Marked): assessment items and charge slips' items alike, each with its slip's
-- number in capitals and what the postings of the item are held to. Gross is what the receipt takes
-- for the item: its amount, or, under an overall discount that takes the VAT off ("CF", "PW"), a
-- pharmacy or central-supply item's amount without its VAT of 12 %, to the centavo, as the entry
-- window takes it off.
--
-- What its lines name (Named): each slip or assessment with what its lines say they pay (gross,
-- discount and net), whether it is charged to an account or paid by a walk-in ("CASH"), what the
-- database knows of the number (an assessment with its package price, or a charge slip), and what
-- the receipt marks paid of it: how many items, their gross, that of the items that are no stock
-- and that of the fees. Negative lines (a voucher, the overall discount, which names the last line's
-- slip) pay nothing.
--
-- The rules of what it marks paid and posts, in the order they are read:
--   - every item it marks paid is of a slip that a line names, and payable as the window would load
--     it; each slip or assessment of the database that a line names is marked paid by it, at the
--     line's gross;
--   - an item's communication record, cash transaction and doctor's fee each name an item that the
--     receipt marks paid, once, at the item's amount, with a net between 0 and it; a doctor's fee
--     only for a fee item;
--   - a department's order performs an item the receipt pays, once in the transaction that pays it;
--   - a stock-card row is of an item of the slip it names, at most the item's quantity and amount;
--     a package's stock-card row of an item of a package the receipt pays;
--   - the transaction slips of each slip a line names add up to its manual lines' nets, less the
--     line discount of a walk-in's assessment, which is booked there; none takes in more than the
--     manual lines' gross;
--   - the payment and discount records of each slip add up to what its line pays (a charged slip
--     or an assessment of a registered payor: the line's net; a package: its price and the items
--     that are not stock; a walk-in's assessment and a manual line: nothing), those of no slip to
--     the overall discount, or, on a deposit or a bill payment, to the whole receipt; a fee's
--     payment record takes no more than the slip's fee items.
CREATE FUNCTION billing.fnCash_ReceiptFault(aRefNum varchar)
RETURNS varchar
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan SET enable_seqscan = on AS $$
DECLARE
    vItemRef varchar := 'AS' || substr(aRefNum, 3);
    vAccountReceipt boolean;
BEGIN
    SELECT m.PrintType IN ('D', 'I', 'O', 'L') INTO vAccountReceipt FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum;
    RETURN (
        WITH Master AS MATERIALIZED (
            SELECT m.SavedAmount, coalesce(m.CashAmount, 0) AS Cash, coalesce(m.CheckAmount, 0) AS Cheque,
                   m.PMOAmount AS MoneyOrder, coalesce(m.CardAmount, 0) AS Card, m.UserID,
                   upper(coalesce(m.PrincipalOR, '')) AS PrincipalOR
            FROM billing.tbCashORMaster m WHERE m.RefNum = aRefNum),
        Lines AS MATERIALIZED (
            SELECT upper(coalesce(d.ChargeSlip, ''))::varchar AS Slip, d.Amount AS Gross, d.DiscountAmount AS Discount,
                   d.NetAmount AS Net, d.TransCode, coalesce(d.SourceID, '') = 'VT' AS Voucher,
                   coalesce(d.IDNum, '') = 'CASH' AS WalkIn, coalesce(d.UserID, '') AS UserID,
                   upper(coalesce(d.PrincipalOR, '')) AS PrincipalOR
            FROM billing.tbCashORDetail d
            WHERE d.RefNum = aRefNum AND d.ReversalOf IS NULL AND d.RefundOf IS NULL),
        LineTotals AS (
            SELECT coalesce(sum(l.Net), 0) AS Net,
                   coalesce(bool_or(l.Net <> l.Gross - l.Discount), false) AS NetNotGrossLessDiscount,
                   coalesce(bool_or(l.Discount < 0 OR l.Discount > greatest(l.Gross, 0)), false) AS DiscountOutside,
                   coalesce(bool_or(l.UserID <> m.UserID OR l.PrincipalOR <> m.PrincipalOR), false) AS OtherCollector,
                   count(*) FILTER (WHERE l.Gross < 0 AND NOT l.Voucher) AS Negatives,
                   max(l.TransCode) FILTER (WHERE l.Gross < 0 AND NOT l.Voucher) AS DiscountCode,
                   sum(l.Gross) FILTER (WHERE l.Gross < 0 AND NOT l.Voucher) AS Discount
            FROM Master m LEFT JOIN Lines l ON true
            GROUP BY m.UserID, m.PrincipalOR),
        VatTakenOff AS (
            SELECT EXISTS (SELECT 1 FROM Lines l
                           WHERE l.Gross < 0 AND l.TransCode IN ('CF', 'PW') AND NOT l.Voucher) AS TakenOff),
        Marked AS MATERIALIZED (
            SELECT upper(i.AssessNum)::varchar AS Slip, i.AssessID::varchar AS AssessID, i.ItemID,
                   CASE WHEN v.TakenOff AND i.RevenueID IN ('PH', 'CS') AND NOT i.VatExempt
                        THEN round(i.Amount / 1.12, 2) ELSE i.Amount END::numeric AS Gross,
                   i.Quantity::numeric AS Quantity, coalesce(r.LGrp = 'F', false) AS Fee,
                   coalesce(i.LocationID, '') <> '' AS Stock,
                   NOT a.Revoked AND NOT a.OnHold AND NOT coalesce(a.ExpiryDate < current_date, false) AS Payable
            FROM VatTakenOff v
            CROSS JOIN billing.tbCashAssessmentItem i
            JOIN billing.tbCashAssessment a ON a.AssessNum = i.AssessNum
            LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = i.RevenueID
            WHERE i.ORNumber = aRefNum
            UNION ALL
            SELECT upper(i.SlipNum)::varchar, NULL, i.ItemID,
                   CASE WHEN v.TakenOff AND i.RevenueID IN ('PH', 'CS')
                        THEN round(i.Amount / 1.12, 2) ELSE i.Amount END::numeric,
                   coalesce(i.Quantity, 1)::numeric, coalesce(r.LGrp = 'F', false), coalesce(i.LocationID, '') <> '', true
            FROM VatTakenOff v
            CROSS JOIN billing.tbCashChargeSlipItem i
            LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = i.RevenueID
            WHERE i.ORNumber = aRefNum),
        Named AS MATERIALIZED (
            SELECT l.Slip, l.Gross, l.Discount, l.Net, l.WalkIn, a.AssessNum IS NOT NULL AS Assessment,
                   a.PackageAmount, s.SlipNum IS NOT NULL AS ChargeSlip, coalesce(i.Marked, 0) AS Marked,
                   i.MarkedGross, coalesce(i.NotStockGross, 0) AS NotStockGross, coalesce(i.FeeGross, 0) AS FeeGross
            FROM (SELECT l.Slip, sum(l.Gross) AS Gross, sum(l.Discount) AS Discount, sum(l.Net) AS Net,
                         bool_and(l.WalkIn) AS WalkIn
                  FROM Lines l WHERE l.Gross >= 0 GROUP BY 1) l
            LEFT JOIN billing.tbCashAssessment a ON upper(a.AssessNum) = l.Slip
            LEFT JOIN billing.tbCashChargeSlip s ON upper(s.SlipNum) = l.Slip
            LEFT JOIN (SELECT i.Slip, count(*) AS Marked, sum(i.Gross) AS MarkedGross,
                              sum(CASE WHEN i.Stock THEN 0 ELSE i.Gross END) AS NotStockGross,
                              sum(CASE WHEN i.Fee THEN i.Gross ELSE 0 END) AS FeeGross
                       FROM Marked i GROUP BY i.Slip) i ON i.Slip = l.Slip)
        SELECT coalesce(
            (SELECT format('The amount of receipt %s is negative.', aRefNum) FROM Master m WHERE m.SavedAmount < 0),
            (SELECT format('A payment of receipt %s is negative.', aRefNum)
             FROM Master m WHERE least(m.Cash, m.Cheque, m.MoneyOrder, m.Card) < 0),
            (SELECT format('The payments of receipt %s do not add up to its amount.', aRefNum)
             FROM Master m WHERE round(m.Cash + m.Cheque + m.MoneyOrder + m.Card, 2) <> m.SavedAmount),
            (SELECT format('The card payment of receipt %s is not its card amount.', aRefNum)
             FROM Master m
             WHERE (SELECT coalesce(sum(c.Amount), 0) FROM billing.tbCashCardMaster c
                    WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL) <> round(m.Card, 2)),
            (SELECT format('The lines of receipt %s do not add up to its amount.', aRefNum)
             FROM LineTotals t, Master m WHERE t.Net <> m.SavedAmount),
            (SELECT format('A line of receipt %s is not its amount less its discount.', aRefNum)
             FROM LineTotals t WHERE t.NetNotGrossLessDiscount),
            (SELECT format('A line discount of receipt %s is not between 0 and its line''s amount.', aRefNum)
             FROM LineTotals t WHERE t.DiscountOutside),
            (SELECT format('A line of receipt %s names another collector or principal OR than the receipt.', aRefNum)
             FROM LineTotals t WHERE t.OtherCollector),
            (SELECT format('Receipt %s has a negative line that is neither a voucher nor its overall discount.', aRefNum)
             FROM LineTotals t
             WHERE t.Negatives > 1
                OR (t.Negatives = 1
                    AND (coalesce(t.DiscountCode, '') = ''
                         OR NOT EXISTS (SELECT 1 FROM billing.tbCashPaymentDiscount p
                                        WHERE p.RefNum = aRefNum AND p.ReversalOf IS NULL AND p.RecordType = 'D'
                                          AND p.Code = t.DiscountCode AND p.Amount = t.Discount
                                          AND coalesce(p.ChargeSlip, '') = '')))),
            (SELECT format('Receipt %s marks paid an item of %s that none of its lines names.', aRefNum, i.Slip)
             FROM Marked i LEFT JOIN Named n ON n.Slip = i.Slip WHERE n.Slip IS NULL LIMIT 1),
            (SELECT format('Receipt %s marks paid an item of %s, which cannot be paid.', aRefNum, i.Slip)
             FROM Marked i WHERE NOT i.Payable LIMIT 1),
            (SELECT format('Receipt %s names %s without marking it paid.', aRefNum, n.Slip)
             FROM Named n WHERE (n.Assessment OR n.ChargeSlip) AND n.Marked = 0 LIMIT 1),
            (SELECT format('The line of %s on receipt %s is not what it marks paid.', n.Slip, aRefNum)
             FROM Named n
             WHERE (n.Assessment OR n.ChargeSlip) AND n.Gross <> coalesce(n.PackageAmount, n.MarkedGross) LIMIT 1),
            CASE WHEN EXISTS (SELECT 1 FROM billing.tbCashCommunication c
                              LEFT JOIN Marked i ON i.AssessID = c.AssessID AND i.Gross = c.Amount
                              WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL
                                AND (c.NetAmount NOT BETWEEN 0 AND c.Amount OR i.AssessID IS NULL))
                      OR EXISTS (SELECT 1 FROM billing.tbCashCommunication c
                                 WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL GROUP BY c.AssessID HAVING count(*) > 1)
                 THEN format('The communication records of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (SELECT 1 FROM billing.tbCashTransaction c
                              LEFT JOIN Marked i ON i.AssessID = c.AssessID AND i.Gross = c.Amount
                              WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL
                                AND (c.NetAmount NOT BETWEEN 0 AND c.Amount OR i.AssessID IS NULL))
                      OR EXISTS (SELECT 1 FROM billing.tbCashTransaction c
                                 WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL GROUP BY c.AssessID HAVING count(*) > 1)
                 THEN format('The cash transactions of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (SELECT 1 FROM billing.tbCashAssessmentAccount c
                              LEFT JOIN Marked i ON i.AssessID = c.AssessID AND i.Fee AND i.Gross = c.Amount
                              WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL AND i.AssessID IS NULL)
                      OR EXISTS (SELECT 1 FROM billing.tbCashAssessmentAccount c
                                 WHERE c.RefNum = aRefNum AND c.ReversalOf IS NULL GROUP BY c.AssessID HAVING count(*) > 1)
                 THEN format('The doctors'' fees of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (SELECT 1 FROM Marked i
                              JOIN billing.tbCashDepartmentMaster o ON o.AssessID = i.AssessID
                              WHERE o.ReversalOf IS NULL AND o.PostTransaction = pg_current_xact_id()
                              GROUP BY i.AssessID HAVING count(*) > 1)
                 THEN format('The department orders of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (
                     SELECT 1
                     FROM (SELECT upper(coalesce(s.ChargeSlip, '')) AS Slip, s.ItemID, count(*) AS Cards,
                                  sum(s.Amount) AS Amount, sum(s.Quantity) AS Quantity, min(s.Amount) AS Least
                           FROM inventory.tbInvStockCard s
                           WHERE s.RefNum IN (aRefNum, vItemRef) AND s.ReversalOf IS NULL
                           GROUP BY 1, 2) s
                     LEFT JOIN (SELECT i.Slip, i.ItemID, count(*) AS Items, sum(i.Gross) AS Amount,
                                       sum(i.Quantity) AS Quantity
                                FROM Marked i WHERE i.AssessID IS NOT NULL
                                GROUP BY 1, 2) i ON i.Slip = s.Slip AND i.ItemID = s.ItemID
                     WHERE i.Items IS NULL OR s.Cards > i.Items OR s.Amount > i.Amount OR s.Quantity > i.Quantity
                        OR s.Least < 0)
                 THEN format('The stock-card rows of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (
                     SELECT 1
                     FROM (SELECT s.ItemID, count(*) AS Cards FROM billing.tbCashPackageStockCard s
                           WHERE s.RefNum IN (aRefNum, vItemRef) AND s.ReversalOf IS NULL GROUP BY 1) s
                     LEFT JOIN (SELECT i.ItemID, count(*) AS Items FROM Marked i
                                WHERE i.AssessID IS NOT NULL GROUP BY 1) i ON i.ItemID = s.ItemID
                     WHERE s.Cards > coalesce(i.Items, 0))
                 THEN format('The package stock-card rows of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (
                     SELECT 1
                     FROM (SELECT upper(coalesce(t.ChargeSlip, '')) AS Slip, sum(t.Amount) AS Amount,
                                  sum(greatest(t.Amount, 0)) AS TakenIn
                           FROM billing.tbCashOPDTransSlip t
                           WHERE t.RefNum = aRefNum AND t.ReversalOf IS NULL GROUP BY 1) t
                     FULL JOIN (SELECT l.Slip,
                                       sum(CASE WHEN l.Manual THEN l.Net ELSE -l.Discount END) AS Amount,
                                       sum(CASE WHEN l.Manual THEN greatest(l.Gross, 0) ELSE 0 END) AS Gross
                                FROM (SELECT l.Slip, l.Gross, l.Discount, l.Net,
                                             n.Slip IS NULL OR NOT (n.Assessment OR n.ChargeSlip) AS Manual,
                                             n.WalkIn AND n.Assessment AND n.PackageAmount IS NULL AS WalkInAssessment
                                      FROM Lines l
                                      LEFT JOIN Named n ON n.Slip = l.Slip AND l.Gross >= 0
                                      WHERE NOT vAccountReceipt AND (l.Gross >= 0 OR l.Voucher)) l
                                WHERE l.Manual OR l.WalkInAssessment
                                GROUP BY 1) l ON l.Slip = t.Slip
                     WHERE coalesce(t.Amount, 0) <> coalesce(l.Amount, 0)
                        OR coalesce(t.TakenIn, 0) > coalesce(l.Gross, 0))
                 THEN format('The transaction slips of receipt %s do not follow its lines.', aRefNum) END,
            CASE WHEN EXISTS (
                     SELECT 1
                     FROM (SELECT CASE WHEN vAccountReceipt THEN '' ELSE upper(coalesce(p.ChargeSlip, '')) END AS Slip,
                                  sum(p.Amount) AS Amount, sum(greatest(p.Amount, 0)) AS TakenIn,
                                  sum(CASE WHEN p.RecordType = 'P' THEN p.Amount ELSE 0 END) AS Fees
                           FROM billing.tbCashPaymentDiscount p
                           WHERE p.RefNum IN (aRefNum, vItemRef) AND p.ReversalOf IS NULL GROUP BY 1) p
                     FULL JOIN (SELECT '' AS Slip,
                                       (SELECT coalesce(sum(l.Net), 0) FROM Lines l
                                        WHERE vAccountReceipt OR (l.Gross < 0 AND NOT l.Voucher)) AS Amount,
                                       (SELECT coalesce(sum(greatest(l.Gross, 0)), 0) FROM Lines l
                                        WHERE vAccountReceipt) AS Bound,
                                       NULL::numeric AS Fees
                                UNION ALL
                                SELECT n.Slip,
                                       CASE WHEN n.PackageAmount IS NOT NULL THEN n.Gross + n.NotStockGross
                                            WHEN n.WalkIn AND n.Assessment THEN 0
                                            ELSE n.Net END,
                                       n.Gross + n.Discount + CASE WHEN n.PackageAmount IS NOT NULL THEN n.NotStockGross ELSE 0 END,
                                       n.FeeGross
                                FROM Named n
                                WHERE NOT vAccountReceipt AND n.Slip <> '' AND (n.Assessment OR n.ChargeSlip)) l
                            ON l.Slip = p.Slip
                     WHERE coalesce(p.Amount, 0) <> coalesce(l.Amount, 0)
                        OR coalesce(p.TakenIn, 0) > coalesce(l.Bound, 0)
                        OR coalesce(p.Fees, 0) > coalesce(l.Fees, p.Fees, 0))
                 THEN format('The payment and discount records of receipt %s do not follow its lines.', aRefNum) END));
END;
$$;

-- What the refund of items of a receipt saved before writes follows the items refunded in its
-- transaction (billing.spCash_RevokePaidItem records each at its gross, discount and what it gives
-- back), as the refund window posts them: a walk-in's item ("CASH" on its slip's line) as a cash
-- transaction of minus its gross and one of its discount; another's as a payment record of minus its
-- gross, and its slip's records of minus what it gives back and of its discount given and taken
-- back; a stock-card row of an item, at most its gross, taken back into stock. So the cash
-- transactions of the transaction add up to the walk-ins' discounts less their gross and take in
-- no more than those discounts; the payment records add up to minus the others' gross and what
-- they give back, and take in no more than their discounts; the stock-card rows take nothing in and
-- give back no more than the items' gross. A package's item gives back its share of the price,
-- which may be more than its own price: its discount is then below nothing, and what the records
-- take in is bound by the discounts' size.
CREATE FUNCTION billing.fnCash_RefundPostingFault(aRefNum varchar)
RETURNS varchar
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan SET enable_seqscan = on AS $$
DECLARE
    vItemRef varchar := 'AS' || substr(aRefNum, 3);
    vRefunded record;
BEGIN
    SELECT coalesce(sum(f.DiscountAmount - f.Amount) FILTER (WHERE f.WalkIn), 0) AS WalkInTotal,
           coalesce(sum(abs(f.DiscountAmount)) FILTER (WHERE f.WalkIn), 0) AS WalkInDiscount,
           coalesce(sum(-f.Amount - f.NetAmount) FILTER (WHERE NOT f.WalkIn), 0) AS OtherTotal,
           coalesce(sum(abs(f.DiscountAmount)) FILTER (WHERE NOT f.WalkIn), 0) AS OtherDiscount,
           coalesce(sum(f.Amount), 0) AS Gross
    INTO vRefunded
    FROM (SELECT f.Amount, f.DiscountAmount, f.NetAmount,
                 coalesce((SELECT d.IDNum = 'CASH' FROM billing.tbCashORDetail d
                           WHERE d.RefNum = aRefNum AND upper(d.ChargeSlip) = upper(f.ChargeSlip)
                             AND d.ReversalOf IS NULL AND d.RefundOf IS NULL AND d.Amount > 0
                           ORDER BY d.LineID LIMIT 1), false) AS WalkIn
          FROM billing.tbCashRefundItem f
          WHERE f.RefNum = aRefNum AND f.RefundTransaction = pg_current_xact_id()) f;
    IF (SELECT coalesce(sum(t.Amount), 0) <> vRefunded.WalkInTotal
               OR coalesce(sum(greatest(t.Amount, 0)), 0) > vRefunded.WalkInDiscount
        FROM billing.tbCashTransaction t
        WHERE t.RefNum = aRefNum AND t.ReversalOf IS NULL AND t.PostTransaction = pg_current_xact_id()) THEN
        RETURN format('The cash transactions of the refund of receipt %s do not follow its refunded items.', aRefNum);
    END IF;
    IF (SELECT coalesce(sum(p.Amount), 0) <> vRefunded.OtherTotal
               OR coalesce(sum(greatest(p.Amount, 0)), 0) > vRefunded.OtherDiscount
        FROM billing.tbCashPaymentDiscount p
        WHERE p.RefNum IN (aRefNum, vItemRef) AND p.ReversalOf IS NULL AND p.PostTransaction = pg_current_xact_id()) THEN
        RETURN format('The payment and discount records of the refund of receipt %s do not follow its refunded items.',
                      aRefNum);
    END IF;
    IF (SELECT coalesce(bool_or(s.Amount > 0 OR s.Quantity > 0), false) OR coalesce(-sum(s.Amount), 0) > vRefunded.Gross
        FROM inventory.tbInvStockCard s
        WHERE s.RefNum IN (aRefNum, vItemRef) AND s.ReversalOf IS NULL AND s.PostTransaction = pg_current_xact_id()) THEN
        RETURN format('The stock-card rows of the refund of receipt %s do not follow its refunded items.', aRefNum);
    END IF;
    RETURN NULL;
END;
$$;

-- The whole check of a receipt that this transaction saves, or of the rows that it posts for the
-- items of a receipt it refunds, recorded with the command that made it and how far the keys of
-- the tables whose rows belong to a receipt have been drawn: a change made after it (SET
-- CONSTRAINTS ... IMMEDIATE runs checks at the end of each statement) finds the record older than
-- itself, or its key beyond those drawn, and has the receipt checked again; the changes made
-- before it are covered. A key comes from its table's sequence, each value above every one handed
-- out before as long as the sequence counts upwards, without cycling, and keeps no values in
-- advance for a session (a cache of 1, as the tables were made): a row inserted after the check has
-- a greater key than its table's value recorded here. A table whose sequence was never drawn
-- from, or is made otherwise, has none. The owner's sessions (a load, a restore) are not refused.
CREATE FUNCTION billing.fnCash_CheckReceiptWhole(aRefNum varchar, aSavedNow boolean)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    vFault varchar := CASE WHEN aSavedNow THEN billing.fnCash_ReceiptFault(aRefNum)
                           ELSE billing.fnCash_RefundPostingFault(aRefNum) END;
BEGIN
    IF vFault IS NOT NULL AND NOT billing.fnCash_OwnersSession() THEN
        RAISE EXCEPTION USING MESSAGE = vFault, ERRCODE = 'check_violation';
    END IF;
    INSERT INTO billing.tbCashReceiptCheck AS c (RefNum, CheckTransaction, SavedNow, KeysDrawn)
    SELECT aRefNum, pg_current_xact_id(), aSavedNow, jsonb_object_agg(t.Name, pg_sequence_last_value(t.Keys))
    FROM (VALUES ('tbcashordetail', 'billing.tbcashordetail_lineid_seq'::regclass),
                 ('tbcashcommunication', 'billing.tbcashcommunication_commid_seq'::regclass),
                 ('tbcashassessmentaccount', 'billing.tbcashassessmentaccount_accountid_seq'::regclass),
                 ('tbcashtransaction', 'billing.tbcashtransaction_transid_seq'::regclass),
                 ('tbcashpaymentdiscount', 'billing.tbcashpaymentdiscount_paymentid_seq'::regclass),
                 ('tbcashopdtransslip', 'billing.tbcashopdtransslip_transid_seq'::regclass),
                 ('tbcashpackagestockcard', 'billing.tbcashpackagestockcard_cardid_seq'::regclass),
                 ('tbinvstockcard', 'inventory.tbinvstockcard_cardid_seq'::regclass),
                 ('tbcashcardmaster', 'billing.tbcashcardmaster_cardid_seq'::regclass),
                 ('tbcashdepartmentmaster', 'billing.tbcashdepartmentmaster_masterid_seq'::regclass),
                 ('tbcashrefunditem', 'billing.tbcashrefunditem_refundid_seq'::regclass)) t (Name, Keys)
    JOIN pg_sequence s ON s.seqrelid = t.Keys
    WHERE s.seqincrement > 0 AND NOT s.seqcycle AND s.seqcache = 1
    ON CONFLICT (RefNum) DO UPDATE
    SET CheckTransaction = EXCLUDED.CheckTransaction, SavedNow = EXCLUDED.SavedNow, KeysDrawn = EXCLUDED.KeysDrawn;
END;
$$;

-- A posting row of a receipt saved before this transaction is a row that reverses another, or
-- one of the records of items refunded in this transaction (billing.spCash_RevokePaidItem records
-- them first), which are then checked against those items; the inventory's stock return of a
-- cancellation, which the cancellation ties to the row it returns after writing it, is read as it
-- stands at commit. The miscellaneous collections' reference "OR000000" is taken by the tables
-- that a miscellaneous collection writes. The table comes as its oid: a table's name is of type
-- name, whose collation "C" a call would pass on to the receipt number, and the indexes on receipt
-- numbers, of the database's collation, could not serve its comparisons.
CREATE FUNCTION billing.fnCash_CheckPostingOfEarlierReceipt(aRefNum varchar, aTable regclass, aKey text,
                                                            aRow jsonb, aMiscellaneous boolean,
                                                            aChecked boolean)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF aRow ->> 'reversalof' IS NOT NULL OR aRow ->> 'refundof' IS NOT NULL
       OR (aMiscellaneous AND aRefNum = 'OR000000')
       OR (aTable = 'inventory.tbInvStockCard'::regclass
           AND (SELECT s.ReversalOf IS NOT NULL FROM inventory.tbInvStockCard s WHERE s.CardID = aKey::bigint)) THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM billing.tbCashRefundItem f
               WHERE f.RefNum = aRefNum AND f.RefundTransaction = pg_current_xact_id()) THEN
        IF NOT aChecked THEN
            PERFORM billing.fnCash_CheckReceiptWhole(aRefNum, false);
        END IF;
        RETURN;
    END IF;
    IF billing.fnCash_OwnersSession() THEN
        RETURN;
    END IF;
    RAISE EXCEPTION 'Nothing may be posted under OR %: no receipt of that number is saved or refunded with it.', aRefNum
        USING ERRCODE = 'check_violation';
END;
$$;

-- Every change to a guarded table: the receipt it belongs to is checked whole when this
-- transaction saves that receipt, and what it posts for the items it refunds of a receipt saved
-- before when it refunds them; any other row added to a receipt saved before must be an undo's. A
-- paid mark is checked under the receipt it names now and the one it named before; a department's
-- order under the receipt that pays its item. Asked for every row a save writes, so the common
-- case, a row of a receipt saved now that its check has read already, costs one look-up: an
-- inserted row is covered when its key was drawn before the check
-- (billing.fnCash_CheckReceiptWhole), a changed one when the check's record is younger than the
-- row (its cmin, the command within the transaction that wrote it, is the greater), each table
-- whose rows a procedure changes read by a branch of its own (the function is compiled for each
-- table). Those look-ups read one row by its key; a sequential scan of a small table costs more
-- than its key's index at this rate, so the planner is kept to the indexes. A plan that cannot
-- keep to them is then priced far above the server's threshold for compiling a query, which costs
-- tens of milliseconds each time: no statement of the checks is compiled.
CREATE OR REPLACE FUNCTION billing.fnCash_ReceiptRowChanged()
RETURNS trigger
LANGUAGE plpgsql SET enable_seqscan = off SET jit = off AS $$
DECLARE
    vRow record;
    vKey bigint;
    vReceipts varchar[];
    vReceipt varchar;
    vSavedNow boolean;
    vCheckedSave boolean;
    vChecked boolean;
BEGIN
    -- The key of an inserted row, drawn from its table's sequence.
    IF TG_OP = 'INSERT' THEN
        CASE TG_TABLE_NAME
            WHEN 'tbcashpaymentdiscount' THEN vKey := NEW.PaymentID;
            WHEN 'tbcashordetail' THEN vKey := NEW.LineID;
            WHEN 'tbcashcommunication' THEN vKey := NEW.CommID;
            WHEN 'tbcashdepartmentmaster' THEN vKey := NEW.MasterID;
            WHEN 'tbcashopdtransslip', 'tbcashtransaction' THEN vKey := NEW.TransID;
            WHEN 'tbinvstockcard', 'tbcashpackagestockcard', 'tbcashcardmaster' THEN vKey := NEW.CardID;
            WHEN 'tbcashassessmentaccount' THEN vKey := NEW.AccountID;
            WHEN 'tbcashrefunditem' THEN vKey := NEW.RefundID;
            ELSE vKey := NULL;
        END CASE;
    END IF;
    IF TG_OP = 'DELETE' THEN
        vRow := OLD;
    ELSE
        vRow := NEW;
    END IF;
    CASE TG_ARGV[0]
        WHEN 'item' THEN
            vReceipts := ARRAY[CASE WHEN TG_OP <> 'DELETE' THEN NEW.ORNumber END,
                               CASE WHEN TG_OP <> 'INSERT' THEN OLD.ORNumber END];
        WHEN 'order' THEN
            -- An item that no receipt pays names the receipt "", which is never saved.
            vReceipts := ARRAY[coalesce((SELECT i.ORNumber FROM billing.tbCashAssessmentItem i
                                         WHERE i.AssessID = CASE WHEN btrim(vRow.AssessID) ~ '^[0-9]{1,18}$'
                                                                 THEN btrim(vRow.AssessID)::bigint END), '')];
        ELSE
            vReceipts := ARRAY[billing.fnCash_ReceiptOfReference(billing.fnCash_ORKey(vRow.RefNum))];
    END CASE;
    FOREACH vReceipt IN ARRAY vReceipts LOOP
        CONTINUE WHEN vReceipt IS NULL;
        -- Whether this transaction checked the receipt whole after the row was last written, and
        -- whether that check was of a receipt it saves.
        vCheckedSave := NULL;
        vChecked := NULL;
        IF vKey IS NOT NULL THEN
            SELECT c.SavedNow, vKey <= (c.KeysDrawn ->> TG_TABLE_NAME)::bigint INTO vCheckedSave, vChecked
            FROM billing.tbCashReceiptCheck c
            WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id();
        ELSE
            CASE TG_TABLE_NAME
                WHEN 'tbcashormaster' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashORMaster t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.RefNum = vRow.RefNum;
                WHEN 'tbcashordetail' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashORDetail t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.LineID = vRow.LineID;
                WHEN 'tbinvstockcard' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, inventory.tbInvStockCard t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.CardID = vRow.CardID;
                WHEN 'tbcashcardmaster' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashCardMaster t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.CardID = vRow.CardID;
                WHEN 'tbcashassessmentitem' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashAssessmentItem t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.AssessID = vRow.AssessID;
                WHEN 'tbcashrefunditem' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashRefundItem t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.RefundID = vRow.RefundID;
                WHEN 'tbcashchargeslipitem' THEN
                    SELECT c.SavedNow, c.cmin::text::bigint > t.cmin::text::bigint INTO vCheckedSave, vChecked
                    FROM billing.tbCashReceiptCheck c, billing.tbCashChargeSlipItem t
                    WHERE c.RefNum = vReceipt AND c.CheckTransaction = pg_current_xact_id() AND t.ItemLine = vRow.ItemLine;
                ELSE
                    -- No procedure changes the other tables' rows once inserted: a change to one is
                    -- simply checked again.
                    NULL;
            END CASE;
        END IF;
        CONTINUE WHEN vCheckedSave AND vChecked;
        vChecked := coalesce(vChecked, false);
        vSavedNow := coalesce((SELECT m.SaveTransaction = pg_current_xact_id() FROM billing.tbCashORMaster m
                               WHERE m.RefNum = vReceipt), false);
        IF TG_ARGV[0] = 'order' THEN
            IF NOT vSavedNow AND vRow.ReversalOf IS NULL AND TG_OP = 'INSERT' AND NOT billing.fnCash_OwnersSession() THEN
                RAISE EXCEPTION 'Assessment item % is not paid by a receipt saved with its order.', vRow.AssessID
                    USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        IF vSavedNow THEN
            IF NOT vChecked THEN
                PERFORM billing.fnCash_CheckReceiptWhole(vReceipt, true);
            END IF;
        ELSIF TG_ARGV[0] = 'item' THEN
            IF TG_OP <> 'DELETE' AND vReceipt = NEW.ORNumber AND (TG_OP = 'INSERT' OR vReceipt IS DISTINCT FROM OLD.ORNumber)
               AND NOT billing.fnCash_OwnersSession() THEN
                RAISE EXCEPTION 'Nothing may be marked paid under OR %: it was not saved with the mark.', vReceipt
                    USING ERRCODE = 'check_violation';
            END IF;
        ELSIF TG_ARGV[0] = 'refund' THEN
            IF NOT vChecked THEN
                PERFORM billing.fnCash_CheckReceiptWhole(vReceipt, false);
            END IF;
        ELSIF TG_ARGV[0] IN ('posting', 'line') AND TG_OP = 'INSERT' THEN
            PERFORM billing.fnCash_CheckPostingOfEarlierReceipt(vReceipt, TG_RELID, vKey::text, to_jsonb(NEW),
                                                                TG_ARGV[1] IS NOT DISTINCT FROM 'miscellaneous',
                                                                vChecked);
        END IF;
    END LOOP;
    RETURN NULL;
END;
$$;
