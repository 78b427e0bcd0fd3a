#include "TestMain.h"
#include "CardReceipt.h"
#include "RacingSaves.h"
#include "RaisedErrors.h"
#include "TestHelpers.h"
#include "CashierAndSupervisor.h"
#include "Control.h"
#include "ErrorLog.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ReceiptSamples.h"
#include "ServerFaults.h"
#include "TestConnection.h"
#include "TwoLineReceipt.h"
#include "UndoWindowSteps.h"

#include "app/frmMainCashier.h"
#include "core/CardReversal.h"
#include "core/DatabaseCommand.h"
#include "core/ReceiptReversal.h"
#include "maintenance/frmCardCancel.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <thread>

using Mode = CardReversal::Mode;

namespace {

const QDate CollectionDate(2026, 12, 14);
const QString NoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");

QLineEdit *numberBox(const QWidget *window)
{
    return control<QLineEdit>(window, "txtSearch");
}

QString boxText(const QWidget *window, const char *name)
{
    return control<QLineEdit>(window, QLatin1String(name))->text();
}

// The lines on view, one text per line: code, description and amount joined by "|".
QStringList shownLines(const QWidget *window)
{
    const auto *list = control<QTreeWidget>(window, "lvwDetails");
    QStringList lines;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        lines << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return lines;
}

std::unique_ptr<frmCardCancel> openWindow()
{
    return shownTakingKeys(std::make_unique<frmCardCancel>());
}

// The card payment's status ("-" for standing) and how many reversing rows answer it.
QString stateOf(const QString &number)
{
    return TestDatabase::openAsOwner()
        .execute("SELECT coalesce(c.Status, '-') || ' ' || (SELECT count(*) FROM billing.tbCashCardMaster r "
                 "WHERE r.ReversalOf = c.CardID) AS s FROM billing.tbCashCardMaster c WHERE c.CardID = ?",
                 {number.mid(2).toLongLong()})
        .text("s");
}

// A card transaction wrongly undone is one whose reversing row is not the payment with its amount
// negated, whose undoing does not say when and by whom, or whose receipt changed; empty when all
// is right.
QString faultOfReversal(const QString &number)
{
    return TestDatabase::openAsOwner()
        .execute("SELECT string_agg(f, '; ') AS faults FROM ("
                 "SELECT 'reversal differs' AS f FROM billing.tbCashCardMaster o "
                 "JOIN billing.tbCashCardMaster r ON r.ReversalOf = o.CardID WHERE o.CardID = ? AND ("
                 "(to_jsonb(o) - 'cardid' - 'postedat' - 'status' - 'canceldate' - 'cancelledby' - 'undotransaction' "
                 "- 'reversalof' "
                 "|| jsonb_build_object('amount', -o.Amount)) "
                 "<> (to_jsonb(r) - 'cardid' - 'postedat' - 'status' - 'canceldate' - 'cancelledby' - 'undotransaction' "
                 "- 'reversalof') "
                 "OR r.Status IS NOT NULL OR o.CancelDate IS NULL OR o.CancelledBy IS NULL)) AS x",
                 {number.mid(2).toLongLong()})
        .text("faults");
}

// What undoing the card transaction raised; nothing when it succeeded.
std::optional<QString> undoFailure(const Database::Connection &session, const QString &number, Mode mode)
{
    return failureOf([&] { CardReversal(session, number, mode).run(); });
}

} // namespace

// The card transaction window: the check of a typed number, the right and the confirmation asked
// before a card payment is undone, the reversal through the window and its failures; and the
// proofs that the reversal is whole or nothing and happens once.
class CardCancelTest : public QObject, private CashierAndSupervisor
{
    Q_OBJECT

    MessageRecorder messages;
    std::unique_ptr<HospitalTables> tables;
    int m_saved = 0;
    QString m_standing;
    QString m_cancelled;
    QString m_adjusted;
    QString m_receiptCancelled;

    // A cash receipt of 150.00 paid by card, saved as the entry window saves one; the number of
    // its card transaction.
    QString saveCardReceipt(const QString &payor = QStringLiteral("O'BRIEN, PEDRO"))
    {
        const QString orNumber = QStringLiteral("OR%1A").arg(7200000 + ++m_saved, 7, 10, QChar(u'0'));
        return SaveCardReceipt(orNumber, payor, 150, 150, CollectionDate);
    }

