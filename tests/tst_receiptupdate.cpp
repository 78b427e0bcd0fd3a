#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "RaisedErrors.h"
#include "TestConnection.h"
#include "TestSession.h"
#include "WindowFocus.h"

#include "app/frmMainCashier.h"
#include "core/CardReversal.h"
#include "core/DatabaseCommand.h"
#include "maintenance/frmReceiptUpdate.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

const QString collector = QStringLiteral("0101");
const QStringList shownFields = {"txtRefNum",     "txtPaymentFrom",    "txtCashierName",       "txtAmount",
                                 "txtPrincipalOR", "txtCutOffDate",    "txtRemitDate",         "txtBatch",
                                 "txtNewPrincipalOR", "txtNewCollectionDate", "txtNewRemitDate", "txtNewBatch"};

QLineEdit *field(QWidget *window, const QString &name)
{
    return control<QLineEdit>(window, name);
}

QPushButton *button(QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

QStringList shown(QWidget *window)
{
    QStringList texts;
    for (const QString &name : shownFields)
        texts << field(window, name)->text();
    return texts;
}

std::unique_ptr<frmReceiptUpdate> openWindow()
{
    auto window = std::make_unique<frmReceiptUpdate>();
    if (!showTakingKeys(window.get()))
        return nullptr;
    return window;
}

// Types over the field's text, as a cashier who selected it all.
void retype(QLineEdit *target, const QString &typed)
{
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, typed);
}

// The receipt's principal OR and batch, and those of its lines, as the database holds them.
QStringList filedUnder(const Database::Connection &connection, const QString &number)
{
    const Database::Recordset row = connection.execute(
        QStringLiteral("SELECT m.PrincipalOR || '/' || m.Batch AS master, "
                       "(SELECT string_agg(DISTINCT coalesce(d.PrincipalOR, ''), ',') FROM billing.tbCashORDetail d "
                       "WHERE d.RefNum = m.RefNum) AS lines FROM billing.tbCashORMaster m WHERE m.RefNum = ?"),
        {number});
    return {row.text(QStringLiteral("master")), row.text(QStringLiteral("lines"))};
}

} // namespace

