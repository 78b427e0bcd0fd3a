/*
 * Drives the cash data-entry window through its charge-slip field and checks what each number puts
 * into the line grid, the item grid and the controls around them. One session is opened in
 * initTestCase, and every test gets a fresh window started with type "C" in init and closed in
 * cleanup. Most tests go through enterSlip, which sets the payor, types the number and tabs out so
 * the window's own check runs. Message boxes are recorded in `messages` with their prompt, buttons
 * and icon, and answered with a preset `answer`; ModalDriver runs one step when a modal window
 * opens. Scratch rows are inserted as the database owner, each after a RowRestorer over the same
 * table and key has been built.
 */
#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"
#include "PendingEvents.h"
#include "RowRestorer.h"
#include "TestDatabase.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "platform/FlexGrid.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

// The cells of one grid row, from column 0.
QStringList rowOf(const FlexGrid *grid, int row)
{
    QStringList cells;
    // Reads every column up to Cols(), so callers slice the result with mid to compare only the
    // run of adjacent columns they check, as in mid(ItemColQuantity, 4).
    for (int col = 0; col < grid->Cols(); ++col)
        cells << grid->TextMatrix(row, col);
    return cells;
}

// The slip numbers of the item rows, in grid order.
QStringList itemSlips(const FlexGrid *items)
{
    QStringList slips;
    // Row 0 is skipped because the tests treat it as the header: Rows() is always the item count
    // plus one, so three items give Rows() of 4.
    for (int row = 1; row < items->Rows(); ++row)
        slips << items->TextMatrix(row, ItemColLine);
    return slips;
}

// Keeps the prompts in the order shown, so one QCOMPARE checks both how many boxes appeared and
// their wording; an empty list means no box was shown.
QStringList prompts(const QList<MessageBoxRequest> &shown)
{
    QStringList texts;
    for (const MessageBoxRequest &request : shown)
        texts << request.prompt;
    return texts;
}

// Prompt texts shared between data rows and test bodies, so both compare exactly the same strings.
const QString PharmacyReminder = "Pharmacy Assessment should not be mixed with other Assessment!";
const QString ManualQuestion = "Charge Slip not found on computer records. Is this a manual charge slip?";
const QString UnknownStatus =
    "The status of this slip is not recognized. Please refer the patient to the cost center.";

// A charge slip of the test's own, written as the owner and taken away again on every way out.
class ScratchSlip
{
public:
    // The two restorers are members, so they are built before the constructor body runs and exist
    // before either insert; m_slip is built first and, by C++ rules, destroyed last.
    ScratchSlip(const QString &number, const QString &department, const QString &items)
        : m_slip("billing.tbCashChargeSlip", "SlipNum = ?", {number}),
          m_items("billing.tbCashChargeSlipItem", "SlipNum = ?", {number})
    {
        // The header row always gets the same ID, patient and account code; only the number and
        // department vary, and the account code reappears as the line's ColRefNo.
        const Database::Connection owner = TestDatabase::openAsOwner();
        owner.execute("INSERT INTO billing.tbCashChargeSlip (SlipNum, SlipDate, IDNum, PatientName, DepartmentID, "
                      "Description, AccountCode) VALUES (?, now(), 'CASH', 'TESTER, ANA', ?, 'TEST SLIP', '4101')",
                      {number, department});
        // `items` is SQL text of one or more tuples (revenue, item, quantity, amount, senior
        // rate), for example "('LB', 'LB-0101', 1, 100.00, 0.2)", spliced into a VALUES list; only
        // the slip number is bound, and it is stamped on every tuple.
        owner.execute("INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount, "
                      "SeniorRate) SELECT ?, r, i, q, a, s FROM (VALUES " + items + ") AS v (r, i, q, a, s)",
                      {number});
    }

private:
    // Both restorers are keyed on the same SlipNum, one for the header table and one for its items
    // table.
    RowRestorer m_slip;
    RowRestorer m_items;
};

} // namespace

// The inheritance is private, so the window helpers used below (edit, list, control, lines, items,
// focused, messages, window, start, open, close, click, hint) serve only this class.
class SlipsTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    // The payor "." takes the slip's payee without the question.
    void enterSlip(const QString &number, const QString &payor = ".")
    {
        // The payor is set before the number because loading compares it with the slip's payee,
        // and that comparison decides whether a question is shown.
        edit("txtPatientName")->setText(payor);
        retype(edit("txtChargeSlip"), number);
        // Leaving the field is what runs the slip check; retyping alone loads nothing.
        tabOut(edit("txtChargeSlip"));
    }

