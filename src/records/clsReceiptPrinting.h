#pragma once

#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>

class QWidget;

// Prints one official receipt. The caller creates one instance per receipt, hands it the session
// connection (which clears the collector's row of the print buffer billing..tbCashDumpOR), feeds
// it the receipt's details, has it write the buffer row that the template OR.rpt reads, sets the
// header values and asks it to print. Nothing is trapped: a database or report failure reaches
// the caller.
//
// Payor, HospNum, PayMode, Connect and DirectPrint can only be set: nothing reads them back.
class clsReceiptPrinting
{
public:
    clsReceiptPrinting();

    QString ReceiptNum() const { return m_ReceiptNum; }
    void setReceiptNum(const QString &value) { m_ReceiptNum = value; }
    // Kept with every apostrophe as a grave accent, as the hospital's printed names have always been.
    void setPayor(const QString &value);
    void setHospNum(const QString &value) { m_HospNum = value; }
    // "CASH" or "CHECK".
    void setPayMode(const QString &value) { m_PayMode = value; }
    QString CheckNo() const { return m_CheckNo; }
    void setCheckNo(const QString &value) { m_CheckNo = value; }
    QString CheckDate() const { return m_CheckDate; }
    void setCheckDate(const QString &value) { m_CheckDate = value; }
    QString Bank() const { return m_Bank; }
    void setBank(const QString &value) { m_Bank = value; }
    // The issuer's initials. A reprint names them as the receipt's cashier; a first print names
    // the signed-in user.
    QString Cashier() const { return m_Cashier; }
    void setCashier(const QString &value) { m_Cashier = value; }
    // The collector whose buffer row is written and printed.
    QString UserID() const { return m_UserID; }
    void setUserID(const QString &value) { m_UserID = value; }
    QString ApprovalNum() const { return m_ApprovalNum; }
    void setApprovalNum(const QString &value) { m_ApprovalNum = value; }
    // The card's name.
    QString Card() const { return m_Card; }
    void setCard(const QString &value) { m_Card = value; }

    // Payment marks of the buffer row: "*" when the receipt has that tender, "" otherwise.
    void setCashMode(const QString &value) { m_CashMode = value; }
    void setCheckMode(const QString &value) { m_CheckMode = value; }
    void setCreditCardMode(const QString &value) { m_CreditCardMode = value; }

    // Keeps the connection (the same connection, not a copy) and empties on it, at once, the
    // buffer row of the collector in force (Module1::gCashierID); UserID plays no part.
    void setConnect(const Database::Connection &connection);

    // True: PrintReceipt prints at once without any dialog, unless the cash option ViewReceipt
    // asks for a preview.
    void setDirectPrint(bool value) { m_DirectPrint = value; }

    // True: the receipt printed is a reprint of the issued receipt ReceiptNum. Its cashier is then
    // the Cashier set, OR.rpt prints the receipt's lines one by one once it was refunded, adjusted
    // or had its card payment undone, and a total of 0.00 reads "Zero Pesos". Set it before
    // SaveBuffer.
    void setReprint(bool value) { m_Reprint = value; }

    // A detail with the account code and charge slip of an earlier one (compared exactly) adds its
    // amount to that one, which keeps its description, OR number and type; any other is appended.
    // The instance starts with one empty detail of amount 0: the first detail without account code
    // and slip takes its place.
    void AddDetail(const QString &accountCode, const QString &chargeSlip, const QString &description,
                   const Currency &amount, const QString &receiptNum, const QString &transactionType);

    // Writes the collector's buffer row on the Connect connection through
    // billing..spCash_SaveDumpTableZolt: the total of the details, in words, the description of
    // the details with an amount (type I reads "PAYMENT FOR DISCHARGE", types L and O "OLD
    // ACCOUNTS", others their descriptions joined by ", "), the last such detail's account code
    // and OR number, and the three payment marks.
    void SaveBuffer();

    // Opens OR.rpt from the program folder, points its tables at the database, gives it its
    // values by name (RECEIPTNUM, PAYOR, CASHIER: the signed-in user's name, or on a reprint the
    // Cashier set, USERID, CHECKNUM, CHECKDATE, CARD, APPROVALNUM, and REPRINTNUM: the receipt's
    // number on a reprint, "" otherwise) and the hospital's name and address, then prints it
    // directly or shows it modally in frmReport titled "Receipt Viewing", over the owner (the
    // caller's window) when there is one.
    void PrintReceipt(QWidget *owner = nullptr);

    // The summary of the principal OR held in ReceiptNum: reads its collection from
    // billing..spCash_PrincipalOR on the Connect connection, opens OR_SERIES.rpt from the program
    // folder, points its tables at the database, gives it its values by name (the collector's name
    // in capitals as PAYOR, the total in words, the cash and cheque totals, each batch's series,
    // amount and count, the two dates given here, and HospNum, PayMode, CheckNo, CheckDate, Bank,
    // Cashier and UserID as set) and shows it modally in frmReport titled "Receipt Viewing", over
    // the owner as PrintReceipt does.
    void PrintPrincipal(const QString &collectionDate, const QString &remittanceDate, QWidget *owner = nullptr);

private:
    QString totalInWords(const Currency &total) const;

    struct PrintDetail
    {
        QString AccountCode;
        QString ChargeSlip;
        QString Description;
        Currency Amount;
        QString ReceiptNum;
        QString TransactionType;
    };

    QString m_ReceiptNum;
    QString m_Payor;
    QString m_HospNum;
    QString m_PayMode;
    QString m_CheckNo;
    QString m_CheckDate;
    QString m_Bank;
    QString m_Cashier;
    QString m_UserID;
    QString m_CashMode;
    QString m_CheckMode;
    QString m_Card;
    QString m_ApprovalNum;
    QString m_CreditCardMode;
    Database::Connection m_Connect;
    bool m_DirectPrint = false;
    bool m_Reprint = false;
    QList<PrintDetail> m_Details;
};
