#include "TestMain.h"
#include "RaisedErrors.h"
#include "RefundItems.h"
#include "RefundWindowSteps.h"
#include "ReportQueries.h"
#include "TestConnection.h"
#include "TwoLineReceipt.h"

#include "core/CardReversal.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QLineEdit>

namespace {

const QString Deposit = QStringLiteral("deposit");


// The money of one receipt as the test saw it move: handed over at the save in each tender, paid
// out in cash by a refund, returned to the card by its cancellation, handed back whole by the
// receipt's cancellation or adjustment; and the discount the receipt still grants.
struct Ledger
{
    Currency cash;
    Currency cheque;
    Currency card;
    Currency discount;

    Currency held() const { return cash + cheque + card; }
};

// Every reader of a receipt's money, each figure as "reader: figure" so that a difference names
// the reader. Taken before the receipt is saved and after each step; the difference is the
// receipt's.
using Readings = QMap<QString, Currency>;

} // namespace

// Receipts paid in cash, cheque and card and then refunded, their card payments cancelled, the
// receipts cancelled or adjusted, in the orders a cashier and a supervisor take; a receipt with
// refunded items is refused its cancellation and its adjustment. The test keeps, from the steps
// it takes, the money that moved in each tender, and after every step holds every reader to it:
// the day's tenders, the cashiers' daily summary, the account current, the principal-OR list, the
// cash position's receipts, and the patient's statement of account (payments, discounts, balance).
class TenderLedgerTest : public QObject, private RefundWindowSteps
{
    Q_OBJECT

    QString m_number;
    QString m_patient;
    QDate m_day;
    Readings m_before;
    Ledger m_ledger;

    Readings read() const
    {
        Readings readings;
        const Database::Connection owner = tables->owner();
        for (const QStringList &row :
             queriedRows(owner, QStringLiteral("SELECT tender, amount FROM billing.fnCash_ReportTenders(?, ?, '0101')"),
                         {m_day, m_day}))
            readings["tenders " + row.at(0)] = amountOfShown(row.at(1));
        const QStringList summary =
            queriedRows(owner,
                        QStringLiteral("SELECT cash, cheque, card, total FROM billing.fnCash_CashiersDailySummary(?, ?) "
                                       "WHERE collector_id = '0101'"),
                        {m_day, m_day})
                .value(0);
        readings["daily summary cash"] = amountOfShown(summary.value(0));
        readings["daily summary cheque"] = amountOfShown(summary.value(1));
        readings["daily summary card"] = amountOfShown(summary.value(2));
        readings["daily summary total"] = amountOfShown(summary.value(3));
        readings["account current"] = amountOfShown(queriedValue(
            owner,
            QStringLiteral("SELECT collections FROM billing.fnCash_AccountCurrent(?, '0101') WHERE collection_date = ?"),
            {QDate(m_day.year(), m_day.month(), 1), m_day}));
        const QStringList principal =
            queriedRows(owner,
                        QStringLiteral("SELECT sum(cash), sum(cheque), sum(card), sum(total) "
                                       "FROM billing.fnCash_PrincipalORList(?) WHERE collector_id = '0101'"),
                        {m_day})
                .value(0);
        readings["principal ORs cash"] = amountOfShown(principal.value(0));
        readings["principal ORs cheque"] = amountOfShown(principal.value(1));
        readings["principal ORs card"] = amountOfShown(principal.value(2));
        readings["principal ORs total"] = amountOfShown(principal.value(3));
        readings["VAT list received"] = amountOfShown(queriedValue(
            owner, QStringLiteral("SELECT sum(received) FROM billing.fnCash_PaymentsForVAT(?)"), {m_day}));
        readings["cash position receipts"] = amountOfShown(queriedValue(
            owner, QStringLiteral("SELECT \"ReceiptAmount\" FROM billing.spCash_CashPositionReceiptSeries(?)"),
            {dateText(m_day)}));
        // The statement is personal data: read on the signed-in session.
        const QStringList payments =
            queriedRows(Module1::gConnection,
                        QStringLiteral("SELECT coalesce(sum(Amount), 0), coalesce(sum(Discount), 0) "
                                       "FROM billing.spCash_SOAPayments(?)"),
                        {m_patient})
                .value(0);
        readings["statement payments"] = amountOfShown(payments.value(0));
        readings["statement discounts"] = amountOfShown(payments.value(1));
        const QStringList balance =
            queriedRows(Module1::gConnection,
                        QStringLiteral("SELECT TotalPayments, TotalDiscounts, Balance FROM billing.spCash_SOABalance(?)"),
                        {m_patient})
                .value(0);
        readings["statement total payments"] = amountOfShown(balance.value(0));
        readings["statement total discounts"] = amountOfShown(balance.value(1));
        readings["statement balance"] = amountOfShown(balance.value(2));
        return readings;
    }

