-- The receipt master's save key, and the indexes by which numbers typed in any case are found.
-- Some databases took these before the version table recorded migrations: each step leaves what
-- it finds in place.

-- The key of the save attempt that wrote the receipt, written in the same transaction, by which a
-- save whose commit went unanswered is known to have been kept; none on older receipts.
ALTER TABLE billing.tbCashORMaster ADD COLUMN IF NOT EXISTS SaveKey uuid;
CREATE UNIQUE INDEX IF NOT EXISTS tbCashORMaster_SaveKey ON billing.tbCashORMaster (SaveKey);

-- Assessment numbers are looked up without regard to case, for the status and the items of a number
-- typed: without this index each look-up reads every assessment ever issued.
CREATE INDEX IF NOT EXISTS tbCashAssessment_UpperAssessNum ON billing.tbCashAssessment (upper(AssessNum));
-- The pending assessments are found from their unpaid items, which stay few while the paid ones
-- grow with the years: the list of a payor reads these and not the history.
CREATE INDEX IF NOT EXISTS tbCashAssessmentItem_Unpaid ON billing.tbCashAssessmentItem (AssessNum) WHERE NOT Paid;

-- Slip numbers are looked up without regard to case, by the paid mark of a receipt's save among
-- them: without this index each look-up reads every slip the hospital ever wrote.
CREATE INDEX IF NOT EXISTS tbCashChargeSlip_UpperSlipNum ON billing.tbCashChargeSlip (upper(SlipNum));

-- The cashier looks an admission's ledger up by its number without regard to case, and a payor's
-- bill by the ID.
CREATE INDEX IF NOT EXISTS tbInpatientTransactions_UpperIDNum ON billing.tbInpatientTransactions (upper(IDNum));
CREATE INDEX IF NOT EXISTS tbOutpatientTransactions_UpperIDNum ON billing.tbOutpatientTransactions (upper(IDNum));
CREATE INDEX IF NOT EXISTS tbCashHospitalBill_UpperIDNum ON billing.tbCashHospitalBill (upper(IDNum));
