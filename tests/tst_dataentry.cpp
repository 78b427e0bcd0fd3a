/*
 * Exercises the data-entry window through EntryWindowDriver, whose helpers (edit, list, control,
 * retype, tabOut, click, focused) reach widgets by object name and simulate typing and focus.
 * initTestCase starts one session for the whole run; init starts a window before every test
 * function and data row, and cleanup closes it afterwards. Tests that depend on session globals
 * from Module1 (gDiscount, gBatch, gORNumber, gORSuffix) set them first and then call open() or
 * TakeNewEnvironment. Message boxes are recorded in messages->shown and answered from
 * messages->answer. Modal windows are handled by a ModalDriver callback that inspects them and
 * then closes or answers them.
 */
#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "EntryWindowLayout.h"
#include "ModalDriver.h"
#include "PendingEvents.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "entry/frmTenderScreen.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

// Exact colour the working fields are expected to take while focused; it is compared with ==
// against the Base palette colour.
const QColor Cyan(0x00, 0xFF, 0xFF);

// Collects every item text of the combo box in index order, so a whole list can be checked with
// one QCOMPARE.
QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Reads row 0, the caption row, of each column from 0 to Cols() - 1.
QStringList captions(const FlexGrid *grid)
{
    QStringList texts;
    for (int col = 0; col < grid->Cols(); ++col)
        texts << grid->TextMatrix(0, col);
    return texts;
}

// Twips come back through whole pixels, so a width reads back within a pixel of what was set.
bool hasWidth(const FlexGrid *grid, int col, int twips)
{
    // Integer division gives twips per device pixel. For example, with 1440 twips per inch at 96
    // dpi it gives 15, so any width within 16 twips of the set value passes.
    return qAbs(grid->ColWidth(col) - twips) <= Twips::PerInch / grid->logicalDpiX() + 1;
}

