#pragma once

#include "core/PrintDetail.h"
#include "core/ReceiptDraft.h"
#include "core/SaveSession.h"
#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QUuid>

// The statements of one official receipt, from its first line to its card record, run inside a
// transaction that the caller has opened on the connection (and commits or rolls back), under the
// session it is given. Nothing is trapped: the first failure raises and leaves the open
// transaction to the caller.
//
// Each ReceiptSave is one attempt to save the receipt and carries a key of its own, which the
// receipt master stores; after a commit whose answer was lost, the key tells whether the server
// kept the receipt.
class ReceiptSave
{
public:
    ReceiptSave(Database::Connection connection, SaveSession session, const ReceiptDraft &draft);

    // Locks the assessment items and charge slips that the receipt pays, in the one order every save
    // takes them in; posts every line with an amount, each by its kind, then its receipt line; the
    // session's OR series advanced to orCounter + 1; the overall discount; the receipt master and
    // its senior ID, remarks, card holder, VAT columns and save key; the card record when a card
    // paid. Returns the counter after the receipt, for the caller to take over once the
    // transaction is committed.
    double post(double orCounter);

    // The print details of the posted receipt, in order.
    const QList<PrintDetail> &details() const { return m_details; }

    const QUuid &saveKey() const { return m_saveKey; }
    // Whether the server holds the receipt master that this attempt wrote: the question to ask,
    // outside the transaction, when the answer to its commit was lost. The connection reopens a
    // lost session for it; a question that cannot be answered raises.
    bool IsStored() const;

    // The lines' references (or descriptions) joined by "; ", as the receipt master records what
    // the receipt paid for.
    static QString LineSummary(const ReceiptDraft &draft);
    // The cheque amount as the receipt master takes it: an empty box is 0; any other text must be a
    // number, or 13 is raised.
    static Currency CheckAmount(const ReceiptDraft &draft);

private:
    Database::Connection m_connection;
    const SaveSession m_session;
    const ReceiptDraft &m_draft;
    const QUuid m_saveKey = QUuid::createUuid();
    QList<PrintDetail> m_details;
};

// A miscellaneous (type M) collection: one transaction-slip record, the overall discount and the
// card record, all under the reference "OR000000", inside the caller's open transaction. It issues
// no OR number and prints nothing.
void SaveOthers(const Database::Connection &connection, const SaveSession &session, const ReceiptDraft &draft);
