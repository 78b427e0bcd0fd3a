-- The searches behind the pick lists. A code search takes a selector first: "0" the rows of the
-- pick list, "1" the record of one code, "2" one row whose RecCount is how many records the text
-- matches. A function has one set of columns for every selector, so the pick list's columns come
-- first, in the order the list shows them, and the record's other columns follow. Search text is
-- taken literally: none of its characters is a pattern.

-- True when the text is empty or the value contains it, without regard to case.
CREATE FUNCTION billing.fnCash_Contains(aValue varchar, aText varchar)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(aText, '') = '' OR strpos(upper(coalesce(aValue, '')), upper(aText)) > 0
$$;

-- True when the code begins with the text, without regard to case.
CREATE FUNCTION billing.fnCash_BeginsWith(aCode varchar, aText varchar)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT starts_with(upper(coalesce(aCode, '')), upper(coalesce(aText, '')))
$$;

-- The account codes a text matches: the codes that begin with it and the accounts whose name
-- contains it.
CREATE FUNCTION billing.fnCash_MatchAccountCodes(aText varchar)
RETURNS SETOF build_file.tbCoPaymentType
LANGUAGE sql STABLE AS $$
    SELECT p.*
    FROM build_file.tbCoPaymentType p
    WHERE billing.fnCash_BeginsWith(p.PaymentID, aText) OR billing.fnCash_Contains(p.PaymentDesc, aText)
$$;

-- The record of one account code is the code equal to the text, blanks around it ignored.
CREATE FUNCTION billing.spCash_SearchAccountCodes(aMode varchar, aText varchar)
RETURNS TABLE ("PaymentDesc" varchar, "PaymentID" varchar, "AccountCode" varchar, "RevenueID" varchar,
               "WithSubCode" boolean, "RecCount" bigint)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    CASE aMode
    WHEN '0' THEN
        RETURN QUERY
            SELECT m.PaymentDesc, m.PaymentID, m.AccountCode, m.RevenueID, m.WithSubCode, count(*) OVER ()
            FROM billing.fnCash_MatchAccountCodes(aText) m
            ORDER BY m.PaymentDesc, m.PaymentID;
    WHEN '1' THEN
        RETURN QUERY
            SELECT p.PaymentDesc, p.PaymentID, p.AccountCode, p.RevenueID, p.WithSubCode, 1::bigint
            FROM build_file.tbCoPaymentType p
            WHERE upper(p.PaymentID) = upper(btrim(aText));
    WHEN '2' THEN
        RETURN QUERY
            SELECT NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::boolean, count(*)
            FROM billing.fnCash_MatchAccountCodes(aText);
    ELSE
        RAISE EXCEPTION 'The search selector is not one of 0, 1 and 2.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END;
$$;