    // What each reader must show of the receipt, from the ledger.
    Readings expected() const
    {
        const Ledger &l = m_ledger;
        return {{"tenders Cash", l.cash},
                {"tenders Cheque", l.cheque},
                {"tenders Card", l.card},
                {"daily summary cash", l.cash},
                {"daily summary cheque", l.cheque},
                {"daily summary card", l.card},
                {"daily summary total", l.held()},
                {"account current", l.held()},
                {"principal ORs cash", l.cash},
                {"principal ORs cheque", l.cheque},
                {"principal ORs card", l.card},
                {"principal ORs total", l.held()},
                {"VAT list received", l.held()},
                {"cash position receipts", l.held()},
                {"statement payments", l.held()},
                {"statement discounts", l.discount},
                {"statement total payments", l.held()},
                {"statement total discounts", l.discount},
                {"statement balance", -l.held() - l.discount}};
    }

    void compareWithLedger(const QString &step)
    {
        const Readings now = read();
        QStringList shownNow;
        QStringList kept;
        const Readings want = expected();
        for (auto reader = want.cbegin(); reader != want.cend(); ++reader) {
            shownNow << reader.key() + u' ' + shownAmount(now.value(reader.key()) - m_before.value(reader.key()));
            kept << reader.key() + u' ' + shownAmount(reader.value());
        }
        QCOMPARE(step + u'\n' + shownNow.join(u'\n'), step + u'\n' + kept.join(u'\n'));

        // What the VAT list splits the receipt into lies within what it holds.
        const QStringList vat = queriedRows(tables->owner(),
                                            QStringLiteral("SELECT vat_exempt, vatable, vat FROM "
                                                           "billing.fnCash_PaymentsForVAT(?) WHERE or_number = ?"),
                                            {m_day, m_number})
                                    .value(0);
        for (const QString &figure : vat)
            QVERIFY2(amountOfShown(figure) >= Currency() && amountOfShown(figure) <= m_ledger.held(),
                     qPrintable(step + ": the VAT list reads " + vat.join(u'|')));
    }

    // The item refunded through the refund window: what the list offers for it is paid out in
    // cash, and the discount it lists is given back.
    void refundListedItem(const QString &itemID)
    {
        const ListedItem refunded = refundItem(m_number, itemID);
        m_ledger.cash -= refunded.item.net;
        m_ledger.discount -= refunded.item.amount - refunded.item.net;
    }

    // Cancelled or adjusted by the supervisor: everything the receipt held goes back to the payor,
    // unless it has refunded items, when the server refuses and nothing moves.
    void undoReceipt(ReceiptReversal::Mode mode, bool refunded)
    {
        const std::optional<QString> refusal = failureOf([&] { UndoReceipt(m_number, mode); });
        if (!refunded) {
            QCOMPARE(refusal.value_or(QString()), QString());
            m_ledger = Ledger();
            return;
        }
        QVERIFY(refusal.has_value());
        QVERIFY2(refusal->startsWith(QStringLiteral("Receipt %1 has refunded items: ").arg(m_number))
                     && refusal->contains(QLatin1String("Refund its remaining items")),
                 qPrintable(*refusal));
    }

    // The receipt typed in the entry window: the slips under the overall discount, or a deposit
    // ("deposit" and its amount) of in-patient 000101; the patient is the one it is for.
    void typeReceipt(const QStringList &slips, const QString &overall)
    {
        m_day = Module1::gCutOffDate;
        m_ledger = Ledger();
        if (overall.startsWith(Deposit)) {
            m_patient = QStringLiteral("000101");
            chooseType('d');
            typeAndLeave(QStringLiteral("txtIDNum"), m_patient);
            typeAndLeave(QStringLiteral("txtGrossAmount"), overall.section(u' ', 1));
            return;
        }
        enterSlips(slips, overall);
        m_ledger.discount = amountOfShown(edit(QStringLiteral("txtDiscount"))->text());
        m_patient = queriedValue(tables->owner(),
                                 QStringLiteral("SELECT IDNum FROM billing.tbCashAssessment WHERE AssessNum = ?"),
                                 {slips.first()});
    }

