-- The rows of the day reports that no menu item opens: the in-patient and the out-patient
-- collection, the OB, treadmill and MAB rental collections, the lists of deposits and of payments,
-- the total collection of the day and the collection by source. Money is read through
-- fnCash_ReportReceipts and fnCash_ReportLines, so that these reports agree with every other: a
-- cancelled receipt is listed (where receipts are listed) with nothing received and has no lines,
-- an adjusted one counts by its lines and their reversals, a refunded item is lowered by its refund.
-- The templates add up the rows. Every report covers every collector of the day but the OB
-- collection of one collector.
--
-- A section's collection is read from the revenue code its lines were posted under (the line's
-- TransCode): "DR" the delivery room, the obstetrics section; "TM" the treadmill test; "RA" the
-- clinic rentals of the medical arts building. An overall discount is a line of its own under the
-- discount's code, so it lowers no section.

-- Every receipt of the day of the patient type ("I" in-patient, "O" out-patient; Null either) and
-- of one of the receipt types (tbCashORMaster.PrintType; Null any), by collector and number.
CREATE FUNCTION billing.fnCash_DayReceiptList(aDate date, aPatientType varchar, aReceiptTypes varchar[])
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               patient_id varchar, payment_for varchar, cash numeric, cheque numeric, card numeric,
               received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.UserID, r.CollectorName, r.RefNum, r.PaymentFrom, r.IDNum, r.PaymentFor, r.CashReceived,
           r.CheckReceived, r.CardReceived, r.Received, r.Status
    FROM billing.fnCash_ReportReceipts(aDate, aDate, '') r
    JOIN billing.tbCashORMaster m ON m.RefNum = r.RefNum
    WHERE (aPatientType IS NULL OR r.PaymentType = aPatientType)
      AND (aReceiptTypes IS NULL OR m.PrintType = ANY (aReceiptTypes))
    ORDER BY r.UserID, r.RefNum
$$;

-- inpatientdailycollectionrep.rpt: the receipts of the day issued to in-patients.
CREATE FUNCTION billing.fnCash_InPatientCollection(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               patient_id varchar, payment_for varchar, cash numeric, cheque numeric, card numeric,
               received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DayReceiptList(aDate, 'I', NULL)
$$;

-- outpatientdailycollectionrep.rpt: the receipts of the day issued to out-patients and walk-ins.
CREATE FUNCTION billing.fnCash_OutPatientCollection(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               patient_id varchar, payment_for varchar, cash numeric, cheque numeric, card numeric,
               received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DayReceiptList(aDate, 'O', NULL)
$$;

-- ReportListOfDeposit.rpt: the deposit receipts of the day.
CREATE FUNCTION billing.fnCash_ListOfDeposits(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               patient_id varchar, payment_for varchar, cash numeric, cheque numeric, card numeric,
               received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DayReceiptList(aDate, NULL, ARRAY['D'])
$$;

-- ReportListOfPayments.rpt: the receipts of the day paid into a patient's account: deposits ("D"),
-- in-patient bills ("I"), OPD bills ("O") and lump sums ("L").
CREATE FUNCTION billing.fnCash_ListOfAccountPayments(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               patient_id varchar, payment_for varchar, cash numeric, cheque numeric, card numeric,
               received numeric, status varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DayReceiptList(aDate, NULL, ARRAY['D', 'I', 'O', 'L'])
$$;

-- The lines of the collector's receipts of the day posted under the revenue code, by collector,
-- receipt and line, reversing and refund lines beside the lines they answer. The description is the
-- line's own, else its revenue's name.
CREATE FUNCTION billing.fnCash_RevenueCollection(aDate date, aCollector varchar, aRevenue varchar)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               charge_slip varchar, description varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.UserID, coalesce(billing.fnCash_EmployeeName(l.UserID), l.UserID)::varchar, l.RefNum,
           l.PaymentFrom, l.ChargeSlip, coalesce(nullif(l.Description, ''), c.ItemName, l.TransCode)::varchar,
           l.Amount, l.DiscountAmount, l.NetAmount
    FROM billing.fnCash_ReportLines(aDate, aDate, aCollector) l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.TransCode
    WHERE l.TransCode = aRevenue
    ORDER BY l.UserID, l.RefNum, l.LineID
$$;

-- obcollectionrep.rpt and obcollectionreppercollector.rpt: the obstetrics section's lines of the
-- day, of one collector or (empty) of every collector.
CREATE FUNCTION billing.fnCash_ObCollection(aDate date, aCollector varchar DEFAULT '')
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               charge_slip varchar, description varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_RevenueCollection(aDate, aCollector, 'DR')
$$;

-- treadmillcollection.rpt and treadmillcollectionpercollector.rpt: the treadmill tests of the day.
CREATE FUNCTION billing.fnCash_TreadmillCollection(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               charge_slip varchar, description varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_RevenueCollection(aDate, '', 'TM')
$$;

-- mabrentalcollection.rpt: the medical arts building's clinic rentals collected that day.
CREATE FUNCTION billing.fnCash_MabRentalCollection(aDate date)
RETURNS TABLE (collector_id varchar, collector_name varchar, or_number varchar, payor varchar,
               charge_slip varchar, description varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_RevenueCollection(aDate, '', 'RA')
$$;

-- totalcollectionoftheday.rpt: what every collector's receipts of the day brought in per revenue
-- (the per-collector totals are fnCash_CashiersDailySummary's).
CREATE FUNCTION billing.fnCash_DayRevenues(aDate date)
RETURNS TABLE (revenue_code varchar, revenue varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM billing.fnCash_DailyRevenues(aDate, '')
$$;

-- withholdingatsourcecollection.rpt: every line of the day's receipts under the source it was
-- issued from (the section of a loaded slip, the revenue of a typed line, the discount of an
-- overall discount), by source, receipt and line.
CREATE FUNCTION billing.fnCash_SourceCollection(aDate date)
RETURNS TABLE (source_code varchar, source varchar, or_number varchar, collector_id varchar, payor varchar,
               charge_slip varchar, description varchar, gross numeric, discount numeric, net numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(l.TransCode, '')::varchar, coalesce(c.ItemName, l.TransCode, '')::varchar, l.RefNum, l.UserID,
           l.PaymentFrom, l.ChargeSlip, coalesce(nullif(l.Description, ''), c.ItemName, l.TransCode)::varchar,
           l.Amount, l.DiscountAmount, l.NetAmount
    FROM billing.fnCash_ReportLines(aDate, aDate, '') l
    LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = l.TransCode
    ORDER BY coalesce(l.TransCode, ''), l.RefNum, l.LineID
$$;
