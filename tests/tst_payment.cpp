#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "PendingEvents.h"

#include "entry/frmDataEntry.h"
#include "entry/frmTenderScreen.h"
#include "platform/FormEvents.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace Module1;

namespace {

const QString InvalidTendered = QStringLiteral("Invalid entry for Cash Tendered.");
const QString TenderedNotPositive = QStringLiteral("Cash Tendered must not be Zero or less than Zero.");
const QString InvalidPayment = QStringLiteral("Invalid entry for Total Payment.");
const QString PaymentNotPositive = QStringLiteral("Total Payment must not be Zero or less than Zero.");

} // namespace

// The tender of a cash receipt of 1,250.00: one laboratory line typed by hand.
class PaymentTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    static frmTenderScreen *screen() { return frmTenderScreen::instance(); }

    // Enter as the cashier presses it; the focus moves once the queued Tab has run.
    void pressEnter()
    {
        QTest::keyClick(focused(), Qt::Key_Return);
        runPendingEvents();
    }

    void enterReceiptOf1250()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "1250");
        QCOMPARE(edit("txtTotalAmount")->text(), "1,250.00");
    }

    void expectScreen(const QString &amount, const QString &paid, const QString &change)
    {
        QCOMPARE(screen()->lblAmount()->text(), amount);
        QCOMPARE(screen()->lblPaid()->text(), paid);
        QCOMPARE(screen()->lblChange()->text(), change);
    }

