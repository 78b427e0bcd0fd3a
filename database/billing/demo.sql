-- Demo cash options and user rights.
INSERT INTO billing.tbCashOptions (HeadCashierID, Discount, ViewReceipt) VALUES ('0201', true, false);

INSERT INTO billing.tbFinancialUserSettings
    (UserID, FormType, Reports, BuildFile, ORCancellation, ComputerizedOR, ManualOR, TemporaryOR,
     EditCollectionDate, Refund, ClearanceSlip, CreditMemo, DoctorRefund)
VALUES
    -- a cashier: receipts and inquiries, no cancellation, no head-cashier change
    ('0101', '1', true,  false, false, true, true, false, false, false, true,  false, false),
    -- a second cashier who may not see reports
    ('0102', '1', false, false, false, true, true, false, false, false, false, false, false),
    -- the supervisor: everything
    ('0201', '1', true,  true,  true,  true, true, true,  true,  true,  true,  true,  true),
    -- IT staff: reports and settings, no receipts
    ('0001', '1', true,  true,  false, false, true, false, true,  false, false, false, false);
