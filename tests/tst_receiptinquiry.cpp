/*
 * Drives the receipt inquiry window through its widgets the way a cashier does: typing into the
 * search box, setting the past-issuances box, and clicking or pressing Enter on the issued list.
 * Each case then checks the listed receipts, the picked receipt's detail rows, and how a failed
 * search is reported. The anonymous helpers find child controls by object name and flatten tree
 * widgets into string lists, so a case can compare whole rows at once. init gives each case a
 * fresh, shown window with the cut-off date set to the collection date, and cleanup destroys that
 * window and deletes the error log, so no case sees another's state. Cases that save or undo
 * receipts snapshot the hospital tables first and restore them through a scope guard, which also
 * runs when a comparison returns early.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "FrameStart.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ReceiptSamples.h"
#include "TestSession.h"
#include "TwoLineReceipt.h"
#include "UndoneReceipt.h"

#include "app/frmMainCashier.h"
#include "core/DatabaseCommand.h"
#include "core/ORStyles.h"
#include "core/SessionValues.h"
#include "core/CardReversal.h"
#include "maintenance/frmReceiptInquiry.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The collection date of the demo receipts.
const QDate CollectionDate(2026, 12, 14);

QLineEdit *searchBox(const QWidget *window)
{
    return control<QLineEdit>(window, "txtSearch");
}

QTreeWidget *issued(const QWidget *window)
{
    return control<QTreeWidget>(window, "lvwIssued");
}

QTreeWidget *details(const QWidget *window)
{
    return control<QTreeWidget>(window, "lvwDetails");
}

QString detailsCaption(const QWidget *window)
{
    return control<QGroupBox>(window, "fraReceiptDetails")->title();
}

// Reads one column from every top-level row, in display order; child items are not visited.
QStringList column(const QTreeWidget *list, int index)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(index);
    return texts;
}

// Walks the item's own column count, not the header's, so the list holds exactly the columns this
// item carries.
QStringList rowTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int index = 0; index < item->columnCount(); ++index)
        texts << item->text(index);
    return texts;
}

QList<QStringList> rows(const QTreeWidget *list)
{
    QList<QStringList> all;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        all << rowTexts(list->topLevelItem(row));
    return all;
}

// Returns null unless exactly one top-level row has this text in its first column. A duplicate
// listing therefore fails the callers' checks just as a missing one does.
QTreeWidgetItem *receiptItem(const QWidget *window, const QString &receipt)
{
    const QList<QTreeWidgetItem *> found = issued(window)->findItems(receipt, Qt::MatchExactly, 0);
    return found.size() == 1 ? found.first() : nullptr;
}

// Types the text key by key into the search box, as the cashier does, and presses Enter.
void searchFor(QWidget *window, const QString &typed, bool past = false)
{
    // A click toggles the box, so it is sent only when the current state differs from the one the
    // case asks for.
    auto *chkPast = control<QCheckBox>(window, "chkPast");
    if (chkPast->isChecked() != past)
        QTest::mouseClick(chkPast, Qt::LeftButton, {}, QPoint(5, chkPast->height() / 2));
    QLineEdit *box = searchBox(window);
    box->setFocus();
    // Clearing first keeps the text of an earlier search from prefixing the new one.
    box->clear();
    // Each character arrives as its own key event, so whatever the window does per keystroke, such
    // as upper-casing, takes effect as it would for a cashier.
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

// Picks the receipt with a click and shows its lines with Enter on the list.
void pickByEnter(QWidget *window, const QString &receipt)
{
    QTreeWidget *list = issued(window);
    QTreeWidgetItem *item = receiptItem(window, receipt);
    // On failure QVERIFY records it and returns from this helper only; the calling case continues
    // to its next check.
    QVERIFY(item);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the row's
    // centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Confirms the click selected the row before Enter is pressed, so Enter acts on this receipt.
    QVERIFY(item->isSelected());
    QTest::keyClick(list, Qt::Key_Return);
}

void pickByDoubleClick(QWidget *window, const QString &receipt)
{
    QTreeWidget *list = issued(window);
    QTreeWidgetItem *item = receiptItem(window, receipt);
    QVERIFY(item);
    const QPoint at = list->visualItemRect(item).center();
    // The single click selects the row first, and the double-click then goes to the same point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Returns an empty string when the log cannot be opened, for example when nothing was logged.
// cleanup deletes the file after each case, so it holds only the running case's entries.
QString errorLog()
{
    QFile log(ErrorTrap::LogFilePath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

} // namespace

// Registers UndoStep with the meta-type system so QList<UndoStep> can serve as a QTest data
// column.
Q_DECLARE_METATYPE(UndoStep)

class ReceiptInquiryTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    // Owned here so that reset destroys the window; theFrameOpensTheInquiry resets it early so the
    // frame's own window is the only inquiry open.
    std::unique_ptr<frmReceiptInquiry> window;

private slots:
    // Signed in: the cases that undo receipts post as a supervisor does.
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        // Runs once for all cases, after the sign-in that the sample setup follows.
        ReceiptSamples::SetSampleEnvironment();
    }

    void init()
    {
        messages.clear();
        // Set before the window is built. aFailedSearchIsLoggedAndShown clears it to make a search
        // fail, and this restores it for the next case.
        Module1::gCutOffDate = CollectionDate;
        window = std::make_unique<frmReceiptInquiry>();
        window->show();
        // Waiting for exposure makes the simulated clicks and keys reach a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window is destroyed first, then its log, so errorLog in the next case starts from
        // nothing.
        window.reset();
        QFile::remove(ErrorTrap::LogFilePath());
    }

    void opensEmpty()
    {
        QCOMPARE(window->windowTitle(), QString("Receipt Inquiry"));
        QCOMPARE(searchBox(window.get())->text(), QString());
        QVERIFY(!control<QCheckBox>(window.get(), "chkPast")->isChecked());
        QCOMPARE(issued(window.get())->topLevelItemCount(), 0);
        QCOMPARE(details(window.get())->topLevelItemCount(), 0);
    }

    // Receipt numbers match from their start, payors' names anywhere; the text is sent upper-cased
    // and taken literally, so quotes and long text only find nothing.
    void theSearchListsTheMatchingReceipts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("past");
        QTest::addColumn<QStringList>("expected");
        // The collection date's twelve receipts in listing order; QCOMPARE compares ordered lists,
        // so a change in sort order fails these rows.
        const QStringList today = {"OR0000500B", "OR0001001",  "OR0001001A", "OR0001002",  "OR0001002A", "OR0001201A",
                                   "OR0001202A", "OR0001203A", "OR0001204A", "OR0001205A", "OR0001206A", "OR0001207A"};
        QTest::newRow("empty text, the collection date") << "" << false << today;
        // With past issuances included, the same twelve still come first and six receipts of
        // earlier dates follow them.
        QTest::newRow("empty text, past issuances too")
            << "" << true
            << today + QStringList{"OR0000998A", "OR0000999A", "OR0000996A", "OR0000997A", "OR0000880A", "OR0000881A"};
        // Found although typed in small letters, because the text is upper-cased before the
        // search.
        QTest::newRow("number typed in small letters") << "or0001001" << false << QStringList{"OR0001001", "OR0001001A"};
        QTest::newRow("part of a payor's name") << "villa" << false << QStringList{"OR0001002A"};
        // Without the past box only the collection date is searched, so an earlier receipt's exact
        // number lists nothing.
        QTest::newRow("a number of an earlier date") << "OR0000998" << false << QStringList{};
        QTest::newRow("the same, past issuances") << "OR0000998" << true << QStringList{"OR0000998A"};
        QTest::newRow("unknown number") << "OR9999999" << true << QStringList{};
        // Finds nothing even with past issuances, because numbers match only from their start.
        QTest::newRow("middle of a number") << "0001001" << true << QStringList{};
        QTest::newRow("quotes") << "O'BRIEN\"; --" << true << QStringList{};
        QTest::newRow("a pattern character") << "OR%" << true << QStringList{};
        QTest::newRow("200 characters") << QString(200, QLatin1Char('O')) << true << QStringList{};
    }

    void theSearchListsTheMatchingReceipts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, past);
        QFETCH(QStringList, expected);
        searchFor(window.get(), typed, past);
        // The box itself shows the upper-cased text, not only the query sent from it.
        QCOMPARE(searchBox(window.get())->text(), typed.toUpper());
        // QTRY_COMPARE retries until its timeout, so the list may fill after Enter returns.
        QTRY_COMPARE(column(issued(window.get()), 0), expected);
        // No message box for any row, not even for quotes or 200 characters.
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(window->isVisible());
    }

    void aReceiptShowsItsColumns()
    {
        // The prefix OR00009 with past issuances matches the four earlier receipts 996A to 999A.
        searchFor(window.get(), "OR00009", true);
        QTRY_COMPARE(issued(window.get())->topLevelItemCount(), 4);
        // Six columns are compared whole; the cancelled receipt stays listed, and the word
        // Cancelled sits in its status column.
        QCOMPARE(rowTexts(receiptItem(window.get(), "OR0000998A")),
                 QStringList({"OR0000998A", "ANTONIO REYES", "12/11/2026", "Cancelled", "Juan S. Dela Cruz", "1"}));
        QCOMPARE(rowTexts(receiptItem(window.get(), "OR0000999A")),
                 QStringList({"OR0000999A", "LUZ P. MERCADO", "12/11/2026", "Issued", "Juan S. Dela Cruz", "1"}));
    }

    // Enter and a double-click show the lines, amounts grouped with two decimals, then what the
    // receipt holds in figures and words; a cancelled receipt still shows what it was issued for,
    // then its cancellation, and holds nothing. A new search leaves the shown lines alone.
    void thePickedReceiptShowsItsLines()
    {
        // An empty text lists the collection date's receipts, which holds the first receipt to
        // pick.
        searchFor(window.get(), "");
        QTRY_VERIFY(receiptItem(window.get(), "OR0001001A"));
        pickByEnter(window.get(), "OR0001001A");
        QTRY_COMPARE(detailsCaption(window.get()), QString("Receipt Details: OR0001001A"));
        // Worked example: 450.50 plus 800.00 gives 1,250.50, shown with a thousands separator and
        // spelled in pesos and centavos.
        QCOMPARE(rows(details(window.get())),
                 QList<QStringList>({{"LB", "LABORATORY", "450.50"},
                                     {"XR", "X-RAY", "800.00"},
                                     {"TOTAL", "One Thousand Two Hundred Fifty Pesos And Fifty Centavos", "1,250.50"}}));

        pickByDoubleClick(window.get(), "OR0001002A");
        QTRY_COMPARE(detailsCaption(window.get()), QString("Receipt Details: OR0001002A"));
        QCOMPARE(rows(details(window.get())),
                 QList<QStringList>({{"IP", "PARTIAL PAYMENT", "3,475.25"},
                                     {"TOTAL", "Three Thousand Four Hundred Seventy-five Pesos And Twenty-five Centavos",
                                      "3,475.25"}}));

        searchFor(window.get(), "OR0000998", true);
        QTRY_COMPARE(column(issued(window.get()), 0), QStringList{"OR0000998A"});
        QCOMPARE(detailsCaption(window.get()), QString("Receipt Details: OR0001002A"));
        // Two rows remain from the earlier pick: its one line and its TOTAL.
        QCOMPARE(details(window.get())->topLevelItemCount(), 2);

        pickByEnter(window.get(), "OR0000998A");
        QTRY_COMPARE(detailsCaption(window.get()), QString("Receipt Details: OR0000998A"));
        // The issued 320.75 and its cancellation of -320.75 net to 0.00, which reads as Zero
        // Pesos.
        QCOMPARE(rows(details(window.get())),
                 QList<QStringList>({{"PH", "PHARMACY", "320.75"},
                                     {"PH", "PHARMACY CANCELLED", "-320.75"},
                                     {"TOTAL", "Zero Pesos", "0.00"}}));
    }

    // The lines of a receipt, then what undid them, each on a line of its own, add up to what the
    // daily collection counts for it. A refund's lines follow the lines, REFUNDED; an adjusted
    // receipt's reversing lines follow them, ADJUSTED, down to nothing; a card payment cancelled
    // or adjusted on its own follows as its reversal under the card transaction's number, as that
    // card money never came in, and stays through a later adjustment, which reverses it too. A
    // cancelled receipt shows what it was issued for, its refunds and undone card payment included,
    // then each of those lines again, CANCELLED, as an adjustment shows its reversing lines, down to
    // nothing. The last line is what the receipt holds, in figures and words: what the daily
    // collection counts for it, nothing for a cancelled receipt, and what the lines add up to.
    void anUndoneReceiptShowsWhatItStandsFor_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QList<UndoStep>>("steps");
        QTest::addColumn<QList<QStringList>>("expected");
        // The rows leave out TOTAL; the test appends it, computed from the daily collection.
        const QStringList laboratory = {"LB", "LABORATORY", "1,000.00"};
        const QStringList xray = {"XR", "X-RAY", "250.50"};
        const QStringList xrayRefunded = {"XR", "X-RAY REFUNDED", "-250.50"};
        const QStringList laboratoryAdjusted = {"LB", "LABORATORY ADJUSTED", "-1,000.00"};
        const QStringList xrayAdjusted = {"XR", "X-RAY ADJUSTED", "-250.50"};
        const QStringList laboratoryCancelled = {"LB", "LABORATORY CANCELLED", "-1,000.00"};
        const QStringList xrayCancelled = {"XR", "X-RAY CANCELLED", "-250.50"};
        // An untouched receipt shows only its two lines.
        QTest::newRow("issued") << "" << QList<UndoStep>{} << QList<QStringList>{laboratory, xray};
        QTest::newRow("one line refunded")
            << "" << QList<UndoStep>{UndoStep::RefundSecondLine} << QList<QStringList>{laboratory, xray, xrayRefunded};
        QTest::newRow("adjusted") << "" << QList<UndoStep>{UndoStep::AdjustReceipt}
                                  << QList<QStringList>{laboratory, xray, laboratoryAdjusted, xrayAdjusted};
        // The refund takes -250.50 off. The adjustment reverses both lines and then the refund,
        // +250.50, so the lines sum to 1,000.00 + 250.50 - 250.50 - 1,000.00 - 250.50 + 250.50 =
        // 0.
        QTest::newRow("refunded, then adjusted by an earlier version")
            << "" << QList<UndoStep>{UndoStep::RefundSecondLine, UndoStep::AdjustReceiptAsBefore}
            << QList<QStringList>{laboratory, xray, xrayRefunded, laboratoryAdjusted, xrayAdjusted,
                                  {"XR", "X-RAY ADJUSTED", "250.50"}};
        QTest::newRow("cancelled") << "" << QList<UndoStep>{UndoStep::CancelReceipt}
                                   << QList<QStringList>{laboratory, xray, laboratoryCancelled, xrayCancelled};
        QTest::newRow("refunded, then cancelled by an earlier version")
            << "" << QList<UndoStep>{UndoStep::RefundSecondLine, UndoStep::CancelReceiptAsBefore}
            << QList<QStringList>{laboratory, xray, xrayRefunded, laboratoryCancelled, xrayCancelled,
                                  {"XR", "X-RAY CANCELLED", "250.50"}};
        // A standing card payment adds no row of its own.
        QTest::newRow("card standing") << "500.00" << QList<UndoStep>{} << QList<QStringList>{laboratory, xray};
        QTest::newRow("card cancelled on its own")
            << "500.00" << QList<UndoStep>{UndoStep::CancelCard}
            << QList<QStringList>{laboratory, xray, {"{card}", "VISA CANCELLED", "-500.00"}};
        QTest::newRow("card adjusted on its own")
            << "500.00" << QList<UndoStep>{UndoStep::AdjustCard}
            << QList<QStringList>{laboratory, xray, {"{card}", "VISA ADJUSTED", "-500.00"}};
        QTest::newRow("card refunded from and cancelled")
            << "500.00" << QList<UndoStep>{UndoStep::RefundSecondLine, UndoStep::CancelCard}
            << QList<QStringList>{laboratory, xray, xrayRefunded, {"{card}", "VISA CANCELLED", "-500.00"}};
        // The card reversal of -500.00 is itself reversed by the adjustment, +500.00, so the lines
        // net to zero.
        QTest::newRow("card cancelled, then the receipt adjusted")
            << "500.00" << QList<UndoStep>{UndoStep::CancelCard, UndoStep::AdjustReceipt}
            << QList<QStringList>{laboratory,
                                  xray,
                                  {"{card}", "VISA CANCELLED", "-500.00"},
                                  laboratoryAdjusted,
                                  xrayAdjusted,
                                  {"{card}", "VISA CANCELLED ADJUSTED", "500.00"}};
        // Cancelling the receipt together with its card adds no separate card row.
        QTest::newRow("card cancelled with its receipt")
            << "500.00" << QList<UndoStep>{UndoStep::CancelReceipt}
            << QList<QStringList>{laboratory, xray, laboratoryCancelled, xrayCancelled};
        // As with the adjustment, the receipt's cancellation reverses the earlier card
        // cancellation with a +500.00 row.
        QTest::newRow("card cancelled, then the receipt cancelled")
            << "500.00" << QList<UndoStep>{UndoStep::CancelCard, UndoStep::CancelReceipt}
            << QList<QStringList>{laboratory,
                                  xray,
                                  {"{card}", "VISA CANCELLED", "-500.00"},
                                  laboratoryCancelled,
                                  xrayCancelled,
                                  {"{card}", "VISA CANCELLED CANCELLED", "500.00"}};
    }

    void anUndoneReceiptShowsWhatItStandsFor()
    {
        QFETCH(QString, card);
        QFETCH(QList<UndoStep>, steps);
        QFETCH(QList<QStringList>, expected);
        HospitalTables tables;
        // Snapshots the tables before this case writes receipts; the guard below restores them on
        // every return.
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        // Yields the saved receipt's number and its card transaction's number, after applying each
        // undo step in order.
        const auto [number, transaction] = SaveAndUndo(7400001, card, steps);
        // Either cancel step counts, so a cancelled receipt's expected total is a zero Currency.
        const bool cancelled =
            steps.contains(UndoStep::CancelReceipt) || steps.contains(UndoStep::CancelReceiptAsBefore);
        for (QStringList &line : expected)
            line.replaceInStrings(QStringLiteral("{card}"), transaction);
        // For any receipt not cancelled, the expected TOTAL is what the daily collection counts
        // for it, not a figure written in the data rows.
        const Currency held = cancelled ? Currency() : *DailyCollectionReceived(number);
        // The TOTAL row is spelled with the held-amount wording and two-decimal grouping that the
        // hand-written expectations elsewhere show.
        expected.append({"TOTAL", ORStyles::HeldAmountInWords(held), VB::FormatNumber2(held.toDouble())});

        searchFor(window.get(), number);
        QTRY_COMPARE(column(issued(window.get()), 0), QStringList{number});
        pickByEnter(window.get(), number);
        QTRY_COMPARE(detailsCaption(window.get()), "Receipt Details: " + number);
        QCOMPARE(rows(details(window.get())), expected);
        QVERIFY(messages.shown.isEmpty());

        // Adds every amount except the last, TOTAL, row. Commas are stripped before parsing, so
        // 1,000.00 is read as 1000.00.
        Currency linesTotal;
        const QStringList amounts = column(details(window.get()), 2);
        for (const QString &amount : amounts.first(amounts.size() - 1))
            linesTotal += Currency::fromText(QString(amount).remove(u','));
        // Ties the rows to the daily collection: the lines must sum to the held amount, zero when
        // cancelled.
        QCOMPARE(linesTotal, held);
    }

    // The demo's OR0001201A took 500.00 of its 750.00 by card; once that card transaction is
    // cancelled, its lines say that only 250.00 came in.
    void theDemoReceiptOfACancelledCardTransaction()
    {
        HospitalTables tables;
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        // Confirms which card transaction the demo receipt used before reversing it.
        QCOMPARE(CardTransactionOf("OR0001201A"), "CC000001");
        // Reverses the card transaction straight through the connection, with no receipt-level
        // step.
        CardReversal(Module1::gConnection, QStringLiteral("CC000001"), CardReversal::Mode::Cancel).run();

        searchFor(window.get(), "OR0001201A");
        QTRY_COMPARE(column(issued(window.get()), 0), QStringList{"OR0001201A"});
        // The receipt's status column stays Issued; only its detail rows show the card reversal.
        QCOMPARE(rowTexts(issued(window.get())->topLevelItem(0)).value(3), "Issued");
        pickByDoubleClick(window.get(), "OR0001201A");
        QTRY_COMPARE(detailsCaption(window.get()), QString("Receipt Details: OR0001201A"));
        // 750.00 less the reversed 500.00 leaves 250.00 held.
        QCOMPARE(rows(details(window.get())),
                 QList<QStringList>({{"LB", "LABORATORY AND READING FEE", "750.00"},
                                     {"CC000001", "VISA CANCELLED", "-500.00"},
                                     {"TOTAL", "Two Hundred Fifty Pesos", "250.00"}}));
    }

    // A card transaction's lines are its payment as saved, and once it was cancelled or adjusted,
    // on its own or with its receipt, its reversing row after it.
    void aCardTransactionShowsItsPaymentAndItsReversal_data()
    {
        QTest::addColumn<QList<UndoStep>>("steps");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("standing") << QList<UndoStep>{} << false;
        QTest::newRow("cancelled") << QList<UndoStep>{UndoStep::CancelCard} << true;
        QTest::newRow("adjusted") << QList<UndoStep>{UndoStep::AdjustCard} << true;
        QTest::newRow("its receipt cancelled") << QList<UndoStep>{UndoStep::CancelReceipt} << true;
        // A refund from the receipt leaves the card payment standing, so no reversal row appears.
        QTest::newRow("its receipt refunded from") << QList<UndoStep>{UndoStep::RefundSecondLine} << false;
    }

    void aCardTransactionShowsItsPaymentAndItsReversal()
    {
        QFETCH(QList<UndoStep>, steps);
        QFETCH(bool, reversed);
        HospitalTables tables;
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        const auto [number, transaction] = SaveAndUndo(7400001, QStringLiteral("500.00"), steps);
        // Rows are compared as Code|Description|Amount, with the amount as the recordset's text,
        // 500 rather than 500.00.
        QStringList expected = {number + "|{slips}|500"};
        if (reversed)
            expected << number + "|{slips}|-500";
        // The description is the two slip lines joined by a semicolon and a space.
        expected.replaceInStrings(QStringLiteral("{slips}"), TwoLineSlip(number, 1) + "; " + TwoLineSlip(number, 2));
        QStringList shown;
        // Queries the detail procedure directly with the transaction number lower-cased, so the
        // rows appear only if the procedure matches it regardless of case.
        for (Database::Recordset lines = Module1::gConnection.execute(
                 QStringLiteral("SELECT * FROM billing.spCash_InquiryDetail(?)"), {transaction.toLower()});
             !lines.eof(); lines.moveNext()) {
            shown << lines.text(QStringLiteral("Code")) + u'|' + lines.text(QStringLiteral("Description")) + u'|'
                         + lines.text(QStringLiteral("Amount"));
        }
        QCOMPARE(shown, expected);
    }

    void enterWithNothingPickedDoesNothing()
    {
        searchFor(window.get(), "");
        // Twelve is the collection date's count, as in the search data.
        QTRY_COMPARE(issued(window.get())->topLevelItemCount(), 12);
        QTreeWidget *list = issued(window.get());
        list->setFocus();
        // With no selection, Enter has no receipt to show, so the caption keeps its plain text.
        list->clearSelection();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(detailsCaption(window.get()), QString("Receipt Details"));
        QCOMPARE(details(window.get())->topLevelItemCount(), 0);
        QVERIFY(messages.shown.isEmpty());
    }

    // The failing query is logged under the search's name and shown; the window, what was typed
    // and the receipts already listed stay.
    void aFailedSearchIsLoggedAndShown()
    {
        searchFor(window.get(), "OR0001002");
        QTRY_COMPARE(issued(window.get())->topLevelItemCount(), 2);
        // An empty cut-off date makes the next search fail; init restores it for later cases.
        Module1::gCutOffDate = QDate();
        searchFor(window.get(), "OR0001001");

        // Exactly one message, and it names the collection date.
        QTRY_COMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].prompt.contains("collection date"));
        const QString log = errorLog();
        // The log names the form, the handler, and the stored procedure that failed.
        QVERIFY(log.contains("Form: frmReceiptInquiry"));
        QVERIFY(log.contains("Procedure: cmdSearch_Click"));
        QVERIFY(log.contains("spCash_InquiryList"));
        QVERIFY(window->isVisible());
        QCOMPARE(searchBox(window.get())->text(), QString("OR0001001"));
        // The earlier two results stay listed after the failure.
        QCOMPARE(column(issued(window.get()), 0), QStringList({"OR0001002", "OR0001002A"}));
    }

    void theSearchBoxIsCyanWhileFocused()
    {
        QLineEdit *box = searchBox(window.get());
        // Taken before focusing so the test can check the colour returns to it.
        const QColor windowColour = window->palette().color(QPalette::Base);
        // Focus events reach the box only in an active window, so the colour could not change
        // otherwise.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        box->setFocus();
        QTRY_COMPARE(box->palette().color(QPalette::Base), QColor(Qt::cyan));
        control<QCheckBox>(window.get(), "chkPast")->setFocus();
        QTRY_COMPARE(box->palette().color(QPalette::Base), windowColour);
    }

    void escapeLeavesTheWindowOpen()
    {
        // Escape is sent to the box; only the Close button hides the window.
        QTest::keyClick(searchBox(window.get()), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QTest::mouseClick(control<QPushButton>(window.get(), "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
    }

    // The menu item and the toolbar key open the window modally over the frame.
    void theFrameOpensTheInquiry_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu item") << "mnuReceiptInquiry";
        QTest::newRow("toolbar key") << "inquiry";
    }

    void theFrameOpensTheInquiry()
    {
        QFETCH(QString, command);
        // Drops the case's own window so the one the frame opens is the only inquiry.
        window.reset();
        frmMainCashier frame;
        // The frame starts under its own cashier sign-in, separate from the supervisor one.
        QVERIFY(FrameStart::start(frame, "0101", "cashier1"));
        // Names starting with mnu are looked up as menu items, all others as toolbar buttons.
        QAction *action = command.startsWith("mnu") ? frame.menuItem(command) : frame.toolbarButton(command);
        QVERIFY(action && action->isEnabled());

        QString opened;
        ModalDriver driver;
        // The driver hands over the window that opens, records its object name, and closes it with
        // its own button.
        driver.then([&opened](QWidget *inquiry) {
            opened = inquiry->objectName();
            QTest::mouseClick(control<QPushButton>(inquiry, "cmdClose"), Qt::LeftButton);
        });
        QEventLoop menuLoop;
        // The action is triggered from inside a nested event loop through a zero timer; quit runs
        // once trigger returns, ending the loop.
        QTimer::singleShot(0, &menuLoop, [&] {
            action->trigger();
            menuLoop.quit();
        });
        menuLoop.exec();
        QCOMPARE(opened, QString("frmReceiptInquiry"));
        // Zero means the driver saw the window closed, not left open after the case.
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QVERIFY(messages.shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(ReceiptInquiryTest)
#include "tst_receiptinquiry.moc"