private slots:
    void initTestCase() { QVERIFY(startSession()); }

    void init()
    {
        start();
        enterReceiptOf1250();
        for (QLabel *label : {screen()->lblAmount(), screen()->lblPaid(), screen()->lblChange()})
            label->setText("0.00");
    }

    void cleanup() { close(); }

    // Entering the cash amount proposes the whole total, selected so that typing replaces it;
    // the tendered field proposes the cash amount only while it is empty. The cash amount totals
    // the payment when it is left, and the tender screen follows each field as it is left.
    void theCashFieldsProposeAndFollow()
    {
        FormEvents::setFocus(edit("txtDiscount"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QLineEdit *cash = edit("txtCashAmount");
        QTRY_COMPARE(focused(), cash);
        QCOMPARE(cash->selectedText(), "1,250.00");
        QTest::keyClicks(cash, "1000");
        QCOMPARE(edit("txtTotalPayment")->text(), "");
        pressEnter();
        QCOMPARE(edit("txtTotalPayment")->text(), "1,000.00");
        expectScreen("1,000.00", "0.00", "0.00");

        QLineEdit *tendered = edit("txtCashTendered");
        QCOMPARE(focused(), tendered);
        QCOMPARE(tendered->selectedText(), "1000");
        QTest::keyClicks(tendered, "1500");
        pressEnter();
        QCOMPARE(focused(), edit("txtChange"));
        QCOMPARE(tendered->text(), "1,500.00");
        QCOMPARE(edit("txtChange")->text(), "500.00");
        expectScreen("1,000.00", "1,500.00", "500.00");

        // Back into both: the cash amount is proposed again, the tendered amount stays.
        QVERIFY(FormEvents::setFocus(cash));
        QCOMPARE(cash->text(), "1,250.00");
        QVERIFY(FormEvents::setFocus(tendered));
        QCOMPARE(tendered->text(), "1,500.00");
        QCOMPARE(edit("txtTotalPayment")->text(), "1,250.00");
    }

    // A click enters either field as Tab does: its proposed amount stands selected, so that what is
    // typed replaces it. A click inside the field that already has the focus places the cursor.
    void aClickSelectsTheProposedAmount_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("change");
        QTest::newRow("cash amount") << "txtCashAmount" << "2450" << "2,450.00" << "";
        QTest::newRow("cash tendered") << "txtCashTendered" << "2,450.00" << "1,250.00" << "1,200.00";
    }

    void aClickSelectsTheProposedAmount()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, payment);
        QFETCH(QString, change);
        if (field == "txtCashTendered") {
            // The tendered field proposes the cash amount, then is left for the change.
            typeAndLeave("txtCashAmount", "1,250.00");
            leave(edit(field));
            QCOMPARE(focused(), edit("txtChange"));
        }
        QLineEdit *amount = edit(field);
        QTest::mouseClick(amount, Qt::LeftButton);
        QTRY_COMPARE(focused(), amount);
        QCOMPARE(amount->selectedText(), "1,250.00");

        QTest::keyClicks(amount, "2450");
        leave(amount);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(amount->text(), shown);
        QCOMPARE(edit("txtTotalPayment")->text(), payment);
        QCOMPARE(edit("txtChange")->text(), change);

        QTest::mouseClick(amount, Qt::LeftButton);
        QTRY_COMPARE(focused(), amount);
        QVERIFY(amount->hasSelectedText());
        QTest::mouseClick(amount, Qt::LeftButton);
        QVERIFY(!amount->hasSelectedText());
    }

    // The change is the tendered amount less the cash amount, to the centavo, and is not
    // checked. A refused tendered amount keeps the focus and changes neither the change nor the
    // tender screen.
    void theChangeFollowsTheTendered_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("tenderedShown");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("screenAmount");

        QTest::newRow("exact") << "1,250.00" << "1,250.00" << "" << "1,250.00" << "1,250.00" << "0.00"
                               << "1,250.00";
        QTest::newRow("change given") << "1000" << "1500" << "" << "1,000.00" << "1,500.00" << "500.00"
                                      << "1,000.00";
        QTest::newRow("less than the cash") << "1000" << "800" << "" << "1,000.00" << "800.00" << "-200.00"
                                            << "1,000.00";
        QTest::newRow("centavos exact") << "1000.10" << "1000.3" << "" << "1,000.10" << "1,000.30" << "0.20"
                                        << "1,000.10";
        QTest::newRow("small amounts exact") << "0.1" << "0.3" << "" << "0.10" << "0.30" << "0.20" << "0.10";
        QTest::newRow("grouped") << "1,249.75" << "2,000" << "" << "1,249.75" << "2,000.00" << "750.25"
                                 << "1,249.75";
        QTest::newRow("cash not a number counts nothing") << "CASH" << "100" << "" << "0.00" << "100.00"
                                                          << "100.00" << "0.00";
        QTest::newRow("no cash, nothing tendered") << "" << "0" << "" << "0.00" << "0.00" << "0.00" << "0.00";
        QTest::newRow("not a number") << "1000" << "1O00" << InvalidTendered << "1,000.00" << "1O00" << ""
                                      << "1,000.00";
        QTest::newRow("empty") << "1000" << "" << InvalidTendered << "1,000.00" << "" << "" << "1,000.00";
        QTest::newRow("zero against cash") << "1000" << "0" << TenderedNotPositive << "1,000.00" << "0" << ""
                                           << "1,000.00";
        QTest::newRow("negative against cash") << "1000" << "-1500" << TenderedNotPositive << "1,000.00"
                                               << "-1500" << "" << "1,000.00";
        QTest::newRow("below a centavo against cash") << "1000" << "0.004" << TenderedNotPositive << "1,000.00"
                                                      << "0.004" << "" << "1,000.00";
    }

    void theChangeFollowsTheTendered()
    {
        QFETCH(QString, cash);
        QFETCH(QString, tendered);
        QFETCH(QString, message);
        QFETCH(QString, payment);
        QFETCH(QString, tenderedShown);
        QFETCH(QString, change);
        QFETCH(QString, screenAmount);

        typeAndLeave("txtCashAmount", cash);
        QLineEdit *field = edit("txtCashTendered");
        type(field, tendered);
        leave(field);

        QCOMPARE(edit("txtTotalPayment")->text(), payment);
        QCOMPARE(field->text(), tenderedShown);
        QCOMPARE(edit("txtChange")->text(), change);
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
            QCOMPARE(focused(), edit("txtChange"));
            expectScreen(screenAmount, tenderedShown, change);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt, message);
            QCOMPARE(messages->shown[0].buttons, int(vbExclamation));
            QCOMPARE(focused(), field);
            expectScreen(screenAmount, "0.00", "0.00");
        }
    }

    // Cheque and card amounts total the payment on every keystroke; leaving one checks it, an
    // empty one passes as nothing, and an accepted one is shown in the number format.
    void theChequeAndCardAmountsAreChecked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("shown");

        struct Case
        {
            const char *name;
            QString typed;
            QString message;
            QString whileTyping;
            QString shown;
        };
        const QList<Case> cases = {
            {"formatted", "1500", "", "1,500.00", "1,500.00"},
            {"grouped, centavos", "1,000.5", "", "1,000.50", "1,000.50"},
            {"empty", "", "", "", ""},
            {"blanks", "  ", "", "0.00", "  "},
            {"not a number", "15A", InvalidPayment, "0.00", "15A"},
            {"zero", "0", PaymentNotPositive, "0.00", "0"},
            {"negative", "-300", PaymentNotPositive, "-300.00", "-300"},
            {"below a centavo", "0.001", PaymentNotPositive, "0.00", "0.001"},
        };
        for (const char *field : {"txtCheckAmount", "txtCardAmount"}) {
            for (const Case &each : cases)
                QTest::addRow("%s: %s", field, each.name)
                    << QString::fromLatin1(field) << each.typed << each.message << each.whileTyping << each.shown;
        }
    }

    void theChequeAndCardAmountsAreChecked()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, whileTyping);
        QFETCH(QString, shown);

        QLineEdit *amount = edit(field);
        type(amount, typed);
        QCOMPARE(edit("txtTotalPayment")->text(), whileTyping);
        leave(amount);

        QCOMPARE(amount->text(), shown);
        QCOMPARE(edit("txtTotalPayment")->text(), whileTyping);
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
            QVERIFY(focused() != amount);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt, message);
            QCOMPARE(messages->shown[0].buttons, int(vbExclamation));
            QCOMPARE(focused(), amount);
        }
    }

    // Enter walks the tender fields in order; from the approval number it goes on past the card
    // date, and a date picker moves on by one field.
    void enterWalksTheTenderFields()
    {
        QVERIFY(FormEvents::setFocus(edit("txtCashAmount")));
        const QStringList walk = {"txtCashTendered", "txtChange",     "txtCheckAmount", "txtCheckNum",
                                  "dtpCheckDate",    "txtDraweeBank", "cboCard",        "txtCardAmount",
                                  "txtApproval",     "txtCardHolder"};
        for (const QString &next : walk) {
            pressEnter();
            QCOMPARE(focused()->objectName(), next);
        }
        QVERIFY(messages->shown.isEmpty());

        QVERIFY(FormEvents::setFocus(control<QDateEdit>(window.get(), "dtpCardDate")));
        pressEnter();
        QCOMPARE(focused()->objectName(), "txtCardHolder");
    }

    // Cash, cheque and card together pay the receipt; the tender screen shows the cash part.
    void aMixedPaymentPaysTheReceipt()
    {
        typeAndLeave("txtCashAmount", "500");
        typeAndLeave("txtCashTendered", "1000");
        typeAndLeave("txtCheckAmount", "300");
        typeAndLeave("txtCheckNum", "0012345");
        auto *bank = control<QComboBox>(window.get(), "txtDraweeBank");
        bank->setCurrentText("BANCO DE ORO");
        auto *card = control<QComboBox>(window.get(), "cboCard");
        card->setCurrentIndex(card->findText("VISA"));
        typeAndLeave("txtCardAmount", "450");
        typeAndLeave("txtApproval", "A77120");
        typeAndLeave("txtCardHolder", "JUAN DELA CRUZ");

        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(edit("txtCashTendered")->text(), "1,000.00");
        QCOMPARE(edit("txtChange")->text(), "500.00");
        QCOMPARE(edit("txtCheckAmount")->text(), "300.00");
        QCOMPARE(edit("txtCardAmount")->text(), "450.00");
        QCOMPARE(edit("txtTotalPayment")->text(), edit("txtTotalAmount")->text());
        expectScreen("500.00", "1,000.00", "500.00");
    }
};

CASHIER_TEST_MAIN(PaymentTest)
#include "tst_payment.moc"