    // Paid in the tenders and saved: what each tender handed over goes into the ledger.
    void saveReceipt(const QString &overall, const QString &cheque, const QString &card)
    {
        m_ledger.cheque = amountOfShown(cheque);
        m_ledger.card = amountOfShown(card);
        m_ledger.cash = amountOfShown(edit(QStringLiteral("txtTotalAmount"))->text()) - m_ledger.cheque - m_ledger.card;
        payInTenders(cheque, card);
        m_number = edit(QStringLiteral("txtRefNum"))->text();
        saveEntered(overall.startsWith(QLatin1String("CF")));
    }

    // "cancel card", "cancel", "adjust", or "refund" and an item; `refunded` tells whether an item
    // of the receipt was refunded before.
    void takeStep(const QString &step, bool &refunded)
    {
        if (step == QLatin1String("cancel card")) {
            const QString card = CardTransactionOf(m_number);
            CardReversal(TestConnection::open(), card, CardReversal::Mode::Cancel).run();
            m_ledger.card = Currency();
            // The card window's closing note tells how the in-patient's debt is collected.
            const QString note = queriedValue(
                Module1::gConnection, QStringLiteral("SELECT \"Note\" FROM billing.spCash_CardUndoneNote(?)"), {card});
            QVERIFY2(note.contains(QLatin1String("Collect it from the in-patient")), qPrintable(note));
        } else if (step == QLatin1String("cancel")) {
            undoReceipt(ReceiptReversal::Mode::Cancel, refunded);
        } else if (step == QLatin1String("adjust")) {
            undoReceipt(ReceiptReversal::Mode::Adjust, refunded);
        } else {
            refundListedItem(step.section(u' ', 1));
            refunded = true;
        }
    }

private slots:
    void initTestCase() { setUpRefundingReceipts(); }
    void init() { beginRefundCase(); }
    void cleanup() { endRefundCase(); }
    void cleanupTestCase() { tables.reset(); }

    // slips and overall as the entry window takes them (ReceiptEntrySteps::enterSlips), or a
    // deposit and its amount; cheque and card: what of the total they pay, the rest in cash; steps: "refund" and
    // an item, "cancel card", "cancel", "adjust".
    void everyReaderHoldsToTheMoneyThatMoved_data()
    {
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("steps");
        // AS-26-0002 of in-patient 000101: 650.00 of laboratory less 100.00, 550.00 to pay.
        const QStringList tests = {"AS-26-0002"};
        const QString employee = QStringLiteral("EM =100.00");
        QTest::newRow("card cancelled, then refunds")
            << tests << employee << "" << "333.33"
            << QStringList{"cancel card", "refund LB-0101", "refund LB-0115", "refund LB-0130"};
        QTest::newRow("refunds, then the card cancelled")
            << tests << employee << "" << "333.33"
            << QStringList{"refund LB-0130", "cancel card", "refund LB-0115", "refund LB-0101"};
        QTest::newRow("card cancelled, then adjusted")
            << tests << employee << "" << "333.33" << QStringList{"cancel card", "adjust"};
        QTest::newRow("card cancelled, then cancelled")
            << tests << employee << "" << "333.33" << QStringList{"cancel card", "cancel"};
        QTest::newRow("cheque and cash, cancelled") << tests << employee << "300.00" << "" << QStringList{"cancel"};
        QTest::newRow("refund, then the cancellation refused")
            << tests << employee << "" << "200.00" << QStringList{"refund LB-0115", "cancel", "refund LB-0130"};
        QTest::newRow("refund, then the adjustment refused")
            << tests << employee << "" << "" << QStringList{"refund LB-0115", "adjust"};
        // As OR0001205A was: cheque and card, a refund, the card cancelled, then the receipt.
        QTest::newRow("cheque and card: refund, card cancelled, cancellation refused, refunds")
            << tests << employee << "350.00" << "200.00"
            << QStringList{"refund LB-0101", "cancel card", "cancel", "adjust", "refund LB-0115", "refund LB-0130"};
        QTest::newRow("deposit partly by card, card cancelled, adjusted")
            << QStringList() << "deposit 1500" << "" << "600.00" << QStringList{"cancel card", "adjust"};
        // AS-26-0004 of in-patient 000102: a senior's 2,450.00 ultrasound under "CF" 20 %.
        QTest::newRow("senior, card cancelled, refunded")
            << QStringList{"AS-26-0004"} << "CF 20" << "500.00" << "1000.00"
            << QStringList{"cancel card", "refund US-0012"};
    }

