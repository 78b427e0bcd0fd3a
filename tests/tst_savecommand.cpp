#include "TestMain.h"
#include "ErrorLog.h"
#include "DraftBuilder.h"
#include "EntryWindowDriver.h"
#include "EntryWindowLayout.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "PdfLines.h"

#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "core/SaveSession.h"
#include "entry/DataEntryColumns.h"
#include "entry/frmTenderScreen.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace DataEntryColumns;
using namespace Module1;

namespace {

const QString PayorMissing = "Please type the payor's name.";
const QString CardIncomplete =
    "Credit Card has been supplied. Please enter Approval Num, Card Holder, Relationship and Card Amount.";
const QString TotalsDiffer = "Total Payment should not be greater or lesser than Total Amount Of Charges";
const QString NoTender = "Please Input Any Of The Mode Of Payment.";
const QString NoChargeSlip = "Please enter the charge slip to be paid.";
const QString SaveAgain = "Saving of data is not successful. Please save the data again.";
const QString SaveError = "The following error was encountered while saving the data: \n\"";
const QString SeniorID = "SC-0012345";
const QString SlipPaid = "This slip is already marked as paid. Please type another slip.";
const QString Saved = " was saved, but it was not printed";

QString orNumber(double counter)
{
    return QString("OR%1A").arg(qint64(counter), 7, 10, QChar('0'));
}

int rowCount(const QString &sql, const QVariantList &values)
{
    return TestDatabase::openAsOwner().execute(sql, values).text("n").toInt();
}

int mastersOf(const QString &number)
{
    return rowCount("SELECT count(*) AS n FROM billing.tbCashORMaster WHERE RefNum = ?", {number});
}

// The next number of the collector's series as the database holds it.
QString seriesNumber()
{
    return gConnection.execute("SELECT ORNumber FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0101'")
        .text("ORNumber");
}

QString bufferedReceipt()
{
    const Database::Recordset row =
        gConnection.execute("SELECT ORNumber FROM billing.tbCashDumpOR WHERE UserID = '0101'");
    return row.eof() ? QString() : row.text("ORNumber");
}

// The receipts that the charge slip's items are marked paid under, "-" for an unpaid item.
QString slipPaidBy(const QString &slip)
{
    return TestDatabase::openAsOwner()
        .execute("SELECT string_agg(DISTINCT coalesce(ORNumber, '-'), ',') AS v "
                 "FROM billing.tbCashChargeSlipItem WHERE SlipNum = ?",
                 {slip})
        .text("v");
}

// Another terminal's receipt, committed on a connection of its own, that pays a walk-in's charge
// slip with a line discount of its whole amount.
void paySlipAtNothingElsewhere(const QString &orNumber, const QString &slip, const QString &amount)
{
    ReceiptDraft draft;
    draft.refNum = orNumber;
    draft.paymentCode = "C - CASH";
    draft.idNum = "CASH";
    draft.payor = "SANTOS, GLORIA";
    draft.cashAmount = "0";
    draft.checkDate = "12/14/2026";
    draft.cardDate = "12/14/2026";
    draft.lines = {Line({.loaded = true, .reference = slip, .amount = Money(amount), .discountAmount = Money(amount),
                         .accountCode = "4101", .fromCharge = "Y", .idNum = "CASH", .sourceID = "LB"})};
    draft.items = {{.line = slip, .revenueCode = "LB", .itemCode = "LB-0101", .gross = Money(amount),
                    .lineDiscount = Money(amount)}};
    const Database::Connection connection = gConnection.clone();
    Database::TransactionGuard transaction(connection);
    ReceiptSave(connection, Module1::CurrentSaveSession(), draft).post(9000);
    transaction.commit();
}

QStringList prompts(const QList<MessageBoxRequest> &shown)
{
    QStringList texts;
    for (const MessageBoxRequest &request : shown)
        texts << request.prompt;
    return texts;
}

// The senior/PWD ID prompt answered: the ID typed and accepted, or cancelled when there is none.
ModalDriver::Step answerSeniorID(const QString &id, const std::function<void()> &meanwhile = {})
{
    return [id, meanwhile](QWidget *prompt) {
        if (meanwhile)
            meanwhile();
        if (id.isEmpty()) {
            QTest::mouseClick(control<QPushButton>(prompt, "cmdCancel"), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(control<QLineEdit>(prompt, "txtPWDID"), id);
        QTest::mouseClick(control<QPushButton>(prompt, "cmdAccept"), Qt::LeftButton);
    };
}

// Every receipt master written from here on is refused by the server, after the lines and the
// collector's series were written in the same transaction.
class RefusedReceiptMasters
{
public:
    RefusedReceiptMasters()
    {
        m_owner.execute("CREATE FUNCTION billing.tst_refuse_master() RETURNS trigger LANGUAGE plpgsql AS $$ "
                        "BEGIN RAISE EXCEPTION 'Receipt masters are refused here.'; END $$; "
                        "CREATE TRIGGER tst_refuse_master BEFORE INSERT ON billing.tbCashORMaster "
                        "FOR EACH ROW EXECUTE FUNCTION billing.tst_refuse_master()");
    }
    ~RefusedReceiptMasters()
    {
        m_owner.execute("DROP TRIGGER tst_refuse_master ON billing.tbCashORMaster; "
                        "DROP FUNCTION billing.tst_refuse_master()");
    }
    RefusedReceiptMasters(const RefusedReceiptMasters &) = delete;
    RefusedReceiptMasters &operator=(const RefusedReceiptMasters &) = delete;

private:
    Database::Connection m_owner = TestDatabase::openAsOwner();
};

// A change to the server, made as its owner, that lasts as long as the object.
class ServerChange
{
public:
    ServerChange(const QString &change, QString undo)
        : m_undo(std::move(undo))
    {
        m_owner.execute(change);
    }
    ~ServerChange() { m_owner.execute(m_undo); }
    ServerChange(const ServerChange &) = delete;
    ServerChange &operator=(const ServerChange &) = delete;

private:
    Database::Connection m_owner = TestDatabase::openAsOwner();
    QString m_undo;
};

} // namespace

// The Save button of the receipt entry window: its checks, and what each result of the save
// leaves on the window, in the database and in the collector's counter. The postings themselves
// are tested without the window.
class SaveCommandTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    QTemporaryDir m_files;
    // The number the window proposed and the counter behind it, before the save.
    QString m_number;
    double m_counter = 0;

    // A cash receipt of 1,250.00: one laboratory line typed by hand.
    void enterCashReceipt()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "1250");
        QCOMPARE(edit("txtTotalAmount")->text(), "1,250.00");
    }

    // Typed into the cash amount, which the Save button's click then checks and totals.
    void typeCash(const QString &amount) { retype(edit("txtCashAmount"), amount); }

    // "name=text" sets a text box as code would, "name=index" chooses a list entry; the cash
    // amount is typed.
    void fill(const QStringList &edits)
    {
        for (const QString &entry : edits) {
            const QString name = entry.section('=', 0, 0);
            const QString value = entry.section('=', 1);
            if (name == "txtCashAmount")
                typeCash(value);
            else if (auto *box = window->findChild<QComboBox *>(name))
                FormEvents::setListIndex(box, value.toInt());
            else
                edit(name)->setText(value);
        }
    }

    void expectWindowCleared(const QString &nextNumber)
    {
        QCOMPARE(edit("txtPatientName")->text(), "");
        QCOMPARE(edit("txtCashAmount")->text(), "");
        QCOMPARE(edit("txtRemarks")->text(), "");
        QCOMPARE(edit("txtCardHolder")->text(), "");
        QCOMPARE(window->findChild<QComboBox *>("txtDraweeBank")->currentText(), "");
        QCOMPARE(lines()->Rows(), 2);
        QCOMPARE(lines()->TextMatrix(1, ColReference), "");
        QCOMPARE(typeBox()->currentText(), "CASH TRANS");
        QCOMPARE(focused(), typeBox());
        QCOMPARE(edit("txtRefNum")->text(), nextNumber);
        const frmTenderScreen *screen = frmTenderScreen::instance();
        for (const QLabel *label : {screen->lblAmount(), screen->lblPaid(), screen->lblChange()})
            QCOMPARE(label->text(), "0.00");
    }

    void expectReceiptKept()
    {
        QCOMPARE(edit("txtPatientName")->text(), "JUAN DELA CRUZ");
        QCOMPARE(lines()->TextMatrix(1, ColReference), "M-1001");
        QCOMPARE(edit("txtRefNum")->text(), m_number);
        QCOMPARE(gORNumber, m_counter);
        QCOMPARE(mastersOf(m_number), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSession());
        QVERIFY(m_files.isValid());
    }

    void init()
    {
        start();
        gDirectPrint = true;
        gViewReceipt = false;
        ReportEngine::Report::setDirectPrintFile(m_files.filePath("receipt.pdf"));
        QFile::remove(m_files.filePath("receipt.pdf"));
        QFile::remove(ErrorTrap::LogFilePath());
        m_number = edit("txtRefNum")->text();
        m_counter = gORNumber;
        QCOMPARE(m_number, orNumber(m_counter));
        for (QLabel *label : {frmTenderScreen::instance()->lblAmount(), frmTenderScreen::instance()->lblPaid(),
                              frmTenderScreen::instance()->lblChange()})
            label->setText("9.99");
    }

    void cleanup()
    {
        close();
        ReportEngine::Report::setDirectPrintFile(QString());
    }

    // The payor and the card are both checked; the rest only on a receipt that passed them. Each
    // refusal shows its message, moves the focus where the cashier has to type, and saves nothing.
    void theChecksStopTheSave_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("focus");

        const QString usedBy = " was already used by Juan S. Dela Cruz";
        QTest::newRow("payor and card details missing")
            << "line" << QStringList{"txtPatientName=", "cboCard=1", "txtCashAmount=1250"}
            << QStringList{PayorMissing, CardIncomplete} << "txtPatientName";
        QTest::newRow("card without approval")
            << "line" << QStringList{"cboCard=1", "txtCardAmount=1250", "txtCardHolder=PEDRO CRUZ", "txtRemarks=SELF"}
            << QStringList{CardIncomplete} << "txtApproval";
        QTest::newRow("card without holder")
            << "line" << QStringList{"cboCard=1", "txtCardAmount=1250", "txtApproval=AP-1", "txtRemarks=SELF"}
            << QStringList{CardIncomplete} << "txtCardHolder";
        QTest::newRow("payment short of the total")
            << "line" << QStringList{"txtCashAmount=1000"} << QStringList{TotalsDiffer} << "";
        QTest::newRow("no tender at all") << "no line" << QStringList{} << QStringList{NoTender} << "";
        QTest::newRow("cash receipt, its one line empty")
            << "no line" << QStringList{"txtCashAmount=0"} << QStringList{NoChargeSlip} << "txtChargeSlip";
        QTest::newRow("deposit without a slip reaches the number check")
            << "deposit" << QStringList{"txtCashAmount=0", "txtRefNum=OR0001001A"}
            << QStringList{"OR0001001A" + usedBy} << "";
        QTest::newRow("number already used")
            << "line" << QStringList{"txtCashAmount=1250", "txtRefNum=OR0001002A"}
            << QStringList{"OR0001002A" + usedBy} << "";
    }

    void theChecksStopTheSave()
    {
        QFETCH(QString, receipt);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        QFETCH(QString, focus);

        if (receipt == "line") {
            enterCashReceipt();
        } else if (receipt == "no line") {
            startCashReceipt();
        } else {
            chooseType('d');
            typeAndLeave("txtIDNum", "000101");
        }
        fill(edits);
        messages->shown.clear();
        const QString series = seriesNumber();
        const int masters = rowCount("SELECT count(*) AS n FROM billing.tbCashORMaster", {});
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), expected);
        if (expected.first() == TotalsDiffer)
            QCOMPARE(messages->shown.first().title, "Information");
        if (!focus.isEmpty())
            QCOMPARE(focused()->objectName(), focus);
        QCOMPARE(rowCount("SELECT count(*) AS n FROM billing.tbCashORMaster", {}), masters);
        QCOMPARE(seriesNumber(), series);
        QCOMPARE(gORNumber, m_counter);
    }

    void aCashReceiptIsSavedPrintedAndTheWindowCleared()
    {
        enterCashReceipt();
        typeCash("1250");
        fill({"txtDraweeBank=1", "txtRemarks=SELF", "txtCardHolder=PEDRO CRUZ"});
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), QStringList());
        QCOMPARE(mastersOf(m_number), 1);
        QVERIFY(rowCount("SELECT count(*) AS n FROM billing.tbCashORDetail WHERE RefNum = ?", {m_number}) > 0);
        QCOMPARE(gORNumber, m_counter + 1);
        QCOMPARE(bufferedReceipt(), m_number);
        QVERIFY(QFile::exists(m_files.filePath("receipt.pdf")));
        expectWindowCleared(orNumber(m_counter + 1));
    }

    // The first print of a saved receipt reads as its reprint: "In payment of" names each slip or
    // assessment paid once, in the order of the lines, whatever discount it was given, beside the
    // amount paid; a cheque's date stands only beside a cheque.
    void theFirstPrintShowsWhatWasPaid_data()
    {
        QTest::addColumn<QStringList>("slips"); // loaded, ":" and a line discount's percentage; none: a typed line
        QTest::addColumn<QString>("overall");   // the percentage of an overall "EM" discount
        QTest::addColumn<QString>("cheque");    // what a cheque paid, the rest in cash
        QTest::addColumn<QStringList>("printed"); // the line below "In payment of", the cheque's line
        const QString noCheque = "Check No.: Check date:";
        QTest::newRow("cash") << QStringList() << "" << "" << QStringList{"LABORATORY M-1001 1,250.00", noCheque};
        QTest::newRow("cash and cheque")
            << QStringList() << "" << "1000"
            << QStringList{"LABORATORY M-1001 1,250.00", "Check No.: CHK-0077 Check date: 12/13/2026"};
        QTest::newRow("line discount") << QStringList{"AS-26-0002:13"} << "" << ""
                                       << QStringList{"LABORATORY - ROUTINE TESTS 565.50", noCheque};
        QTest::newRow("overall discount") << QStringList{"AS-26-0002"} << "13" << ""
                                          << QStringList{"LABORATORY - ROUTINE TESTS 565.50", noCheque};
        QTest::newRow("overall discount of two assessments")
            << QStringList{"AS-26-0002", "AS-26-0003"} << "13" << ""
            << QStringList{"LABORATORY - ROUTINE TESTS, RADIOLOGY - CHEST X-RAY 1,261.50", noCheque};
    }

    void theFirstPrintShowsWhatWasPaid()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, overall);
        QFETCH(QString, cheque);
        QFETCH(QStringList, printed);
        HospitalTables tables;
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        if (slips.isEmpty())
            enterCashReceipt();
        else
            startCashReceipt();
        for (const QString &slip : std::as_const(slips)) {
            retypeAndTabOut("txtChargeSlip", slip.section(':', 0, 0));
            reactivate();
            if (slip.contains(':'))
                retypeAndTabOut("txtPercent", slip.section(':', 1));
            click("cmdNext");
        }
        if (!overall.isEmpty()) {
            chooseDiscount("EM");
            retypeAndTabOut("txtPercentDiscount", overall);
        }
        window->findChild<QDateEdit *>("dtpCheckDate")->setDate(QDate(2026, 12, 13));
        if (!cheque.isEmpty()) {
            edit("txtCheckNum")->setText("CHK-0077");
            retype(edit("txtCheckAmount"), cheque);
        }
        const Currency total = Currency::fromText(edit("txtTotalAmount")->text().remove(u','));
        typeCash(VB::FormatFixed2((total - Currency::fromTextOrZero(cheque)).toDouble()));
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), QStringList());
        QCOMPARE(mastersOf(m_number), 1);
        const QStringList page = PdfLines(m_files.filePath("receipt.pdf"));
        const qsizetype heading = page.indexOf("In payment of Amount");
        QVERIFY2(heading >= 0, qPrintable(page.join(u'\n')));
        QCOMPARE(page.value(heading + 1), printed.at(0));
        QVERIFY2(page.contains(printed.at(1)), qPrintable(page.join(u'\n')));
    }

    // The prompt comes before the save's transaction: cancelled, the save writes nothing and keeps
    // the counter; accepted, the receipt carries the ID.
    void theSeniorIDIsAskedForTheSeniorDiscount_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("cancelled") << "";
        QTest::newRow("accepted") << SeniorID;
    }

    void theSeniorIDIsAskedForTheSeniorDiscount()
    {
        QFETCH(QString, id);

        enterCashReceipt();
        chooseDiscount("CF");
        typeCash("1250");
        const QString series = seriesNumber();
        ModalDriver prompt;
        prompt.then(answerSeniorID(id));
        click("cmdSave");

        QCOMPARE(prompt.stepsRun(), 1);
        QCOMPARE(prompt.windowsLeftOpen(), 0);
        QCOMPARE(prompts(messages->shown), QStringList());
        if (id.isEmpty()) {
            expectReceiptKept();
            QCOMPARE(seriesNumber(), series);
            return;
        }
        QCOMPARE(gConnection.execute("SELECT SeniorID FROM billing.tbCashORMaster WHERE RefNum = ?", {m_number})
                     .text("SeniorID"),
                 SeniorID);
        expectWindowCleared(orNumber(m_counter + 1));
    }

    void aRefusedSaveRollsBackAndKeepsTheReceipt()
    {
        enterCashReceipt();
        typeCash("1250");
        const QString series = seriesNumber();
        {
            const RefusedReceiptMasters refused;
            click("cmdSave");
        }

        QCOMPARE(messages->shown.size(), 2);
        const MessageBoxRequest &error = messages->shown[0];
        QVERIFY2(error.prompt.startsWith(SaveError) && error.prompt.contains("Receipt masters are refused here.")
                     && error.prompt.endsWith("\""),
                 qPrintable(error.prompt));
        QCOMPARE(error.icon(), int(vbCritical));
        QCOMPARE(messages->shown[1].prompt, SaveAgain);
        QCOMPARE(messages->shown[1].icon(), int(vbExclamation));
        const QString log = errorLog();
        QVERIFY2(log.contains("Procedure: SaveReceipt") && log.contains("Receipt masters are refused here."),
                 qPrintable(log));
        expectReceiptKept();
        QCOMPARE(seriesNumber(), series);
        QCOMPARE(rowCount("SELECT count(*) AS n FROM billing.tbCashORDetail WHERE RefNum = ?", {m_number}), 0);
    }

    // Another terminal saves the same number while the cashier types the senior ID: the save
    // fails on the number, and the cashier reads who used it, not the server's refusal.
    void aNumberSavedMeanwhileReadsAsAlreadyUsed()
    {
        enterCashReceipt();
        chooseDiscount("CF");
        typeCash("1250");
        const auto otherTerminal = [this] {
            TestDatabase::openAsOwner().execute(
                "INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, PMOAmount, UserID) "
                "VALUES (?, now(), current_date, 100, 0, '0102')",
                {m_number});
        };
        ModalDriver prompt;
        prompt.then(answerSeniorID(SeniorID, otherTerminal));
        click("cmdSave");

        QCOMPARE(prompt.stepsRun(), 1);
        QCOMPARE(prompts(messages->shown), QStringList({m_number + " was already used by Maria L. Reyes", SaveAgain}));
        QCOMPARE(gORNumber, m_counter);
        QCOMPARE(gConnection.execute("SELECT UserID FROM billing.tbCashORMaster WHERE RefNum = ?", {m_number})
                     .text("UserID"),
                 "0102");
        QCOMPARE(lines()->TextMatrix(1, ColReference), "M-1001");
    }

    // The receipt is committed before it is printed: a printer that fails leaves a saved receipt,
    // which the window reports as not printed and clears for the next one.
    void aPrintFailureAfterTheCommitIsNoFailedSave()
    {
        ReportEngine::Report::setDirectPrintFile(m_files.filePath("no-such-folder/receipt.pdf"));
        enterCashReceipt();
        typeCash("1250");
        click("cmdSave");

        QCOMPARE(messages->shown.size(), 1);
        const MessageBoxRequest &shown = messages->shown[0];
        QVERIFY2(shown.prompt.startsWith(m_number + " was saved, but it was not printed")
                     && shown.prompt.contains("Receipt Reprinting"),
                 qPrintable(shown.prompt));
        QCOMPARE(shown.icon(), int(vbExclamation));
        QVERIFY(errorLog().contains("Procedure: SaveReceipt"));
        QCOMPARE(mastersOf(m_number), 1);
        QCOMPARE(gORNumber, m_counter + 1);
        expectWindowCleared(orNumber(m_counter + 1));
    }

    // The save reads the cheque amount first: one that is no number stops it before the
    // transaction, with one message.
    // A discount put above its line behind the field's back (1,500.00 on a 1,000.00 line) would
    // post a negative payment for that slip and overstate the other: the save names the line and
    // writes nothing, and the receipt stays as typed.
    void aLineDiscountedBelowNothingStopsTheSave()
    {
        startCashReceipt();
        addManualLine("M-1001", "LB", "1000");
        click("cmdNext");
        addManualLine("M-1002", "LB", "2000");
        lines()->setTextMatrix(1, ColDiscAmount, "1,500.00");
        window->ComputeTotals(1);
        QCOMPARE(edit("txtTotalAmount")->text(), "1,500.00");
        typeCash("1500");
        const QString series = seriesNumber();
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown),
                 QStringList{"The discount of line 1 (M-1001) is greater than its amount. Please correct the "
                             "line's discount."});
        QCOMPARE(lines()->TextMatrix(1, ColDiscAmount), "1,500.00");
        QCOMPARE(lines()->TextMatrix(2, ColReference), "M-1002");
        QCOMPARE(edit("txtCashAmount")->text(), "1500");
        QCOMPARE(edit("txtPatientName")->text(), "JUAN DELA CRUZ");
        QCOMPARE(mastersOf(m_number), 0);
        QCOMPARE(seriesNumber(), series);
        QCOMPARE(gORNumber, m_counter);
    }

    void aChequeAmountThatIsNoNumberStopsTheSaveBeforeItsTransaction()
    {
        enterCashReceipt();
        fill({"txtCheckAmount=12x", "txtCashAmount=1250"});
        const QString series = seriesNumber();
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].prompt.startsWith(SaveError), qPrintable(messages->shown[0].prompt));
        QVERIFY(errorLog().contains("Procedure: SaveReceipt"));
        expectReceiptKept();
        QCOMPARE(seriesNumber(), series);
    }

    // The connection breaks after the COMMIT was sent and before its answer came. The window asks
    // the server whether it holds this save's receipt: when it does, the receipt is saved and not
    // printed; when it does not, or the question finds no answer, the save failed.
    void aCommitWhoseAnswerIsLost_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("committed") << "committed";
        QTest::newRow("rolled back at the commit") << "rolled back";
        QTest::newRow("committed, the question unanswered") << "no answer";
    }

    void aCommitWhoseAnswerIsLost()
    {
        QFETCH(QString, server);
        enterCashReceipt();
        typeCash("1250");
        std::unique_ptr<ServerChange> change;
        if (server == "rolled back")
            change = std::make_unique<ServerChange>(
                "CREATE FUNCTION billing.tst_refuse_at_commit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN RAISE EXCEPTION 'Receipts are refused at the commit here.'; END $$; "
                "CREATE CONSTRAINT TRIGGER tst_refuse_at_commit AFTER INSERT ON billing.tbCashORMaster "
                "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.tst_refuse_at_commit()",
                "DROP TRIGGER tst_refuse_at_commit ON billing.tbCashORMaster; "
                "DROP FUNCTION billing.tst_refuse_at_commit()");
        else if (server == "no answer")
            change = std::make_unique<ServerChange>(
                "ALTER FUNCTION billing.spCash_ReceiptOfSaveKey(varchar) RENAME TO tst_receiptofsavekey",
                "ALTER FUNCTION billing.tst_receiptofsavekey(varchar) RENAME TO spCash_ReceiptOfSaveKey");
        Database::Connection::loseCommitAnswerOfNextTransaction();
        click("cmdSave");
        change.reset();

        QCOMPARE(mastersOf(m_number), server == "rolled back" ? 0 : 1);
        QVERIFY(!QFile::exists(m_files.filePath("receipt.pdf")));
        QVERIFY(errorLog().contains("The connection to the database was lost"));
        if (server == "committed") {
            QCOMPARE(messages->shown.size(), 1);
            const MessageBoxRequest &shown = messages->shown[0];
            QVERIFY2(shown.prompt.startsWith(m_number + Saved) && shown.prompt.contains("Receipt Reprinting"),
                     qPrintable(shown.prompt));
            QCOMPARE(shown.icon(), int(vbExclamation));
            QCOMPARE(gORNumber, m_counter + 1);
            expectWindowCleared(orNumber(m_counter + 1));
            return;
        }
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY2(messages->shown[0].prompt.startsWith(SaveError + "The connection to the database was lost"),
                 qPrintable(messages->shown[0].prompt));
        QCOMPARE(messages->shown[1].prompt, SaveAgain);
        QCOMPARE(gORNumber, m_counter);
        QCOMPARE(edit("txtRefNum")->text(), m_number);
        QCOMPARE(lines()->TextMatrix(1, ColReference), "M-1001");
    }

    // A charge slip whose line discount takes all of it is paid by its receipt, and a second
    // receipt cannot load it.
    void aSlipDiscountedToNothingIsPaidByItsReceipt()
    {
        startCashReceipt();
        retypeAndTabOut("txtChargeSlip", "XR-26-00095");
        reactivate();
        QCOMPARE(lines()->TextMatrix(1, ColReference), "XR-26-00095");
        retypeAndTabOut("txtPercent", "100");
        QCOMPARE(edit("txtTotalAmount")->text(), "0.00");
        typeCash("0");
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), QStringList());
        QCOMPARE(slipPaidBy("XR-26-00095"), m_number);
        expectWindowCleared(orNumber(m_counter + 1));

        startCashReceipt();
        retypeAndTabOut("txtChargeSlip", "XR-26-00095");
        reactivate();
        QCOMPARE(prompts(messages->shown), QStringList{SlipPaid});
        QCOMPARE(lines()->TextMatrix(1, ColMark), "");
        QCOMPARE(lines()->TextMatrix(1, ColAmount), "");
        QCOMPARE(focused(), edit("txtChargeSlip"));
    }

    // Another terminal pays the charge slip, discounted to nothing, after this receipt loaded it:
    // the save is refused naming the slip and the other receipt, and leaves nothing.
    void aSlipPaidElsewhereAfterItWasLoadedIsRefusedAtTheSave()
    {
        startCashReceipt();
        retypeAndTabOut("txtChargeSlip", "LB-26-00420");
        reactivate();
        QCOMPARE(lines()->TextMatrix(1, ColReference), "LB-26-00420");
        typeCash("680");
        paySlipAtNothingElsewhere("OR0009001A", "LB-26-00420", "680.00");
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown),
                 QStringList({SaveError + "Charge slip LB-26-00420 has already been paid under OR OR0009001A.\"",
                              SaveAgain}));
        QCOMPARE(slipPaidBy("LB-26-00420"), "OR0009001A");
        QCOMPARE(mastersOf(m_number), 0);
        QCOMPARE(gORNumber, m_counter);
        QCOMPARE(lines()->TextMatrix(1, ColReference), "LB-26-00420");
    }

    // The deposit's layout (payor, line and discounts closed, the total open) goes with it: the
    // next receipt starts as in a new window.
    void aSavedDepositLeavesTheWindowLaidOutAsNew()
    {
        const QStringList opening = EntryWindowLayout(window.get());
        chooseType('d');
        typeAndLeave("txtIDNum", "000101");
        typeAndLeave("txtGrossAmount", "5000");
        QCOMPARE(edit("txtTotalAmount")->text(), "5,000.00");
        typeCash("5000");
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), QStringList());
        QCOMPARE(mastersOf(m_number), 1);
        expectWindowCleared(orNumber(m_counter + 1));
        QCOMPARE(EntryWindowLayout(window.get()), opening);
    }

    // A miscellaneous collection takes no receipt number: the counter and the print buffer stay.
    void aMiscellaneousCollectionIsSavedWithoutANumber()
    {
        chooseType('m');
        typeAndLeave("txtGrossAmount", "500");
        typeCash("500");
        const QString buffered = bufferedReceipt();
        const QString countSlips = "SELECT count(*) AS n FROM billing.tbCashOPDTransSlip "
                                   "WHERE RefNum = 'OR000000' AND Amount = 500";
        const int slips = rowCount(countSlips, {});
        messages->shown.clear();
        click("cmdSave");

        QCOMPARE(prompts(messages->shown), QStringList());
        QCOMPARE(rowCount(countSlips, {}), slips + 1);
        QCOMPARE(gORNumber, m_counter);
        QCOMPARE(bufferedReceipt(), buffered);
        expectWindowCleared(m_number);
    }
};

CASHIER_TEST_MAIN(SaveCommandTest)

#include "tst_savecommand.moc"