private slots:
    // A failed session start stops the whole run, since every test needs the window.
    void initTestCase() { QVERIFY(startSession()); }
    void init() { start("C"); }
    void cleanup() { close(); }

    void aChargeSlipFillsTheLineAndItsItems()
    {
        // Typed in lower case; the grids show the number upper-cased, so it is normalised before
        // it is stored.
        enterSlip("lb-26-00420");

        // No box is shown because the payor "." takes the payee without asking.
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(edit("txtPatientName")->text(), "SANTOS, GLORIA");
        const FlexGrid *grid = items();
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(itemSlips(grid), QStringList({"LB-26-00420", "LB-26-00420", "LB-26-00420"}));
        QCOMPARE(rowOf(grid, 1).mid(0, 8),
                 QStringList({"*", "LB", "LB-0101", "COMPLETE BLOOD COUNT", "1.00", "350.00", "350.00", "70.00"}));
        // Missing from the item master: the slip's own description stays.
        QCOMPARE(grid->TextMatrix(3, ItemColDescription), "LABORATORY - PRE-EMPLOYMENT");
        // The item missing from the master carries 1 here, while a known item carries 0.
        QCOMPARE(grid->TextMatrix(3, ItemColCommunication), "1");
        QCOMPARE(grid->TextMatrix(1, ItemColCommunication), "0");
        QCOMPARE(grid->TextMatrix(1, ItemColHasLocation), "0");
        QCOMPARE(grid->TextMatrix(1, ItemColAssessID), "");
        QCOMPARE(grid->TextMatrix(1, ItemColQFSProc), "Y");
        QCOMPARE(grid->TextMatrix(1, ItemColDrCr), "D");

        const FlexGrid *slips = lines();
        QCOMPARE(slips->TextMatrix(1, ColMark), "*");
        QCOMPARE(slips->TextMatrix(1, ColReference), "LB-26-00420");
        QCOMPARE(slips->TextMatrix(1, ColDescription), "LABORATORY - PRE-EMPLOYMENT");
        QCOMPARE(slips->TextMatrix(1, ColAmount), "680.00");
        QCOMPARE(slips->TextMatrix(1, ColNet), "680.00");
        QCOMPARE(slips->TextMatrix(1, ColDiscAmount), "0.00");
        QCOMPARE(slips->TextMatrix(1, ColRefNo), "4101");
        QCOMPARE(slips->TextMatrix(1, ColFromCharge), "Y");
        QCOMPARE(slips->TextMatrix(1, ColIDNum), "CASH");
        QCOMPARE(slips->TextMatrix(1, ColSourceID), "LB");
        QCOMPARE(slips->TextMatrix(1, ColCreditTrans), "N");
        QCOMPARE(slips->TextMatrix(1, ColVat), "0");
        QCOMPARE(edit("txtTotalAmount")->text(), "680.00");
        QCOMPARE(edit("txtIDNum")->text(), "CASH");
        // After a charge slip loads, the transaction code opens and the gross amount stays closed.
        QVERIFY(edit("txtTransCode")->isEnabled());
        QVERIFY(!edit("txtGrossAmount")->isEnabled());
        // QTRY_ because the focus moves through the event loop, not within the tab-out call.
        QTRY_COMPARE(focused(), edit("txtParticulars"));
    }

    void theStatusDecidesWhatIsLoaded_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("loaded");

        const QString revoked =
            "This slip was revoked by the cost center. Please instruct the patient to secure a new slip.";
        const QString expired = "This slip is already expired. Please instruct the patient to secure a new slip.";
        const QString paid = "This slip is already marked as paid. Please type another slip.";
        // An empty prompt list with icon 0 means no box; the icon is compared only when a prompt
        // was expected.
        QTest::newRow("available assessment") << "AS-26-0003" << QStringList() << 0 << true;
        QTest::newRow("available charge slip") << "XR-26-00095" << QStringList() << 0 << true;
        QTest::newRow("revoked") << "AS-26-0006" << QStringList{revoked} << int(vbExclamation) << false;
        // This scratch assessment is inserted both revoked and with yesterday as its expiry; only
        // the revoked message is shown, so that state is checked first.
        QTest::newRow("revoked and expired") << "AS-26-9003" << QStringList{revoked} << int(vbExclamation) << false;
        QTest::newRow("expired") << "AS-26-0007" << QStringList{expired} << int(vbExclamation) << false;
        QTest::newRow("paid assessment") << "AS-26-0005" << QStringList{paid} << int(vbInformation) << false;
        QTest::newRow("paid charge slip") << "LB-26-00412" << QStringList{paid} << int(vbInformation) << false;
        // An assessment with neither a recognised state nor a payable total gets the same
        // unknown-status message as the negative total below.
        QTest::newRow("on hold, no state") << "AS-26-0011" << QStringList{UnknownStatus} << int(vbExclamation) << false;
        // The scratch assessment's only item is 2 at -106.92, so its total is below zero and it is
        // refused.
        QTest::newRow("negative total") << "AS-26-9001" << QStringList{UnknownStatus} << int(vbExclamation) << false;
        // A number on no table asks the manual question; the test answers vbNo, so nothing loads.
        QTest::newRow("unknown, not manual") << "ZZ-0001" << QStringList{ManualQuestion} << int(vbQuestion) << false;
        // The reminder uses vbOKOnly and does not stop the load: the slip is still marked and its
        // items added.
        QTest::newRow("pharmacy reminder, then loaded")
            << "PH-26-0012" << QStringList{PharmacyReminder} << int(vbOKOnly) << true;
    }

    // A refused number shows its message, keeps the focus and leaves both grids as they were, also
    // when an earlier load left its header behind.
    void theStatusDecidesWhatIsLoaded()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, shown);
        QFETCH(int, icon);
        QFETCH(bool, loaded);

        // Both scratch keys share one filter, so each restorer covers the two rows inserted below.
        const QString scratch = "AssessNum IN ('AS-26-9001', 'AS-26-9003')";
        RowRestorer assessment("billing.tbCashAssessment", scratch);
        RowRestorer assessmentItems("billing.tbCashAssessmentItem", scratch);
        // Inserted after the restorers so they are taken back whatever the data row; the first row
        // is a credit return with a negative item, the second is revoked and expired.
        TestDatabase::openAsOwner().execute(
            "INSERT INTO billing.tbCashAssessment (AssessNum, AssessDate, IDNum, PatientName, DepartmentID, "
            "Description, CreditTrans, OriginalSlip, Revoked, ExpiryDate) VALUES "
            "('AS-26-9001', now(), 'T1002', 'RAMOS, JOCELYN', 'PH', 'PHARMACY - RETURNED MEDICINES', 'Y', "
            "'PH-26-01577', false, NULL), "
            "('AS-26-9003', now(), 'T1002', 'RAMOS, JOCELYN', 'LB', 'LABORATORY', 'N', NULL, true, "
            "current_date - 1); "
            "INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
            "VALUES ('AS-26-9001', 'PH', 'PH-1180', 'CEFUROXIME 500MG TABLET', 2, -106.92), "
            "('AS-26-9003', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT', 1, 350)");

        enterSlip("LB-26-00420");
        QTRY_COMPARE(focused(), edit("txtParticulars"));
        edit("txtChargeSlip")->clear();
        lines()->setRows(3);
        lines()->setTextMatrix(2, ColReference, "LB-26-00420");
        lines()->setTextMatrix(1, ColMark, "");
        // Snapshot of the item slips: a refused number must leave this list exactly, a loaded one
        // must keep it as a prefix.
        const QStringList itemsBefore = itemSlips(items());
        // vbNo answers any question raised, which turns the manual-slip question into a refusal.
        messages->answer = vbNo;

        enterSlip(number);

        QCOMPARE(prompts(messages->shown), shown);
        if (!shown.isEmpty())
            QCOMPARE(messages->shown.last().icon(), icon);
        QCOMPARE(lines()->TextMatrix(1, ColMark) == "*", loaded);
        if (loaded) {
            QCOMPARE(lines()->TextMatrix(1, ColReference), number);
            // Earlier items stay in front and the new slip's items follow them.
            QCOMPARE(itemSlips(items()).mid(0, itemsBefore.size()), itemsBefore);
            QVERIFY(itemSlips(items()).contains(number));
            QTRY_VERIFY(focused() != edit("txtChargeSlip"));
        } else {
            QCOMPARE(itemSlips(items()), itemsBefore);
            QCOMPARE(lines()->TextMatrix(1, ColAmount), "680.00");
            // Compared at once, without QTRY_, because a refusal keeps the focus where it was.
            QCOMPARE(focused(), edit("txtChargeSlip"));
        }
    }

    void itemFiguresFollowQuantityAmountAndRate()
    {
        // Five tuples covering a NULL quantity, a zero quantity, several units, a negative line
        // and a senior rate.
        ScratchSlip slip("LB-26-09001", "LB",
                         "('LB', 'LB-0101', NULL::numeric, 150.00, 0), ('LB', 'LB-0115', 0, 150, 0), "
                         "('LB', 'LB-0130', 3, 100, 0), ('LB', 'LB-0142', -2, -150, 0), "
                         "('LB', 'LB-0155', 1, 33.33, 0.2)");
        enterSlip("LB-26-09001");

        // quantity, unit cost, gross amount, senior-citizen discount
        const QList<QStringList> expected = {
            {"1.00", "150.00", "150.00", "0.00"},   {"1.00", "150.00", "150.00", "0.00"},
            {"3.00", "33.33", "100.00", "0.00"},    {"-2.00", "75.00", "-150.00", "0.00"},
            {"1.00", "33.33", "33.33", "6.67"},
        };
        QCOMPARE(items()->Rows(), expected.size() + 1);
        for (int row = 1; row <= expected.size(); ++row)
            QCOMPARE(rowOf(items(), row).mid(ItemColQuantity, 4), expected[row - 1]);
        // The line total is the sum of the gross amounts: 150 + 150 + 100 - 150 + 33.33 = 283.33.
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "283.33");
    }

    void aPharmacyLineCarriesItsVat_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("vatRow");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("vat");

        // Every row builds both scratch slips and the restorer, but enters only its own number;
        // the walk-in row uses a slip that is already in the test data.
        QTest::newRow("100.00 at 1.12") << "PH-26-09002" << true << "100.00" << "10.72";
        QTest::newRow("walk-in medicines, one returned") << "PH-26-01601" << true << "150.00" << "16.08";
        QTest::newRow("no VAT row") << "PH-26-09002" << false << "100.00" << "0";
        QTest::newRow("other departments") << "LB-26-09002" << true << "100.00" << "0";
    }

    void aPharmacyLineCarriesItsVat()
    {
        QFETCH(QString, number);
        QFETCH(bool, vatRow);
        QFETCH(QString, amount);
        QFETCH(QString, vat);

        ScratchSlip pharmacy("PH-26-09002", "PH", "('PH', 'PH-0035', 10, 100.00, 0.2)");
        ScratchSlip laboratory("LB-26-09002", "LB", "('LB', 'LB-0101', 1, 100.00, 0.2)");
        // A restorer over the whole VAT table with no filter, built before anything in it can be
        // deleted.
        RowRestorer vatTable("build_file.tbVat");
        if (!vatRow) {
            TestDatabase::openAsOwner().execute("DELETE FROM build_file.tbVat");
            // The window is reopened after the delete, so the load below runs in a window opened
            // with no VAT row.
            open();
        }
        enterSlip(number);

        QCOMPARE(lines()->TextMatrix(1, ColAmount), amount);
        // VAT is "0" both without a VAT row and for a department other than PH, while the amount
        // does not change.
        QCOMPARE(lines()->TextMatrix(1, ColVat), vat);
    }

    void anAssessmentCarriesItsOwnColumns()
    {
        enterSlip("AS-26-0001");

        const FlexGrid *grid = items();
        QCOMPARE(grid->Rows(), 3);
        QVERIFY(grid->TextMatrix(1, ItemColAssessID).toInt() > 0);
        // Assessment item IDs are positive and rise in grid order.
        QVERIFY(grid->TextMatrix(2, ItemColAssessID).toInt() > grid->TextMatrix(1, ItemColAssessID).toInt());
        // 21 at 12.50 gives 262.50 gross, and 52.50 is a fifth of that.
        QCOMPARE(rowOf(grid, 1).mid(ItemColQuantity, 4), QStringList({"21.00", "12.50", "262.50", "52.50"}));
        QCOMPARE(grid->TextMatrix(1, ItemColIDNum), "000101");
        QCOMPARE(grid->TextMatrix(1, ItemColAssessUserID), "0301");
        QCOMPARE(grid->TextMatrix(1, ItemColVat), "28.125");
        QCOMPARE(grid->TextMatrix(1, ItemColVatExempt), "False");
        QCOMPARE(grid->TextMatrix(1, ItemColLoadedGross), "262.50");
        QCOMPARE(grid->TextMatrix(1, ItemColLoadedVatExempt), "False");
        QCOMPARE(grid->TextMatrix(1, ItemColHasLocation), "1");
        QCOMPARE(grid->TextMatrix(1, ItemColLocationID), "PHARMACY");
        QCOMPARE(grid->TextMatrix(1, ItemColHospNum), "H-24-0101");

        const FlexGrid *slips = lines();
        QCOMPARE(slips->TextMatrix(1, ColAmount), "300.00");
        // Unlike a charge slip, whose line gets "Y", an assessment line leaves ColFromCharge
        // empty.
        QCOMPARE(slips->TextMatrix(1, ColFromCharge), "");
        QCOMPARE(slips->TextMatrix(1, ColIDNum), "000101");
        QCOMPARE(slips->TextMatrix(1, ColSourceID), "PH");
        QCOMPARE(slips->TextMatrix(1, ColCreditTrans), "N");
        QCOMPARE(slips->TextMatrix(1, ColPackageCode), "");
        QCOMPARE(slips->TextMatrix(1, ColVat), "32.15");
    }

    void assessmentKinds_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("creditTrans");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QStringList>("seniorDiscounts");
        QTest::addColumn<QString>("vatExempt");

        // A package keeps its price, and every item's senior discount is 0.00; amounts over a
        // thousand show a thousands separator.
        QTest::newRow("package at its price")
            << "AS-26-0008" << "2,000.00" << "EXECUTIVE CHECK-UP PACKAGE" << "N" << "PKG-EXEC"
            << QStringList({"0.00", "0.00", "0.00", "0.00"}) << "False";
        QTest::newRow("credit transaction")
            << "AS-26-0009" << "320.75" << "PHARMACY - REPLACEMENT MEDICINES PH-26-01577" << "Y" << ""
            << QStringList({"0.00"}) << "False";
        // The scratch assessment below has rates 0.2 and 0 on two 100.00 items, yet both discounts
        // are 20.00, since the first item's rate is used for all of them.
        QTest::newRow("the first item's senior rate serves all")
            << "AS-26-9002" << "200.00" << "LABORATORY - TWO TESTS" << "N" << "" << QStringList({"20.00", "20.00"})
            << "False";
        // 490.00 is a fifth of 2,450.00; every item of this assessment is marked exempt.
        QTest::newRow("VAT exempt") << "AS-26-0004" << "2,450.00" << "ULTRASOUND - WHOLE ABDOMEN" << "N" << ""
                                    << QStringList({"490.00"}) << "True";
    }

    void assessmentKinds()
    {
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, description);
        QFETCH(QString, creditTrans);
        QFETCH(QString, package);
        QFETCH(QStringList, seniorDiscounts);
        QFETCH(QString, vatExempt);

        // Only the scratch key is restored; the other data rows use assessments already in the
        // test data.
        RowRestorer assessment("billing.tbCashAssessment", "AssessNum = 'AS-26-9002'");
        RowRestorer assessmentItems("billing.tbCashAssessmentItem", "AssessNum = 'AS-26-9002'");
        TestDatabase::openAsOwner().execute(
            "INSERT INTO billing.tbCashAssessment (AssessNum, AssessDate, IDNum, PatientName, DepartmentID, "
            "Description) VALUES ('AS-26-9002', now(), 'CASH', 'TESTER, ANA', 'LB', 'LABORATORY - TWO TESTS'); "
            "INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount, "
            "SeniorRate) VALUES ('AS-26-9002', 'LB', 'LB-0101', 'CBC', 1, 100, 0.2), "
            "('AS-26-9002', 'LB', 'LB-0115', 'URINALYSIS', 1, 100, 0)");

        enterSlip(number);

        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(lines()->TextMatrix(1, ColAmount), amount);
        QCOMPARE(lines()->TextMatrix(1, ColDescription), description);
        // The particulars field takes the line's description.
        QCOMPARE(edit("txtParticulars")->text(), description);
        QCOMPARE(lines()->TextMatrix(1, ColCreditTrans), creditTrans);
        QCOMPARE(lines()->TextMatrix(1, ColPackageCode), package);
        QStringList discounts;
        for (int row = 1; row < items()->Rows(); ++row) {
            discounts << items()->TextMatrix(row, ItemColSeniorDiscount);
            QCOMPARE(items()->TextMatrix(row, ItemColVatExempt), vatExempt);
        }
        QCOMPARE(discounts, seniorDiscounts);
        // The discount controls open only for a line without a package code.
        const bool discountable = package.isEmpty();
        QCOMPARE(list("cboClass")->isEnabled(), discountable);
        QCOMPARE(edit("txtPercent")->isEnabled(), discountable);
        QCOMPARE(edit("txtTotalDiscount")->isEnabled(), discountable);
    }

    void thePayeeIsAskedFor_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("payorAfter");
        QTest::addColumn<bool>("filled");

        // A point, or a payor equal to the payee, takes the payee with no question.
        QTest::newRow("a point takes the payee") << "." << int(vbYes) << false << "SANTOS, GLORIA" << true;
        QTest::newRow("the payee already") << "SANTOS, GLORIA" << int(vbYes) << false << "SANTOS, GLORIA" << true;
        QTest::newRow("yes") << "GLORIA SANTOS" << int(vbYes) << true << "SANTOS, GLORIA" << true;
        QTest::newRow("no keeps the payor") << "GLORIA SANTOS" << int(vbNo) << true << "GLORIA SANTOS" << true;
        // Cancel leaves the payor and fills neither the line nor its amount, and the focus stays
        // on the slip field.
        QTest::newRow("cancel fills nothing") << "GLORIA SANTOS" << int(vbCancel) << true << "GLORIA SANTOS" << false;
    }

    void thePayeeIsAskedFor()
    {
        QFETCH(QString, payor);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, payorAfter);
        QFETCH(bool, filled);

        // QTest data holds the answer as int, so it is cast back before being preset.
        messages->answer = MsgBoxResult(answer);
        enterSlip("LB-26-00420", payor);

        QCOMPARE(messages->shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(messages->shown[0].prompt, "Change Payee Name from [GLORIA SANTOS] to [SANTOS, GLORIA]?");
            // The question offers Yes, No and Cancel with the question icon.
            QCOMPARE(messages->shown[0].buttons, vbYesNoCancel | vbQuestion);
        }
        QCOMPARE(edit("txtPatientName")->text(), payorAfter);
        QCOMPARE(lines()->TextMatrix(1, ColMark) == "*", filled);
        QCOMPARE(lines()->TextMatrix(1, ColAmount), filled ? QStringLiteral("680.00") : QStringLiteral(""));
        if (!filled)
            QCOMPARE(focused(), edit("txtChargeSlip"));
    }

    // The items of a slip stand together after the items listed before them; a slip entered
    // again is listed once, at the end, and an item without a department is never written over.
    void itemsStayTogetherInLoadingOrder()
    {
        // Row 1 is pre-filled as an item of an earlier slip, so each check shows it staying first.
        FlexGrid *grid = items();
        grid->setTextMatrix(1, ItemColMark, "*");
        grid->setTextMatrix(1, ItemColLine, "OLD-1");
        const QString a = "LB-26-00420";
        const QString b = "XR-26-00095";

        enterSlip(a);
        QCOMPARE(itemSlips(grid), QStringList({"OLD-1", a, a, a}));
        enterSlip(b);
        QCOMPARE(itemSlips(grid), QStringList({"OLD-1", a, a, a, b}));
        // Entering a slip again removes its three items and appends them after the other slip's,
        // which moves the X-ray item up to row 2.
        enterSlip(a);
        QCOMPARE(itemSlips(grid), QStringList({"OLD-1", b, a, a, a}));
        QCOMPARE(grid->TextMatrix(2, ItemColDescription), "CHEST X-RAY PA VIEW");
        enterSlip(b);
        QCOMPARE(itemSlips(grid), QStringList({"OLD-1", a, a, a, b}));
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "800.00");
    }

    void aNumberNotOnFileMayBeAManualSlip_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("yes") << int(vbYes) << true;
        QTest::newRow("no") << int(vbNo) << false;
    }

    void aNumberNotOnFileMayBeAManualSlip()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);

        // A doctor code set in advance shows whether accepting a manual slip copies it onto the
        // line.
        edit("txtReferringDr")->setText("D001");
        // These four controls are closed first, so the check below proves that "yes" opens them
        // and "no" leaves them closed.
        const QStringList enabling = {"txtTransCode", "txtGrossAmount", "txtReferringDr", "cmdReferring"};
        for (const QString &name : enabling)
            control<QWidget>(window.get(), name)->setEnabled(false);
        messages->answer = MsgBoxResult(answer);
        enterSlip("MAN-0001");

        QCOMPARE(prompts(messages->shown), QStringList{ManualQuestion});
        QCOMPARE(messages->shown[0].buttons, vbYesNo | vbQuestion);
        QCOMPARE(lines()->TextMatrix(1, ColReference), "MAN-0001");
        // Even when accepted, a manual slip gets no mark and no items; only its number is written
        // to the line.
        QCOMPARE(lines()->TextMatrix(1, ColMark), "");
        QCOMPARE(lines()->TextMatrix(1, ColReferringDr), accepted ? QStringLiteral("D001") : QStringLiteral(""));
        QCOMPARE(items()->TextMatrix(1, ItemColLine), "");
        for (const QString &name : enabling)
            QCOMPARE(control<QWidget>(window.get(), name)->isEnabled(), accepted);
        // Accepting moves on to the transaction code; refusing goes back to the slip field.
        QTRY_COMPARE(focused(), accepted ? edit("txtTransCode") : edit("txtChargeSlip"));
    }

    void aNumberOnAnotherLineIsRefused()
    {
        lines()->setRows(4);
        lines()->setTextMatrix(2, ColReference, "AS-26-0003");
        lines()->setTextMatrix(3, ColReference, "AS-26-0003");
        enterSlip("AS-26-0003");

        QCOMPARE(prompts(messages->shown), QStringList{"Charge Slip is already entered at line number 2."});
        QCOMPARE(messages->shown[0].icon(), int(vbInformation));
        QCOMPARE(focused(), edit("txtChargeSlip"));
        QCOMPARE(items()->TextMatrix(1, ItemColLine), "");

        // The line's own number is no duplicate.
        messages->clear();
        enterSlip("LB-26-00420");
        // Entering the current line's number again shows no box and keeps its items once, three in
        // all.
        enterSlip("LB-26-00420");
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(itemSlips(items()).count("LB-26-00420"), 3);
    }

    void anEmptyFieldEndsTheLinesOrAsksForOne_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<bool>("discountEnabled");
        QTest::addColumn<QString>("focusAfter");

        QTest::newRow("single line") << 1 << true << "txtChargeSlip";
        QTest::newRow("lines, on to the discount") << 2 << true << "cboDiscount";
        QTest::newRow("lines, on to the cash") << 2 << false << "txtCashAmount";
    }

    void anEmptyFieldEndsTheLinesOrAsksForOne()
    {
        QFETCH(int, lineCount);
        QFETCH(bool, discountEnabled);
        QFETCH(QString, focusAfter);

        // lineCount lines plus the header row; only more than one line lets an empty field end the
        // entry.
        lines()->setRows(lineCount + 1);
        list("cboDiscount")->setEnabled(discountEnabled);
        // Cash closed and particulars opened first, so the checks below see the change an ended
        // entry makes.
        edit("txtCashAmount")->setEnabled(false);
        edit("txtParticulars")->setEnabled(true);
        enterSlip("");

        const bool ended = lineCount > 1;
        QCOMPARE(prompts(messages->shown),
                 ended ? QStringList() : QStringList{"Please enter the charge slip to be paid."});
        // With lines entered, focus goes to the discount list if it is open, and otherwise to the
        // cash amount.
        QTRY_COMPARE(focused(), control<QWidget>(window.get(), focusAfter));
        QCOMPARE(edit("txtCashAmount")->isEnabled(), ended);
        for (const char *name : {"txtParticulars", "txtGrossAmount", "txtTotalDiscount", "txtTransCode", "cboClass",
                                 "txtPercent", "txtReferringDr", "cmdReferring"})
            QVERIFY2(!ended || !control<QWidget>(window.get(), QLatin1String(name))->isEnabled(), name);
    }

    void billReferences_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("accountCode");
        QTest::addColumn<QString>("transCode");
        QTest::addColumn<QString>("particulars");

        const QString bill = "HOSPITAL BILL ";
        // Types 2 and 3 are patient bills: "HB" is accepted with account code 2, code PY and the
        // bill particulars.
        QTest::newRow("in-patient bill") << 2 << "HB" << true << "HB" << "2" << "PY" << bill;
        QTest::newRow("out-patient bill") << 3 << "HB" << true << "HB" << "2" << "PY" << bill;
        // A longer text starting with HB still fills the codes but is not accepted, so the focus
        // stays on the field.
        QTest::newRow("longer HB on a patient bill") << 2 << "HBX" << false << "HBX" << "2" << "PY" << bill;
        QTest::newRow("other text on a patient bill") << 3 << "XYZ" << false << "XYZ" << "" << "" << "";
        // On a company bill "HB" becomes reference "2" with code CP; any other text is accepted as
        // it stands, with nothing filled.
        QTest::newRow("company bill") << 4 << "HB" << true << "2" << "2" << "CP" << bill;
        QTest::newRow("other text on a company bill") << 4 << "C001" << true << "C001" << "" << "" << "";
    }

    void billReferences()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, reference);
        QFETCH(QString, accountCode);
        QFETCH(QString, transCode);
        QFETCH(QString, particulars);

        list("cboPaymentCode")->setCurrentIndex(type);
        enterSlip(typed, "BAUTISTA, ROMEO");

        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(lines()->TextMatrix(1, ColReference), reference);
        QCOMPARE(edit("txtAccountCode")->text(), accountCode);
        QCOMPARE(edit("txtTransCode")->text(), transCode);
        QCOMPARE(lines()->TextMatrix(1, ColCode), transCode);
        QCOMPARE(edit("txtParticulars")->text(), particulars);
        // Once an account code is set, the transaction code is closed and the gross amount opened.
        if (!accountCode.isEmpty()) {
            QVERIFY(!edit("txtTransCode")->isEnabled());
            QVERIFY(edit("txtGrossAmount")->isEnabled());
        }
        // The focus moves to particulars only when the number is accepted and particulars were
        // filled; an accepted number without particulars moves it to neither field.
        const bool toParticulars = accepted && !particulars.isEmpty();
        QTRY_COMPARE(focused() == edit("txtParticulars"), toParticulars);
        QCOMPARE(focused() == edit("txtChargeSlip"), !accepted);
    }

    void aDoctorsFeeLinePicksTheDoctor_data()
    {
        QTest::addColumn<bool>("picked");

        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }

    void aDoctorsFeeLinePicksTheDoctor()
    {
        QFETCH(bool, picked);

        list("cboPaymentCode")->setCurrentIndex(2);
        // The step runs inside the modal picker that "MD" opens: it types a search and confirms,
        // or escapes.
        ModalDriver driver;
        driver.then([&](QWidget *) {
            if (picked)
                QTest::keyClicks(QApplication::focusWidget(), "DIMAGIBA");
            QTest::keyClick(QApplication::focusWidget(), picked ? Qt::Key_Return : Qt::Key_Escape);
        });
        enterSlip("MD", "BAUTISTA, ROMEO");

        // Exactly one modal opened, and no message box, whether a doctor was picked or not.
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(messages->shown.size(), 0);
        // Picking appends the doctor's ID to "MD" in both the field and the line, with account
        // code 8 and code FP; escaping leaves "MD" and fills nothing.
        QCOMPARE(edit("txtChargeSlip")->text(), picked ? QStringLiteral("MDD003") : QStringLiteral("MD"));
        QCOMPARE(lines()->TextMatrix(1, ColReference), picked ? QStringLiteral("MDD003") : QStringLiteral("MD"));
        QCOMPARE(lines()->TextMatrix(1, ColItemID), picked ? QStringLiteral("D003") : QStringLiteral(""));
        QCOMPARE(lines()->TextMatrix(1, ColDescription),
                 picked ? QStringLiteral("DR. DIMAGIBA, ANTONIO") : QStringLiteral(""));
        QCOMPARE(edit("txtAccountCode")->text(), picked ? QStringLiteral("8") : QStringLiteral(""));
        QCOMPARE(lines()->TextMatrix(1, ColCode), picked ? QStringLiteral("FP") : QStringLiteral(""));
        // The transaction code stays closed either way.
        QCOMPARE(edit("txtTransCode")->isEnabled(), false);
        QTRY_COMPARE(focused() == edit("txtParticulars"), picked);
    }

    void patientBillsShowTheCodesOnEntry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("hint");

        QTest::newRow("in-patient") << "I" << "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT";
        QTest::newRow("out-patient") << "O" << "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT";
        QTest::newRow("cash") << "C" << "";
    }

    void patientBillsShowTheCodesOnEntry()
    {
        QFETCH(QString, type);
        QFETCH(QString, hint);

        // Set directly after init, so the type read when the field takes focus is this row's and
        // not "C".
        gTransactionType = type;
        edit("txtChargeSlip")->setFocus();
        QTRY_COMPARE(focused(), edit("txtChargeSlip"));
        QCOMPARE(this->hint(), hint);
        // The field's background turns cyan when it takes the focus.
        QCOMPARE(edit("txtChargeSlip")->palette().color(QPalette::Active, QPalette::Base), QColor(0, 0xFF, 0xFF));
    }

    void f1PicksAPendingAssessment_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("slip");

        // A walk-in payor lists every pending assessment, nine here; a named payor lists only the
        // ones matching its first letters.
        QTest::newRow("walk-in, all listed") << "CASH" << 9 << true << "AS-26-0001";
        QTest::newRow("by the payor's first letters") << "GONZALES, PAOLO" << 1 << true << "AS-26-0003";
        QTest::newRow("closed without a choice") << "GONZALES, PAOLO" << 1 << false << "TYPED";
    }

    void f1PicksAPendingAssessment()
    {
        QFETCH(QString, payor);
        QFETCH(int, listed);
        QFETCH(bool, picked);
        QFETCH(QString, slip);

        edit("txtPatientName")->setText(payor);
        QLineEdit *field = edit("txtChargeSlip");
        field->setText("TYPED");
        field->setFocus();
        QTRY_COMPARE(focused(), field);
        // vbNo answers any question raised while the pick loads.
        messages->answer = vbNo;
        int shown = 0;
        ModalDriver driver;
        driver.then([&](QWidget *list) {
            // Rows minus the header row is the number of assessments listed.
            shown = control<FlexGrid>(list, "grdDispWindow")->Rows() - 1;
            QTest::keyClick(QApplication::focusWidget(), picked ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::keyClick(field, Qt::Key_F1);
        // Lets queued events finish before the checks, since the list and the load run from the
        // key press.
        runPendingEvents();

        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(shown, listed);
        QCOMPARE(field->text(), slip);
        QCOMPARE(lines()->TextMatrix(1, ColMark) == "*", picked);
        QCOMPARE(itemSlips(items()).contains(slip), picked);
        // Picking from the list never changes the payor.
        QCOMPARE(edit("txtPatientName")->text(), payor);
    }

    void theButtonChecksTheTypedNumber()
    {
        QLineEdit *field = edit("txtChargeSlip");
        field->setFocus();
        QTRY_COMPARE(focused(), field);
        QTest::keyClicks(field, "AS-26-0006");
        // The button runs the same check as tabbing out, so a revoked number gets the same
        // message.
        click("cmdChargeSlip");

        QCOMPARE(prompts(messages->shown), QStringList{"This slip was revoked by the cost center. "
                                                       "Please instruct the patient to secure a new slip."});
        // The focus returns to the field after the message.
        QTRY_COMPARE(focused(), field);
    }
};

CASHIER_TEST_MAIN(SlipsTest)
#include "tst_slips.moc"