    void everyReaderHoldsToTheMoneyThatMoved()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, overall);
        QFETCH(QString, cheque);
        QFETCH(QString, card);
        QFETCH(QStringList, steps);
        typeReceipt(slips, overall);
        m_before = read();
        saveReceipt(overall, cheque, card);
        compareWithLedger(QStringLiteral("saved"));
        bool refunded = false;
        for (const QString &step : std::as_const(steps)) {
            takeStep(step, refunded);
            if (QTest::currentTestFailed())
                return;
            compareWithLedger(step);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The patient's statement after the receipt and its steps, as in the test above: charges at
    // their gross, less the discounts the receipts still grant and what they brought in.
    void theStatementSaysWhatIsOwed_data()
    {
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("statement");
        // In-patient 000101 is charged 950.00: AS-26-0001 (pharmacy, 300.00) and AS-26-0002
        // (laboratory, 650.00, of which the urinalysis 120.00).
        const QStringList tests = {"AS-26-0002"};
        QTest::newRow("EM 13 %, paid in full")
            << tests << "EM 13" << "" << QStringList()
            << "charges 950.00, discounts 84.50, payments 565.50, balance 300.00";
        QTest::newRow("EM, card cancelled")
            << tests << "EM 13" << "300.00" << QStringList{"cancel card"}
            << "charges 950.00, discounts 84.50, payments 265.50, balance 600.00";
        QTest::newRow("EM, adjusted") << tests << "EM 13" << "" << QStringList{"adjust"}
                                      << "charges 950.00, discounts 0.00, payments 0.00, balance 950.00";
        QTest::newRow("EM, card cancelled, cancelled")
            << tests << "EM 13" << "300.00" << QStringList{"cancel card", "cancel"}
            << "charges 950.00, discounts 0.00, payments 0.00, balance 950.00";
        QTest::newRow("EM, the urinalysis refunded")
            << tests << "EM 13" << "" << QStringList{"refund LB-0115"}
            << "charges 950.00, discounts 68.90, payments 461.10, balance 420.00";
        // In-patient 000102 is charged the 2,450.00 ultrasound of AS-26-0004.
        const QStringList ultrasound = {"AS-26-0004"};
        QTest::newRow("senior/PWD 20 %, paid in full")
            << ultrasound << "CF 20" << "" << QStringList()
            << "charges 2,450.00, discounts 490.00, payments 1,960.00, balance 0.00";
        QTest::newRow("senior/PWD, card cancelled")
            << ultrasound << "CF 20" << "1000.00" << QStringList{"cancel card"}
            << "charges 2,450.00, discounts 490.00, payments 960.00, balance 1,000.00";
        QTest::newRow("a deposit partly by card")
            << QStringList() << "deposit 2500.50" << "1000.25" << QStringList()
            << "charges 950.00, discounts 0.00, payments 2,500.50, balance -1,550.50";
        QTest::newRow("a deposit partly by card, card cancelled")
            << QStringList() << "deposit 2500.50" << "1000.25" << QStringList{"cancel card"}
            << "charges 950.00, discounts 0.00, payments 1,500.25, balance -550.25";
    }

    void theStatementSaysWhatIsOwed()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, overall);
        QFETCH(QString, card);
        QFETCH(QStringList, steps);
        QFETCH(QString, statement);
        typeReceipt(slips, overall);
        saveReceipt(overall, QString(), card);
        bool refunded = false;
        for (const QString &step : std::as_const(steps)) {
            takeStep(step, refunded);
            if (QTest::currentTestFailed())
                return;
        }
        const QStringList totals =
            queriedRows(Module1::gConnection,
                        QStringLiteral("SELECT TotalCharges, TotalDiscounts, TotalPayments, Balance "
                                       "FROM billing.spCash_SOABalance(?)"),
                        {m_patient})
                .value(0);
        QCOMPARE(QStringLiteral("charges %1, discounts %2, payments %3, balance %4")
                     .arg(shownAmount(amountOfShown(totals.value(0))), shownAmount(amountOfShown(totals.value(1))),
                          shownAmount(amountOfShown(totals.value(2))), shownAmount(amountOfShown(totals.value(3)))),
                 statement);
        // The statement's own rows add up to its totals.
        const QStringList rows =
            queriedRows(Module1::gConnection,
                        QStringLiteral("SELECT coalesce(sum(Discount), 0), coalesce(sum(Amount), 0) "
                                       "FROM billing.spCash_SOAPayments(?)"),
                        {m_patient})
                .value(0);
        QCOMPARE(amountOfShown(rows.value(0)), amountOfShown(totals.value(1)));
        QCOMPARE(amountOfShown(rows.value(1)), amountOfShown(totals.value(2)));
    }
};

CASHIER_TEST_MAIN(TenderLedgerTest)
#include "tst_tenderledger.moc"
