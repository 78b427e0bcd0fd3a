/*
 * Tests the cashier program's pick-list windows and the record classes that open them, against a
 * live database with its own test procedure. Each case sets a window's caption, criteria and
 * query, then shows it under a ModalDriver whose step acts in the window through keys, clicks or
 * closing, and reads Valid and ResultCode once the call returns. A message handler records every
 * prompt and answers OK, so no message box blocks a run. Each answering call resets m_messages and
 * m_windowsShown, so both describe only that call. initTestCase must run first: it sets the global
 * connection and hospital name and creates the procedure tstPickList.
 */
#include "TestMain.h"
#include "Control.h"
#include "TestConnection.h"
#include "ModalDriver.h"

#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "records/clsAccountCode.h"
#include "records/clsAssess.h"
#include "records/clsDiscountCode.h"
#include "records/clsReference.h"
#include "records/frmAssess.h"
#include "records/frmReceiptDetails.h"
#include "records/frmSearch.h"
#include "records/frmSearchBatch.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <functional>

namespace {

// Stored in Module1::gHospitalName by initTestCase, before any window is shown.
const QString Hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString AccountCodes = QStringLiteral("billing..spCash_SearchAccountCodes");
const QString DiscountCodes = QStringLiteral("billing..spCash_SearchDiscountCodes");
const QString Assessments = QStringLiteral("billing..spCash_SearchAssess");
const QString ReceiptItems = QStringLiteral("billing..spCash_SearchReceiptDetails");
const QString CardBatches = QStringLiteral("billing..spCash_SearchCardBatch");
// A list of the test's own: amounts as text, a null code, a failure for the text "FAIL".
const QString TestList = QStringLiteral("billing..tstPickList");

// Maps the window column of the data tables to its singleton dialog. Any other name, a misspelt
// one included, gets frmSearch.
SearchDialog &windowNamed(const QString &name)
{
    if (name == QLatin1String("frmAssess"))
        return frmAssess::Instance();
    if (name == QLatin1String("frmReceiptDetails"))
        return frmReceiptDetails::Instance();
    if (name == QLatin1String("frmSearchBatch"))
        return frmSearchBatch::Instance();
    return frmSearch::Instance();
}

FlexGrid *grid(QWidget *window)
{
    return control<FlexGrid>(window, QStringLiteral("grdDispWindow"));
}

QTreeWidget *batches(QWidget *window)
{
    return control<QTreeWidget>(window, QStringLiteral("lvwList"));
}

QLineEdit *searchBox(QWidget *window)
{
    return control<QLineEdit>(window, QStringLiteral("txtSearchStr"));
}

QPushButton *button(QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

// Grid row 0 is the header, which is why the tests read the first data row with TextMatrix(1,
// ...). A grid with only its header gives 0, and Rows() of 7 gives 6.
int dataRows(QWidget *window)
{
    return grid(window)->Rows() - 1;
}

// To the field that holds the focus; the driver starts a step once its window has the keyboard.
void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

// A double-click arrives as a click followed by the double-click event.
void doubleClick(QWidget *viewport, const QPoint &at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// Aims at column 2 because column 1 can be hidden at width 0, as receiptItemsShowAmounts checks,
// and a click there would miss. Row numbers count from the header, so row 3 is the third data row.
QPoint cellCentre(FlexGrid *list, int row)
{
    return list->visualRect(list->model()->index(row, 2)).center();
}

void clickRow(QWidget *window, int row)
{
    QTest::mouseClick(grid(window)->viewport(), Qt::LeftButton, {}, cellCentre(grid(window), row));
}

// The ways of acting in a shown window, by name, with a row number where one is needed.
void act(QWidget *window, const QString &action, int row)
{
    // Return in the search box, which takes the top row whatever row is highlighted.
    if (action == QLatin1String("enter in box")) {
        key(Qt::Key_Return);
    } else if (action == QLatin1String("double-click row")) {
        doubleClick(grid(window)->viewport(), cellCentre(grid(window), row));
    } else if (action == QLatin1String("down in box, down in list, enter")) {
        // The first Down moves the focus from the box into the grid, which the check confirms; the
        // second Down moves within the list. A failed check here returns only from act, but QTest
        // still marks the test as failed.
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), grid(window));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    } else if (action == QLatin1String("select button")) {
        QTest::mouseClick(button(window, "cmdSelect"), Qt::LeftButton);
    } else if (action == QLatin1String("highlight row, back to box, enter")) {
        // Highlights a row, then gives the focus back to the box, so that Enter shows it takes the
        // top row and not the highlighted one.
        clickRow(window, row);
        QTest::mouseClick(searchBox(window), Qt::LeftButton);
        key(Qt::Key_Return);
    } else if (action == QLatin1String("double-click item")) {
        QTreeWidget *list = batches(window);
        // Tree items count from 0, so row - 1 keeps the grid's numbering: row 1 is the first batch
        // and row 2 gives topLevelItem(1).
        doubleClick(list->viewport(), list->visualItemRect(list->topLevelItem(row - 1)).center());
    } else if (action == QLatin1String("space and enter in list")) {
        key(Qt::Key_Space);
        key(Qt::Key_Return);
    } else if (action == QLatin1String("escape")) {
        key(Qt::Key_Escape);
    } else if (action == QLatin1String("cancel button")) {
        QTest::mouseClick(button(window, "cmdCancel"), Qt::LeftButton);
    } else if (action == QLatin1String("close box")) {
        // Closes the window as its close box would, with no button pressed.
        window->close();
    } else if (action == QLatin1String("select nothing, then close box")) {
        // With no row chosen, Select must leave the window open; the check confirms this before
        // the window is closed.
        QTest::mouseClick(button(window, "cmdSelect"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        window->close();
    } else {
        // A row naming an unknown action fails the test instead of doing nothing.
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

// Reads LineID as text from the owner's connection for one receipt and charge slip. The data row
// prefixes it with 'L' to build the receipt item's hidden code.
QString lineID(const QString &receipt, const QString &slip)
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT LineID::varchar AS id FROM billing.tbCashORDetail WHERE RefNum = ? AND ChargeSlip = ?"),
                 {receipt, slip})
        .text(QStringLiteral("id"));
}

// Turns the text parameters into the QVariantList that DatabaseCommand takes. An empty list gives
// a command with no values, as the card batches use.
QVariantList valuesOf(const QStringList &texts)
{
    QVariantList values;
    for (const QString &text : texts)
        values.append(text);
    return values;
}

} // namespace

class PickListsTest : public QObject
{
    Q_OBJECT

private:
    // Prompts the message handler recorded during the latest answering call; the call clears them
    // at its start.
    QStringList m_messages;
    // How many steps the driver ran in the latest answering call, that is, how many windows
    // showed. 0 means the call decided without a window.
    int m_windowsShown = 0;

    // Runs the call; `step` acts in the pick list if one shows.
    bool answering(const std::function<bool()> &call, const ModalDriver::Step &step)
    {
        // Cleared first, so a check after the call sees only the prompts this call raised.
        m_messages.clear();
        ModalDriver driver;
        driver.then(step);
        // The scope guard stores the count even when call throws. listingFailures relies on this
        // to read 0 after a failed first listing.
        const auto countWindows = qScopeGuard([&] { m_windowsShown = driver.stepsRun(); });
        return call();
    }

    // Caption, criteria and query must be set before Show, which lists with them. Valid is read
    // after the window closes and tells whether a row was chosen.
    bool showAnswering(SearchDialog &window, const QString &procedure, const QStringList &values,
                       const QString &criteria, const ModalDriver::Step &step)
    {
        // choiceThenLeaving reads this caption back from the window's lblTitle.
        window.setSearchCaption(QStringLiteral("Test List"));
        window.setCriteria(criteria);
        window.setQuery(DatabaseCommand(procedure, valuesOf(values)));
        return answering([&] {
            window.Show();
            return window.Valid();
        }, step);
    }

private slots:
    void initTestCase()
    {
        // The windows and record classes query through this global connection, and
        // emptyListOffersNothing counts rows through it.
        Module1::gConnection = TestConnection::open();
        Module1::gHospitalName = Hospital;
        // The owner creates tstPickList and grants it to the role named by PGUSER. The procedure
        // raises for the text FAIL and keeps the rows whose Name starts with the text. With "FAI"
        // it returns FAIR (code A1, slip S-1) and FAINT (null code, slip S-2). With "FAIN" it
        // returns only FAINT, and with "NONE" nothing. Its amounts are text, so the formatting of
        // non-numbers can be tested.
        TestDatabase::openAsOwner().execute(QStringLiteral(R"(
            CREATE FUNCTION billing.tstPickList(aMode varchar, aText varchar)
            RETURNS TABLE ("Code" varchar, "Slip" varchar, "Name" varchar, "Amount" varchar,
                           "Discount" varchar, "Net" varchar, "Description" timestamp)
            LANGUAGE plpgsql AS $$
            BEGIN
                IF aText = 'FAIL' THEN
                    RAISE EXCEPTION 'The list failed.';
                END IF;
                RETURN QUERY
                    SELECT v.* FROM (VALUES
                        ('A1'::varchar, 'S-1'::varchar, 'FAIR'::varchar, 'n/a'::varchar, '1234567.5'::varchar,
                         '-12.3'::varchar, '2026-12-01 08:00:00'::timestamp),
                        (NULL, 'S-2', 'FAINT', '0', '0', '0', NULL)) v
                    WHERE starts_with(v.column3, aText);
            END;
            $$;
            GRANT EXECUTE ON FUNCTION billing.tstPickList TO %1)").arg(qEnvironmentVariable("PGUSER")));
        // Answering vbOK at once keeps a prompt from blocking the test; the recorded prompts are
        // compared per case.
        MessageService::setHandler([this](const MessageBoxRequest &request) {
            m_messages.append(request.prompt);
            return vbOK;
        });
    }

    void cleanupTestCase()
    {
        // Clears the handler so that nothing after the tests reaches this object.
        MessageService::setHandler({});
    }

    // A row chosen comes back as the code of its code column; the next showing starts afresh, so
    // leaving it without a choice reads Valid false and an empty code.
    void choiceThenLeaving_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("leaving");
        const QStringList search{"0", "##"};
        QTest::newRow("account codes, Enter in the box")
            << "frmSearch" << AccountCodes << search << "41" << "enter in box" << 0 << "4106" << "escape";
        QTest::newRow("account codes, double-click")
            << "frmSearch" << AccountCodes << search << "41" << "double-click row" << 3 << "4104" << "cancel button";
        QTest::newRow("account codes, keys into the list")
            << "frmSearch" << AccountCodes << search << "41" << "down in box, down in list, enter" << 0 << "4101"
            << "close box";
        QTest::newRow("Enter in the box takes the top row, not the one highlighted")
            << "frmSearch" << AccountCodes << search << "41" << "highlight row, back to box, enter" << 4 << "4106"
            << "escape";
        QTest::newRow("discount codes, Select button")
            << "frmSearch" << DiscountCodes << search << "" << "select button" << 0 << "EM" << "close box";
        QTest::newRow("assessments, apostrophe in the name")
            << "frmAssess" << Assessments << search << "O'BRIEN" << "enter in box" << 0 << "AS-26-0010"
            << "cancel button";
        QTest::newRow("assessments, double-click")
            << "frmAssess" << Assessments << search << "BAUTISTA, ROMEO" << "double-click row" << 2 << "AS-26-0002"
            << "escape";
        // The expected code is 'L' plus the line id that lineID reads at data time. Row 2 is the
        // item whose slip is XR-26-00088.
        QTest::newRow("receipt items, hidden code")
            << "frmReceiptDetails" << ReceiptItems << QStringList{"0", "OR0001001A", "##"} << "0"
            << "double-click row" << 2 << u'L' + lineID("OR0001001A", "XR-26-00088") << "close box";
        QTest::newRow("card batches, double-click")
            << "frmSearchBatch" << CardBatches << QStringList() << "" << "double-click item" << 2 << "2026-048"
            << "select nothing, then close box";
        QTest::newRow("card batches, keys")
            << "frmSearchBatch" << CardBatches << QStringList() << "" << "space and enter in list" << 0 << "2026-049"
            << "escape";
        // The criteria "FAIN" leave only the FAINT row, whose code is null. Row 1 is chosen, so
        // Valid is true while the code reads empty.
        QTest::newRow("card batches, null code")
            << "frmSearchBatch" << TestList << QStringList{"0", "##"} << "FAIN" << "double-click item" << 1 << ""
            << "cancel button";
    }

    void choiceThenLeaving()
    {
        QFETCH(QString, window);
        QFETCH(QString, procedure);
        QFETCH(QStringList, values);
        QFETCH(QString, criteria);
        QFETCH(QString, choice);
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, leaving);
        SearchDialog &list = windowNamed(window);
        // The title check runs inside the step, while the window is still shown.
        const bool chosen = showAnswering(list, procedure, values, criteria, [&](QWidget *shown) {
            QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Test List"));
            act(shown, choice, row);
        });
        QVERIFY(chosen);
        QCOMPARE(list.ResultCode(), code);
        // The same window is shown again and left by the leaving action; a false result means no
        // row was taken. The window count afterwards refers only to this second showing.
        QVERIFY(!showAnswering(list, procedure, values, criteria, [&](QWidget *shown) { act(shown, leaving, 0); }));
        QCOMPARE(m_windowsShown, 1);
        QCOMPARE(list.ResultCode(), QString());
    }

    // The criteria reach the procedure as a value: no character is a pattern or SQL. A list with
    // no row offers nothing to choose.
    void emptyListOffersNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("criteria");
        const QStringList search{"0", "##"};
        QTest::newRow("percent") << "frmSearch" << AccountCodes << search << "%";
        QTest::newRow("underscore") << "frmSearch" << DiscountCodes << search << "_C";
        QTest::newRow("quote and statement")
            << "frmSearch" << AccountCodes << search << "x'; DELETE FROM build_file.tbCoPaymentType; --";
        QTest::newRow("apostrophe") << "frmAssess" << Assessments << search << "O'BRIEN, X";
        QTest::newRow("paid assessment") << "frmAssess" << Assessments << search << "AQUINO";
        QTest::newRow("unknown receipt") << "frmReceiptDetails" << ReceiptItems
                                         << QStringList{"0", "OR9999999Z", "##"} << "0";
        QTest::newRow("cancelled receipt") << "frmReceiptDetails" << ReceiptItems
                                           << QStringList{"0", "OR0000998A", "##"} << "0";
    }

