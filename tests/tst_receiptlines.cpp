#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "platform/FlexGrid.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

// In a list answer: close the list without a pick.
const QString NoPick = QStringLiteral("<esc>");
// A walk-in laboratory slip on file: three items, 680.00.
const QString ChargedSlip = QStringLiteral("LB-26-00420");
constexpr int ChargedSlipItems = 3;

// The cashier's answer in a look-up list: the first entry shown for the filter typed over the
// code the list opened with, or no pick at all.
ModalDriver::Step answerList(const QString &answer)
{
    return [answer](QWidget *list) {
        QWidget *search = list->focusWidget();
        if (answer == NoPick) {
            QTest::keyClick(search, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(search, answer);
        QTest::keyClick(search, Qt::Key_Return);
    };
}

QStringList references(const FlexGrid *lines)
{
    QStringList texts;
    for (int row = 1; row < lines->Rows(); ++row)
        texts << lines->TextMatrix(row, ColReference);
    return texts;
}

} // namespace

class ReceiptLinesTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    // The transaction code of a manual line must be accepted before the cashier can go back to
    // the account code, which then proposes its own code and leaves the focus on it.
    void chooseAccount(const QString &account)
    {
        typeAndLeave("txtTransCode", "LB");
        typeAndLeave("txtAccountCode", account);
        QCOMPARE(focused(), edit("txtTransCode"));
    }

    // Lines 1 and 3 typed by hand, line 2 a charge slip on file with its items.
    void enterThreeLines()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "100");
        click("cmdNext");
        messages->answer = vbNo;
        typeAndLeave("txtChargeSlip", ChargedSlip);
        messages->answer = vbOK;
        click("cmdNext");
        addManualLine("M-1003", "XR", "300");
        QCOMPARE(references(lines()), QStringList({"M-1001", ChargedSlip, "M-1003"}));
        QCOMPARE(edit("txtTotalAmount")->text(), "1,080.00");
        QCOMPARE(itemsOf(ChargedSlip), ChargedSlipItems);
        messages->shown.clear();
    }

    // The fields in the focus colour: the focused one alone should be.
    QStringList cyanFields()
    {
        QStringList names;
        for (QWidget *field : window->findChildren<QWidget *>())
            if (field->palette().color(QPalette::Active, QPalette::Base) == QColor(Qt::cyan))
                names << field->objectName();
        return names;
    }

    int itemsOf(const QString &slip)
    {
        int count = 0;
        for (int row = 1; row < items()->Rows(); ++row)
            count += items()->TextMatrix(row, ItemColLine) == slip;
        return count;
    }

    void expectLineInFields(const QString &reference, const QString &amount, const QString &net = QString())
    {
        QCOMPARE(edit("txtChargeSlip")->text(), reference);
        QCOMPARE(edit("txtGrossAmount")->text(), amount);
        QCOMPARE(edit("txtNetAmount")->text(), net.isNull() ? amount : net);
    }

    // 10 % off the current line's 100.00, then 15.00 typed over the 10.00 that gave.
    void discountBy10ThenTyped15()
    {
        typeAndLeave("txtPercent", "10");
        QCOMPARE(edit("txtTotalDiscount")->text(), "10.00");
        typeAndLeave("txtTotalDiscount", "15");
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(edit("txtTotalDiscount")->text(), "15.00");
        QCOMPARE(edit("txtNetAmount")->text(), "85.00");
    }