// The receipt information update: the collector's own receipt is accepted and shown with its
// present values as the proposal; a new principal OR and batch are checked as they are left; the
// save moves the receipt and its lines and nothing else; what is refused posts nothing and keeps
// what was typed.
class ReceiptUpdateTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    std::unique_ptr<HospitalTables> tables;
    std::unique_ptr<frmReceiptUpdate> window;

    // The number typed and Enter pressed; true when the receipt was accepted.
    bool enterReceipt(const QString &typed)
    {
        retype(field(window.get(), "txtRefNum"), typed);
        QTest::keyClick(field(window.get(), "txtRefNum"), Qt::Key_Return);
        return QTest::qWaitFor([&] {
            return QApplication::focusWidget() == field(window.get(), "txtNewPrincipalOR") || !messages.shown.isEmpty();
        }) && messages.shown.isEmpty();
    }

    void expectOneMessage(const QString &prompt, int icon)
    {
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, prompt);
        QCOMPARE(messages.shown[0].icon(), icon);
        QCOMPARE(messages.shown[0].title, App::Title());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(collector, "cashier1"));
        Module1::gCashierID = collector;
        tables = std::make_unique<HospitalTables>();
    }

    void init()
    {
        messages.clear();
        tables->keep();
        window = openWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        window.reset();
        tables->restore();
    }

    void cleanupTestCase() { tables.reset(); }

    // "OR" goes in front and a number after it becomes seven digits; a receipt not on file or of
    // another collector is refused with the focus kept, the number as completed and "&Save
    // Changes" disabled.
    void theNumberIsCheckedWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("digits") << "1001" << "OR0001001" << "" << 0;
        QTest::newRow("lower case, OR typed") << "or1001" << "OR0001001" << "" << 0;
        QTest::newRow("suffix letter, as typed") << "0001002a" << "OR0001002A" << "" << 0;
        QTest::newRow("not on file") << "123" << "OR0000123" << "OR0000123 is not found on file." << int(vbInformation);
        QTest::newRow("empty") << "" << "OR" << "OR is not found on file." << int(vbInformation);
        QTest::newRow("another collector's") << "OR0000500B" << "OR0000500B"
                                             << "Sorry, you are not allowed to update this receipt." << int(vbCritical);
    }

    void theNumberIsCheckedWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, icon);
        const bool accepted = enterReceipt(typed);
        QCOMPARE(accepted, message.isEmpty());
        if (!accepted) {
            expectOneMessage(message, icon);
            QCOMPARE(QApplication::focusWidget(), field(window.get(), "txtRefNum"));
            QCOMPARE(field(window.get(), "txtNewPrincipalOR")->text(), "");
        }
        QCOMPARE(field(window.get(), "txtRefNum")->text(), number);
        QCOMPARE(button(window.get(), "cmdSave")->isEnabled(), accepted);
    }

    // The present values, each as the receipt master and its principal OR hold them, and the same
    // values proposed as the new ones.
    void theAcceptedReceiptIsShownWithItsProposal_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("cardCancelled");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("principal OR on file")
            << "OR0001001A" << ""
            << QStringList{"OR0001001A", "PEDRO O`BRIEN", "Juan S. Dela Cruz", "1,250.50", "PR-2026-001",
                           "12/14/2026", "12/15/2026", "1", "PR-2026-001", "12/14/2026", "12/15/2026", "1"};
        QTest::newRow("principal OR never recorded")
            << "OR0000997A" << ""
            << QStringList{"OR0000997A", "ELENA G. CRUZ", "Juan S. Dela Cruz", "150.00", "PR-2025-117",
                           "12/10/2026", "", "2", "PR-2025-117", "12/10/2026", "", "2"};
        // 3,475.25 saved, of which the card's 1,000.00 never came in.
        QTest::newRow("its card payment cancelled")
            << "OR0001002A" << "CC000003"
            << QStringList{"OR0001002A", "ROSA M. VILLANUEVA", "Juan S. Dela Cruz", "2,475.25", "PR-2026-001",
                           "12/14/2026", "12/15/2026", "1", "PR-2026-001", "12/14/2026", "12/15/2026", "1"};
    }

    void theAcceptedReceiptIsShownWithItsProposal()
    {
        QFETCH(QString, number);
        QFETCH(QString, cardCancelled);
        QFETCH(QStringList, values);
        if (!cardCancelled.isEmpty())
            CardReversal(TestConnection::open(), cardCancelled, CardReversal::Mode::Cancel).run();
        QVERIFY(enterReceipt(number));
        QCOMPARE(shown(window.get()), values);
        QVERIFY(button(window.get(), "cmdSave")->isEnabled());
    }

    // The new principal OR's dates follow it: those of the principal OR typed, and the present
    // ones again when the present principal OR is typed back.
    void theNewDatesFollowThePrincipalOR()
    {
        QVERIFY(enterReceipt("OR0001001A"));
        QLineEdit *principalOR = field(window.get(), "txtNewPrincipalOR");
        retype(principalOR, "PR-2026-000");
        QTest::keyClick(principalOR, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtNewBatch"));
        QCOMPARE(field(window.get(), "txtNewCollectionDate")->text(), "12/11/2026");
        QCOMPARE(field(window.get(), "txtNewRemitDate")->text(), "12/12/2026");

        QTest::mouseClick(principalOR, Qt::LeftButton);
        retype(principalOR, "PR-2026-001");
        QTest::keyClick(principalOR, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtNewBatch"));
        QCOMPARE(field(window.get(), "txtNewCollectionDate")->text(), "12/14/2026");
        QCOMPARE(field(window.get(), "txtNewRemitDate")->text(), "12/15/2026");
        QVERIFY(messages.shown.isEmpty());
    }

    // "&Save Changes" clicked while the new principal OR or batch holds what the cashier typed:
    // the field's check runs first. Accepted, the receipt and its lines move and nothing else in
    // the database changes; the window is emptied for the next receipt. Refused, the click does
    // not happen: nothing is posted and what was typed stays, with the focus.
    void theSaveMovesTheReceiptOrPostsNothing_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("filed");
        const QStringList unchanged = {"PR-2026-001/1", "PR-2026-001"};
        QTest::newRow("another principal OR of the collector")
            << "txtNewPrincipalOR" << " PR-2026-000 " << "" << 0 << QStringList{"PR-2026-000/1", "PR-2026-000"};
        QTest::newRow("the present principal OR") << "txtNewPrincipalOR" << "PR-2026-001 " << "" << 0 << unchanged;
        QTest::newRow("principal OR not on file")
            << "txtNewPrincipalOR" << "PR-2099-999" << "The Principal OR entered is not found on file."
            << int(vbInformation) << unchanged;
        QTest::newRow("principal OR of another collector")
            << "txtNewPrincipalOR" << "PR-2026-002" << "The Principal OR entered is already assigned to Maria L. Reyes."
            << int(vbInformation) << unchanged;
        QTest::newRow("batch 2, blanks around") << "txtNewBatch" << " 2 " << "" << 0
                                                << QStringList{"PR-2026-001/2", "PR-2026-001"};
        QTest::newRow("batch 3") << "txtNewBatch" << "3" << "Valid values for Batch are 1 and 2 only."
                                 << int(vbExclamation) << unchanged;
        QTest::newRow("batch empty") << "txtNewBatch" << "" << "Valid values for Batch are 1 and 2 only."
                                     << int(vbExclamation) << unchanged;
        QTest::newRow("batch 12") << "txtNewBatch" << "12" << "Valid values for Batch are 1 and 2 only."
                                  << int(vbExclamation) << unchanged;
    }

    void theSaveMovesTheReceiptOrPostsNothing()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QStringList, filed);
        const QString number = "OR0001001A";
        QVERIFY(enterReceipt(number));
        QLineEdit *target = field(window.get(), fieldName);
        if (target != QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }
        retype(target, typed);
        const QMap<QString, QString> before = tables->fingerprints();

        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);
        if (message.isEmpty()) {
            expectOneMessage("Receipt information has already been updated.", vbInformation);
            QCOMPARE(shown(window.get()), QStringList(shownFields.size()));
            QCOMPARE(QApplication::focusWidget(), field(window.get(), "txtRefNum"));
            QVERIFY(!button(window.get(), "cmdSave")->isEnabled());
            for (const QString &table : tables->changedSince(before))
                QVERIFY2(table == "billing.tbcashormaster" || table == "billing.tbcashordetail", qPrintable(table));
        } else {
            expectOneMessage(message, icon);
            QCOMPARE(QApplication::focusWidget(), target);
            QCOMPARE(target->text(), typed);
            QCOMPARE(field(window.get(), "txtRefNum")->text(), number);
            QCOMPARE(tables->changedSince(before), QStringList());
        }
        QCOMPARE(filedUnder(tables->owner(), number), filed);
    }

    // Another collector's number typed after an accepted receipt: the edit disables "&Save
    // Changes" at once, the number is refused and stays as typed, and nothing can be saved under
    // either receipt.
    void anotherCollectorsReceiptAfterAnAcceptedOnePostsNothing()
    {
        QVERIFY(enterReceipt("OR0001001A"));
        const QMap<QString, QString> before = tables->fingerprints();
        QLineEdit *number = field(window.get(), "txtRefNum");
        QTest::mouseClick(number, Qt::LeftButton);
        retype(number, "OR0000500B");
        QVERIFY(!button(window.get(), "cmdSave")->isEnabled());
        QTest::keyClick(number, Qt::Key_Return);
        expectOneMessage("Sorry, you are not allowed to update this receipt.", vbCritical);
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(number->text(), "OR0000500B");
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // The principal OR passed its check, then went to another collector before the save: the
    // procedure refuses it, the failure is shown and logged, nothing is posted and the window
    // keeps what was typed.
    void aSaveRefusedByTheDatabaseKeepsTheWindow()
    {
        QVERIFY(enterReceipt("OR0001001A"));
        QLineEdit *principalOR = field(window.get(), "txtNewPrincipalOR");
        retype(principalOR, "PR-2026-000");
        QTest::keyClick(principalOR, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtNewBatch"));
        tables->owner().execute(QStringLiteral("UPDATE billing.tbCashPrincipalOR SET UserID = '0102' "
                                               "WHERE PrincipalOR = 'PR-2026-000'"));
        const QMap<QString, QString> before = tables->fingerprints();
        const QStringList typed = shown(window.get());

        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        QCOMPARE(messages.shown[0].title, "Error");
        QVERIFY2(messages.shown[0].prompt.contains("already assigned to another collector"),
                 qPrintable(messages.shown[0].prompt));
        QCOMPARE(shown(window.get()), typed);
        QVERIFY(window->isVisible());
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // The procedure holds the window's rules for any caller.
    void theProcedureRefusesWhatTheWindowRefuses_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("principalOR");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not on file") << "OR0000123" << "PR-2026-001" << "1" << "OR0000123 is not found on file.";
        QTest::newRow("batch 3") << "OR0001001A" << "PR-2026-001" << "3" << "Valid values for Batch are 1 and 2 only.";
        QTest::newRow("principal OR not on file") << "OR0001001A" << "PR-2099-999" << "1"
                                                  << "The Principal OR entered is not found on file.";
        QTest::newRow("principal OR of another collector")
            << "OR0001001A" << "PR-2026-002" << "1" << "The Principal OR entered is already assigned to another collector.";
    }

    void theProcedureRefusesWhatTheWindowRefuses()
    {
        QFETCH(QString, number);
        QFETCH(QString, principalOR);
        QFETCH(QString, batch);
        QFETCH(QString, refusal);
        const QMap<QString, QString> before = tables->fingerprints();
        const RuntimeError error = raisedBy([&] {
            DatabaseCommand(QStringLiteral("BILLING..spCash_UpdateORMaster"), {number, principalOR, batch})
                .run(Module1::gConnection);
        });
        QVERIFY2(error.description().contains(refusal), qPrintable(error.description()));
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // "&Ignore Changes", "&Close" and Esc check no field; with a receipt number in the field they
    // ask first, and No leaves everything as it was.
    void ignoreAndCloseAskFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("withNumber");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ignore, Yes") << "cmdIgnore" << true << int(vbYes);
        QTest::newRow("Ignore, No") << "cmdIgnore" << true << int(vbNo);
        QTest::newRow("Close, Yes") << "cmdClose" << true << int(vbYes);
        QTest::newRow("Close, No") << "cmdClose" << true << int(vbNo);
        QTest::newRow("Esc, Yes") << "Esc" << true << int(vbYes);
        QTest::newRow("Close, empty number") << "cmdClose" << false << int(vbNo);
    }

    void ignoreAndCloseAskFirst()
    {
        QFETCH(QString, how);
        QFETCH(bool, withNumber);
        QFETCH(int, answer);
        if (withNumber) {
            QVERIFY(enterReceipt("OR0001001A"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtNewBatch"));
            retype(field(window.get(), "txtNewBatch"), "9");
        }
        const QStringList before = shown(window.get());
        messages.answer = MsgBoxResult(answer);
        if (how == "Esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window.get(), qPrintable(how)), Qt::LeftButton);

        const bool leaves = answer == vbYes || !withNumber;
        if (withNumber) {
            QTRY_COMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, "Do you want to abandon the changes entered on this receipt?");
            QCOMPARE(messages.shown[0].buttonSet(), int(vbYesNo));
            QCOMPARE(messages.shown[0].icon(), int(vbQuestion));
        }
        if (how == "cmdIgnore") {
            QCOMPARE(shown(window.get()), leaves ? QStringList(shownFields.size()) : before);
            QVERIFY(window->isVisible());
        } else {
            QTRY_COMPARE(!window->isVisible(), leaves);
            if (!leaves)
                QCOMPARE(shown(window.get()), before);
        }
        QCOMPARE(messages.shown.size(), withNumber ? 1 : 0);
    }

    // The menu item "Receipt Info Update" opens the window modally.
    void theMenuItemOpensTheWindow()
    {
        frmMainCashier frame;
        QString title;
        ModalDriver driver;
        driver.then([&](QWidget *opened) {
            title = opened->windowTitle();
            QTest::mouseClick(button(opened, "cmdClose"), Qt::LeftButton);
        });
        frame.menuItem("mnuAdjust")->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(title, "Receipt Maintenance");
    }
};

CASHIER_TEST_MAIN(ReceiptUpdateTest)
#include "tst_receiptupdate.moc"
