/*
 * Drives the main cashier frame's menu and toolbar commands and its help window. init builds a
 * fresh frmMainCashier for each test and answers its sign-in and environment dialogs through a
 * ModalDriver. cleanup destroys the frame, hides the shared tender screen and closes the global
 * connection and user, because Module1 globals and the tender screen instance outlive each test.
 * MessageRecorder collects message boxes into shown, and messages.answer sets the reply. The help
 * tests write a small HTML sample into helpFolder, so it is known which topic holds which word.
 */
#include "TestMain.h"
#include "FileSetAside.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ControlInput.h"
#include "ModalDriver.h"
#include "RowRestorer.h"
#include "TestSession.h"

#include "app/frmMainCashier.h"
#include "entry/frmDataEntry.h"
#include "entry/frmTenderScreen.h"
#include "platform/MsgBox.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "shell/Module1.h"
#include "shell/frmHelp.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A help text small enough to know which topic holds which word.
const char *const SampleHelp = R"(<html><body>
<h1>Guide</h1><p>Welcome.</p>
<h2>Saving</h2><p>Save the receipt when the payment is complete.</p>
<h3>Printing</h3><p>The receipt prints after saving.</p>
<h2>Keys</h2><p>Press F10 for the statement; Enter moves on.</p>
</body></html>)";

// Item texts in list order; an empty list gives an empty QStringList, which rows expecting no
// match compare against.
QStringList titlesOf(const QListWidget *list)
{
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    return titles;
}

// Searches the way a cashier does: the words typed, then Enter.
void search(frmHelp &help, const QString &words)
{
    auto *txtSearch = control<QLineEdit>(&help, "txtSearch");
    // The old text is replaced, and Return from the box itself starts the search, with no button
    // pressed.
    retype(txtSearch, words);
    QTest::keyClick(txtSearch, Qt::Key_Return);
}

QString shownTopic(const QWidget *help)
{
    // Plain text of the shown topic, heading and paragraph separated by a newline, e.g.
    // "Guide\nWelcome." for the sample's first topic.
    return control<QTextBrowser>(help, "txtTopic")->toPlainText();
}

} // namespace

class MainCommandsTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    // An alias bound to messages.shown for the life of the test object.
    QList<MessageBoxRequest> &shown = messages.shown;
    // Made again in init and reset in cleanup, so each test has a frame of its own.
    std::unique_ptr<frmMainCashier> frame;
    // Removed with the test object; sampleHelpFile writes Sample.html into it again on every call.
    QTemporaryDir helpFolder;

    QAction *item(const char *name) const { return frame->menuItem(QLatin1String(name)); }

    // The receipt entry windows in the frame, once the closed ones are gone.
    QList<frmDataEntry *> entryWindows() const
    {
        // Posted deferred deletions are flushed first, so sub-windows already scheduled for
        // deletion are gone before the list is read. Sub-windows whose widget is not a
        // frmDataEntry are skipped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<frmDataEntry *> windows;
        for (QMdiSubWindow *window : frame->findChild<QMdiArea *>("mdiClient")->subWindowList())
            if (auto *entry = qobject_cast<frmDataEntry *>(window->widget()))
                windows << entry;
        return windows;
    }

    frmHelp *helpWindow() const
    {
        const QList<frmHelp *> windows = frame->findChildren<frmHelp *>();
        // Null both when there is no help window and when there is more than one, so comparing it
        // with an earlier result also checks that the window was reused.
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Runs the command with `step` acting in the environment dialog it shows. The command runs
    // inside an event loop, as a menu choice does in the program: windows closed there are only
    // deleted when that loop takes over again, not while the dialog's own loop runs.
    static bool inEnvironmentDialog(QAction *command, const ModalDriver::Step &step)
    {
        ModalDriver driver;
        driver.then(step);
        QEventLoop menuLoop;
        // The single-shot timer fires only once menuLoop runs, so the command starts inside that
        // loop; quit lets exec return after the command and its modal dialog have finished.
        QTimer::singleShot(0, &menuLoop, [&] {
            command->trigger();
            menuLoop.quit();
        });
        menuLoop.exec();
        // True only if the step ran once and the driver found no window still open afterwards.
        return driver.stepsRun() == 1 && driver.windowsLeftOpen() == 0;
    }

    QString sampleHelpFile()
    {
        const QString path = helpFolder.filePath("Sample.html");
        QFile file(path);
        // If the file cannot be opened, the path is still returned, and the help then meets a
        // missing file.
        if (file.open(QIODevice::WriteOnly))
            file.write(SampleHelp);
        return path;
    }

private slots:
    // Every test starts from a frame signed in as cashier 0101, the environment confirmed.
    void init()
    {
        // Recorded messages and stored settings are cleared, so the printing and auto-show checks
        // do not see an earlier test's choices.
        messages.clear();
        SettingsStore::open()->clear();
        frame = std::make_unique<frmMainCashier>();
        ModalDriver driver;
        // Two steps for the two dialogs MDIForm_Load shows: sign-in as 0101, then the environment
        // dialog confirmed with cmdOR_1. finished() checks that both ran.
        driver.then(TestSession::typeSignIn("0101", "cashier1"))
            .then([](QWidget *dialog) { click(dialog, "cmdOR_1"); });
        QVERIFY(frame->MDIForm_Load());
        QVERIFY(driver.finished());
        QCOMPARE(entryWindows().size(), 1);
    }

    void cleanup()
    {
        frame.reset();
        // The tender screen is a single instance that outlives the frame, so it is hidden here;
        // otherwise the auto-show test's check that it starts hidden would depend on test order.
        frmTenderScreen::instance()->hide();
        if (Module1::gConnection.isOpen())
            Module1::gConnection.close();
        Module1::gCurrentUser.reset();
    }

    // The preference is kept in memory; only the exit stores it.
    void printingPreferenceFollowsItsItemsAndWaitsForTheExit()
    {
        // Triggered twice, it still ends with direct printing on and the other item unchecked.
        item("mnuDirectPrint")->trigger();
        item("mnuDirectPrint")->trigger();
        QVERIFY(Module1::gDirectPrint);
        QVERIFY(item("mnuDirectPrint")->isChecked());
        QVERIFY(!item("mnuViewBeforePrinting")->isChecked());
        // Neither item writes Settings/Printing.
        QVERIFY(!SettingsStore::open()->contains("Settings/Printing"));

        item("mnuViewBeforePrinting")->trigger();
        QVERIFY(!Module1::gDirectPrint);
        QVERIFY(!item("mnuDirectPrint")->isChecked());
        QVERIFY(item("mnuViewBeforePrinting")->isChecked());
        QVERIFY(!SettingsStore::open()->contains("Settings/Printing"));
    }

    void autoShowIsStoredAndOpensButNeverClosesTheTenderScreen()
    {
        QAction *mnuShow = item("mnuShow");
        QVERIFY(!mnuShow->isChecked());
        QVERIFY(!frmTenderScreen::instance()->isVisible());

        mnuShow->trigger();
        QVERIFY(mnuShow->isChecked());
        // Unlike the printing items, auto-show is written at once, as the text "True" or "False".
        QCOMPARE(SettingsStore::GetSetting("Settings", "Autoshow menu"), QString("True"));
        QVERIFY(frmTenderScreen::instance()->isVisible());

        mnuShow->trigger();
        QVERIFY(!mnuShow->isChecked());
        QCOMPARE(SettingsStore::GetSetting("Settings", "Autoshow menu"), QString("False"));
        // Unchecking leaves the tender screen open.
        QVERIFY(frmTenderScreen::instance()->isVisible());
        QVERIFY(shown.isEmpty());
    }

    void rememberSettingsStoresTheTenderScreensSizeAndPlace()
    {
        frmTenderScreen *screen = frmTenderScreen::instance();
        screen->show();
        screen->setGeometry(120, 90, 700, 400);
        item("mnuSaveSettings")->trigger();
        // Sizes are stored in twips, converted with the screen's horizontal logical DPI, under
        // keys made of the window caption plus Width, Height or Left. Left is taken from the frame
        // geometry, while width and height are the widget's own size.
        const int dpi = screen->logicalDpiX();
        const QString caption = screen->windowTitle();
        QCOMPARE(SettingsStore::GetSetting("WindowSize", caption + " Width").toInt(),
                 Twips::FromPixels(screen->width(), dpi));
        QCOMPARE(SettingsStore::GetSetting("WindowSize", caption + " Height").toInt(),
                 Twips::FromPixels(screen->height(), dpi));
        QCOMPARE(SettingsStore::GetSetting("WindowSize", caption + " Left").toInt(),
                 Twips::FromPixels(screen->frameGeometry().left(), dpi));
        QCOMPARE(SettingsStore::GetSetting("WindowSize", caption + " WinState"), QString("0"));
    }

    // What was typed is lost, and the new window shows the environment just confirmed.
    void updateCashierSettingsOpensTheEntryWindowAfresh()
    {
        // The terminal 0101 row and the principal OR table are put back after the test, since
        // confirming the environment may change them.
        const RowRestorer terminal("billing.tbCashReceiptTerminal", "TerminalID = '0101'");
        const RowRestorer principals("billing.tbCashPrincipalOR");
        // A QPointer becomes null when its window is deleted, which is how the later check sees
        // that the old window is gone rather than only hidden.
        QPointer<frmDataEntry> before = entryWindows().first();
        control<QLineEdit>(before, "txtPatientName")->setText("JUAN DELA CRUZ");

        // The step retypes the principal OR, picks batch 2 and confirms; the new entry window must
        // carry both and drop the typed patient name.
        QVERIFY(inEnvironmentDialog(item("mnuFileSettings"), [](QWidget *dialog) {
            retype(control<QLineEdit>(dialog, "mskPrincipalOR"), "PR-2026-077");
            click(dialog, "optBatch2");
            click(dialog, "cmdOR_1");
        }));

        const QList<frmDataEntry *> after = entryWindows();
        QVERIFY(before.isNull());
        QCOMPARE(after.size(), 1);
        QVERIFY(after.first()->isVisibleTo(frame.get()));
        QCOMPARE(control<QLineEdit>(after.first(), "txtPrincipalOR")->text(), QString("PR-2026-077"));
        QVERIFY(control<QRadioButton>(after.first(), "optBatch2")->isChecked());
        QCOMPARE(control<QLineEdit>(after.first(), "txtPatientName")->text(), QString());
        QVERIFY(shown.isEmpty());
    }

    void cancelledSettingsLeaveTheEntryWindowClosedUntilAskedFor_data()
    {
        QTest::addColumn<QString>("reopenedBy");
        QTest::newRow("Cash Transactions") << "mnuDataEntry";
        QTest::newRow("Data Entry button") << "entry";
    }

    void cancelledSettingsLeaveTheEntryWindowClosedUntilAskedFor()
    {
        QFETCH(QString, reopenedBy);
        // Saved before the cancelled dialog, so the test can check that cancelling changed neither
        // global.
        const QString principalOR = Module1::gPrincipalOR;
        const double orNumber = Module1::gORNumber;

        QVERIFY(inEnvironmentDialog(item("mnuFileSettings"), [](QWidget *dialog) {
            retype(control<QLineEdit>(dialog, "mskPrincipalOR"), "PR-NEVER");
            click(dialog, "cmdOR_0");
        }));
        QVERIFY(entryWindows().isEmpty());
        QCOMPARE(Module1::gPrincipalOR, principalOR);
        QCOMPARE(Module1::gORNumber, orNumber);

        // Rows starting with "mnu" reopen through the menu item, the other through the toolbar
        // button "entry"; either must give one entry window showing the unchanged principal OR.
        QAction *reopen = reopenedBy.startsWith("mnu") ? frame->menuItem(reopenedBy) : frame->toolbarButton(reopenedBy);
        reopen->trigger();
        const QList<frmDataEntry *> windows = entryWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(control<QLineEdit>(windows.first(), "txtPrincipalOR")->text(), principalOR);
    }

    void aboutShowsTheVersion()
    {
        item("mnuHelpAbout")->trigger();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].prompt, QString("Version 2.0.245"));
        QCOMPARE(shown[0].title, QString("Cashier System"));
        // Checked apart from the prompt: an OK-only box with no icon.
        QCOMPARE(shown[0].buttonSet(), int(vbOKOnly));
        QCOMPARE(shown[0].icon(), 0);
    }

    void thePrincipalORButtonDoesNothing()
    {
        // The "prin" button must show no message and no modal dialog, and must leave the single
        // entry window.
        frame->toolbarButton("prin")->trigger();
        QVERIFY(shown.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entryWindows().size(), 1);
    }

    void exitFromTheMenuAsksFirst()
    {
        frame->show();
        // Answering vbCancel declines the exit question, so exactly one message is shown and the
        // frame stays visible.
        messages.answer = vbCancel;
        item("mnuFileExit")->trigger();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].prompt, QString("Exit Cashier System??"));
        QVERIFY(frame->isVisible());
    }

    // The program's own help: both items open the one help window, on its contents and on its
    // search, and the search finds a word of the help.
    void theHelpOpensOnItsContentsAndOnItsSearch()
    {
        item("mnuHelpContents")->trigger();
        frmHelp *help = helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // The contents item opens on tabContents with the first top-level chapter current, and the
        // topic pane starts with the help's title.
        QCOMPARE(control<QTabWidget>(help, "tabHelp")->currentWidget(), control(help, "tabContents"));
        auto *twContents = control<QTreeWidget>(help, "twContents");
        QStringList chapters;
        for (int i = 0; i < twContents->topLevelItemCount(); ++i)
            chapters << twContents->topLevelItem(i)->text(0);
        for (const char *chapter : {"Receipt types", "Keys", "Saving and printing", "Maintenance", "Reports"})
            QVERIFY2(chapters.contains(QLatin1String(chapter)), chapter);
        QCOMPARE(twContents->currentItem(), twContents->topLevelItem(0));
        QVERIFY(shownTopic(help).startsWith("Cashier System Help"));

        item("mnuHelpSearchForHelpOn")->trigger();
        // The search item reuses the same window, switches to tabSearch and puts focus in
        // txtSearch so typing goes straight in.
        QCOMPARE(helpWindow(), help);
        QCOMPARE(control<QTabWidget>(help, "tabHelp")->currentWidget(), control(help, "tabSearch"));
        QCOMPARE(help->focusWidget(), control(help, "txtSearch"));
        search(*help, "statement of account");
        QVERIFY(titlesOf(control<QListWidget>(help, "lstTopics")).contains("Keys"));
        QVERIFY(shownTopic(help).contains("statement of account", Qt::CaseInsensitive));
        QVERIFY(shown.isEmpty());
    }

    void aHelpFileThatCannotBeReadIsReported()
    {
        // While `missing` lives, Cashier.html next to the executable is not there to read. The
        // failure must come as one message naming the file, with no help window left visible.
        const FileSetAside missing(QCoreApplication::applicationDirPath() + "/Cashier.html");
        item("mnuHelpContents")->trigger();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].prompt.contains("Cashier.html"), qPrintable(shown[0].prompt));
        QCOMPARE(shown[0].title, QString("Cashier System"));
        QVERIFY(!helpWindow() || !helpWindow()->isVisible());
    }

    void theContentsNestSubtopicsAndShowOneTopicAtATime()
    {
        frmHelp help;
        help.ShowContents(sampleHelpFile());
        auto *twContents = control<QTreeWidget>(&help, "twContents");
        // In the sample, Guide, Saving and Keys are top-level, and the h3 Printing nests under the
        // h2 Saving before it: three top-level items, with Saving holding one child.
        QCOMPARE(twContents->topLevelItemCount(), 3);
        QTreeWidgetItem *saving = twContents->topLevelItem(1);
        QCOMPARE(saving->text(0), QString("Saving"));
        QCOMPARE(saving->childCount(), 1);
        QCOMPARE(shownTopic(&help), QString("Guide\nWelcome."));

        // Selecting a tree item shows only that topic, its heading and its own paragraph.
        twContents->setCurrentItem(saving->child(0));
        QCOMPARE(shownTopic(&help), QString("Printing\nThe receipt prints after saving."));
    }

    void theSearchListsTheTopicsHoldingEveryWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        QTest::newRow("one word") << "receipt" << QStringList{"Saving", "Printing"} << "2 topics found. Select one to show it.";
        QTest::newRow("either case") << "RECEIPT Prints" << QStringList{"Printing"} << "1 topic found. Select one to show it.";
        // Words match from the start of a word: "sav" finds Saving and also Printing, whose text
        // holds "saving", while "ave" finds nothing.
        QTest::newRow("start of a word") << "sav" << QStringList{"Saving", "Printing"} << "2 topics found. Select one to show it.";
        QTest::newRow("not inside a word") << "ave" << QStringList{} << "No topic holds all of these words.";
        // The semicolon and space only separate words: "f10" and "enter" must both be in one
        // topic, and only Keys holds both.
        QTest::newRow("key name, punctuation between") << "f10; enter" << QStringList{"Keys"} << "1 topic found. Select one to show it.";
        QTest::newRow("words of different topics") << "receipt f10" << QStringList{} << "No topic holds all of these words.";
        QTest::newRow("nothing typed") << "  " << QStringList{} << "Type one or more words, then choose List Topics.";
    }

    void theSearchListsTheTopicsHoldingEveryWord()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        frmHelp help;
        help.ShowSearch(sampleHelpFile());
        search(help, typed);
        QCOMPARE(titlesOf(control<QListWidget>(&help, "lstTopics")), found);
        QCOMPARE(control<QLabel>(&help, "lblFound")->text(), message);
        // Rows with no matches end after checking the message; otherwise the first topic listed
        // must be the one shown.
        if (found.isEmpty())
            return;
        QVERIFY(shownTopic(&help).startsWith(found.first()));
        // The typed words, split on runs of non-word characters and lower-cased; each highlighted
        // span must begin with one of them, e.g. "prints" for "RECEIPT Prints".
        const QStringList words = typed.toLower().split(QRegularExpression("\\W+"), Qt::SkipEmptyParts);
        const QList<QTextEdit::ExtraSelection> marks = control<QTextBrowser>(&help, "txtTopic")->extraSelections();
        QVERIFY(!marks.isEmpty());
        for (const QTextEdit::ExtraSelection &mark : marks) {
            const QString marked = mark.cursor.selectedText().toLower();
            QVERIFY2(std::any_of(words.begin(), words.end(), [&](const QString &w) { return marked.startsWith(w); }),
                     qPrintable(marked));
        }
    }
};

CASHIER_TEST_MAIN(MainCommandsTest)
#include "tst_maincommands.moc"
