#pragma once

#include "core/DatabaseCommand.h"
#include "core/PrintDetail.h"
#include "core/ReceiptDraft.h"
#include "core/SaveSession.h"
#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>

// Posts the lines of one receipt, each by its kind, inside a transaction that the caller has opened
// on the connection and that the caller commits or rolls back. Every statement runs at once; the
// first failure raises and ends the posting, leaving what ran to the caller's rollback. The print
// details of the posted lines are kept, in order, for the receipt printer after the commit. Every
// record carries the collector and the collection date of the session it is given.
//
// Where each kind of line is posted. ReceiptSave::post (core/ReceiptSave.cpp) chooses the kind in
// kindOf and, after the kind's records, writes every kind's receipt line (BuildSaveChargeSlipsSQL);
// postOverallDiscount there writes the overall discount's records and its receipt line.
//
//   kind                          source file                function
//   deposit (type D)              core/LinePostings.cpp      SaveDepositLine
//   bill payment (types I, O, L)  core/LinePostings.cpp      SaveBillPaymentLine
//   typed by hand (no "*" mark)   core/LinePostings.cpp      SaveManualLine
//   package                       core/SlipPostings.cpp      SavePackageSlipLine
//   charged slip                  core/SlipPostings.cpp      SaveChargedSlipLine
//   walk-in ("CASH") assessment   core/SlipPostings.cpp      SaveSlipLineCashPayor
//   assessment of a payor         core/SlipPostings.cpp      SaveAssessmentSlipLine
//   miscellaneous (type M)        core/ReceiptSave.cpp       SaveOthers (no receipt line)
class ReceiptPosting
{
public:
    ReceiptPosting(Database::Connection connection, SaveSession session, const ReceiptDraft &draft);

    // Line postings, by the line's row in the draft and the receipt's OR number.
    // A walk-in ("CASH") assessment line of a cash receipt.
    void SaveSlipLineCashPayor(int row, const QString &orNumber);
    // An assessment line of a registered payor.
    void SaveAssessmentSlipLine(int row, const QString &orNumber);
    // A line loaded from an assessment that carries a package code.
    void SavePackageSlipLine(int row, const QString &orNumber);
    // A line loaded from a charge slip already charged to the patient's account.
    void SaveChargedSlipLine(int row, const QString &orNumber);
    // A line typed by hand from a manual charge slip.
    void SaveManualLine(int row, const QString &orNumber);
    // A line of a deposit receipt.
    void SaveDepositLine(int row, const QString &orNumber);
    // A line of an in-patient, out-patient or lump-sum bill payment.
    void SaveBillPaymentLine(int row, const QString &orNumber);

    // Runs one statement of the receipt on the posting's connection.
    void run(const DatabaseCommand &command);
    // Adds a detail for the printed receipt.
    void addDetail(const QString &accountCode, const QString &chargeSlip, const QString &description,
                   Currency amount, const QString &orNumber);

    // The patient type a payment record carries for a payor ID: "I" for a patient number, "O" for
    // anything else (a company code, "CASH").
    static QString PatientType(const QString &idNum);
    // A line of this source is booked net of its discount, which is booked under this same code
    // too, and its discount records go to account "0" rather than the line's account.
    static const QString SourceDI;
    static QString DiscountAccount(const QString &source, const QString &accountCode);

    const ReceiptDraft &draft() const { return m_draft; }
    const SaveSession &session() const { return m_session; }
    const QList<PrintDetail> &details() const { return m_details; }

private:
    struct PaymentTotal
    {
        QString code;
        QString subCode;
        Currency amount;
    };

    // The running payment totals of a charged slip, by code and sub-code.
    void AddToPaymentTotals(const QString &code, const QString &subCode, Currency amount);

    Database::Connection m_connection;
    const SaveSession m_session;
    const ReceiptDraft &m_draft;
    QList<PrintDetail> m_details;
    QList<PaymentTotal> mPaymentTotals;
};