-- The discount codes offered to the cashier (active revenue codes of group "D") that a text
-- matches: the codes that begin with it and the discounts whose name contains it.
CREATE FUNCTION billing.fnCash_MatchDiscountCodes(aText varchar)
RETURNS TABLE (RevenueID varchar, Revenue varchar, WithItems varchar, AccountCode varchar, GroupCode varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.RevenueID, r.ItemName, d.WithItems::varchar, r.AccountCode, r.LGrp
    FROM build_file.tbCoRevenueCode r
    LEFT JOIN build_file.tbCoDiscountCode d ON d.RevenueID = r.RevenueID
    WHERE r.LGrp = 'D' AND r.CashierActive = 'Y'
      AND (billing.fnCash_BeginsWith(r.RevenueID, aText) OR billing.fnCash_Contains(r.ItemName, aText))
$$;

CREATE FUNCTION billing.spCash_SearchDiscountCodes(aMode varchar, aText varchar)
RETURNS TABLE ("Revenue" varchar, "RevenueID" varchar, "WithItems" varchar, "AccountCode" varchar,
               "GroupCode" varchar, "RecCount" bigint)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    CASE aMode
    WHEN '0' THEN
        RETURN QUERY
            SELECT m.Revenue, m.RevenueID, m.WithItems, m.AccountCode, m.GroupCode, count(*) OVER ()
            FROM billing.fnCash_MatchDiscountCodes(aText) m
            ORDER BY m.Revenue, m.RevenueID;
    WHEN '1' THEN
        RETURN QUERY
            SELECT m.Revenue, m.RevenueID, m.WithItems, m.AccountCode, m.GroupCode, 1::bigint
            FROM billing.fnCash_MatchDiscountCodes('') m
            WHERE upper(m.RevenueID) = upper(btrim(aText));
    WHEN '2' THEN
        RETURN QUERY
            SELECT NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, count(*)
            FROM billing.fnCash_MatchDiscountCodes(aText);
    ELSE
        RAISE EXCEPTION 'The search selector is not one of 0, 1 and 2.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END;
$$;

-- The pending assessments (neither revoked nor expired, with an unpaid item) of the payors whose
-- name contains the text, with what is left to pay: the package amount of a package, else the
-- sum of the unpaid items. The unpaid items are summed per assessment first, so that each
-- assessment they name is read once, however many of its items are unpaid.
CREATE FUNCTION billing.fnCash_PendingAssessments(aName varchar)
RETURNS TABLE (IDNum varchar, AssessNum varchar, PatientName varchar, AssessDate timestamp,
               Description varchar, Amount numeric)
LANGUAGE sql STABLE AS $$
    SELECT a.IDNum, a.AssessNum, a.PatientName, a.AssessDate, a.Description, coalesce(a.PackageAmount, u.Amount)
    FROM (SELECT i.AssessNum, sum(i.Amount) AS Amount
          FROM billing.tbCashAssessmentItem i
          WHERE NOT i.Paid
          GROUP BY i.AssessNum) AS u
    JOIN billing.tbCashAssessment a ON a.AssessNum = u.AssessNum
    WHERE NOT a.Revoked
      AND (a.ExpiryDate IS NULL OR a.ExpiryDate >= current_date)
      AND billing.fnCash_Contains(a.PatientName, aName)
$$;

-- An amount as the lists show it: "2,450.00".
CREATE FUNCTION billing.fnCash_AmountText(aAmount numeric)
RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT to_char(aAmount, 'FM999,999,999,990.00')
$$;

-- Selector "1" gives the pending assessment whose number equals the text.
CREATE FUNCTION billing.spCash_SearchAssess(aMode varchar, aName varchar)
RETURNS TABLE ("IDNum" varchar, "AssessNum" varchar, "PatientName" varchar, "AssessDate" varchar,
               "Description" varchar, "Amount" varchar, "RecCount" bigint)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    -- Personal data: read only by a connection bound to a signed-in employee.
    PERFORM billing.fnCash_SignedIn();
    CASE aMode
    WHEN '0' THEN
        RETURN QUERY
            SELECT p.IDNum, p.AssessNum, p.PatientName, to_char(p.AssessDate, 'MM/DD/YYYY')::varchar,
                   p.Description, billing.fnCash_AmountText(p.Amount), count(*) OVER ()
            FROM billing.fnCash_PendingAssessments(aName) p
            ORDER BY p.PatientName, p.AssessDate, p.AssessNum;
    WHEN '1' THEN
        RETURN QUERY
            SELECT p.IDNum, p.AssessNum, p.PatientName, to_char(p.AssessDate, 'MM/DD/YYYY')::varchar,
                   p.Description, billing.fnCash_AmountText(p.Amount), 1::bigint
            FROM billing.fnCash_PendingAssessments('') p
            WHERE upper(p.AssessNum) = upper(btrim(aName));
    WHEN '2' THEN
        RETURN QUERY
            SELECT NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar,
                   count(*)
            FROM billing.fnCash_PendingAssessments(aName);
    ELSE
        RAISE EXCEPTION 'The search selector is not one of 0, 1 and 2.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END;
$$;

-- The paid items of a receipt that stands (a cancelled receipt has none), refunded or not. A loaded
-- item is what the save posted for it, a communication record or a walk-in's doctor's fee, unless
-- a cancellation reversed it; its code is its assessment item's ID, under which it was marked paid,
-- its amounts those of its record (the gross, and the net after its share of the line's discount),
-- its location its assessment item's when it has an item code to go on a stock card. The other
-- lines of a cash receipt that stand, a typed line or a charged slip, carry no items of their own:
-- each is one item, coded "L" and its line number, without a location. Deposits, bill payments and
-- the overall discount are not items.
--
-- What the receipt collected for an item, the amount its refund gives back, is Collected: its share
-- of what its slip's lines collected (SlipNet) less its share of the receipt's discount lines, the
-- overall or the senior's or PWD's discount. The items of a slip keep their own nets, except that
-- a walk-in's doctor's fee, whose record keeps no discount, takes what the slip's other items leave,
-- and that the items of a package, whose records hold their own prices, share the package's price
-- by their nets; so do the items of any slip whose nets do not make up what it collected. The
-- receipt's discount lines are shared by all its items by their SlipNet. SlipAmount is the item's
-- share of its slip's gross in the same way: its own gross, or for a package its part of the price.
-- Shares are rounded to the centavo, and the last item of a slip, and of the receipt, takes what
-- rounding leaves, so that the items add up to exactly what the receipt collected for them. All is
-- read from the receipt as saved, refunded items included, so that an item's amounts do not depend
-- on what was refunded before it.
--
-- A card payment cancelled or adjusted on its own took its share of each item off (CardShare,
-- tbCashCardShare): the item's gross, its slip's share and what was collected for it are each that
-- much lower, its discount what was granted. SlipLine is the line that stands for the item's slip.
CREATE FUNCTION billing.fnCash_ReceiptItems(aRefNum varchar)
RETURNS TABLE (Code varchar, ChargeSlip varchar, ExamName varchar, Amount numeric, DiscountAmount numeric,
               NetAmount numeric, SlipAmount numeric, SlipNet numeric, Collected numeric, RevenueID varchar,
               ItemID varchar, DiscountType varchar, IDNum varchar, Quantity numeric, SourceID varchar,
               RequestDocID varchar, ReferenceCode varchar, LocationID varchar, AssessItemID bigint,
               CommID bigint, AccountID bigint, LineID bigint, Refunded boolean, SlipLine bigint,
               CardShare numeric)
LANGUAGE sql STABLE AS $$
    WITH receipt AS (
        SELECT m.RefNum FROM billing.tbCashORMaster m
        WHERE upper(m.RefNum) = upper(btrim(aRefNum)) AND m.Status IS DISTINCT FROM 'C'
    ), saved AS (
        SELECT d.*
        FROM receipt r
        JOIN billing.tbCashORDetail d ON d.RefNum = r.RefNum
        WHERE d.ReversalOf IS NULL AND d.RefundOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashORDetail x WHERE x.ReversalOf = d.LineID)
    ), lines AS (
        SELECT s.* FROM saved s
        WHERE s.Amount > 0 AND coalesce(s.TransType, '') NOT IN ('D', 'I', 'O', 'L')
    ), receiptDiscount AS (
        SELECT coalesce(-sum(s.NetAmount), 0) AS Total FROM saved s WHERE s.Amount < 0
    ), slipsPaid AS (
        SELECT upper(l.ChargeSlip) AS Slip, sum(l.Amount) AS Gross, sum(l.NetAmount) AS Paid
        FROM lines l
        GROUP BY upper(l.ChargeSlip)
    ), posted AS (
        SELECT c.CommID, NULL::bigint AS AccountID, c.AssessID, c.RevenueID, c.ItemID, c.Amount, c.NetAmount,
               c.Quantity, c.DiscountCode, c.DepartmentID, c.RequestDocID
        FROM receipt r
        JOIN billing.tbCashCommunication c ON c.RefNum = r.RefNum
        WHERE c.ReversalOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashCommunication x WHERE x.ReversalOf = c.CommID)
        UNION ALL
        SELECT NULL, a.AccountID, a.AssessID, a.RevenueID, a.ItemID, a.Amount, a.Amount, a.Quantity, NULL,
               a.DepartmentID, a.RequestDocID
        FROM receipt r
        JOIN billing.tbCashAssessmentAccount a ON a.RefNum = r.RefNum
        WHERE a.ReversalOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessmentAccount x WHERE x.ReversalOf = a.AccountID)
    ), items AS (
        SELECT p.*, i.AssessID AS AssessItemID, i.AssessNum, i.Description, i.LocationID
        FROM posted p
        JOIN billing.tbCashAssessmentItem i
          ON i.AssessID = CASE WHEN p.AssessID ~ '^[0-9]{1,18}$' THEN p.AssessID::bigint END
    ), entries AS (
        -- Slip: the key of the items that share their slip's lines (an item's assessment, or a line
        -- that is an item on its own); SlipLine: the line that stands for them; Fee: a walk-in's
        -- doctor's fee; Gross and Paid: what the slip's lines charged and collected.
        SELECT t.AssessItemID::varchar AS Code, coalesce(l.ChargeSlip, t.AssessNum) AS ChargeSlip,
               t.Description AS ExamName, t.Amount, t.Amount - t.NetAmount AS DiscountAmount, t.NetAmount,
               t.RevenueID, t.ItemID, t.DiscountCode AS DiscountType, l.IDNum, t.Quantity,
               t.DepartmentID AS SourceID, t.RequestDocID, l.AccountCode AS ReferenceCode,
               CASE WHEN coalesce(t.ItemID, '') <> '' THEN t.LocationID END AS LocationID, t.AssessItemID,
               t.CommID, t.AccountID, NULL::bigint AS LineID,
               EXISTS (SELECT 1 FROM billing.tbCashRefundItem f WHERE f.CommID = t.CommID OR f.AccountID = t.AccountID)
                   AS Refunded,
               'S' || upper(t.AssessNum) AS Slip, l.LineID AS SlipLine, t.AccountID IS NOT NULL AS Fee, p.Gross,
               p.Paid
        FROM items t
        LEFT JOIN LATERAL (SELECT s.LineID, s.ChargeSlip, s.IDNum, s.AccountCode FROM lines s
                           WHERE upper(s.ChargeSlip) = upper(t.AssessNum) ORDER BY s.LineID LIMIT 1) l ON true
        LEFT JOIN slipsPaid p ON l.LineID IS NOT NULL AND p.Slip = upper(t.AssessNum)
        UNION ALL
        SELECT 'L' || l.LineID, l.ChargeSlip, l.Description, l.Amount, l.DiscountAmount, l.NetAmount, l.TransCode,
               l.ItemID, l.DiscountCode, l.IDNum, 1::numeric, l.SourceID, NULL::varchar, l.AccountCode, NULL::varchar,
               NULL::bigint, NULL::bigint, NULL::bigint, l.LineID,
               EXISTS (SELECT 1 FROM billing.tbCashRefundItem f WHERE f.LineID = l.LineID),
               'L' || l.LineID, l.LineID, false, l.Amount, l.NetAmount
        FROM lines l
        WHERE NOT EXISTS (SELECT 1 FROM items t WHERE upper(t.AssessNum) = upper(l.ChargeSlip))
    ), ordered AS (
        -- Seq: the items in the order of the receipt's lines, then of their records. FeesShare: the
        -- slip's doctors' fees take what its other items' nets leave of what it collected.
        SELECT e.*,
               row_number() OVER (ORDER BY e.SlipLine NULLS LAST, e.CommID NULLS LAST, e.AccountID NULLS LAST,
                                           e.LineID NULLS LAST) AS Seq,
               coalesce(e.Gross, sum(e.Amount) OVER slip) AS SlipGross,
               coalesce(e.Paid, sum(e.NetAmount) OVER slip) AS SlipPaid,
               bool_or(e.Fee) OVER slip
                   AND coalesce(e.Paid, sum(e.NetAmount) OVER slip)
                       >= coalesce(sum(round(e.NetAmount, 2)) FILTER (WHERE NOT e.Fee) OVER slip, 0) AS FeesShare
        FROM entries e
        WINDOW slip AS (PARTITION BY e.Slip)
    ), pooled AS (
        -- Sharer: an item that takes a share of the slip's Pool by its net among the Weights of the
        -- sharers; the others keep their nets. The last sharer with a net takes what rounding leaves.
        SELECT o.*, o.Fee OR NOT o.FeesShare AS Sharer,
               o.SlipPaid - coalesce(sum(round(o.NetAmount, 2)) FILTER (WHERE o.FeesShare AND NOT o.Fee) OVER slip, 0)
                   AS Pool,
               sum(o.NetAmount) FILTER (WHERE o.Fee OR NOT o.FeesShare) OVER slip AS Weights,
               coalesce(max(o.Seq) FILTER (WHERE (o.Fee OR NOT o.FeesShare) AND o.NetAmount <> 0) OVER slip,
                        max(o.Seq) FILTER (WHERE o.Fee OR NOT o.FeesShare) OVER slip) AS LastSharer
        FROM ordered o
        WINDOW slip AS (PARTITION BY o.Slip)
    ), proportioned AS (
        SELECT p.*,
               CASE WHEN NOT p.Sharer THEN round(p.NetAmount, 2)
                    WHEN p.Weights = 0 THEN 0
                    ELSE round(p.Pool * p.NetAmount / p.Weights, 2) END AS RoughNet
        FROM pooled p
    ), netShares AS (
        SELECT p.*,
               CASE WHEN p.Seq = p.LastSharer
                    THEN p.Pool
                         - coalesce(sum(p.RoughNet) FILTER (WHERE p.Sharer AND p.Seq <> p.LastSharer) OVER slip, 0)
                    ELSE p.RoughNet END AS ItemSlipNet
        FROM proportioned p
        WINDOW slip AS (PARTITION BY p.Slip)
    ), grossWeighed AS (
        -- Items whose grosses make up their slip's keep them; the others share the slip's gross by
        -- their SlipNet.
        SELECT n.*, sum(n.Amount) OVER slip = n.SlipGross AS OwnGross,
               sum(n.ItemSlipNet) OVER slip AS SlipNets,
               coalesce(max(n.Seq) FILTER (WHERE n.ItemSlipNet <> 0) OVER slip, max(n.Seq) OVER slip) AS LastOfSlip
        FROM netShares n
        WINDOW slip AS (PARTITION BY n.Slip)
    ), grossProportioned AS (
        SELECT g.*,
               CASE WHEN g.OwnGross THEN g.Amount
                    WHEN g.SlipNets = 0 THEN 0
                    ELSE round(g.SlipGross * g.ItemSlipNet / g.SlipNets, 2) END AS RoughGross
        FROM grossWeighed g
    ), grossShares AS (
        SELECT g.*,
               CASE WHEN NOT g.OwnGross AND g.Seq = g.LastOfSlip
                    THEN g.SlipGross - coalesce(sum(g.RoughGross) FILTER (WHERE g.Seq <> g.LastOfSlip) OVER slip, 0)
                    ELSE g.RoughGross END AS ItemSlipAmount
        FROM grossProportioned g
        WINDOW slip AS (PARTITION BY g.Slip)
    ), discountWeighed AS (
        SELECT g.*, d.Total AS ReceiptDiscount,
               coalesce(max(g.Seq) FILTER (WHERE g.ItemSlipNet <> 0) OVER (), max(g.Seq) OVER ()) AS LastItem,
               CASE WHEN sum(g.ItemSlipNet) OVER () = 0 THEN 0
                    ELSE round(d.Total * g.ItemSlipNet / sum(g.ItemSlipNet) OVER (), 2) END AS RoughDiscount
        FROM grossShares g
        CROSS JOIN receiptDiscount d
    ), shared AS (
        SELECT d.*,
               CASE WHEN d.Seq = d.LastItem
                    THEN d.ReceiptDiscount
                         - coalesce(sum(d.RoughDiscount) FILTER (WHERE d.Seq <> d.LastItem) OVER (), 0)
                    ELSE d.RoughDiscount END AS DiscountShare
        FROM discountWeighed d
    )
    SELECT s.Code, s.ChargeSlip, s.ExamName, s.Amount - k.Share, s.DiscountAmount, s.NetAmount - k.Share,
           (s.ItemSlipAmount - k.Share)::numeric(19,4), (s.ItemSlipNet - k.Share)::numeric(19,4),
           (s.ItemSlipNet - s.DiscountShare - k.Share)::numeric(19,4), s.RevenueID, s.ItemID, s.DiscountType,
           s.IDNum, s.Quantity, s.SourceID, s.RequestDocID, s.ReferenceCode, s.LocationID, s.AssessItemID,
           s.CommID, s.AccountID, s.LineID, s.Refunded, s.SlipLine, k.Share
    FROM shared s
    CROSS JOIN receipt r
    CROSS JOIN LATERAL (
        SELECT coalesce(sum(c.Amount), 0)::numeric AS Share
        FROM billing.tbCashCardShare c
        WHERE c.RefNum = r.RefNum AND (c.CommID = s.CommID OR c.AccountID = s.AccountID OR c.LineID = s.LineID)) k
