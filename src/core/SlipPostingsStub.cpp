#include "core/ReceiptPosting.h"

// Stand-in for the slip-line postings until they land; dropped at the merge.
void ReceiptPosting::SaveSlipLineCashPayor(int, const QString &) {}
void ReceiptPosting::SaveAssessmentSlipLine(int, const QString &) {}
void ReceiptPosting::SavePackageSlipLine(int, const QString &) {}
void ReceiptPosting::SaveChargedSlipLine(int, const QString &) {}
void ReceiptPosting::AddToPaymentTotals(const QString &, const QString &, Currency) {}
