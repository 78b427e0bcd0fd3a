-- Every text column that the procedures write gets the length of what it holds: an ID or code of
-- the suite the length its own table gives it elsewhere (an employee's ID 20, a patient's 20, a
-- revenue code 10, an item 20, an account code 20), a receipt number 20 ("OR", a sequence number
-- of at most 15 digits and a suffix), a principal OR and a series' next number the 64 characters of
-- the environment's fields, a name 100 as a patient's name, a description 100 as an item's, a
-- one-letter flag 1, a discount class the 120 of the classification it names, and text the
-- cashier types or the program joins from a receipt's lines more.
--
-- A stored value longer than its new length stops the upgrade before any column changes, naming
-- every such column and how many values are too long: nothing is cut and nothing is changed (the
-- load runs in one transaction). Those values must be shortened by hand, or the length here raised,
-- before the load is run again.

CREATE TEMPORARY TABLE tmpTextLength (TableName regclass, ColumnName name, MaxLength integer) ON COMMIT DROP;
INSERT INTO tmpTextLength VALUES
    ('billing.tbCashAssessmentAccount', 'revenueid', 10),
    ('billing.tbCashAssessmentAccount', 'refnum', 20),
    ('billing.tbCashAssessmentAccount', 'payorname', 100),
    ('billing.tbCashAssessmentAccount', 'userid', 20),
    ('billing.tbCashAssessmentAccount', 'itemid', 20),
    ('billing.tbCashAssessmentAccount', 'departmentid', 10),
    ('billing.tbCashAssessmentAccount', 'requestdocid', 10),
    ('billing.tbCashAssessmentAccount', 'assessid', 20),
    ('billing.tbCashAssessmentAccount', 'hospnum', 20),
    ('billing.tbCashAssessmentAccount', 'accountcode', 20),
    ('billing.tbCashAssessmentItem', 'ornumber', 20),
    ('billing.tbCashChargeSlipItem', 'ornumber', 20),
    ('billing.tbCashCardBatchItem', 'card', 50),
    ('billing.tbCashCardBatchItem', 'ccnumber', 20),
    ('billing.tbCashCardBatchItem', 'ornumber', 20),
    ('billing.tbCashCardBatchItem', 'payor', 100),
    ('billing.tbCashCardBatchItem', 'approval', 30),
    ('billing.tbCashCardBatchItem', 'collector', 20),
    ('billing.tbCashCardBatchItem', 'status', 10),
    ('billing.tbCashCardMaster', 'refnum', 20),
    ('billing.tbCashCardMaster', 'cardname', 50),
    ('billing.tbCashCardMaster', 'userid', 20),
    ('billing.tbCashCardMaster', 'idnum', 20),
    ('billing.tbCashCardMaster', 'value07', 50),
    ('billing.tbCashCardMaster', 'paymentfrom', 100),
    ('billing.tbCashCardMaster', 'remarks', 4000),
    ('billing.tbCashCardMaster', 'employeecode', 20),
    ('billing.tbCashCardMaster', 'ornumber', 20),
    ('billing.tbCashCardMaster', 'status', 1),
    ('billing.tbCashCardMaster', 'cancelledby', 20),
    ('billing.tbCashCommunication', 'revenueid', 10),
    ('billing.tbCashCommunication', 'refnum', 20),
    ('billing.tbCashCommunication', 'payorname', 100),
    ('billing.tbCashCommunication', 'userid', 20),
    ('billing.tbCashCommunication', 'itemid', 20),
    ('billing.tbCashCommunication', 'departmentid', 10),
    ('billing.tbCashCommunication', 'requestdocid', 10),
    ('billing.tbCashCommunication', 'assessid', 20),
    ('billing.tbCashCommunication', 'hospnum', 20),
    ('billing.tbCashCommunication', 'discountcode', 10),
    ('billing.tbCashDepartmentMaster', 'department', 10),
    ('billing.tbCashDepartmentMaster', 'assessid', 20),
    ('billing.tbCashDumpOR', 'userid', 20),
    ('billing.tbCashDumpOR', 'accountcode', 20),
    ('billing.tbCashDumpOR', 'description', 4000),
    ('billing.tbCashDumpOR', 'otheramount', 30),
    ('billing.tbCashDumpOR', 'totaltext', 30),
    ('billing.tbCashDumpOR', 'ornumber', 20),
    ('billing.tbCashDumpOR', 'amountinwords', 500),
    ('billing.tbCashDumpOR', 'cashmode', 30),
    ('billing.tbCashDumpOR', 'checkmode', 30),
    ('billing.tbCashDumpOR', 'cardmode', 30),
    ('billing.tbCashierDischargeList', 'clearancetype', 10),
    ('billing.tbCashOPDTransSlip', 'transcode', 10),
    ('billing.tbCashOPDTransSlip', 'refnum', 20),
    ('billing.tbCashOPDTransSlip', 'itemid', 20),
    ('billing.tbCashOPDTransSlip', 'drcr', 1),
    ('billing.tbCashOPDTransSlip', 'particulars', 100),
    ('billing.tbCashOPDTransSlip', 'userid', 20),
    ('billing.tbCashOPDTransSlip', 'accountcode', 20),
    ('billing.tbCashOPDTransSlip', 'chargeslip', 20),
    ('billing.tbCashOPDTransSlip', 'transtype', 10),
    ('billing.tbCashOPDTransSlip', 'referringdocid', 10),
    ('billing.tbCashOPDTransSlip', 'cancelledby', 20),
    ('billing.tbCashORDetail', 'refnum', 20),
    ('billing.tbCashORDetail', 'chargeslip', 20),
    ('billing.tbCashORDetail', 'transcode', 10),
    ('billing.tbCashORDetail', 'itemid', 20),
    ('billing.tbCashORDetail', 'discountcode', 10),
    ('billing.tbCashORDetail', 'accountcode', 20),
    ('billing.tbCashORDetail', 'principalor', 64),
    ('billing.tbCashORDetail', 'userid', 20),
    ('billing.tbCashORDetail', 'description', 100),
    ('billing.tbCashORDetail', 'discountclass', 120),
    ('billing.tbCashORDetail', 'drcr', 1),
    ('billing.tbCashORDetail', 'itemgroup', 10),
    ('billing.tbCashORDetail', 'fromcharge', 10),
    ('billing.tbCashORDetail', 'idnum', 20),
    ('billing.tbCashORDetail', 'sourceid', 10),
    ('billing.tbCashORDetail', 'transtype', 10),
    ('billing.tbCashORMaster', 'refnum', 20),
    ('billing.tbCashORMaster', 'checknum', 50),
    ('billing.tbCashORMaster', 'bank', 100),
    ('billing.tbCashORMaster', 'pmo', 50),
    ('billing.tbCashORMaster', 'userid', 20),
    ('billing.tbCashORMaster', 'idnum', 20),
    ('billing.tbCashORMaster', 'hospnum', 20),
    ('billing.tbCashORMaster', 'paymentfrom', 100),
    ('billing.tbCashORMaster', 'paymenttype', 10),
    ('billing.tbCashORMaster', 'printtype', 10),
    ('billing.tbCashORMaster', 'paymentfor', 4000),
    ('billing.tbCashORMaster', 'status', 1),
    ('billing.tbCashORMaster', 'shift', 10),
    ('billing.tbCashORMaster', 'principalor', 64),
    ('billing.tbCashORMaster', 'batch', 20),
    ('billing.tbCashORMaster', 'employeecode', 20),
    ('billing.tbCashORMaster', 'particulars', 100),
    ('billing.tbCashORMaster', 'sourceid', 10),
    ('billing.tbCashORMaster', 'cardname', 50),
    ('billing.tbCashORMaster', 'cardapproval', 30),
    ('billing.tbCashORMaster', 'seniorid', 30),
    ('billing.tbCashORMaster', 'remarks', 255),
    ('billing.tbCashORMaster', 'cardholder', 100),
    ('billing.tbCashORMaster', 'cancelledby', 20),
    ('billing.tbCashORMaster', 'updatedby', 20),
    ('billing.tbCashPackageStockCard', 'itemid', 20),
    ('billing.tbCashPackageStockCard', 'department', 10),
    ('billing.tbCashPackageStockCard', 'value03', 50),
    ('billing.tbCashPackageStockCard', 'payorid', 20),
    ('billing.tbCashPackageStockCard', 'stockdepartment', 10),
    ('billing.tbCashPackageStockCard', 'refnum', 20),
    ('billing.tbCashPackageStockCard', 'assessuserid', 20),
    ('billing.tbCashPackageStockCard', 'accountcode', 20),
    ('billing.tbCashPackageStockCard', 'drcr', 1),
    ('billing.tbCashPackageStockCard', 'value10', 50),
    ('billing.tbCashPackageStockCard', 'locationid', 20),
    ('billing.tbCashPackageStockCard', 'value12', 50),
    ('billing.tbCashPackageStockCard', 'value13', 50),
    ('billing.tbCashPackageStockCard', 'value14', 50),
    ('billing.tbCashPackageStockCard', 'value15', 50),
    ('billing.tbCashPackageStockCard', 'value16', 50),
    ('billing.tbCashPackageStockCard', 'value17', 50),
    ('billing.tbCashPackageStockCard', 'patientclass', 10),
    ('billing.tbCashPackageStockCard', 'value19', 50),
    ('billing.tbCashPackageStockCard', 'value20', 50),
    ('billing.tbCashPaymentDiscount', 'payorname', 100),
    ('billing.tbCashPaymentDiscount', 'value02', 50),
    ('billing.tbCashPaymentDiscount', 'value03', 50),
    ('billing.tbCashPaymentDiscount', 'userid', 20),
    ('billing.tbCashPaymentDiscount', 'recordtype', 1),
    ('billing.tbCashPaymentDiscount', 'value07', 50),
    ('billing.tbCashPaymentDiscount', 'value08', 50),
    ('billing.tbCashPaymentDiscount', 'value09', 50),
    ('billing.tbCashPaymentDiscount', 'accountcode', 20),
    ('billing.tbCashPaymentDiscount', 'payorid', 20),
    ('billing.tbCashPaymentDiscount', 'code', 10),
    ('billing.tbCashPaymentDiscount', 'subcode', 10),
    ('billing.tbCashPaymentDiscount', 'patienttype', 10),
    ('billing.tbCashPaymentDiscount', 'refnum', 20),
    ('billing.tbCashPaymentDiscount', 'sourceid', 10),
    ('billing.tbCashPaymentDiscount', 'chargeslip', 20),
    ('billing.tbCashPaymentDiscount', 'discountcode', 10),
    ('billing.tbCashPaymentDiscount', 'transtype', 10),
    ('billing.tbCashPaymentDiscount', 'packagecode', 20),
    ('billing.tbCashPaymentDiscount', 'idnum', 20),
    ('billing.tbCashPaymentDiscount', 'value25', 50),
    ('billing.tbCashPaymentDiscount', 'value26', 50),
    ('billing.tbCashPaymentDiscount', 'value27', 50),
    ('billing.tbCashPaymentDiscount', 'value28', 50),
    ('billing.tbCashPaymentDiscount', 'value29', 50),
    ('billing.tbCashPaymentDiscount', 'value30', 50),
    ('billing.tbCashPosition', 'receiptseries', 1000),
    ('billing.tbCashPosition', 'receiptnotes', 2000),
    ('billing.tbCashPosition', 'checkseries', 1000),
    ('billing.tbCashPosition', 'notes', 2000),
    ('billing.tbCashPrincipalOR', 'principalor', 64),
    ('billing.tbCashPrincipalOR', 'shift', 10),
    ('billing.tbCashPrincipalOR', 'userid', 20),
    ('billing.tbCashReceiptCheck', 'refnum', 20),
    ('billing.tbCashReceiptTerminal', 'terminalid', 20),
    ('billing.tbCashReceiptTerminal', 'ornumber', 64),
    ('billing.tbCashReceiptTerminal', 'suffix', 1),
    ('billing.tbCashReceiptTerminal', 'cashiername', 100),
    ('billing.tbCashReceiptTerminal', 'prinornumber', 64),
    ('billing.tbCashReceiptTerminal', 'batch', 20),
    ('billing.tbCashReceiptTerminal', 'shift', 10),
    ('billing.tbCashReceiptTerminal', 'receipttype', 10),
    ('billing.tbCashRefundItem', 'refnum', 20),
    ('billing.tbCashRefundItem', 'chargeslip', 20),
    ('billing.tbCashRefundItem', 'refundedby', 20),
    ('billing.tbCashTransaction', 'revenueid', 10),
    ('billing.tbCashTransaction', 'refnum', 20),
    ('billing.tbCashTransaction', 'userid', 20),
    ('billing.tbCashTransaction', 'itemid', 20),
    ('billing.tbCashTransaction', 'departmentid', 10),
    ('billing.tbCashTransaction', 'requestdocid', 10),
    ('billing.tbCashTransaction', 'assessid', 20),
    ('billing.tbCashTransaction', 'accountcode', 20),
    ('billing.tbCashTransaction', 'discountcode', 10),
    ('billing.tbCashTransaction', 'idnum', 20),
    ('billing.tbCashTransaction', 'value15', 50),
    ('inventory.tbInvStockCard', 'department', 10),
    ('inventory.tbInvStockCard', 'payorkind', 10),
    ('inventory.tbInvStockCard', 'payorid', 20),
    ('inventory.tbInvStockCard', 'itemid', 20),
    ('inventory.tbInvStockCard', 'stockdepartment', 10),
    ('inventory.tbInvStockCard', 'refnum', 20),
    ('inventory.tbInvStockCard', 'value09', 50),
    ('inventory.tbInvStockCard', 'userid', 20),
    ('inventory.tbInvStockCard', 'value12', 50),
    ('inventory.tbInvStockCard', 'discountcode', 10),
    ('inventory.tbInvStockCard', 'drcr', 1),
    ('inventory.tbInvStockCard', 'value15', 50),
    ('inventory.tbInvStockCard', 'locationid', 20),
    ('inventory.tbInvStockCard', 'value17', 50),
    ('inventory.tbInvStockCard', 'patientclass', 10),
    ('inventory.tbInvStockCard', 'value19', 50),
    ('inventory.tbInvStockCard', 'chargeslip', 20),
    ('inventory.tbInvStockCard', 'patienttype', 10),
    ('inventory.tbInvStockCard', 'value22', 50),
    ('inventory.tbInvStockCard', 'value23', 50),
    ('inventory.tbInvStockCard', 'value24', 50),
    ('inventory.tbInvStockCard', 'value25', 50),
    ('inventory.tbInvStockCard', 'packagecode', 20),
    ('password.tbPasswordCheck', 'employeeid', 20),
    ('password.tbPasswordCheckLock', 'employeeid', 20),
    ('password.tbSignIn', 'employeeid', 20),
    ('password.tbSignInFailure', 'employeeid', 20),
    ('password.tbSignInHandOver', 'collector', 20);