private slots:
    void initTestCase() { QVERIFY(startSession()); }
    void init() { start(); }
    void cleanup() { close(); }

    // The particulars of an accepted line are its description and its reference, "BN " on a bill
    // account unless the source is dietary. A list closed without a pick refuses a doctor's fee
    // but accepts the revenue's own name for a sub-code.
    void theTransactionCodeFillsTheLine_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("listAnswer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QString>("drCr");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("source");

        QTest::newRow("revenue") << "" << "LB" << "" << true << "LABORATORY M-1001" << "" << "D" << "H" << "LB";
        QTest::newRow("no debit/credit mark reads D") << "" << "RT" << "" << true << "RENTAL INCOME M-1001" << ""
                                                      << "D" << "O" << "RT";
        QTest::newRow("credit revenue") << "" << "VT" << "" << true << "VOUCHER M-1001" << "" << "C" << "H" << "VT";
        QTest::newRow("unknown code, nothing picked") << "" << "ZZ" << NoPick << false << "" << "" << "" << ""
                                                      << "";
        QTest::newRow("unknown code, revenue picked") << "" << "ROOM" << "BOARD" << true << "ROOM AND BOARD M-1001" << ""
                                                      << "D" << "H" << "RB";
        QTest::newRow("doctor's fee, doctor picked") << "" << "FP" << "ABAD" << true << "DR. ABAD, RAFAEL M-1001"
                                                     << "D001" << "D" << "F" << "FP";
        QTest::newRow("doctor's fee, no doctor") << "" << "FP" << NoPick << false << "PROFESSIONAL FEE M-1001" << ""
                                                 << "D" << "F" << "FP";
        QTest::newRow("default code, sub-code picked") << "4900" << "MI" << "AMBULANCE" << true
                                                       << "AMBULANCE SERVICE M-1001" << "MI03" << "D" << "O" << "MI";
        QTest::newRow("default code, no sub-code") << "4900" << "MI" << NoPick << true
                                                   << "MISCELLANEOUS INCOME M-1001" << "" << "D" << "O" << "MI";
        QTest::newRow("other code of that account") << "4900" << "RT" << "" << true << "RENTAL INCOME M-1001" << ""
                                                    << "D" << "O" << "RT";
        QTest::newRow("bill account") << "2" << "LB" << "" << true << "BN " << "" << "D" << "H" << "LB";
        QTest::newRow("deposit account") << "3" << "LB" << "" << true << "LABORATORY M-1001" << "" << "D" << "H"
                                         << "LB";
        QTest::newRow("dietary line of a bill account") << "5" << "DI" << "" << true << "DIETARY M-1001" << ""
                                                        << "D" << "H" << "DI";
    }

    void theTransactionCodeFillsTheLine()
    {
        QFETCH(QString, account);
        QFETCH(QString, code);
        QFETCH(QString, listAnswer);
        QFETCH(bool, accepted);
        QFETCH(QString, particulars);
        QFETCH(QString, itemID);
        QFETCH(QString, drCr);
        QFETCH(QString, group);
        QFETCH(QString, source);

        startCashReceipt();
        acceptManualSlip("M-1001");
        if (!account.isEmpty())
            chooseAccount(account);
        QLineEdit *transCode = edit("txtTransCode");
        type(transCode, code);
        ModalDriver driver;
        driver.then(answerList(listAnswer.isEmpty() ? NoPick : listAnswer));
        leave(transCode);

        QCOMPARE(driver.stepsRun(), listAnswer.isEmpty() ? 0 : 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(focused() != transCode, accepted);
        const FlexGrid *grid = lines();
        QCOMPARE(transCode->text(), source.isEmpty() ? code : source);
        QCOMPARE(grid->TextMatrix(1, ColCode), transCode->text());
        QCOMPARE(edit("txtParticulars")->text(), particulars);
        if (accepted)
            leave(edit("txtParticulars"));
        QCOMPARE(grid->TextMatrix(1, ColDescription), particulars);
        QCOMPARE(grid->TextMatrix(1, ColItemID), itemID);
        QCOMPARE(grid->TextMatrix(1, ColDrCr), drCr);
        QCOMPARE(grid->TextMatrix(1, ColGroup), group);
        QCOMPARE(grid->TextMatrix(1, ColSourceID), source);
    }

    // The buttons beside the two fields run the field's check on what it holds.
    void theButtonsCheckTheirFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked");
        QTest::newRow("transaction code") << "txtTransCode" << "cmdTransactionCode" << "XR" << "XR";
        QTest::newRow("referring doctor") << "txtReferringDr" << "cmdReferring" << "ZZZ" << "";
    }

    void theButtonsCheckTheirFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, checked);

        startCashReceipt();
        acceptManualSlip("M-1001");
        typeAndLeave("txtTransCode", "LB");
        type(edit(field), typed);
        ModalDriver driver;
        if (checked.isEmpty())
            driver.then(answerList(NoPick));
        click(button);
        QCOMPARE(edit(field)->text(), checked);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        if (field == QLatin1String("txtTransCode"))
            QCOMPARE(edit("txtParticulars")->text(), "RADIOLOGY M-1001");
    }

    // The doctor accepted is the line's referring doctor; one not found empties the field and
    // keeps the focus there.
    void theReferringDoctorIsLookedUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listAnswer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("doctor");

        QTest::newRow("empty") << "" << "" << true << "";
        QTest::newRow("exact code") << "D003" << "" << true << "D003";
        QTest::newRow("picked by name") << "CRUZ" << "ELENA" << true << "D002";
        QTest::newRow("not found") << "ZZZ" << NoPick << false << "";
    }

    void theReferringDoctorIsLookedUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, listAnswer);
        QFETCH(bool, accepted);
        QFETCH(QString, doctor);

        startCashReceipt();
        acceptManualSlip("M-1001");
        typeAndLeave("txtTransCode", "LB");
        QLineEdit *referring = edit("txtReferringDr");
        type(referring, typed);
        ModalDriver driver;
        driver.then(answerList(listAnswer.isEmpty() ? NoPick : listAnswer));
        leave(referring);

        QCOMPARE(driver.stepsRun(), listAnswer.isEmpty() ? 0 : 1);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(focused() != referring, accepted);
        QCOMPARE(referring->text(), doctor);
        QCOMPARE(lines()->TextMatrix(1, ColReferringDr), doctor);
    }

    // On deposit, lump-sum and miscellaneous receipts the item amount is the receipt total; on the
    // others the line's amount, totalled with the other lines. A refused amount keeps the focus and
    // reaches only the line's amount cell, as typed.
    void theItemAmountIsCheckedByReceiptType_data()
    {
        QTest::addColumn<char>("receiptType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("amountCell");
        QTest::addColumn<QString>("netCell");
        QTest::addColumn<QString>("total");

        const QString invalidAmount = "Amount entered is not a valid number.";
        const QString notPositive = "Amount must not be equal or less than zero.";
        const QString invalidTotal = "Invalid entry for Total Payment.";
        const QString totalNotPositive = "Total Payment must not be Zero or less than Zero.";

        QTest::newRow("C: formatted") << 'c' << "1250.5" << "" << 0 << "1,250.50" << "1,250.50" << "1,250.50"
                                      << "1,250.50";
        QTest::newRow("C: grouped") << 'c' << "1,500" << "" << 0 << "1,500.00" << "1,500.00" << "1,500.00"
                                    << "1,500.00";
        QTest::newRow("C: not a number") << 'c' << "12A" << invalidAmount << int(vbExclamation) << "12A" << "12A"
                                         << "" << "";
        QTest::newRow("C: zero") << 'c' << "0" << notPositive << int(vbOKOnly) << "0" << "0" << "" << "";
        QTest::newRow("C: negative") << 'c' << "-5" << notPositive << int(vbOKOnly) << "-5" << "-5" << "" << "";
        // The database holds amounts up to 922,337,203,685,477.5807; no digit of one is lost, and a
        // number beyond is read and refused as too large, naming the most a receipt takes.
        const QString largest = "922,337,203,685,477.58";
        const QString tooLarge = "The amount entered is too large. A receipt takes at most " + largest + " in all.";
        QTest::newRow("C: the largest amount") << 'c' << "922337203685477.58" << "" << 0 << largest << largest
                                               << largest << largest;
        QTest::newRow("C: fourteen digits") << 'c' << "99,999,999,999,999.00" << "" << 0 << "99,999,999,999,999.00"
                                            << "99,999,999,999,999.00" << "99,999,999,999,999.00"
                                            << "99,999,999,999,999.00";
        QTest::newRow("C: a centavo more") << 'c' << "922,337,203,685,477.59" << tooLarge << int(vbExclamation)
                                           << "922,337,203,685,477.59" << "922,337,203,685,477.59" << "" << "";
        QTest::newRow("C: twenty digits") << 'c' << "12345678901234567890" << tooLarge << int(vbExclamation)
                                          << "12345678901234567890" << "12345678901234567890" << "" << "";
        QTest::newRow("C: twenty digits below zero") << 'c' << "-12345678901234567890" << notPositive << int(vbOKOnly)
                                                     << "-12345678901234567890" << "-12345678901234567890" << ""
                                                     << "";
        QTest::newRow("D: twenty digits") << 'd' << "12345678901234567890" << tooLarge << int(vbExclamation)
                                          << "12345678901234567890" << "12345678901234567890" << "" << "";
        QTest::newRow("L: formatted total") << 'l' << "1,000" << "" << 0 << "1,000" << "1,000" << "1,000.00"
                                            << "1,000.00";
        QTest::newRow("L: not a number") << 'l' << "ABC" << invalidTotal << int(vbExclamation) << "ABC" << "ABC"
                                         << "" << "";
        QTest::newRow("L: zero") << 'l' << "0.00" << totalNotPositive << int(vbExclamation) << "0.00" << "0.00"
                                 << "" << "";
        QTest::newRow("D: total into the line") << 'd' << "1500" << "" << 0 << "1500" << "1,500.00" << "1,500.00"
                                                << "1,500.00";
        QTest::newRow("D: negative") << 'd' << "-1500" << totalNotPositive << int(vbExclamation) << "-1500"
                                     << "-1500" << "" << "";
        QTest::newRow("M: total as typed") << 'm' << "500" << "" << 0 << "500" << "500" << "500" << "500";
        QTest::newRow("M: not a number") << 'm' << "5O0" << invalidTotal << int(vbExclamation) << "5O0" << "5O0"
                                         << "" << "";
    }

    void theItemAmountIsCheckedByReceiptType()
    {
        QFETCH(char, receiptType);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, buttons);
        QFETCH(QString, field);
        QFETCH(QString, amountCell);
        QFETCH(QString, netCell);
        QFETCH(QString, total);

        switch (receiptType) {
        case 'c':
            startCashReceipt();
            acceptManualSlip("M-1001");
            typeAndLeave("txtTransCode", "LB");
            break;
        case 'l':
            chooseType('l');
            typeAndLeave("txtIDNum", "C004");
            break;
        case 'd':
            chooseType('d');
            typeAndLeave("txtIDNum", "000101");
            break;
        default:
            chooseType('m');
            break;
        }
        messages->shown.clear();
        const QString totalBefore = edit("txtTotalAmount")->text();
        QLineEdit *amount = edit("txtGrossAmount");
        type(amount, typed);
        leave(amount);

        const FlexGrid *grid = lines();
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
            QVERIFY(focused() != amount);
            QCOMPARE(edit("txtTotalAmount")->text(), total);
            QCOMPARE(edit("txtNetAmount")->text(), netCell);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt, message);
            QCOMPARE(messages->shown[0].buttons, buttons);
            QCOMPARE(focused(), amount);
            QCOMPARE(edit("txtTotalAmount")->text(), totalBefore);
        }
        QCOMPARE(amount->text(), field);
        QCOMPARE(grid->TextMatrix(1, ColAmount), amountCell);
        QCOMPARE(grid->TextMatrix(1, ColNet), netCell);
    }

    // The total stays within what a receipt takes: a line amount that would bring it beyond is
    // refused as too large, naming the most, and the total stays; one that reaches the most is
    // taken, to the centavo, and a voucher line makes room for more.
    void theTotalStaysWithinTheLargestAmount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("total");
        QTest::newRow("up to the largest") << "LB" << "922,337,203,685,477.57" << "0.01" << true
                                           << "922,337,203,685,477.58";
        QTest::newRow("a centavo beyond") << "LB" << "922,337,203,685,477.58" << "0.01" << false
                                          << "922,337,203,685,477.58";
        QTest::newRow("two halves beyond") << "LB" << "500,000,000,000,000" << "500,000,000,000,000" << false
                                           << "500,000,000,000,000.00";
        QTest::newRow("after a voucher") << "VT" << "100" << "922,337,203,685,477.58" << true
                                         << "922,337,203,685,377.58";
    }

    void theTotalStaysWithinTheLargestAmount()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, taken);
        QFETCH(QString, total);

        startCashReceipt();
        addManualLine("M-1001", code, first);
        click("cmdNext");
        acceptManualSlip("M-1002");
        typeAndLeave("txtTransCode", "LB");
        QLineEdit *amount = edit("txtGrossAmount");
        type(amount, second);
        leave(amount);
        if (taken) {
            QVERIFY(messages->shown.isEmpty());
            QVERIFY(focused() != amount);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt,
                     "The amount entered is too large. A receipt takes at most 922,337,203,685,477.58 in all.");
            QCOMPARE(focused(), amount);
        }
        QCOMPARE(edit("txtTotalAmount")->text(), total);
    }

    // A voucher line holds its amount negated, shown positive, and takes it off the receipt.
    void aVoucherLineLowersTheTotal()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "2000");
        click("cmdNext");
        addManualLine("M-1002", "VT", "1250.5");
        QCOMPARE(edit("txtGrossAmount")->text(), "1250.5");
        QCOMPARE(lines()->TextMatrix(2, ColAmount), "-1250.5");
        QCOMPARE(lines()->TextMatrix(2, ColNet), "-1,250.50");
        QCOMPARE(edit("txtTotalAmount")->text(), "749.50");
    }

    // Answered on screen, the payee question leaves the window without the keyboard until it is
    // handed back; a Tab that reaches the window before that moves its focus without focus events.
    // Either way the loaded line goes on at its particulars, the one field in the focus colour, and
    // the next Tab takes the colour along.
    void aLoadedSlipGoesOnAtItsParticulars_data()
    {
        QTest::addColumn<bool>("tabBeforeHandedBack");
        QTest::newRow("window handed back") << false;
        QTest::newRow("Tab before the window is handed back") << true;
    }

    void aLoadedSlipGoesOnAtItsParticulars()
    {
        QFETCH(bool, tabBeforeHandedBack);

        startCashReceipt();
        messages.reset();
        ModalDriver driver;
        driver.then([](QWidget *box) {
            for (QPushButton *answer : box->findChildren<QPushButton *>())
                if (answer->text() == "&No")
                    answer->click();
        });
        // Any further box is closed unanswered and counted.
        driver.then([](QWidget *) {});
        QLineEdit *slip = edit("txtChargeSlip");
        type(slip, ChargedSlip);
        QTest::keyClick(slip, Qt::Key_Tab);
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "680.00");
        QCOMPARE(edit("txtPatientName")->text(), "JUAN DELA CRUZ");
        // The box gives the keyboard back to the window it came from.
        QVERIFY(window->isActiveWindow());
        if (tabBeforeHandedBack)
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        reactivate();

        QTRY_COMPARE(focused(), edit("txtParticulars"));
        QCOMPARE(cyanFields(), QStringList({"txtParticulars"}));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QTRY_COMPARE(focused(), edit("txtTotalDiscount"));
        QCOMPARE(cyanFields(), QStringList({"txtTotalDiscount"}));
        QCOMPARE(driver.stepsRun(), 1);
    }

    // Entered by Tab, the particulars take what is typed after what is there.
    void theParticularsContinueWhatIsThere()
    {
        startCashReceipt();
        acceptManualSlip("M-1001");
        chooseAccount("2");
        QLineEdit *particulars = edit("txtParticulars");
        leave(edit("txtTransCode"));
        QCOMPARE(focused(), particulars);
        QCOMPARE(particulars->text(), "BN ");
        QTest::keyClicks(particulars, "Feb");
        QCOMPARE(particulars->text(), "BN FEB");
        QCOMPARE(lines()->TextMatrix(1, ColDescription), "BN FEB");
    }

    // On a lump-sum receipt the account code also is the line's reference, the company's class
    // gives the code, and the account's name is the particulars; Enter in an empty account code
    // ends the lines.
    void aLumpSumLineTakesTheAccount()
    {
        chooseType('l');
        typeAndLeave("txtIDNum", "C004");
        typeAndLeave("txtAccountCode", "6");
        QCOMPARE(edit("txtParticulars")->text(), "HMO AND COMPANY ACCOUNTS");
        QCOMPARE(lines()->TextMatrix(1, ColReference), "6");
        QCOMPARE(lines()->TextMatrix(1, ColCode), "PB");

        QLineEdit *accountCode = edit("txtAccountCode");
        type(accountCode, "");
        QTest::keyClick(accountCode, Qt::Key_Return);
        // The Tab queued by the window's Enter handling then meets the check of the still empty
        // cash tendered, which keeps the focus there.
        QTRY_COMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].prompt, "Invalid entry for Cash Tendered.");
        QCOMPARE(focused(), edit("txtCashTendered"));
    }

    void editLoadsTheSelectedLine()
    {
        enterThreeLines();
        selectLine(1);
        click("cmdEdit");
        expectLineInFields("M-1001", "100.00");
        QCOMPARE(edit("txtParticulars")->text(), "LABORATORY M-1001");
        QVERIFY(control<QRadioButton>(window.get(), "optNone")->isChecked());
        QCOMPARE(edit("txtTotalDiscount")->text(), "0.00");

        // What is typed now changes the line loaded.
        type(edit("txtParticulars"), "LAB TEST");
        QCOMPARE(lines()->TextMatrix(1, ColDescription), "LAB TEST");
        QCOMPARE(lines()->TextMatrix(3, ColDescription), "RADIOLOGY M-1003");
    }

    // Next onto a line that holds a reference loads it; past the last line it appends an empty
    // one, and emptying the fields leaves the lines as they were. Each reference loaded is checked
    // again as the focus leaves it, a manual one confirmed again.
    void nextWalksTheLines()
    {
        enterThreeLines();
        messages->answer = vbYes;
        selectLine(1);
        click("cmdEdit");
        click("cmdNext");
        QCOMPARE(lines()->Row(), 2);
        QCOMPARE(edit("txtChargeSlip")->text(), ChargedSlip);
        click("cmdNext");
        expectLineInFields("M-1003", "300.00");
        QCOMPARE(lines()->Rows(), 4);

        click("cmdNext");
        QCOMPARE(lines()->Rows(), 5);
        QCOMPARE(lines()->Row(), 4);
        expectLineInFields("", "");
        QCOMPARE(focused(), edit("txtChargeSlip"));
        QCOMPARE(references(lines()), QStringList({"M-1001", ChargedSlip, "M-1003", ""}));
        QCOMPARE(lines()->TextMatrix(3, ColAmount), "300.00");
        QCOMPARE(edit("txtTotalAmount")->text(), "1,080.00");
    }

    // The removed line's items go with it; the total and the fields follow the line that became
    // current.
    void removeTakesTheLineAndItsItems_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("chargedItems");
        QTest::addColumn<QString>("current");

        QTest::newRow("first") << 1 << QStringList({ChargedSlip, "M-1003"}) << "980.00" << ChargedSlipItems
                               << ChargedSlip;
        QTest::newRow("charge slip") << 2 << QStringList({"M-1001", "M-1003"}) << "400.00" << 0 << "M-1003";
        QTest::newRow("last") << 3 << QStringList({"M-1001", ChargedSlip}) << "780.00" << ChargedSlipItems
                              << ChargedSlip;
    }

    void removeTakesTheLineAndItsItems()
    {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QString, total);
        QFETCH(int, chargedItems);
        QFETCH(QString, current);

        enterThreeLines();
        selectLine(row);
        click("cmdRemove");
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(references(lines()), left);
        QCOMPARE(edit("txtTotalAmount")->text(), total);
        QCOMPARE(itemsOf(ChargedSlip), chargedItems);
        QCOMPARE(edit("txtChargeSlip")->text(), current);
        QCOMPARE(focused(), edit("txtChargeSlip"));
    }

    // The line that becomes current after a removal is shown as it stands: a discount amount typed
    // over its percentage's stays, and so do its net and the receipt total.
    void removeLeavesTheOtherLineAsItWas_data()
    {
        QTest::addColumn<int>("discounted");

        QTest::newRow("the line after it removed") << 1;
        QTest::newRow("the line before it removed") << 2;
    }

    void removeLeavesTheOtherLineAsItWas()
    {
        QFETCH(int, discounted);

        startCashReceipt();
        for (int line = 1; line <= 2; ++line) {
            if (line == 2)
                click("cmdNext");
            if (line == discounted) {
                addManualLine("M-1001", "LB", "100");
                discountBy10ThenTyped15();
            } else {
                addManualLine("M-1002", "XR", "300");
            }
        }
        QCOMPARE(edit("txtTotalAmount")->text(), "385.00");

        selectLine(3 - discounted);
        click("cmdRemove");
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(references(lines()), QStringList{"M-1001"});
        QCOMPARE(lines()->TextMatrix(1, ColPercent), "10");
        QCOMPARE(lines()->TextMatrix(1, ColDiscCode), "");
        QCOMPARE(lines()->TextMatrix(1, ColDiscAmount), "15.00");
        QCOMPARE(lines()->TextMatrix(1, ColNet), "85.00");
        expectLineInFields("M-1001", "100.00", "85.00");
        QCOMPARE(edit("txtPercent")->text(), "10");
        QCOMPARE(edit("txtTotalDiscount")->text(), "15.00");
        QCOMPARE(edit("txtTotalAmount")->text(), "85.00");
    }

    void removingTheOnlyLineKeepsAnEmptyRow()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "100");
        click("cmdRemove");
        QCOMPARE(lines()->Rows(), 2);
        for (int col = ColReference; col < SlipsCols; ++col)
            QCOMPARE(lines()->TextMatrix(1, col), QString());
        QCOMPARE(edit("txtTotalAmount")->text(), "0.00");
        expectLineInFields("", "");
    }
};

CASHIER_TEST_MAIN(ReceiptLinesTest)
#include "tst_receiptlines.moc"
