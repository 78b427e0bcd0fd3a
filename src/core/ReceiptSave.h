#pragma once

#include "core/PrintDetail.h"
#include "core/ReceiptDraft.h"
#include "platform/Connection.h"

#include <QList>
#include <QString>

// The statements of one official receipt, from its first line to its card record, run inside a
// transaction that the caller has opened on the connection (and commits or rolls back). Nothing is
// trapped: the first failure raises and leaves the open transaction to the caller.
class ReceiptSave
{
public:
    ReceiptSave(Database::Connection connection, const ReceiptDraft &draft);

    // Locks the assessment items and charge slips that the receipt pays, in the one order every save
    // takes them in; posts every line with an amount, each by its kind, then its receipt line; the
    // collector's OR series advanced to orCounter + 1; the overall discount; the receipt master and
    // its senior ID, remarks, card holder and VAT columns; the card record when a card paid.
    // Returns the counter after the receipt, for the caller to take over once the transaction is
    // committed.
    double post(double orCounter);

    // The print details of the posted receipt, in order.
    const QList<PrintDetail> &details() const { return m_details; }

    // The lines' references (or descriptions) joined by "; ", as the receipt master records what
    // the receipt paid for.
    static QString LineSummary(const ReceiptDraft &draft);

private:
    Database::Connection m_connection;
    const ReceiptDraft &m_draft;
    QList<PrintDetail> m_details;
};

// A miscellaneous (type M) collection: one transaction-slip record, the overall discount and the
// card record, all under the reference "OR000000", inside the caller's open transaction. It issues
// no OR number and prints nothing.
void SaveOthers(const Database::Connection &connection, const ReceiptDraft &draft);