-- The columns holding a longer value, each with how many: the upgrade stops naming them all.
DO $$
DECLARE
    vColumn record;
    vCount bigint;
    vTooLong text[] := '{}';
BEGIN
    FOR vColumn IN SELECT * FROM tmpTextLength ORDER BY TableName::text, ColumnName LOOP
        EXECUTE format('SELECT count(*) FROM %s WHERE length(%I) > %s',
                       vColumn.TableName, vColumn.ColumnName, vColumn.MaxLength)
            INTO vCount;
        IF vCount > 0 THEN
            vTooLong := vTooLong || format('%s.%s (%s values longer than %s characters)', vColumn.TableName,
                                           vColumn.ColumnName, vCount, vColumn.MaxLength);
        END IF;
    END LOOP;
    IF cardinality(vTooLong) > 0 THEN
        RAISE EXCEPTION 'The database holds text longer than its column is to hold: %. Shorten those values, then load again.',
            array_to_string(vTooLong, ', ') USING ERRCODE = 'string_data_right_truncation';
    END IF;
END;
$$;

-- A trigger that fires on the update of a column holds that column's type: the two that name a
-- Status are made again, as they were, around the change.
DROP TRIGGER tbCashORMaster_Checked ON billing.tbCashORMaster;
DROP TRIGGER tbCashCardMaster_UndoneChecked ON billing.tbCashCardMaster;

-- One statement for each table, so that each is written again once.
SELECT format('ALTER TABLE %s %s', TableName,
              string_agg(format('ALTER COLUMN %I TYPE varchar(%s)', ColumnName, MaxLength), ', '
                         ORDER BY ColumnName))
FROM tmpTextLength
GROUP BY TableName
ORDER BY TableName::text
\gexec

CREATE CONSTRAINT TRIGGER tbCashORMaster_Checked
    AFTER UPDATE OF Amount, Status, UndoTransaction ON billing.tbCashORMaster
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_ReceiptChecked();
CREATE CONSTRAINT TRIGGER tbCashCardMaster_UndoneChecked
    AFTER UPDATE OF Status, UndoTransaction ON billing.tbCashCardMaster
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION billing.fnCash_CardUndoneChecked();

DROP TABLE tmpTextLength;
