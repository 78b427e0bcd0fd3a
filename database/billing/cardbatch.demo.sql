-- The last final run of the credit-card report: the one that gave the newest demo batch its date.
UPDATE billing.tbCashOptions
SET CardReportDate = (SELECT max(b.ReportDate) FROM billing.tbCashCardBatch b);
