-- The account into which the hospital pays a doctor's collected fees; Null for a doctor who is
-- paid by cheque. The per-doctor payment list divides the doctors by it.
ALTER TABLE build_file.tbCoDoctor ADD COLUMN BankAccount varchar(30);
