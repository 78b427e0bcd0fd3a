-- What the card window tells the cashier once a card payment is undone on its own. The items the
-- payment paid part of stay marked paid (a payment is not split into partial ones); the money never
-- came in, so the payor still owes it, and the statement of account shows it owed.

-- The closing note for the undone card transaction: what its receipt still holds
-- (fnCash_ReceiptHolds) and how the rest is collected: by the receipt's type, and on a cash receipt
-- by whether it names an in-patient, an out-patient or neither.
CREATE FUNCTION billing.spCash_CardUndoneNote(aTransNum varchar)
RETURNS TABLE ("Note" varchar)
LANGUAGE sql STABLE AS $$
    SELECT format('Receipt %s now holds %s, and the items it paid stay paid: the payor still owes the %s '
                  'of card payment %s. %s',
                  c.RefNum, billing.fnCash_AmountText(h.Received), billing.fnCash_AmountText(c.Amount), aTransNum,
                  CASE WHEN m.PrintType IN ('D', 'I')
                            OR (m.PrintType = 'C' AND EXISTS (SELECT 1 FROM patient_data.tbInpatient i
                                                              WHERE upper(i.IDNumber) = upper(btrim(m.IDNum))))
                       THEN 'Collect it from the in-patient on a new receipt, a deposit or the in-patient '
                            'bill, where the statement of account (F10) shows it owed.'
                       WHEN m.PrintType = 'O'
                            OR (m.PrintType = 'C' AND EXISTS (SELECT 1 FROM patient_data.tbOutpatient o
                                                              WHERE upper(o.IDNumber) = upper(btrim(m.IDNum))))
                       THEN 'Collect it from the out-patient on a new receipt, the OPD bill, where the '
                            'statement of account (F10) shows it owed.'
                       WHEN m.PrintType = 'L'
                       THEN 'Collect it from the company on a new lump-sum receipt.'
                       ELSE 'Collect it from the payor on a new cash receipt, as a charge slip typed by '
                            'hand under the revenue of the items.'
                  END)::varchar
    FROM billing.tbCashCardMaster c
    JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
    CROSS JOIN LATERAL billing.fnCash_ReceiptHolds(c.RefNum) h
    WHERE c.CardID = billing.fnCash_CardID(aTransNum) AND c.ReversalOf IS NULL AND c.Status IS NOT NULL
$$;
