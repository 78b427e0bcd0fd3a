#pragma once

#include "core/DatabaseCommand.h"
#include "core/UndoSession.h"
#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <optional>

// The refund of items of one issued receipt: for each item the revocation of its payment and its
// reversing records (cash transactions of a walk-in payor, payment records of any other, stock-card
// records of an item with a location); for each charge slip the deduction of its items
// and, for a payor other than a walk-in, the slip's reversing payment records; last the deduction
// of the refund total from the receipt. An item gives back what its receipt collected for it, cut
// to what the receipt still holds, as the receipt's item list shows it. The database refuses an
// item refunded before, a refund that is not what the items were paid or more than the receipt
// still holds, and a receipt that no longer stands.
class RefundPosting
{
public:
    // One refunded item as the refund window's grid holds it.
    struct Item
    {
        QString chargeSlip{};
        Currency amount{};
        Currency discount{};
        Currency net{};
        // The item's code in the receipt's item list: its assessment item's ID, or for a typed or
        // charged line, which is refunded whole, "L" and the line's number.
        QString assessID{};
        QString revenueID{};
        QString itemID{};
        QString discountType{};
        // "CASH" for a walk-in payor.
        QString idNum{};
        float quantity = 0;
        QString sourceID{};
        QString requestDocID{};
        QString referenceCode{};
        QString locationID{};
    };

    // payMode is the receipt's pay mode, which every payment record of the refund carries. The
    // records carry the session's collector and collection date, its stock-card rows its server
    // date.
    RefundPosting(UndoSession session, QString orNumber, QString payor, QString payMode);

    // What the receipt still holds, as the database reckons it for refunds: what it brought in
    // (less its card payments cancelled on their own) less what its refunds took back. Read on the
    // connection; nothing is written.
    static Currency stillHeld(const Database::Connection &connection, const QString &orNumber);

    // The refusal of a refund of the items that would pay out more than the receipt can, in the
    // database's words, the check the refund meets when it commits: more than it still holds, or,
    // while its card payment stands, more in cash than it took in cash, cheque and money order.
    // None when the refund passes. Read on the connection; nothing is written.
    std::optional<QString> refusal(const Database::Connection &connection, const QList<Item> &items) const;

    // Every statement of the refund, in the order they run. Builds, runs nothing.
    QList<DatabaseCommand> commands(const QList<Item> &items) const;

    // The statements run in one transaction on the connection, committed; any failure raises, and
    // the server keeps nothing of the refund.
    void run(const Database::Connection &connection, const QList<Item> &items) const;

private:
    void addItemRecords(QList<DatabaseCommand> &commands, const Item &item) const;
    void addSlipRecords(QList<DatabaseCommand> &commands, const Item &slip) const;

    UndoSession m_session;
    QString m_orNumber;
    QString m_itemReference;
    QString m_payor;
    QString m_payMode;
};