QColor background(const QWidget *field)
{
    // Takes the Active-group Base colour, the field fill that the focus-colour test compares
    // before, during and after focus.
    return field->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace

// Private inheritance brings in the driver's window, messages stub and widget lookup helpers
// without exposing them as part of the test object.
class DataEntryTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    FlexGrid *grid(const QString &name) { return control<FlexGrid>(window.get(), name); }

private slots:
    // A failure here stops Qt Test before any test function runs, so every test can rely on the
    // session data being loaded.
    void initTestCase() { QVERIFY(startSession()); }
    // Called before each test function and each data row, so widget state typed in one row never
    // reaches the next.
    void init() { start(); }
    void cleanup() { close(); }

    // Header fields must come from the started session. The lists must come from the lookup data.
    // The receipt type must start on its first entry with gTransactionType still empty.
    void theLoadShowsTheSessionAndEmptyLists()
    {
        QCOMPARE(window->windowTitle(), "Data Entry");
        QCOMPARE(edit("txtCollector")->text(), "JUAN S. DELA CRUZ");
        QCOMPARE(edit("txtPrincipalOR")->text(), "PR-2026-001");
        QCOMPARE(edit("txtCollectionDate")->text(), "12/14/2026");
        QCOMPARE(edit("txtShift")->text(), "MORNING SHIFT");
        QCOMPARE(edit("txtRemitDate")->text(), "12/15/2026");
        QCOMPARE(control<QDateEdit>(window.get(), "dtpCheckDate")->date(), QDate(2026, 12, 16));
        QCOMPARE(control<QDateEdit>(window.get(), "dtpCardDate")->date(), QDate(2026, 12, 16));

        QCOMPARE(entries(list("cboPaymentCode")),
                 QStringList({"CASH TRANS", "DEPOSIT/PARTIAL PAYMENT", "INPATIENT-BILL", "OPD-BILL",
                              "LUMP SUM (COMPANY)", "MISCELLANEOUS/OTHERS"}));
        QCOMPARE(list("cboPaymentCode")->currentIndex(), 0);
        QCOMPARE(gTransactionType, "");
        QVERIFY(edit("txtIDNum")->isEnabled());
        QVERIFY(edit("txtIDNum")->text().isEmpty());

        // The inactive stockholders' discount and the inactive card stay out of the lists.
        const QStringList discounts = {"",
                                       "EM-EMPLOYEE DISCOUNT",
                                       "MA-MSS CLASS A",
                                       "MB-MSS CLASS B",
                                       "MC-MSS CLASS C",
                                       "QF-QFS MEMBER",
                                       "SC-SENIOR RATE OF SLIP",
                                       "CF-SENIOR/PWD, NO VAT",
                                       "PW-VAT EXEMPT, NO ID"};
        // Both discount lists hold the same entries, each with a leading blank so that the blank
        // entry, meaning no discount, is the starting choice.
        QCOMPARE(entries(list("cboClass")), discounts);
        QCOMPARE(entries(list("cboDiscount")), discounts);
        QCOMPARE(list("cboClass")->currentText(), "");
        QCOMPARE(list("cboDiscount")->currentText(), "");
        QCOMPARE(entries(list("cboCard")),
                 QStringList({"", "VISA", "MASTERCARD", "JCB", "AMERICAN EXPRESS", "BANCNET"}));
        QCOMPARE(list("cboCard")->currentIndex(), 0);
        // Only the count, the blank first entry and the first bank are pinned; the order of the
        // remaining banks is not checked.
        QCOMPARE(list("txtDraweeBank")->count(), 11);
        QCOMPARE(list("txtDraweeBank")->itemText(0), "");
        QCOMPARE(list("txtDraweeBank")->itemText(1), "BANCO DE ORO");
        QCOMPARE(list("txtDraweeBank")->currentText(), "");
    }

    // The discount option changes only the item grid widths: code columns narrow from 1250 to 1000
    // twips and the description widens from 3250 to 3900.
    void theGridsHaveTheirColumns_data()
    {
        QTest::addColumn<bool>("discount");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("descriptionWidth");

        QTest::newRow("discount option off") << false << 1250 << 3250;
        QTest::newRow("discount option on") << true << 1000 << 3900;
    }

    void theGridsHaveTheirColumns()
    {
        QFETCH(bool, discount);
        QFETCH(int, codeWidth);
        QFETCH(int, descriptionWidth);

        // Set before open() so the window opened next reads the option when it sizes its columns.
        gDiscount = discount;
        open();

        const FlexGrid *slips = grid("grdSlips");
        // Two rows are the caption row plus one empty entry row.
        QCOMPARE(slips->Rows(), 2);
        QCOMPARE(slips->Cols(), SlipsCols);
        QCOMPARE(captions(slips),
                 QStringList({"", "Reference", "Code", "Description", "Net", "Amount", "Disc. Code", "%",
                              "Disc. Amt.", "Ref. No.", "*ItemID", "*DrCr", "Group", "*FromCharge", "*IDNum",
                              "*SourceID", "*MSS", "*DefaultCode", "*WithSubCode", "*CreditTrans",
                              "*OriginalSlip", "", "", "VAT"}));
        QVERIFY(hasWidth(slips, ColMark, 250));
        QVERIFY(hasWidth(slips, ColDescription, 2000));
        // The column index is passed as the failure text, so a wrong width names the column it
        // occurred in.
        for (int col : {ColReference, ColCode, ColNet, ColAmount, ColDiscCode, ColPercent, ColDiscAmount, ColRefNo})
            QVERIFY2(hasWidth(slips, col, 1000), qPrintable(QString::number(col)));
        // Zero width hides these columns while their cells can still hold values.
        for (int col : {ColItemID, ColDrCr, ColGroup})
            QCOMPARE(slips->ColWidth(col), 0);
        // Every column from ColFromCharge to the last is only required to be visible, not a given
        // width. This relies on ColFromCharge preceding the later columns in the enumeration.
        for (int col = ColFromCharge; col < SlipsCols; ++col)
            QVERIFY(slips->ColWidth(col) > 0);

        const FlexGrid *items = grid("grdPentry");
        QCOMPARE(items->Rows(), 2);
        QCOMPARE(items->Cols(), PentryCols);
        QCOMPARE(items->FixedCols(), 1);
        const QStringList headings = captions(items);
        // With ItemColMark as the first column, a length of ItemColGrossAmount + 1 covers the mark
        // through gross amount columns inclusive, the seven captions listed.
        QCOMPARE(headings.mid(ItemColMark, ItemColGrossAmount + 1),
                 QStringList({"", "Dept. Code", "Item Code", "Description", "Quantity", "Unit Cost", "Gross Amt"}));
        QCOMPARE(headings[ItemColRefNo], "Ref. No.");
        QCOMPARE(headings[ItemColHospNum], "Hosp. No.");
        QCOMPARE(headings[ItemColVat], "VAT");
        QCOMPARE(headings[ItemColVatExempt], "Is VAT EXEMPT");
        QVERIFY(hasWidth(items, ItemColMark, 300));
        QVERIFY(hasWidth(items, ItemColDescription, descriptionWidth));
        for (int col : {ItemColDeptCode, ItemColItemCode, ItemColQuantity, ItemColUnitCost, ItemColGrossAmount})
            QVERIFY2(hasWidth(items, col, codeWidth), qPrintable(QString::number(col)));
        // The loop covers every column between ItemColRefNo and ItemColHospNum in enumeration
        // order, and each must be hidden.
        for (int col = ItemColRefNo; col <= ItemColHospNum; ++col)
            QCOMPARE(items->ColWidth(col), 0);
        for (int col : {ItemColAccountCode, ItemColDrCr})
            QCOMPARE(items->ColWidth(col), 0);
        QVERIFY(items->ColWidth(ItemColSeniorDiscount) > 0);
        QVERIFY(items->ColWidth(ItemColLine) > 0);
    }

    // Only "1" selects batch 1. Any other value, "X" included, shows batch 2 and is written back
    // to gBatch as "2".
    void theBatchFollowsTheSession_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<bool>("firstChosen");
        QTest::addColumn<QString>("batchAfter");

        QTest::newRow("batch 1") << "1" << true << "1";
        QTest::newRow("batch 2") << "2" << false << "2";
        QTest::newRow("anything else is batch 2") << "X" << false << "2";
    }

    void theBatchFollowsTheSession()
    {
        QFETCH(QString, batch);
        QFETCH(bool, firstChosen);
        QFETCH(QString, batchAfter);

        gBatch = batch;
        open();

        QCOMPARE(control<QRadioButton>(window.get(), "optBatch1")->isChecked(), firstChosen);
        QCOMPARE(control<QRadioButton>(window.get(), "optBatch2")->isChecked(), !firstChosen);
        QCOMPARE(gBatch, batchAfter);

        // Clicking the other radio button must write the new batch straight back into gBatch.
        QTest::mouseClick(control<QRadioButton>(window.get(), firstChosen ? "optBatch2" : "optBatch1"), Qt::LeftButton);
        QCOMPARE(gBatch, firstChosen ? "2" : "1");
    }

    // The proposed number is "OR", the counter padded to seven digits, then gORSuffix: 1003 with
    // "A" gives OR0001003A. Elsewhere in this class OR0001002A is reported as used, and a reset
    // with the counter at 1001 still proposes 1003, so proposals move past issued numbers.
    void theProposalSkipsIssuedNumbers()
    {
        QCOMPARE(edit("txtRefNum")->text(), "OR0001003A");
        QCOMPARE(gORNumber, 1003.0);
    }

    // The window stays open across a change of collector: it shows the new session header and
    // the new collector's next number, and keeps what was typed for the receipt on screen.
    void aNewEnvironmentReachesTheOpenWindow()
    {
        // These fields are changed before the new environment is taken, to show that
        // TakeNewEnvironment leaves typed receipt data alone.
        edit("txtCardHolder")->setText("PEDRO CRUZ");
        control<QDateEdit>(window.get(), "dtpCheckDate")->setDate(QDate(2026, 12, 10));
        gCashierID = "0102";
        gCashierName = "MARIA L. REYES";
        gPrincipalOR = "PR-2026-002";
        gCutOffDate = QDate(2026, 12, 16);
        gRemitDate = QDate(2026, 12, 17);
        gShiftName = "AFTERNOON SHIFT";
        gBatch = "2";
        gORNumber = 501;
        gORSuffix = "B";

        // The globals are reread into the open window: counter 501 with suffix "B" becomes
        // OR0000501B, and batch "2" checks the second radio button.
        window->TakeNewEnvironment();
        QCOMPARE(edit("txtCollector")->text(), "MARIA L. REYES");
        QCOMPARE(edit("txtPrincipalOR")->text(), "PR-2026-002");
        QCOMPARE(edit("txtCollectionDate")->text(), "12/16/2026");
        QCOMPARE(edit("txtShift")->text(), "AFTERNOON SHIFT");
        QCOMPARE(edit("txtRemitDate")->text(), "12/17/2026");
        QVERIFY(control<QRadioButton>(window.get(), "optBatch2")->isChecked());
        QCOMPARE(edit("txtRefNum")->text(), "OR0000501B");
        QCOMPARE(edit("txtCardHolder")->text(), "PEDRO CRUZ");
        QCOMPARE(control<QDateEdit>(window.get(), "dtpCheckDate")->date(), QDate(2026, 12, 10));
        // Switching the environment must not raise any message box.
        QVERIFY(messages->shown.isEmpty());
    }

    void anEmptyNumberFieldGetsTheCounterOnEntry()
    {
        // Focus is first moved elsewhere and awaited, so that focusing txtRefNum afterwards is a
        // real focus-in event. QTRY_COMPARE waits because focus changes arrive through the event
        // loop.
        edit("txtPatientName")->setFocus();
        QTRY_COMPARE(focused(), edit("txtPatientName"));
        edit("txtRefNum")->clear();
        gORNumber = 1500;
        edit("txtRefNum")->setFocus();
        QTRY_COMPARE(focused(), edit("txtRefNum"));
        // The cleared field is refilled from the counter current at focus time: 1500 with suffix
        // "A" gives OR0001500A.
        QCOMPARE(edit("txtRefNum")->text(), "OR0001500A");
    }

    void aTypedNumberIsCompletedAndChecked_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("counterAfter");

        // The refused text is prefixed to this sentence. The empty row's message therefore starts
        // with the space.
        const QString invalid = " is not a valid receipt. It should start with OR.";
        QTest::newRow("number alone") << "A" << "1004" << false << "OR0001004A" << "" << 1004.0;
        // Lower-case typing is accepted because keystrokes are upper-cased as they are typed. The
        // pasted row further down keeps lower case and is refused.
        QTest::newRow("typed in small letters") << "A" << "or1004a" << false << "OR0001004A" << "" << 1004.0;
        QTest::newRow("suffix typed") << "M" << "57M" << false << "OR0000057M" << "" << 57.0;
        QTest::newRow("suffix not typed") << "M" << "57" << false << "OR0000057M" << "" << 57.0;
        // Padding to seven digits is a minimum width: eight digits are kept whole and become
        // OR12345678A.
        QTest::newRow("eight digits") << "A" << "12345678" << false << "OR12345678A" << "" << 12345678.0;
        // A number already issued keeps its text and shows a message, and the counter stays at
        // 1003 instead of following the typed number.
        QTest::newRow("used number, counter stays")
            << "A" << "OR0001002A" << false << "OR0001002A" << "OR0001002A was already used." << 1003.0;
        QTest::newRow("letters") << "M" << "ABC" << false << "ABC" << "ABC" + invalid << 1003.0;
        QTest::newRow("empty") << "A" << "" << false << "" << invalid << 1003.0;
        // These rows show that "OR" must open the text and be followed by digits; anything before
        // it, or letters after it, is refused.
        QTest::newRow("OR after a letter") << "A" << "XOR1004" << false << "XOR1004" << "XOR1004" + invalid << 1003.0;
        QTest::newRow("OR after digits") << "A" << "12OR1004" << false << "12OR1004" << "12OR1004" + invalid << 1003.0;
        QTest::newRow("text before OR") << "M" << "X12OR57M" << false << "X12OR57M" << "X12OR57M" + invalid << 1003.0;
        QTest::newRow("OR and no digits") << "A" << "ORXYZ" << false << "ORXYZ" << "ORXYZ" + invalid << 1003.0;
        QTest::newRow("small or pasted") << "A" << "or1004a" << true << "or1004a" << "or1004a" + invalid << 1003.0;
        // A sixteen-digit number is refused and left as typed.
        QTest::newRow("sixteen digits")
            << "A" << "9007199254740993" << false << "9007199254740993" << "9007199254740993" + invalid << 1003.0;
    }

    // A refused text stays as typed, and the counter moves only with an accepted number.
    void aTypedNumberIsCompletedAndChecked()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(double, counterAfter);

        gORSuffix = suffix;
        QLineEdit *number = edit("txtRefNum");
        // insert() places the text without key events, so the typing-time upper-casing never runs
        // on it.
        if (pasted) {
            retype(number, "");
            number->insert(typed);
        } else {
            retype(number, typed);
        }
        // Leaving the field is what triggers completion and validation.
        tabOut(number);

        QCOMPARE(number->text(), shown);
        QCOMPARE(gORNumber, counterAfter);
        if (message.isEmpty()) {
            QCOMPARE(messages->shown.size(), 0);
            // An accepted number moves focus on to the receipt type list.
            QCOMPARE(focused(), list("cboPaymentCode"));
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt, message);
            QCOMPARE(messages->shown[0].icon(), int(vbInformation));
            // A refused number keeps focus in the field so it can be corrected.
            QCOMPARE(focused(), number);
        }
    }

    // One row is an editable combo box, whose typed text is read through currentText rather than a
    // line edit.
    void typingIsUpperCaseWithoutApostrophes_data()
    {
        QTest::addColumn<QString>("field");

        QTest::newRow("payor") << "txtPatientName";
        QTest::newRow("particulars") << "txtParticulars";
        QTest::newRow("remarks") << "txtRemarks";
        QTest::newRow("drawee bank list") << "txtDraweeBank";
    }

    void typingIsUpperCaseWithoutApostrophes()
    {
        QFETCH(QString, field);

        QWidget *input = control<QWidget>(window.get(), field);
        // Typing this must drop the apostrophe and upper-case the letters, while the comma and
        // space stay: the expected text is OBRIEN, PEDRO.
        retype(input, "o'brien, pedro");
        // qobject_cast decides whether the field is read as a combo box or as a line edit.
        const QString text = qobject_cast<QComboBox *>(input) ? list(field)->currentText() : edit(field)->text();
        QCOMPARE(text, "OBRIEN, PEDRO");
    }

    // Enter must act like a move to the next field, leaving the typed ID unchanged.
    void enterMovesToTheNextField()
    {
        QLineEdit *id = edit("txtIDNum");
        retype(id, "000101");
        QTest::keyClick(id, Qt::Key_Return);
        QTRY_COMPARE(focused(), edit("txtPatientName"));
        QCOMPARE(id->text(), "000101");
    }

    // No payor name is set, so pressing the reset button through Enter clears the form without
    // asking first.
    void enterOnAButtonPressesIt()
    {
        edit("txtChargeSlip")->setText("AS-26-0001");
        auto *reset = control<QPushButton>(window.get(), "cmdReset");
        reset->setFocus();
        QTRY_COMPARE(focused(), reset);
        QTest::keyClick(reset, Qt::Key_Return);
        QTRY_COMPARE(edit("txtChargeSlip")->text(), "");
    }

    // Four working fields are expected to turn cyan on focus; the OR number and remarks must keep
    // their colour.
    void workingFieldsTurnCyanWhileFocused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("coloured");

        QTest::newRow("payor ID") << "txtIDNum" << true;
        QTest::newRow("cash amount") << "txtCashAmount" << true;
        QTest::newRow("check date") << "dtpCheckDate" << true;
        QTest::newRow("receipt type") << "cboPaymentCode" << true;
        QTest::newRow("OR number keeps its colour") << "txtRefNum" << false;
        QTest::newRow("remarks keep their colour") << "txtRemarks" << false;
    }

    void workingFieldsTurnCyanWhileFocused()
    {
        QFETCH(QString, field);
        QFETCH(bool, coloured);

        QWidget *input = control<QWidget>(window.get(), field);
        // Captured before focus so the test can check that the colour returns once focus leaves.
        const QColor before = background(input);
        input->setFocus();
        // Waits only until focus is somewhere inside the entry window, not necessarily on the
        // input itself.
        QTRY_COMPARE(focused()->window(), window.get());
        QCOMPARE(background(input) == Cyan, coloured);
        edit("txtParticulars")->setFocus();
        QTRY_COMPARE(focused(), edit("txtParticulars"));
        QCOMPARE(background(input), before);
        // Confirms the unfocused colour differs from cyan, so a coloured row really shows a
        // change.
        QVERIFY(before != Cyan);
    }

    // Without a payor name, reset must clear everything silently, including the extra grid row,
    // the tab page, the tender screen labels and the counter's proposal.
    void resetWithoutAPayorClearsWithoutAsking()
    {
        edit("txtChargeSlip")->setText("AS-26-0001");
        edit("txtCashAmount")->setText("500");
        edit("txtCardHolder")->setText("ROSA VILLANUEVA");
        edit("txtRemarks")->setText("DAUGHTER");
        edit("txtTotalHospbill")->setText("12,000.00");
        list("cboCard")->setCurrentIndex(2);
        list("cboPaymentCode")->setCurrentIndex(3);
        grid("grdSlips")->setTextMatrix(1, ColReference, "AS-26-0001");
        // A third row is added so the test can show that reset brings the grid back to the caption
        // row plus one entry row.
        grid("grdSlips")->setRows(3);
        grid("grdPentry")->setTextMatrix(1, ItemColLine, "AS-26-0001");
        control<QTabWidget>(window.get(), "SSTab1")->setCurrentIndex(1);
        // The tender screen is reached through its instance(), so reset is expected to zero these
        // labels too.
        frmTenderScreen::instance()->lblAmount()->setText("500.00");
        // Reset proposes OR0001003A from this counter, which shows that used numbers are skipped
        // during a reset as well.
        gORNumber = 1001;

        QTest::mouseClick(control<QPushButton>(window.get(), "cmdReset"), Qt::LeftButton);

        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(edit("txtRefNum")->text(), "OR0001003A");
        for (const char *name :
             {"txtChargeSlip", "txtCashAmount", "txtTotalAmount", "txtTotalHospbill", "txtNetAmount"})
            QVERIFY2(edit(QLatin1String(name))->text().isEmpty(), name);
        QCOMPARE(edit("txtCardHolder")->text(), "");
        QCOMPARE(edit("txtRemarks")->text(), "");
        QCOMPARE(list("cboCard")->currentIndex(), 0);
        // The card list still holds its six entries, so resetting does not append the entries a
        // second time.
        QCOMPARE(list("cboCard")->count(), 6);
        QCOMPARE(list("cboPaymentCode")->currentIndex(), 0);
        QTRY_COMPARE(focused(), list("cboPaymentCode"));
        QCOMPARE(list("cboClass")->itemText(0), "");
        QCOMPARE(list("cboDiscount")->itemText(0), "");
        QCOMPARE(grid("grdSlips")->Rows(), 2);
        QCOMPARE(grid("grdSlips")->TextMatrix(1, ColReference), "");
        QCOMPARE(grid("grdPentry")->TextMatrix(1, ItemColLine), "");
        QCOMPARE(control<QTabWidget>(window.get(), "SSTab1")->currentIndex(), 0);
        // After reset the field states match the first receipt type: the transaction code disabled
        // and the gross amount enabled.
        QVERIFY(!edit("txtTransCode")->isEnabled());
        QVERIFY(edit("txtGrossAmount")->isEnabled());
        const frmTenderScreen *screen = frmTenderScreen::instance();
        QCOMPARE(screen->lblAmount()->text(), "0.00");
        QCOMPARE(screen->lblPaid()->text(), "0.00");
        QCOMPARE(screen->lblChange()->text(), "0.00");
    }

    // The stub returns the preset answer: No must keep the receipt, and Yes must clear it.
    void resetWithAPayorAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");

        QTest::newRow("No keeps the receipt") << int(vbNo) << false;
        QTest::newRow("Yes clears it") << int(vbYes) << true;
    }

    void resetWithAPayorAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);

        // A payor name is what makes reset ask first, compared with the silent reset above.
        edit("txtPatientName")->setText("BAUTISTA, ROMEO");
        edit("txtChargeSlip")->setText("AS-26-0001");
        messages->answer = MsgBoxResult(answer);

        QTest::mouseClick(control<QPushButton>(window.get(), "cmdReset"), Qt::LeftButton);

        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].prompt,
                 "Do you want to ignore the data entry made on the screen? if YES, data entered will be cleared and "
                 "will not be saved. if NO, you may continue with this option.");
        // Yes/No buttons with the question icon, with the second button, No, as the default.
        QCOMPARE(messages->shown[0].buttons, vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(edit("txtPatientName")->text().isEmpty(), cleared);
        QCOMPARE(edit("txtChargeSlip")->text().isEmpty(), cleared);
    }

    // Reset shows the first receipt type laid out as in a new window, whatever type was set up.
    void resetLaysTheWindowOutAsNew_data()
    {
        QTest::addColumn<char>("type");
        QTest::addColumn<QString>("id");

        QTest::newRow("cash receipt with a line") << 'c' << "";
        QTest::newRow("deposit of an admitted patient") << 'd' << "000101";
        QTest::newRow("deposit without a patient yet") << 'd' << "";
        QTest::newRow("in-patient bill") << 'i' << "";
        QTest::newRow("out-patient bill") << 'o' << "";
        QTest::newRow("lump sum") << 'l' << "";
        QTest::newRow("miscellaneous") << 'm' << "";
    }

    void resetLaysTheWindowOutAsNew()
    {
        QFETCH(char, type);
        QFETCH(QString, id);
        // The layout snapshot taken straight after start is the reference for a newly opened
        // window.
        const QStringList opening = EntryWindowLayout(window.get());

        if (type == 'c') {
            startCashReceipt();
            addManualLine("M-1001", "LB", "1250");
        } else {
            chooseType(type);
        }
        // Typing an admitted patient's ID and leaving the field fills in the payor from the
        // session data, which changes the layout further.
        if (!id.isEmpty()) {
            typeAndLeave("txtIDNum", id);
            QCOMPARE(edit("txtPatientName")->text(), "BAUTISTA, ROMEO");
        }
        // Each row must really change the layout, or the final comparison would prove nothing.
        QVERIFY(EntryWindowLayout(window.get()) != opening);
        // Yes is preset because a payor or a line can make reset ask before clearing.
        messages->answer = vbYes;
        click("cmdReset");

        QCOMPARE(typeBox()->currentText(), "CASH TRANS");
        QCOMPARE(EntryWindowLayout(window.get()), opening);
        QCOMPARE(edit("txtIDNum")->text(), "");
        QCOMPARE(edit("txtPatientName")->text(), "");
    }

    // Only rows with a Reference count. Row 1 nets 1,250.00 - 125.50 = 1,124.50. Row 2 has no
    // reference, so its 999.00 is skipped and its net stays blank. Row 3's unreadable discount
    // counts as zero, so it nets 650. The total is 1,774.50.
    void theTotalCountsLinesWithAReference()
    {
        FlexGrid *slips = grid("grdSlips");
        slips->setRows(4);
        slips->setTextMatrix(1, ColReference, "AS-26-0001");
        slips->setTextMatrix(1, ColAmount, "1,250.00");
        slips->setTextMatrix(1, ColDiscAmount, "125.50");
        slips->setTextMatrix(2, ColAmount, "999.00");
        slips->setTextMatrix(3, ColReference, "AS-26-0002");
        slips->setTextMatrix(3, ColAmount, "650");
        slips->setTextMatrix(3, ColDiscAmount, "no number");

        // The argument names the row whose net is copied into txtNetAmount, here row 1.
        window->ComputeTotals(1);

        QCOMPARE(slips->TextMatrix(1, ColNet), "1,124.50");
        QCOMPARE(edit("txtNetAmount")->text(), "1,124.50");
        QCOMPARE(slips->TextMatrix(2, ColNet), "");
        QCOMPARE(edit("txtTotalAmount")->text(), "1,774.50");
    }

    void theTotalIsRoundedHalfToEven()
    {
        FlexGrid *slips = grid("grdSlips");
        slips->setTextMatrix(1, ColReference, "MANUAL");
        slips->setTextMatrix(1, ColAmount, "0.125");

        // The total and the row net round 0.125 differently: the total to 0.12, half to even, and
        // the row net to 0.13.
        window->ComputeTotals(1);

        QCOMPARE(edit("txtTotalAmount")->text(), "0.12");
        QCOMPARE(slips->TextMatrix(1, ColNet), "0.13");
    }

    // Card, cash and check amounts are summed: 1,000.50 + 0.1 + 0.2 shows as 1,000.80. A cash text
    // that is not a number counts as zero, giving 1,000.70.
    void theTotalPaymentAddsTheTenders()
    {
        edit("txtCardAmount")->setText("1,000.50");
        edit("txtCashAmount")->setText("0.1");
        edit("txtCheckAmount")->setText("0.2");
        window->ComputeNetAmount();
        QCOMPARE(edit("txtTotalPayment")->text(), "1,000.80");

        edit("txtCashAmount")->setText("cash");
        window->ComputeNetAmount();
        QCOMPARE(edit("txtTotalPayment")->text(), "1,000.70");
    }

    // Type 1 is the deposit entry of the receipt type list and type 5 is the last. Only deposits
    // copy the accepted total into row 1's amount and net.
    void aTypedReceiptTotalIsChecked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lineAmount");

        QTest::newRow("no number") << 1 << "ABC" << "Invalid entry for Total Payment." << "ABC" << "";
        QTest::newRow("zero") << 1 << "0" << "Total Payment must not be Zero or less than Zero." << "0" << "";
        QTest::newRow("negative") << 1 << "-5" << "Total Payment must not be Zero or less than Zero." << "-5" << "";
        QTest::newRow("deposit") << 1 << "1500" << "" << "1,500.00" << "1,500.00";
        QTest::newRow("grouped") << 1 << "1,500.5" << "" << "1,500.50" << "1,500.50";
        QTest::newRow("other receipt types leave the line") << 5 << "1500" << "" << "1,500.00" << "";
    }

    void aTypedReceiptTotalIsChecked()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, lineAmount);

        list("cboPaymentCode")->setCurrentIndex(type);
        // A change value is set beforehand so the test can show that an accepted total clears it.
        edit("txtChange")->setText("100.00");
        QLineEdit *total = edit("txtTotalAmount");
        // Enabled here so the field can take focus and typed text whatever the current receipt
        // type allows.
        total->setEnabled(true);
        retype(total, typed);
        tabOut(total);

        // An accepted total is reformatted with grouping and two decimals, for example 1,500.5
        // becomes 1,500.50. A refused one stays as typed and keeps focus.
        QCOMPARE(total->text(), shown);
        QCOMPARE(grid("grdSlips")->TextMatrix(1, ColAmount), lineAmount);
        QCOMPARE(grid("grdSlips")->TextMatrix(1, ColNet), lineAmount);
        if (message.isEmpty()) {
            QCOMPARE(messages->shown.size(), 0);
            QCOMPARE(edit("txtChange")->text(), "");
            QVERIFY(focused() != total);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].prompt, message);
            QCOMPARE(messages->shown[0].icon(), int(vbExclamation));
            QCOMPARE(focused(), total);
        }
    }

    // Truncation drops everything past the cents toward zero: 12.345 gives 12.34 and -1.239 gives
    // -1.23. Values whose binary form sits just under a cent boundary, such as 0.29 and the
    // quotient 112 / 1.12, must still give 0.29 and 100.
    void truncationKeepsEveryCentavo_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("truncated");

        QTest::newRow("12.345") << 12.345 << 12.34;
        QTest::newRow("negative toward zero") << -1.239 << -1.23;
        QTest::newRow("0.999") << 0.999 << 0.99;
        QTest::newRow("whole") << 5.0 << 5.0;
        QTest::newRow("0.29 just below in binary") << 0.29 << 0.29;
        QTest::newRow("49.9995") << 49.9995 << 49.99;
        QTest::newRow("112 / 1.12") << 112 / 1.12 << 100.0;
    }

    void truncationKeepsEveryCentavo()
    {
        QFETCH(double, amount);
        QFETCH(double, truncated);
        // Qt Test compares doubles fuzzily, so tiny binary differences pass, but an answer one
        // cent low fails.
        QCOMPARE(frmDataEntry::TruncateToCents(amount), truncated);
    }

    // Only the in-patient and out-patient bill types, indexes 2 and 3, open the statement. This
    // holds whether focus is on the ID field, a button, or a button on a tab page.
    void f10ShowsTheStatementOfAccountOfPatientBills_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("shown");

        QTest::newRow("cash") << 0 << "txtIDNum" << false;
        QTest::newRow("deposit") << 1 << "txtIDNum" << false;
        QTest::newRow("in-patient bill") << 2 << "txtIDNum" << true;
        QTest::newRow("out-patient bill") << 3 << "txtIDNum" << true;
        QTest::newRow("button focused") << 2 << "cmdReset" << true;
        QTest::newRow("button of a tab focused") << 3 << "cmdNext" << true;
        QTest::newRow("button focused, cash") << 0 << "cmdReset" << false;
    }

    void f10ShowsTheStatementOfAccountOfPatientBills()
    {
        QFETCH(int, type);
        QFETCH(QString, focus);
        QFETCH(bool, shown);

        list("cboPaymentCode")->setCurrentIndex(type);
        edit("txtIDNum")->setText("000101");
        QWidget *focusAt = control<QWidget>(window.get(), focus);
        focusAt->setFocus();
        QTRY_COMPARE(focused(), focusAt);

        QString title;
        QHash<QString, QVariant> values;
        QString statement;
        // The callback runs once the modal viewer appears. It copies the title, the report
        // parameters and the rendered text, then closes the viewer so the key click can return.
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            title = viewer->windowTitle();
            values = gReport->parameterValues();
            statement = gReport->render().text();
            viewer->close();
        });
        QTest::keyClick(focusAt, Qt::Key_F10);
        // Lets deferred work from the F10 handling finish before the step count is read.
        runPendingEvents();

        // stepsRun counts callbacks that ran, so zero proves that no viewer opened for cash or
        // deposit receipts.
        QCOMPARE(driver.stepsRun(), shown ? 1 : 0);
        QCOMPARE(messages->shown.size(), 0);
        if (!shown)
            return;
        QCOMPARE(title, "Patient's Statement of Account");
        QCOMPARE(values.value("idnum").toString(), "000101");
        QCOMPARE(values.value("detailed").toString(), "N");
        QCOMPARE(values.value("preparedby").toString(), gCurrentUser->EmployeeName());
        // The rendered statement must hold the payor's name and both department lines, 300.00 and
        // 650.00, along with their sum of 950.00.
        QVERIFY2(statement.contains("BAUTISTA, ROMEO"), qPrintable(statement));
        QVERIFY(statement.contains("PHARMACY"));
        QVERIFY(statement.contains("300.00"));
        QVERIFY(statement.contains("LABORATORY"));
        QVERIFY(statement.contains("650.00"));
        QVERIFY(statement.contains("950.00"));
    }

    // A known code fills the particulars with a trailing space, copies the code into the line's
    // Ref. No., and sets the default code and the with-sub-code flag from the account.
    void aKnownAccountCodeFillsTheLine_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("revenueID");
        QTest::addColumn<QString>("withSubCode");
        QTest::newRow("revenue account") << "4101" << "LABORATORY " << "LB" << "N";
        QTest::newRow("hospital bill reads BN") << "5" << "BN " << "PY" << "N";
        QTest::newRow("account with sub-codes") << "4900" << "MISCELLANEOUS INCOME " << "MI" << "Y";
    }

    void aKnownAccountCodeFillsTheLine()
    {
        QFETCH(QString, code);
        QFETCH(QString, particulars);
        QFETCH(QString, revenueID);
        QFETCH(QString, withSubCode);
        QLineEdit *accountCode = edit("txtAccountCode");
        retype(accountCode, code);
        tabOut(accountCode);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(focused() != accountCode);
        QCOMPARE(edit("txtParticulars")->text(), particulars);
        FlexGrid *lines = grid("grdSlips");
        QCOMPARE(lines->TextMatrix(1, ColRefNo), code);
        QCOMPARE(lines->TextMatrix(1, ColDescription), particulars);
        QCOMPARE(lines->TextMatrix(1, ColDefaultCode), revenueID);
        QCOMPARE(lines->TextMatrix(1, ColWithSubCode), withSubCode);
    }

    // An unknown code shows a message, keeps focus for correction, and leaves the line's default
    // code empty.
    void anUnknownAccountCodeIsRefusedAndKeepsTheFocus()
    {
        QLineEdit *accountCode = edit("txtAccountCode");
        retype(accountCode, "ZZZ9");
        tabOut(accountCode);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].prompt, "Item does not exists.");
        QCOMPARE(focused(), accountCode);
        QCOMPARE(grid("grdSlips")->TextMatrix(1, ColDefaultCode), QString());
    }

    // A part of a code opens the pick list filtered by it; Enter takes the chosen account.
    void aPartOfACodeOpensThePickList()
    {
        QLineEdit *accountCode = edit("txtAccountCode");
        retype(accountCode, "410");
        QString caption;
        ModalDriver driver;
        driver.then([&](QWidget *pickList) {
            caption = pickList->windowTitle();
            // Enter is sent to whatever has focus inside the pick list, which takes its current
            // row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        tabOut(accountCode);
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(caption, "Account Codes");
        // Only the prefix is pinned, since the row Enter takes depends on the filtered list's
        // order.
        QVERIFY2(accountCode->text().startsWith("410"), qPrintable(accountCode->text()));
        QCOMPARE(grid("grdSlips")->TextMatrix(1, ColRefNo), accountCode->text());
    }

    // The button opens the pick list directly: "ZZZ9" raises no "does not exist" message, and
    // Escape leaves the typed text untouched.
    void theAccountCodeButtonPicksWithoutACheck()
    {
        QLineEdit *accountCode = edit("txtAccountCode");
        retype(accountCode, "ZZZ9");
        ModalDriver driver;
        driver.then([](QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        QTest::mouseClick(control<QPushButton>(window.get(), "cmdAccountCode"), Qt::LeftButton);
        QCOMPARE(driver.stepsRun(), 1);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(accountCode->text(), "ZZZ9");
    }
};

CASHIER_TEST_MAIN(DataEntryTest)
#include "tst_dataentry.moc"
