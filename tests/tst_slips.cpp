#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ModalDriver.h"
#include "RowRestorer.h"
#include "TestSession.h"

#include "entry/DataEntryColumns.h"
#include "entry/frmDataEntry.h"
#include "platform/FlexGrid.h"
#include "shell/Module1.h"
#include "suite/Lookmere/clsCodeSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

void setEnvironment()
{
    gCashierID = "0101";
    gORNumber = 1001;
    gORSuffix = "A";
    gCashierName = "JUAN S. DELA CRUZ";
    gBatch = "1";
    gCutOffDate = QDate(2026, 12, 14);
    gRemitDate = QDate(2026, 12, 15);
    gDiscount = false;
    gTransactionType = "C";
}

// The cells of one grid row, from column 0.
QStringList rowOf(const FlexGrid *grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->Cols(); ++col)
        cells << grid->TextMatrix(row, col);
    return cells;
}

// The slip numbers of the item rows, in grid order.
QStringList itemSlips(const FlexGrid *items)
{
    QStringList slips;
    for (int row = 1; row < items->Rows(); ++row)
        slips << items->TextMatrix(row, ItemColLine);
    return slips;
}

QStringList prompts(const QList<MessageBoxRequest> &shown)
{
    QStringList texts;
    for (const MessageBoxRequest &request : shown)
        texts << request.prompt;
    return texts;
}

const QString PharmacyReminder = "Pharmacy Assessment should not be mixed with other Assessment!";
const QString ManualQuestion = "Charge Slip not found on computer records. Is this a manual charge slip?";
const QString UnknownStatus =
    "The status of this slip is not recognized. Please refer the patient to the cost center.";

// A charge slip of the test's own, written as the owner and taken away again on every way out.
class ScratchSlip
{
public:
    ScratchSlip(const QString &number, const QString &department, const QString &items)
        : m_slip("billing.tbCashChargeSlip", "SlipNum = ?", {number}),
          m_items("billing.tbCashChargeSlipItem", "SlipNum = ?", {number})
    {
        const Database::Connection owner = TestDatabase::openAsOwner();
        owner.execute("INSERT INTO billing.tbCashChargeSlip (SlipNum, SlipDate, IDNum, PatientName, DepartmentID, "
                      "Description, AccountCode) VALUES (?, now(), 'CASH', 'TESTER, ANA', ?, 'TEST SLIP', '4101')",
                      {number, department});
        owner.execute("INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount, "
                      "SeniorRate) SELECT ?, r, i, q, a, s FROM (VALUES " + items + ") AS v (r, i, q, a, s)",
                      {number});
    }

private:
    RowRestorer m_slip;
    RowRestorer m_items;
};

} // namespace

class SlipsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmDataEntry> window;
    std::unique_ptr<MessageRecorder> messages;

    QLineEdit *edit(const QString &name) { return control<QLineEdit>(window.get(), name); }
    QComboBox *list(const QString &name) { return control<QComboBox>(window.get(), name); }
    FlexGrid *lines() { return control<FlexGrid>(window.get(), "grdSlips"); }
    FlexGrid *items() { return control<FlexGrid>(window.get(), "grdPentry"); }
    QWidget *focused() { return QApplication::focusWidget(); }

    void open()
    {
        window = std::make_unique<frmDataEntry>();
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        messages->clear();
    }

    // The payor "." takes the slip's payee without the question.
    void enterSlip(const QString &number, const QString &payor = ".")
    {
        edit("txtPatientName")->setText(payor);
        QLineEdit *slip = edit("txtChargeSlip");
        slip->setFocus();
        QTRY_COMPARE(focused(), slip);
        slip->selectAll();
        QTest::keyClick(slip, Qt::Key_Delete);
        QTest::keyClicks(slip, number);
        QTest::keyClick(slip, Qt::Key_Tab);
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn("0101", "cashier1"));
        gCodeSearch = std::make_shared<Lookmere::clsCodeSearch>();
        gCodeSearch->setConnection(gConnection);
    }

    void init()
    {
        setEnvironment();
        messages = std::make_unique<MessageRecorder>();
        open();
    }

    void cleanup()
    {
        window.reset();
        messages.reset();
    }

    void aChargeSlipFillsTheLineAndItsItems()
    {
        enterSlip("lb-26-00420");

        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(edit("txtPatientName")->text(), "SANTOS, GLORIA");
        const FlexGrid *grid = items();
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(itemSlips(grid), QStringList({"LB-26-00420", "LB-26-00420", "LB-26-00420"}));
        QCOMPARE(rowOf(grid, 1).mid(0, 8),
                 QStringList({"*", "LB", "LB-0101", "COMPLETE BLOOD COUNT", "1.00", "350.00", "350.00", "70.00"}));
        // Missing from the item master: the slip's own description stays.
        QCOMPARE(grid->TextMatrix(3, ItemColDescription), "LABORATORY - PRE-EMPLOYMENT");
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
        QVERIFY(edit("txtTransCode")->isEnabled());
        QVERIFY(!edit("txtGrossAmount")->isEnabled());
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
        QTest::newRow("available assessment") << "AS-26-0003" << QStringList() << 0 << true;
        QTest::newRow("available charge slip") << "XR-26-00095" << QStringList() << 0 << true;
        QTest::newRow("revoked") << "AS-26-0006" << QStringList{revoked} << int(vbExclamation) << false;
        QTest::newRow("expired") << "AS-26-0007" << QStringList{expired} << int(vbExclamation) << false;
        QTest::newRow("paid assessment") << "AS-26-0005" << QStringList{paid} << int(vbInformation) << false;
        QTest::newRow("paid charge slip") << "LB-26-00412" << QStringList{paid} << int(vbInformation) << false;
        QTest::newRow("on hold, no state") << "AS-26-0011" << QStringList{UnknownStatus} << int(vbExclamation) << false;
        QTest::newRow("negative total") << "AS-26-9001" << QStringList{UnknownStatus} << int(vbExclamation) << false;
        QTest::newRow("unknown, not manual") << "ZZ-0001" << QStringList{ManualQuestion} << int(vbQuestion) << false;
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

        RowRestorer assessment("billing.tbCashAssessment", "AssessNum = 'AS-26-9001'");
        RowRestorer assessmentItems("billing.tbCashAssessmentItem", "AssessNum = 'AS-26-9001'");
        TestDatabase::openAsOwner().execute(
            "INSERT INTO billing.tbCashAssessment (AssessNum, AssessDate, IDNum, PatientName, DepartmentID, "
            "Description, CreditTrans, OriginalSlip) VALUES ('AS-26-9001', now(), 'T1002', 'RAMOS, JOCELYN', 'PH', "
            "'PHARMACY - RETURNED MEDICINES', 'Y', 'PH-26-01577'); "
            "INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
            "VALUES ('AS-26-9001', 'PH', 'PH-1180', 'CEFUROXIME 500MG TABLET', 2, -106.92)");

        enterSlip("LB-26-00420");
        QTRY_COMPARE(focused(), edit("txtParticulars"));
        edit("txtChargeSlip")->clear();
        lines()->setRows(3);
        lines()->setTextMatrix(2, ColReference, "LB-26-00420");
        lines()->setTextMatrix(1, ColMark, "");
        const QStringList itemsBefore = itemSlips(items());
        messages->answer = vbNo;

        enterSlip(number);

        QCOMPARE(prompts(messages->shown), shown);
        if (!shown.isEmpty())
            QCOMPARE(messages->shown.last().icon(), icon);
        QCOMPARE(lines()->TextMatrix(1, ColMark) == "*", loaded);
        if (loaded) {
            QCOMPARE(lines()->TextMatrix(1, ColReference), number);
            QCOMPARE(itemSlips(items()).mid(0, itemsBefore.size()), itemsBefore);
            QVERIFY(itemSlips(items()).contains(number));
            QTRY_VERIFY(focused() != edit("txtChargeSlip"));
        } else {
            QCOMPARE(itemSlips(items()), itemsBefore);
            QCOMPARE(lines()->TextMatrix(1, ColAmount), "680.00");
            QCOMPARE(focused(), edit("txtChargeSlip"));
        }
    }
};

CASHIER_TEST_MAIN(SlipsTest)
#include "tst_slips.moc"