    void emptyListOffersNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, procedure);
        QFETCH(QStringList, values);
        QFETCH(QString, criteria);
        // Return and a double-click inside the empty grid's viewport must leave the window open;
        // only Escape closes it. The Select button is disabled beforehand.
        const bool chosen = showAnswering(windowNamed(window), procedure, values, criteria, [](QWidget *shown) {
            QCOMPARE(dataRows(shown), 0);
            QVERIFY(!button(shown, "cmdSelect")->isEnabled());
            key(Qt::Key_Return);
            doubleClick(grid(shown)->viewport(), QPoint(20, 10));
            QVERIFY(shown->isVisible());
            key(Qt::Key_Escape);
        });
        QVERIFY(!chosen);
        QCOMPARE(m_windowsShown, 1);
        // Counts the rows through the global connection after every case, so the row with the
        // quote and statement shows that no rows were deleted.
        const Database::Recordset codes = Module1::gConnection.execute(
            QStringLiteral("SELECT count(*) AS n FROM build_file.tbCoPaymentType"));
        QCOMPARE(codes.field(QStringLiteral("n")).toInt(), 16);
    }

    // Each keystroke that changes the text lists again with the text typed so far, upper-cased;
    // moving through the list then only shows the current row's mirror text in the box.
    void typingFiltersTheList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("rowsAfterEachKey");
        QTest::addColumn<QString>("secondRowMirror");
        QTest::newRow("account codes") << "frmSearch" << AccountCodes << "pro" << QList<int>{9, 2, 2}
                                       << "PROMISSORY NOTE PAYMENT";
        QTest::newRow("account codes, back to all") << "frmSearch" << AccountCodes << "h\b" << QList<int>{5, 16}
                                                    << "EMERGENCY ROOM FEES";
        QTest::newRow("assessments by name") << "frmAssess" << Assessments << "mendoza, "
                                             << QList<int>{5, 4, 2, 2, 2, 2, 2, 2, 2} << "MENDOZA, LIGAYA";
    }

    void typingFiltersTheList()
    {
        QFETCH(QString, window);
        QFETCH(QString, procedure);
        QFETCH(QString, typed);
        QFETCH(QList<int>, rowsAfterEachKey);
        QFETCH(QString, secondRowMirror);
        showAnswering(windowNamed(window), procedure, {"0", "##"}, "", [&](QWidget *shown) {
            QLineEdit *box = searchBox(shown);
            QCOMPARE(QApplication::focusWidget(), box);
            QString expected;
            // Types one character at a time so that the row count can be checked after each key. A
            // '\b' is sent as backspace, and the expected text drops its last character. For "h\b"
            // the box reads "H" with 5 rows, then "" with 16 rows, the whole list again.
            for (qsizetype i = 0; i < typed.size(); ++i) {
                QTest::keyClicks(box, typed.mid(i, 1));
                expected = typed.at(i) == QLatin1Char('\b') ? expected.chopped(1) : expected + typed.at(i).toUpper();
                QCOMPARE(box->text(), expected);
                QCOMPARE(dataRows(shown), rowsAfterEachKey.at(i));
            }
            // The count label agrees with the rows left after the last key.
            QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("lblTotal"))->text(),
                     QString::number(rowsAfterEachKey.last()));
            // The first Down takes the focus into the grid and the second moves to the second row.
            // The box then mirrors that row's text, and the unchanged row count shows that the
            // mirrored text triggers no new listing.
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            QCOMPARE(box->text(), secondRowMirror);
            QCOMPARE(dataRows(shown), rowsAfterEachKey.last());
            key(Qt::Key_Escape);
        });
    }

    // The search box of the receipt items only shows the current row's description; amounts that
    // read as numbers are shown in the number format, other text as it is.
    void receiptItemsShowAmounts_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("secondRowMirror");
        QTest::newRow("receipt") << ReceiptItems << QStringList{"0", "OR0001001A", "##"}
                                 << QStringList{"450.50", "0.00", "450.50"} << "X-RAY";
        QTest::newRow("text and numbers") << TestList << QStringList{"0", "##"}
                                          << QStringList{"n/a", "1,234,567.50", "-12.30"} << "FAINT";
    }

    void receiptItemsShowAmounts()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, values);
        QFETCH(QStringList, amounts);
        QFETCH(QString, secondRowMirror);
        showAnswering(frmReceiptDetails::Instance(), procedure, values, "", [&](QWidget *shown) {
            const FlexGrid *list = grid(shown);
            // Columns 4 to 6 of the first data row hold the amounts. For TestList, FAIR's "n/a",
            // "1234567.5" and "-12.3" must read "n/a", "1,234,567.50" and "-12.30": only text that
            // parses as a number is reformatted.
            QCOMPARE((QStringList{list->TextMatrix(1, 4), list->TextMatrix(1, 5), list->TextMatrix(1, 6)}), amounts);
            // Column 1 holds the hidden code and is kept at width 0.
            QCOMPARE(list->ColWidth(1), 0);
            QLineEdit *box = searchBox(shown);
            // Typing into the receipt items' box leaves it empty, so the box only mirrors rows and
            // does not filter.
            QTest::keyClicks(box, "x");
            QCOMPARE(box->text(), QString());
            const int rows = dataRows(shown);
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            QCOMPARE(box->text(), secondRowMirror);
            QCOMPARE(dataRows(shown), rows);
            key(Qt::Key_Escape);
        });
    }

    void cardBatchesShowDatesAndCodes()
    {
        // The batch window lists in a tree whose two columns are a date and a batch code. The
        // expected texts show dates with and without a time part, and an empty date for a batch
        // that has none, listed last.
        showAnswering(frmSearchBatch::Instance(), CardBatches, {}, "", [](QWidget *shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Search Listing"));
            const QTreeWidget *list = batches(shown);
            QStringList rows;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows.append(list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1));
            QCOMPARE(rows, (QStringList{"12/14/2026 06:05:33 PM | 2026-049", "12/07/2026 | 2026-048",
                                        "11/30/2026 05:45:10 PM | 2026-047", " | 2026-050"}));
            key(Qt::Key_Escape);
        });
    }

    // Every list shows how many rows it holds beside the caption its window was designed with;
    // a showing with fewer rows than the one before shows its own count.
    void countLabelsShowTheRowsListed_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");
        const QStringList search{"0", "##"};
        const QString patients = QStringLiteral("Total Patients Listed:");
        QTest::newRow("account codes") << "frmSearch" << AccountCodes << search << "41" << patients << 6;
        // "%" is taken literally and matches no account code, so both the label and the grid show
        // 0.
        QTest::newRow("no account code") << "frmSearch" << AccountCodes << search << "%" << patients << 0;
        QTest::newRow("assessments") << "frmAssess" << Assessments << search << "MENDOZA"
                                     << "Total Records Listed:" << 2;
        QTest::newRow("receipt items") << "frmReceiptDetails" << ReceiptItems << QStringList{"0", "OR0001001A", "##"}
                                       << "0" << patients << 2;
        QTest::newRow("no receipt item") << "frmReceiptDetails" << ReceiptItems
                                         << QStringList{"0", "OR9999999Z", "##"} << "0" << patients << 0;
        QTest::newRow("card batches") << "frmSearchBatch" << CardBatches << QStringList() << "" << patients << 4;
        QTest::newRow("no card batch") << "frmSearchBatch" << TestList << search << "NONE" << patients << 0;
    }

    void countLabelsShowTheRowsListed()
    {
        QFETCH(QString, window);
        QFETCH(QString, procedure);
        QFETCH(QStringList, values);
        QFETCH(QString, criteria);
        QFETCH(QString, caption);
        QFETCH(int, count);
        QString shownCaption;
        QString shownCount;
        int listed = -1;
        showAnswering(windowNamed(window), procedure, values, criteria, [&](QWidget *shown) {
            shownCaption = shown->findChild<QLabel *>(QStringLiteral("lblTotalCap"))->text();
            shownCount = shown->findChild<QLabel *>(QStringLiteral("lblTotal"))->text();
            // The batch window has no grid, so its count is taken from the tree and the other
            // windows' count from the grid.
            listed = window == QLatin1String("frmSearchBatch") ? batches(shown)->topLevelItemCount() : dataRows(shown);
            key(Qt::Key_Escape);
        });
        // One window per case: the label and row count are captured from it before Escape closes
        // it.
        QCOMPARE(m_windowsShown, 1);
        QCOMPARE(listed, count);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownCount, QString::number(count));
    }

    // A failure while listing again keeps the window and the previous list; a failure of the
    // first listing reaches the caller, and nothing is shown.
    void listingFailures()
    {
        const bool chosen = showAnswering(frmSearch::Instance(), TestList, {"0", "##"}, "", [this](QWidget *shown) {
            // "fai" is upper-cased to FAI and lists FAIR and FAINT. The added "l" makes FAIL,
            // which the procedure rejects: the failure becomes one message while the window and
            // its two rows stay.
            QTest::keyClicks(searchBox(shown), "fai");
            QCOMPARE(dataRows(shown), 2);
            QTest::keyClicks(searchBox(shown), "l");
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(shown->isVisible());
            QCOMPARE(dataRows(shown), 2);
            // Return takes the kept top row, FAIR's, whose code is read back as S-1.
            key(Qt::Key_Return);
        });
        QVERIFY(chosen);
        QCOMPARE(frmSearch::Instance().ResultCode(), QStringLiteral("S-1"));
        // With FAIL as the starting criteria the first listing fails: the RuntimeError reaches the
        // caller, no window shows and Valid reads false.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, showAnswering(frmSearch::Instance(), TestList, {"0", "##"}, "FAIL",
                                                             [](QWidget *) {}));
        QCOMPARE(m_windowsShown, 0);
        QVERIFY(!frmSearch::Instance().Valid());
    }

    // Every validation starts after the exact code "3" was taken; a failure keeps its record.
    void accountCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("listedRows");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("record");
        // The record that Validate("3") loads at the start of each case; rows that fail expect it
        // unchanged.
        const QStringList deposit{"3", "PATIENT DEPOSIT", "2105-00", "PP", "false"};
        QTest::newRow("code in full") << "4900" << -1 << "" << 0 << true << ""
                                      << QStringList{"4900", "MISCELLANEOUS INCOME", "4900-00", "MI", "true"};
        // The blanks are dropped and code 2 resolves directly, without a list.
        QTest::newRow("code with blanks") << " 2 " << -1 << "" << 0 << true << ""
                                          << QStringList{"2", "HOSPITAL BILL - IN-PATIENT", "1121-01", "PY", "false"};
        QTest::newRow("partial code, picked") << "41" << 6 << "double-click row" << 4 << true << ""
                                              << QStringList{"4103", "PHARMACY", "4103-00", "PH", "false"};
        QTest::newRow("part of a name") << "fees" << 2 << "enter in box" << 0 << true << ""
                                        << QStringList{"4106", "EMERGENCY ROOM FEES", "4106-00", "ER", "false"};
        // An empty code lists all 16 account codes; Escape then leaves the previous record in
        // place.
        QTest::newRow("empty code lists all, cancelled") << "" << 16 << "escape" << 0 << false << "" << deposit;
        QTest::newRow("no match") << "ZZZ" << -1 << "" << 0 << false << "Item does not exists." << deposit;
        QTest::newRow("percent") << "%" << -1 << "" << 0 << false << "Item does not exists." << deposit;
        QTest::newRow("apostrophe") << "O'" << -1 << "" << 0 << false << "Item does not exists." << deposit;
    }

    void accountCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, listedRows);
        QFETCH(QString, choice);
        QFETCH(int, row);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        QFETCH(QStringList, record);
        clsAccountCode account;
        // Loads a known record first, so a failing validation can be seen to keep it rather than
        // clear it.
        QVERIFY(account.Validate(QStringLiteral("3")));
        QCOMPARE(answering([&] { return account.Validate(code); }, [&](QWidget *shown) {
                     QCOMPARE(shown->windowTitle(), QStringLiteral("Account Codes"));
                     QCOMPARE(dataRows(shown), listedRows);
                     act(shown, choice, row);
                 }),
                 valid);
        // A listedRows of -1 marks the cases that decide without a window, so 0 windows are
        // expected for them.
        QCOMPARE(m_windowsShown, listedRows < 0 ? 0 : 1);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE((QStringList{account.Code(), account.AccountName(), account.AccountCode(), account.RevenueID(),
                              QLatin1String(account.WithSubCode() ? "true" : "false")}),
                 record);
    }

    void discountCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("listedRows");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("record");
        // A fresh clsDiscountCode holds empty fields, and failures must leave them that way.
        const QStringList none{"", "", "", "", ""};
        // "sc" matches the code SC whatever its case, so no list opens.
        QTest::newRow("code in full") << "sc" << -1 << "" << 0 << true << ""
                                      << QStringList{"SC", "SENIOR RATE OF SLIP", "Y", "C", "D"};
        QTest::newRow("name, picked") << "senior" << 2 << "double-click row" << 2 << true << ""
                                      << QStringList{"CF", "SENIOR/PWD, NO VAT", "Y", "C", "D"};
        QTest::newRow("no longer offered") << "SD" << -1 << "" << 0 << false << "Item does not exists." << none;
        QTest::newRow("cancelled") << "P" << 4 << "cancel button" << 0 << false << "" << none;
    }

    void discountCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, listedRows);
        QFETCH(QString, choice);
        QFETCH(int, row);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        QFETCH(QStringList, record);
        clsDiscountCode discount;
        QCOMPARE(answering([&] { return discount.Validate(code); }, [&](QWidget *shown) {
                     QCOMPARE(shown->windowTitle(), QStringLiteral("Discount Codes"));
                     QCOMPARE(dataRows(shown), listedRows);
                     act(shown, choice, row);
                 }),
                 valid);
        QCOMPARE(m_windowsShown, listedRows < 0 ? 0 : 1);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE((QStringList{discount.RevenueID(), discount.Revenue(), discount.WithItems(), discount.AccountCode(),
                              discount.GroupCode()}),
                 record);
    }

    // The list opens even for a single pending assessment; the code is emptied at every call.
    void pendingAssessments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("listedRows");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("No more pending assessments.");
        QTest::newRow("two pending, second picked") << "BAUTISTA, ROMEO" << 2 << "double-click row" << 2
                                                    << "AS-26-0002" << "";
        QTest::newRow("one pending still lists") << "GONZALES, PAOLO" << 1 << "enter in box" << 0 << "AS-26-0003" << "";
        QTest::newRow("package") << "MENDOZA, ARNEL" << 1 << "select button" << 0 << "AS-26-0008" << "";
        QTest::newRow("cancelled") << "MENDOZA" << 2 << "escape" << 0 << "" << "";
        QTest::newRow("paid") << "AQUINO, CORAZON" << -1 << "" << 0 << "" << none;
        QTest::newRow("revoked") << "PASCUAL, DANILO" << -1 << "" << 0 << "" << none;
        QTest::newRow("expired") << "FERNANDEZ, MARICEL" << -1 << "" << 0 << "" << none;
    }

    void pendingAssessments()
    {
        QFETCH(QString, name);
        QFETCH(int, listedRows);
        QFETCH(QString, choice);
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, message);
        clsAssess picker;
        // First takes AS-26-0010 for another patient, so the later comparison shows that
        // ResultCode is emptied even when the next call picks nothing.
        picker.setPatientName(QStringLiteral("O'BRIEN, PEDRO"));
        QVERIFY(answering([&] { return picker.ShowForm(); }, [](QWidget *) { key(Qt::Key_Return); }));
        QCOMPARE(picker.ResultCode(), QStringLiteral("AS-26-0010"));
        picker.setPatientName(name);
        QCOMPARE(answering([&] { return picker.ShowForm(); }, [&](QWidget *shown) {
                     QCOMPARE(shown->windowTitle(), QStringLiteral("Assessment Entries"));
                     QCOMPARE(dataRows(shown), listedRows);
                     act(shown, choice, row);
                 }),
                 !code.isEmpty());
        QCOMPARE(m_windowsShown, listedRows < 0 ? 0 : 1);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(picker.ResultCode(), code);
    }

    void paymentTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("record");
        // The values the caller set beforehand; every failed validation must keep them.
        const QStringList set{"REF", "ACC", "SET BY THE CALLER"};
        QTest::newRow("code") << "4101" << true << QStringList{"4101", "4101-00", "LABORATORY"};
        QTest::newRow("part of a code") << "41" << false << set;
        QTest::newRow("blank after the code") << "4101 " << false << set;
        QTest::newRow("percent") << "%" << false << set;
    }

    void paymentTypes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QFETCH(QStringList, record);
        clsReference reference;
        // Presets the record, so the test can tell an exact match, which replaces all three
        // fields, from a failure, which keeps them.
        reference.setReferenceCode(QStringLiteral("REF"));
        reference.setAccountCode(QStringLiteral("ACC"));
        reference.setDescription(QStringLiteral("SET BY THE CALLER"));
        // Payment types never open a list and never raise a message, whether the code matches or
        // not: a partial code, a trailing blank or "%" simply fails.
        QCOMPARE(answering([&] { return reference.Validate(code); }, [](QWidget *) {}), valid);
        QCOMPARE(m_windowsShown, 0);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE((QStringList{reference.ReferenceCode(), reference.AccountCode(), reference.Description()}), record);
    }
};

CASHIER_TEST_MAIN(PickListsTest)
#include "tst_picklists.moc"