    QString receiptOf(const QString &number) const
    {
        return TestDatabase::openAsOwner()
            .execute("SELECT RefNum FROM billing.tbCashCardMaster WHERE CardID = ?", {number.mid(2).toLongLong()})
            .text("RefNum");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(signInCashierAndSupervisor());
        ReceiptSamples::SetSampleSession(7200000);

        m_standing = saveCardReceipt();
        m_cancelled = saveCardReceipt();
        CardReversal(Module1::gConnection, m_cancelled, Mode::Cancel).run();
        m_adjusted = saveCardReceipt();
        CardReversal(Module1::gConnection, m_adjusted, Mode::Adjust).run();
        m_receiptCancelled = saveCardReceipt();
        UndoReceipt(receiptOf(m_receiptCancelled), ReceiptReversal::Mode::Cancel);
        tables = std::make_unique<HospitalTables>();
    }

    void cleanupTestCase() { tables.reset(); }

    void init()
    {
        messages.clear();
        Module1::gCurrentUser = m_supervisor;
    }

    void cleanup() { endUndoingCase(); }

    // The number is completed to "CC" and six digits and upper-cased as typed; a refused number
    // keeps the focus in the box, selected, with its message; only an accepted one shows the
    // transaction and opens up the actions. Quotes and a long text are looked up as they stand.
    void theNumberIsCheckedWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        const QString digits = m_standing.mid(2).remove(QRegularExpression(QStringLiteral("^0+")));
        QTest::newRow("digits only") << digits << m_standing << "" << 0;
        QTest::newRow("lower-case cc") << "cc" + digits << m_standing << "" << 0;
        QTest::newRow("seven digits kept") << "CC1234567" << "CC1234567" << "This transaction is not on file."
                                           << int(vbInformation);
        QTest::newRow("not numeric") << "ccab12" << "CCAB12" << "This transaction is not on file." << int(vbInformation);
        QTest::newRow("cancelled") << m_cancelled << m_cancelled << "This transaction has already been cancelled."
                                   << int(vbExclamation);
        QTest::newRow("adjusted") << m_adjusted << m_adjusted << "This transaction has already been adjusted."
                                  << int(vbExclamation);
        QTest::newRow("its receipt cancelled") << m_receiptCancelled << m_receiptCancelled
                                               << "This transaction has already been cancelled." << int(vbExclamation);
        const QString quoted = "CC1' OR '1'='1";
        QTest::newRow("quotes") << quoted << quoted << "This transaction is not on file." << int(vbInformation);
        const QString long200 = "CC" + QString(198, QChar(u'X'));
        QTest::newRow("200 characters") << long200 << long200 << "This transaction is not on file."
                                        << int(vbInformation);
    }

    void theNumberIsCheckedWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, icon);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(!button(window.get(), "cmdCancel_0")->isEnabled());

        enterNumber(numberBox(window.get()), typed);
        if (message.isEmpty()) {
            QTRY_VERIFY(button(window.get(), "cmdCancel_0")->isEnabled());
            QVERIFY(messages.shown.isEmpty());
            QVERIFY(QApplication::focusWidget() != numberBox(window.get()));
            QCOMPARE(boxText(window.get(), "txtCutOffDate"), "12/14/2026");
            QCOMPARE(boxText(window.get(), "txtReceivedFrom"), "O`BRIEN, PEDRO");
            QCOMPARE(boxText(window.get(), "txtCardType"), "VISA");
            const QString orNumber = receiptOf(number);
            QCOMPARE(shownLines(window.get()), QStringList{orNumber + "|M-" + orNumber + "|150.00"});
            QCOMPARE(control<QGroupBox>(window.get(), "fraReceiptDetails")->title(), "Receipt Details: " + number);
        } else {
            QTRY_COMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, message);
            QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
            QCOMPARE(messages.shown[0].icon(), icon);
            QCOMPARE(messages.shown[0].title, App::Title());
            QCOMPARE(QApplication::focusWidget(), numberBox(window.get()));
            QCOMPARE(numberBox(window.get())->selectedText(), number);
        }
        QCOMPARE(numberBox(window.get())->text(), number);
        QCOMPARE(button(window.get(), "cmdCancel_0")->isEnabled(), message.isEmpty());
        QCOMPARE(button(window.get(), "cmdCancel_1")->isEnabled(), message.isEmpty());
    }

    // The search button checks the number as Enter in the box does: once, with one message for a
    // refused number.
    void theSearchButtonChecksTheNumber()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(numberBox(window.get()), "999998");
        QTest::mouseClick(button(window.get(), "cmdSearch"), Qt::LeftButton);
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "This transaction is not on file.");
        QCOMPARE(QApplication::focusWidget(), numberBox(window.get()));

        QTest::keyClick(numberBox(window.get()), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(numberBox(window.get()), m_standing);
        QTest::mouseClick(button(window.get(), "cmdSearch"), Qt::LeftButton);
        QTRY_VERIFY(button(window.get(), "cmdCancel_0")->isEnabled());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(boxText(window.get(), "txtCardType"), "VISA");
    }

    // An edit of the accepted number takes the actions away; a refused number then leaves the
    // transaction last loaded on view with nothing to act on, and "&Close" closes without a check.
    void anEditTakesTheActionsAway()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), m_standing));
        const QStringList loaded = shownLines(window.get());
        QTest::mouseClick(numberBox(window.get()), Qt::LeftButton);
        QTest::keyClick(numberBox(window.get()), Qt::Key_Backspace);
        QVERIFY(!button(window.get(), "cmdCancel_0")->isEnabled());
        QVERIFY(!button(window.get(), "cmdCancel_1")->isEnabled());

        enterNumber(numberBox(window.get()), "CC999999");
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(QApplication::focusWidget(), numberBox(window.get()));
        QVERIFY(!button(window.get(), "cmdCancel_0")->isEnabled());
        QCOMPARE(shownLines(window.get()), loaded);
        QCOMPARE(boxText(window.get(), "txtCardType"), "VISA");

        QTest::mouseClick(button(window.get(), "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(messages.shown.size(), 1);
    }

    // Cancel and adjust, answered Yes: the confirmation as asked, the card payment answered by its
    // reversing row, the status, the message and the window closed; the receipt stays issued.
    void theTransactionIsUndoneThroughTheWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("status");
        QTest::newRow("cancel") << "cmdCancel_0" << "CANCEL" << "OR has been CANCELLED." << "C";
        QTest::newRow("adjust") << "cmdCancel_1" << "ADJUST" << "OR has been ADJUSTED." << "A";
    }

    void theTransactionIsUndoneThroughTheWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, word);
        QFETCH(QString, done);
        QFETCH(QString, status);
        const QString number = saveCardReceipt();
        const QString orNumber = receiptOf(number);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), number));

        messages.answer = vbYes;
        QTest::mouseClick(button(window.get(), qPrintable(action)), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown[0].prompt, "This will " + word + " the receipt. Do you want to proceed?");
        QCOMPARE(messages.shown[0].buttonSet(), int(vbYesNo));
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        QCOMPARE(messages.shown[0].defaultAnswer(), vbNo);
        // The walk-in still owes what the card never brought in, and is told how it is collected.
        QCOMPARE(messages.shown[1].prompt,
                 done
                     + QStringLiteral("\n\nReceipt %1 now holds 0.00, and the items it paid stay paid: the payor still "
                                      "owes the 150.00 of card payment %2. Collect it from the payor on a new cash "
                                      "receipt, as a charge slip typed by hand under the revenue of the items.")
                           .arg(orNumber, number));
        QCOMPARE(messages.shown[1].icon(), int(vbInformation));
        QCOMPARE(stateOf(number), status + " 1");
        QCOMPARE(faultOfReversal(number), "");
        QCOMPARE(TestDatabase::openAsOwner()
                     .execute("SELECT coalesce(Status, '-') AS s FROM billing.tbCashORMaster WHERE RefNum = ?",
                              {orNumber})
                     .text("s"),
                 "-");
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // The receipt cancelled afterwards reverses its card payment no second time.
        UndoReceipt(orNumber, ReceiptReversal::Mode::Cancel);
        QCOMPARE(stateOf(number), status + " 1");
    }

    // Without the right, or with nobody signed in, a click is refused before any confirmation;
    // No at the confirmation posts nothing. The window and its actions stay.
    void nothingIsPostedWithoutTheRightOrTheYes_data()
    {
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("first");
        QTest::newRow("a cashier without the right") << 0 << NoRight;
        QTest::newRow("nobody signed in") << 1 << NoRight;
        QTest::newRow("No at the confirmation") << 2 << "This will CANCEL the receipt. Do you want to proceed?";
    }

    void nothingIsPostedWithoutTheRightOrTheYes()
    {
        QFETCH(int, who);
        QFETCH(QString, first);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), m_standing));
        Module1::gCurrentUser = who == 0 ? m_cashier : who == 1 ? nullptr : m_supervisor;

        messages.answer = who == 2 ? vbNo : vbYes;
        QTest::mouseClick(button(window.get(), "cmdCancel_0"), Qt::LeftButton);
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, first);
        QVERIFY(window->isVisible());
        QVERIFY(button(window.get(), "cmdCancel_0")->isEnabled());
        QCOMPARE(stateOf(m_standing), "- 0");
    }

    // Esc closes the window without checking the number typed.
    void escChecksNothing()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(numberBox(window.get()), "9X9");
        QTest::keyClick(numberBox(window.get()), Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    // A transaction cancelled elsewhere after the window loaded it, and a second connection the
    // server does not open: the failure is shown (and logged), the window closes, and the card
    // payment keeps what it had.
    void aFailureOfTheReversalIsShown_data()
    {
        QTest::addColumn<bool>("cancelledElsewhere");
        QTest::newRow("cancelled elsewhere") << true;
        QTest::newRow("no second connection") << false;
    }

    void aFailureOfTheReversalIsShown()
    {
        QFETCH(bool, cancelledElsewhere);
        const QString number = saveCardReceipt();
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), number));
        if (cancelledElsewhere)
            CardReversal(Module1::gConnection, number, Mode::Cancel).run();
        const QString before = stateOf(number);
        {
            std::optional<ServerFaults::RefusedNewSessions> refused;
            if (!cancelledElsewhere)
                refused.emplace();
            messages.answer = vbYes;
            QTest::mouseClick(button(window.get(), "cmdCancel_1"), Qt::LeftButton);
            QTRY_VERIFY(!window->isVisible());
        }
        QCOMPARE(messages.shown.size(), 2);
        const QString expected =
            cancelledElsewhere ? number + " has already been cancelled." : QStringLiteral("too many connections");
        QVERIFY2(messages.shown[1].prompt.contains(expected), qPrintable(messages.shown[1].prompt));
        QCOMPARE(messages.shown[1].buttonSet(), int(vbOKOnly));
        QCOMPARE(messages.shown[1].icon(), 0);
        QCOMPARE(messages.shown[1].title, App::Title());
        QCOMPARE(stateOf(number), before);
        QVERIFY(!errorLog().isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The menu item opens the window modally, with nothing loaded; no rights setting disables it.
    void theMainFrameOpensTheWindow()
    {
        frmMainCashier frame;
        QAction *item = frame.menuItem(QStringLiteral("mnuCardTrans"));
        QVERIFY(item);
        Module1::ApplyUserRights(QStringLiteral("0101"), QStringLiteral("1"));
        QVERIFY(item->isEnabled());
        QString title;
        bool actionsEnabled = true;
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            title = window->windowTitle();
            actionsEnabled = button(window, "cmdCancel_0")->isEnabled() || button(window, "cmdCancel_1")->isEnabled();
            QTest::mouseClick(button(window, "cmdClose"), Qt::LeftButton);
        });
        item->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(title, "Card Transaction Maintenance");
        QVERIFY(!actionsEnabled);
        QVERIFY(messages.shown.isEmpty());
    }

    // Statement k of the reversal is refused by the server, for k = 1, 2, ... until the reversal
    // has no k-th statement and succeeds: after each refusal every table is as it was. The first
    // statement refused is the BEGIN, the last the COMMIT.
    void aFaultAtEveryStatementLeavesEveryTableAsItWas_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("cancel") << int(Mode::Cancel);
        QTest::newRow("adjust") << int(Mode::Adjust);
    }

    void aFaultAtEveryStatementLeavesEveryTableAsItWas()
    {
        QFETCH(int, mode);
        const QString number = saveCardReceipt();
        const QMap<QString, QString> before = tables->fingerprints();

        const ServerFaults::DrillSweep sweep =
            ServerFaults::SweepEveryStatement(*tables, [&] { CardReversal(Module1::gConnection, number, Mode(mode)).run(); },
                                              19);
        QVERIFY2(sweep.succeeded, "the reversal never succeeded");
        QVERIFY2(sweep.leftRows.isEmpty(), qPrintable(sweep.leftRows));
        QStringList failures = sweep.failures;
        const QStringList &sent = sweep.sent;

        QCOMPARE(ServerFaults::transactionControl(sent), QStringList({"BEGIN", "COMMIT"}));
        QCOMPARE(sent.size(), 6);
        QCOMPARE(failures.size(), sent.size());
        QCOMPARE(failures.last(), ServerFaults::CommitRefused);
        failures.removeLast();
        QCOMPARE(failures, QStringList(failures.size(), ServerFaults::RefusedByDrill));
        QCOMPARE(stateOf(number), (mode == int(Mode::Cancel) ? "C" : "A") + QStringLiteral(" 1"));
        QCOMPARE(tables->changedSince(before),
                 QStringList({"billing.tbcashcardmaster", "billing.tbcashcardshare", "billing.tbcashordetail"}));
    }

    // The reversal's server process is ended while its reversing row waits for another session's
    // reversing row of the same payment, after the header was undone: nothing of the reversal
    // remains, and the next attempt succeeds.
    void aServerProcessEndedInTheMiddleLeavesEveryTableAsItWas()
    {
        const QString number = saveCardReceipt();
        const QMap<QString, QString> before = tables->fingerprints();
        std::optional<QString> failure;
        {
            Database::Connection holder = TestDatabase::openAsOwner();
            Database::TransactionGuard holding(holder);
            holder.execute("INSERT INTO billing.tbCashCardMaster (RefNum, CutOffDate, Amount, ReversalOf) "
                           "SELECT RefNum, CutOffDate, -Amount, CardID FROM billing.tbCashCardMaster WHERE CardID = ?",
                           {number.mid(2).toLongLong()});
            std::thread killer = ServerFaults::killWaiterOf(
                holder.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid")).toInt());
            failure = undoFailure(Module1::gConnection, number, Mode::Cancel);
            killer.join();
        }
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(QLatin1String("The connection to the database was lost")), qPrintable(*failure));
        QCOMPARE(tables->changedSince(before), QStringList());

        QCOMPARE(undoFailure(Module1::gConnection, number, Mode::Cancel), std::nullopt);
        QCOMPARE(stateOf(number), "C 1");
    }

    // Two supervisors cancel the same card transaction at the same moment, each on a session of
    // their own: one succeeds, the other is told that it is already cancelled, and the payment is
    // reversed once.
    void twoSupervisorsCancellingAtOnceCancelOnce()
    {
        for (int round = 0; round < 5; ++round) {
            const QString number = saveCardReceipt();
            const auto supervisor = [&](const Database::Connection &session) {
                CardReversal(session, number, Mode::Cancel).run();
            };
            const std::vector<std::optional<QString>> outcomes = FailuresAtOnce({supervisor, supervisor});

            QCOMPARE(int(!outcomes[0]) + int(!outcomes[1]), 1);
            QCOMPARE(outcomes[0] ? *outcomes[0] : *outcomes[1], number + " has already been cancelled.");
            QCOMPARE(stateOf(number), "C 1");
            QCOMPARE(faultOfReversal(number), "");
        }
    }

    // What would corrupt a card payment is refused by the database itself, whoever calls the
    // procedures: a reversal outside the transaction that undid the header, a header undone twice,
    // a transaction that would end with its payment standing, an unknown number.
    void theDatabaseRefusesWhatWouldCorruptAPayment_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a reversal outside a cancellation")
            << "detail" << "Card transaction %1 is not being cancelled or adjusted.";
        QTest::newRow("the header undone twice") << "header header" << "%1 has already been cancelled.";
        QTest::newRow("ended with the payment standing") << "header stock" << "The card payment of %1 has not been reversed.";
        QTest::newRow("reversed twice") << "header detail detail" << "The card payment of %1 is reversed already.";
        QTest::newRow("an unknown number") << "unknown" << "Card transaction CC999999 is not on file.";
    }

    void theDatabaseRefusesWhatWouldCorruptAPayment()
    {
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        const QString number = saveCardReceipt();
        const QMap<QString, QString> before = tables->fingerprints();
        const Database::Connection connection = TestConnection::open();
        const QMap<QString, DatabaseCommand> commands = {
            {"header", DatabaseCommand(QStringLiteral("billing..spCash_CardCancelHeader"), {number, QStringLiteral("0")})},
            {"detail", DatabaseCommand(QStringLiteral("billing..spCash_CardCancelDetail"), {number})},
            {"stock", DatabaseCommand(QStringLiteral("billing..spCash_CardCancelStockItems"), {number})},
            {"unknown", DatabaseCommand(QStringLiteral("billing..spCash_CancelAssessReceipt"), {QStringLiteral("CC999999")})},
        };
        QString refused;
        {
            Database::TransactionGuard transaction(connection);
            try {
                for (const QString &step : steps.split(u' '))
                    commands.value(step).run(connection);
            } catch (const RuntimeError &e) {
                refused = e.description();
            }
        }
        QCOMPARE(refused, refusal.contains(u"%1") ? refusal.arg(number) : refusal);
        QCOMPARE(tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(CardCancelTest)
#include "tst_cardcancel.moc"