$$;

-- The items of one receipt not yet refunded: the selector, the receipt number, and for "1" the
-- item's code; the list ("0") and the count ("2") take every such item, whatever the code. The
-- code is also the item's AssessID, the key under which the refund revokes it. Net is the most its
-- refund can give back (billing.fnCash_ItemRefund): what the receipt collected for the item, cut to
-- what the receipt still holds; the discount is what the item's gross lost on the way.
CREATE FUNCTION billing.spCash_SearchReceiptDetails(aMode varchar, aRefNum varchar, aCode varchar)
RETURNS TABLE ("Code" varchar, "ChargeSlip" varchar, "ExamName" varchar, "Amount" numeric,
               "DiscountAmount" numeric, "NetAmount" numeric, "AssessID" varchar, "RevenueID" varchar,
               "ItemID" varchar, "DiscountType" varchar, "IDNum" varchar, "Quantity" real,
               "SourceID" varchar, "RequestDocID" varchar, "ReferenceCode" varchar, "LocationID" varchar,
               "RecCount" bigint)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    vRefundable numeric;
BEGIN
    CASE aMode
    WHEN '0', '1' THEN
        -- What the receipt holds is the same for every item: read once, not per item.
        vRefundable := billing.fnCash_RefundableHere(billing.fnCash_ORKey(aRefNum));
        RETURN QUERY
            SELECT i.Code, i.ChargeSlip, i.ExamName, i.Amount, i.Amount - i.Refund, i.Refund, i.Code,
                   i.RevenueID, i.ItemID, i.DiscountType, i.IDNum, i.Quantity::real, i.SourceID, i.RequestDocID,
                   i.ReferenceCode, i.LocationID, count(*) OVER ()
            FROM (SELECT r.*, billing.fnCash_ItemRefund(r.Collected, vRefundable) AS Refund
                  FROM billing.fnCash_ReceiptItems(aRefNum) r) i
            WHERE NOT i.Refunded AND (aMode = '0' OR i.Code = btrim(aCode))
            ORDER BY i.LineID NULLS FIRST, i.CommID, i.AccountID;
    WHEN '2' THEN
        RETURN QUERY
            SELECT NULL::varchar, NULL::varchar, NULL::varchar, NULL::numeric, NULL::numeric, NULL::numeric,
                   NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::real,
                   NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, count(*)
            FROM billing.fnCash_ReceiptItems(aRefNum) i
            WHERE NOT i.Refunded;
    ELSE
        RAISE EXCEPTION 'The search selector is not one of 0, 1 and 2.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END;
$$;

-- The credit-card report batches, newest report date first; Description is the report date.
CREATE FUNCTION billing.spCash_SearchCardBatch()
RETURNS TABLE ("Description" timestamp, "Code" varchar)
LANGUAGE sql STABLE AS $$
    SELECT b.ReportDate, b.Batch
    FROM billing.tbCashCardBatch b
    ORDER BY b.ReportDate DESC NULLS LAST, b.Batch DESC
$$;
