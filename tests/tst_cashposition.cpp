#include "TestMain.h"
#include "TestHelpers.h"
#include "CollectionDay.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "RacingSaves.h"
#include "ReceiptLines.h"
#include "ReportDay.h"
#include "TestConnection.h"
#include "WindowFocus.h"

#include "core/ReceiptReversal.h"
#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "reports/frmCashPosition.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {

const QString hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QStringList amountBoxes = {"txtBalance", "txtReceiptAmount", "txtCheckAmount"};

QString orNumber(int number)
{
    return QStringLiteral("OR%1A").arg(number, 7, 10, QLatin1Char('0'));
}

QLineEdit *box(QWidget *window, const QString &name)
{
    return control<QLineEdit>(window, name);
}

QPlainTextEdit *notes(QWidget *window, const QString &name)
{
    return control<QPlainTextEdit>(window, name);
}

QPushButton *pushButton(QWidget *window, const QString &name)
{
    return control<QPushButton>(window, name);
}

void typeOver(QLineEdit *target, const QString &typed)
{
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, typed);
}

// The amounts and texts the window shows, in the order of its fields.
QStringList shown(QWidget *window)
{
    return {box(window, "txtBalance")->text(),       box(window, "txtReceiptSeries")->text(),
            box(window, "txtReceiptAmount")->text(), notes(window, "txtReceiptNotes")->toPlainText(),
            box(window, "txtCheckSeries")->text(),   box(window, "txtCheckAmount")->text(),
            notes(window, "txtNotes")->toPlainText(), box(window, "txtNetCash")->text()};
}

// The day's OR numbers on file as runs of consecutive numbers, worked out here: numbers run on
// within the same letters around the same count of digits.
QString seriesOnFile(const Database::Connection &owner, const QDate &day)
{
    static const QRegularExpression parts(QStringLiteral("^(.*?)([0-9]+)([^0-9]*)$"));
    QList<std::tuple<QString, QString, qsizetype, qint64, QString>> numbers;
    for (Database::Recordset rows =
             owner.execute(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster WHERE CutOffDate = ?"), {day});
         !rows.eof(); rows.moveNext()) {
        const QString number = rows.text(QStringLiteral("RefNum"));
        const QRegularExpressionMatch match = parts.match(number);
        numbers.append({match.captured(1), match.captured(3), match.captured(2).size(), match.captured(2).toLongLong(),
                        number});
    }
    std::sort(numbers.begin(), numbers.end());
    QStringList runs;
    for (qsizetype first = 0; first < numbers.size();) {
        qsizetype last = first;
        const auto &[prefix, suffix, width, number, text] = numbers[first];
        while (last + 1 < numbers.size() && std::get<0>(numbers[last + 1]) == prefix
               && std::get<1>(numbers[last + 1]) == suffix && std::get<2>(numbers[last + 1]) == width
               && std::get<3>(numbers[last + 1]) == std::get<3>(numbers[last]) + 1)
            ++last;
        runs << (last == first ? text : text + QStringLiteral(" - ") + std::get<4>(numbers[last]));
        first = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// What the day's receipts brought in, worked out from the receipt masters and their lines alone:
// a cancelled receipt nothing, an adjusted one what its lines and their reversals leave, any other
// its amount, which a refund has lowered; in the regional number format.
QString receivedOnFile(const Database::Connection &owner, const QDate &day)
{
    return owner
        .execute(QStringLiteral("SELECT to_char(coalesce(sum(CASE WHEN m.Status IS NULL THEN m.Amount "
                                "WHEN m.Status = 'C' THEN 0 ELSE (SELECT coalesce(sum(d.NetAmount), 0) "
                                "FROM billing.tbCashORDetail d WHERE d.RefNum = m.RefNum) END), 0), "
                                "'FM999,999,990.00') AS received FROM billing.tbCashORMaster m WHERE m.CutOffDate = ?"),
                 {day})
        .text(QStringLiteral("received"));
}

QDate serverDay(const Database::Connection &owner)
{
    return owner.execute(QStringLiteral("SELECT current_date AS d")).field(QStringLiteral("d")).toDate();
}

// A position on file for the day, as an earlier save left it: balance, series, receipts, receipt
// notes, cheques, their amount, notes and net cash.
void putPosition(const Database::Connection &owner, const QStringList &position)
{
    owner.execute(QStringLiteral("INSERT INTO billing.tbCashPosition (ReportDate, Balance, ReceiptSeries, "
                                 "ReceiptAmount, ReceiptNotes, CheckSeries, CheckAmount, Notes, NetCash) "
                                 "VALUES (to_date(?, 'MM/DD/YYYY'), ?::numeric, ?, ?::numeric, ?, ?, ?::numeric, ?, "
                                 "?::numeric)"),
                  {position[0], position[1], position[2], position[3], position[4], position[5], position[6],
                   position[7], position[8]});
}

} // namespace

// The cash position window against the real server: a day of receipts saved by the program's
// save, one of them cancelled and one adjusted, gives the receipts and the net cash worked out by
// hand; the amounts are checked as they are left and again at the save, which stores a position
// that adds up and prints it; the next day brings its net cash forward. The test day is the
// server's date, the one day whose position a supervisor, as the window is used here, may save.
class CashPositionTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    // The day before the test day, whose net cash the test day brings forward; the test day with
    // its receipts; the day after, with none.
    QString dayBefore;
    QString testDay;
    QString dayAfter;
    QTemporaryDir m_files;
    Database::Connection m_owner;
    std::unique_ptr<HospitalTables> tables;
    ReportDayReceipts reportDay;

    std::unique_ptr<frmCashPosition> openWindow(const QString &day)
    {
        auto window = std::make_unique<frmCashPosition>();
        window->setReportDate(day);
        if (!showTakingKeys(window.get()))
            return nullptr;
        return window;
    }

    int positionsSaved() const
    {
        return m_owner.execute(QStringLiteral("SELECT count(*) AS n FROM billing.tbCashPosition")).text(QStringLiteral("n")).toInt();
    }

    // The day's newest position: balance, series, receipts, receipt notes, cheques, their amount,
    // notes and net cash, amounts to the centavo.
    QStringList savedPosition(const QString &day) const
    {
        const Database::Recordset row = m_owner.execute(
            QStringLiteral("SELECT to_char(Balance, 'FM999990.00') AS balance, ReceiptSeries, "
                           "to_char(ReceiptAmount, 'FM999990.00') AS receipts, ReceiptNotes, CheckSeries, "
                           "to_char(CheckAmount, 'FM999990.00') AS checks, Notes, to_char(NetCash, 'FM999990.00') AS net "
                           "FROM billing.tbCashPosition WHERE ReportDate = to_date(?, 'MM/DD/YYYY') "
                           "ORDER BY PositionID DESC LIMIT 1"),
            {day});
        if (row.eof())
            return {};
        QStringList values;
        for (const char *column : {"balance", "ReceiptSeries", "receipts", "ReceiptNotes", "CheckSeries", "checks",
                                   "Notes", "net"})
            values << row.text(QLatin1String(column));
        return values;
    }

    // Save & Print clicked: the viewer that comes up is written to PDF and closed; its title and
    // the text of the PDF.
    std::pair<QString, QString> saveAndPrint(frmCashPosition *window)
    {
        QString title;
        const QString pdf = m_files.filePath(QStringLiteral("position.pdf"));
        QFile::remove(pdf);
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            title = viewer->windowTitle();
            static_cast<frmReport *>(viewer)->crvReport()->reportSource()->exportPdf(pdf);
            viewer->close();
        });
        QTest::mouseClick(pushButton(window, "cmdSave"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return driver.finished(); }) || driver.windowsLeftOpen() != 0)
            return {};
        return {title, PdfText(pdf)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        tables = std::make_unique<HospitalTables>();
        reportDay = saveReportDay(*tables);
        close();
        messages = std::make_unique<MessageRecorder>();
        Module1::gHospitalName = hospital;
        m_owner = TestDatabase::openAsOwner();
        Module1::gCutOffDate = serverDay(m_owner);
        testDay = VB::DateText(Module1::gCutOffDate);
        dayBefore = VB::DateText(Module1::gCutOffDate.addDays(-1));
        dayAfter = VB::DateText(Module1::gCutOffDate.addDays(1));

        // The test day: two receipts that stand, 100.25 and 250.50 + 49.75; one of 75.10
        // cancelled and one of 60.00 adjusted, which bring in nothing; so 400.50 came in.
        QList<ReceiptDraft> drafts;
        const QList<QList<double>> lines = {{100.25}, {250.50, 49.75}, {75.10}, {60.00}};
        const QList<int> numbers = {800001, 800002, 800003, 800005};
        for (int i = 0; i < lines.size(); ++i) {
            ReceiptDraft draft = CashReceipt(orNumber(numbers[i]), QStringLiteral("PAYOR %1").arg(i));
            for (int line = 0; line < lines[i].size(); ++line)
                AddTypedLine(draft, QStringLiteral("M-%1-%2").arg(i).arg(line), lines[i][line]);
            drafts << draft;
        }
        {
            const CollectionDay testDay(Module1::gCashierID, Module1::gCutOffDate);
            for (ReceiptDraft &draft : drafts) {
                PayInCash(draft);
                const std::vector<SaveOutcome> saved =
                    SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
                QVERIFY2(saved[0].saved, qPrintable(saved[0].error));
            }
        }
        const Database::Connection undoneBy = supervisor();
        ReceiptReversal(undoneBy, Module1::CurrentUndoSession(), orNumber(800003), ReceiptReversal::Mode::Cancel)
            .run(receiptLines(Module1::gConnection, orNumber(800003), QStringLiteral("O")));
        ReceiptReversal(undoneBy, Module1::CurrentUndoSession(), orNumber(800005), ReceiptReversal::Mode::Adjust)
            .run(receiptLines(Module1::gConnection, orNumber(800005), QStringLiteral("O")));

        // The day before was saved with a net cash of 1,000.00.
        putPosition(m_owner, {dayBefore, "1200.00", "OR0000001A", "300.00", "", "CHK-1", "500.00", "", "1000.00"});
        // The window is used by a supervisor, who alone saves a position.
        Module1::gConnection = undoneBy;
    }

    void init() { messages->clear(); }

    void cleanupTestCase() { tables.reset(); }

    // The report day beside the demo's receipts of that date: receipts of every kind, a cheque, a
    // second collector's, one cancelled, one adjusted and one item refunded. The window takes what
    // they brought in, and every number used, as the receipts on file give them.
    void theReportDayIsTakenFromTheReceiptsOnFile()
    {
        auto window = openWindow(VB::DateText(reportDay.day));
        QVERIFY(window);
        const QString series = box(window.get(), "txtReceiptSeries")->text();
        QCOMPARE(series, seriesOnFile(m_owner, reportDay.day));
        QCOMPARE(box(window.get(), "txtReceiptAmount")->text(), receivedOnFile(m_owner, reportDay.day));
        for (const QString &number : {reportDay.cancelled, reportDay.adjusted, reportDay.refunded})
            QVERIFY2(!number.isEmpty(), "the report day lacks a receipt undone");
        QVERIFY(messages->shown.isEmpty());
    }

    // The test day opens with the day before's net cash brought forward and its own receipts as
    // worked out by hand, which the receipts on file agree with; a cheque typed in is taken off the
    // net cash at once; Save & Print stores the position as shown and prints it, notes as typed;
    // the day opens again as saved, and the next day brings its net cash forward.
    void theDayIsWorkedOutSavedAndPrinted()
    {
        const Database::Recordset onFile = m_owner.execute(
            QStringLiteral("SELECT to_char(coalesce(sum(Amount), 0), 'FM999990.00') AS total FROM billing.tbCashORMaster "
                           "WHERE CutOffDate = ? AND Status IS NULL"),
            {Module1::gCutOffDate});
        QCOMPARE(onFile.text(QStringLiteral("total")), "400.50");

        auto window = openWindow(testDay);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), "Cash Position Report");
        QCOMPARE(shown(window.get()), (QStringList{"1,000.00", "OR0800001A - OR0800003A, OR0800005A", "400.50", "",
                                                   "", "0.00", "", "1,400.50"}));
        QVERIFY(box(window.get(), "txtNetCash")->isReadOnly());

        typeOver(box(window.get(), "txtCheckSeries"), QStringLiteral("CHK-101 & \"102\""));
        QTest::keyClick(box(window.get(), "txtCheckSeries"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), box(window.get(), "txtCheckAmount"));
        typeOver(box(window.get(), "txtCheckAmount"), QStringLiteral("1250.5"));
        QTest::keyClick(box(window.get(), "txtCheckAmount"), Qt::Key_Tab);
        QTRY_COMPARE(box(window.get(), "txtCheckAmount")->text(), "1,250.50");
        QCOMPARE(box(window.get(), "txtNetCash")->text(), "150.00");
        const QString typedNotes = QStringLiteral("O'Brien & <Sons> {{paid}}\nsecond line");
        notes(window.get(), "txtNotes")->setPlainText(typedNotes);
        notes(window.get(), "txtReceiptNotes")->setPlainText(QStringLiteral("all \"deposited\""));

        const auto [title, text] = saveAndPrint(window.get());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(title, "Cash Position Report");
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(savedPosition(testDay), (QStringList{"1000.00", "OR0800001A - OR0800003A, OR0800005A", "400.50",
                                                      "all \"deposited\"", "CHK-101 & \"102\"", "1250.50", typedNotes,
                                                      "150.00"}));
        for (const QString &part : {hospital, QStringLiteral("CASH POSITION REPORT"), testDay,
                                    QStringLiteral("1,000.00"), QStringLiteral("400.50"), QStringLiteral("1,400.50"),
                                    QStringLiteral("1,250.50"), QStringLiteral("150.00"),
                                    QStringLiteral("OR0800001A - OR0800003A, OR0800005A"),
                                    QStringLiteral("CHK-101 & \"102\""), QStringLiteral("O'Brien & <Sons> {{paid}}"),
                                    QStringLiteral("all \"deposited\"")})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));

        window = openWindow(testDay);
        QVERIFY(window);
        QCOMPARE(shown(window.get()), (QStringList{"1,000.00", "OR0800001A - OR0800003A, OR0800005A", "400.50",
                                                   "all \"deposited\"", "CHK-101 & \"102\"", "1,250.50", typedNotes,
                                                   "150.00"}));
        window = openWindow(dayAfter);
        QVERIFY(window);
        QCOMPARE(shown(window.get()), (QStringList{"150.00", "", "0.00", "", "", "0.00", "", "150.00"}));
    }

    // How a day opens: a demo collection day, before any day saved, starts from a balance of 0
    // with its receipts; a day saved with an OR series but no receipt amount keeps them as saved
    // and does not take the day's receipts instead.
    void aDayOpensAsSavedOrFromItsReceipts_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing saved before")
            << "12/10/2026" << QStringList()
            << QStringList{"0.00", "OR0000996A - OR0000997A", "1,450.00", "", "", "0.00", "", "1,450.00"};
        QTest::newRow("saved with a series and no receipts")
            << "12/11/2026"
            << QStringList{"12/11/2026", "20.00", "OR9", "0.00", "kept", "", "5.00", "", "15.00"}
            << QStringList{"20.00", "OR9", "0.00", "kept", "", "5.00", "", "15.00"};
    }

    void aDayOpensAsSavedOrFromItsReceipts()
    {
        QFETCH(QString, day);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, expected);
        if (!saved.isEmpty())
            putPosition(m_owner, saved);
        auto window = openWindow(day);
        QVERIFY(window);
        QCOMPARE(shown(window.get()), expected);
        QVERIFY(messages->shown.isEmpty());
    }

    // Text that is not an amount in any amount box is refused with "Invalid entry!" as the box is
    // left, and again by Save & Print when it was put there without visiting the box; the focus
    // stays in the box and nothing is saved.
    void aNonNumericAmountIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("visited");
        for (const QString &name : amountBoxes) {
            for (const QString &typed : {QStringLiteral("abc"), QString(), QStringLiteral("12,34")}) {
                QTest::addRow("%s %s typed", qPrintable(name), qPrintable(typed)) << name << typed << true;
                QTest::addRow("%s %s set", qPrintable(name), qPrintable(typed)) << name << typed << false;
            }
        }
    }

    void aNonNumericAmountIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, visited);
        auto window = openWindow(dayAfter);
        QVERIFY(window);
        const int saved = positionsSaved();
        QLineEdit *target = box(window.get(), name);
        if (visited) {
            typeOver(target, typed);
            QTest::keyClick(target, Qt::Key_Tab);
            QTRY_COMPARE(messages->shown.size(), 1);
            QCOMPARE(QApplication::focusWidget(), target);
            messages->clear();
        } else {
            target->setText(typed);
            notes(window.get(), "txtNotes")->setFocus();
        }
        QTest::mouseClick(pushButton(window.get(), "cmdSave"), Qt::LeftButton);
        QTRY_COMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].prompt, "Invalid entry!");
        QCOMPARE(messages->shown[0].icon(), int(vbExclamation));
        QCOMPARE(messages->shown[0].title, App::Title());
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QCOMPARE(target->text(), typed);
        QVERIFY(window->isVisible());
        QCOMPARE(positionsSaved(), saved);
    }

    // An amount put in a box without visiting it does not change the net cash shown; Save & Print
    // shows every amount to the centavo, works the net cash out again from them and saves that.
    void theNetCashIsWorkedOutAgainBeforeSaving()
    {
        auto window = openWindow(testDay);
        QVERIFY(window);
        // Shown to the centavo as the "0.00" form rounds, halves away from zero.
        box(window.get(), "txtBalance")->setText(QStringLiteral("2,000.125"));
        box(window.get(), "txtCheckAmount")->setText(QStringLiteral("49.5"));
        QCOMPARE(box(window.get(), "txtNetCash")->text(), "150.00");
        const auto [title, text] = saveAndPrint(window.get());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(title, "Cash Position Report");
        QCOMPARE(savedPosition(testDay),
                 (QStringList{"2000.13", "OR0800001A - OR0800003A, OR0800005A", "400.50", "all \"deposited\"",
                              "CHK-101 & \"102\"", "49.50", "O'Brien & <Sons> {{paid}}\nsecond line", "2351.13"}));
        QVERIFY2(text.contains(QStringLiteral("2,351.13")), qPrintable(text));
        QVERIFY2(text.contains(testDay), qPrintable(text));
    }

    // The server takes the receipts from the day's receipts, not from the window: a receipt amount
    // typed over, or a day other than the server's, is refused with the server's words, the window
    // stays and nothing is saved.
    void aPositionTheServerDoesNotTakeIsShown_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("receipts"); // typed over the receipt amount; empty: left as shown
        QTest::addColumn<QString>("refusal");
        QTest::newRow("receipts typed over") << "today" << "250,000.00"
                                             << "is not the balance plus the receipts of 400.50 less the "
                                                "disbursements.";
        QTest::newRow("the day after") << "after" << "" << "Only the cash position of today";
    }

    void aPositionTheServerDoesNotTakeIsShown()
    {
        QFETCH(QString, day);
        QFETCH(QString, receipts);
        QFETCH(QString, refusal);
        auto window = openWindow(day == "today" ? testDay : dayAfter);
        QVERIFY(window);
        const int saved = positionsSaved();
        if (!receipts.isEmpty()) {
            typeOver(box(window.get(), "txtReceiptAmount"), receipts);
            QTest::keyClick(box(window.get(), "txtReceiptAmount"), Qt::Key_Tab);
            QTRY_COMPARE(box(window.get(), "txtReceiptAmount")->text(), receipts);
        }
        QTest::mouseClick(pushButton(window.get(), "cmdSave"), Qt::LeftButton);
        QTRY_COMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].prompt.contains(refusal), qPrintable(messages->shown[0].prompt));
        QVERIFY(window->isVisible());
        QCOMPARE(positionsSaved(), saved);
    }

    // Close ends the window without a check and saves nothing, whatever was typed.
    void closeSavesNothing()
    {
        auto window = openWindow(dayAfter);
        QVERIFY(window);
        const int saved = positionsSaved();
        typeOver(box(window.get(), "txtBalance"), QStringLiteral("abc"));
        QTest::mouseClick(pushButton(window.get(), "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(positionsSaved(), saved);
    }

    // A day never saved prints its heading and says so, rather than failing.
    void aDayNeverSavedPrintsNoPosition()
    {
        const auto report = ReportEngine::Report::open(QDir(App::Path()).filePath(QStringLiteral("ReportCashPosition.rpt")));
        for (ReportEngine::ReportTable *table : report->tables())
            Module1::SetReportTableLogOn(table);
        report->parameterField(QStringLiteral("@REPORTDATE"))->setCurrentValue(QStringLiteral("06/01/2026"));
        report->setTextProperty(ReportEngine::Report::HospitalNameProperty, hospital);
        const QString pdf = m_files.filePath(QStringLiteral("never.pdf"));
        report->exportPdf(pdf);
        const QString text = PdfText(pdf);
        for (const QString &part : {hospital, QStringLiteral("CASH POSITION REPORT"),
                                    QStringLiteral("No cash position was saved for this day.")})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // The database keeps every position adding up: a net cash that is not the balance plus the
    // receipts less the disbursements is refused, and nothing is saved.
    void aPositionThatDoesNotAddUpIsRefused()
    {
        const int saved = positionsSaved();
        const RuntimeError error = raisedBy([&] {
            Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_UpdatePosition"),
                                               {testDay, QStringLiteral("10.00"), QString(), QStringLiteral("400.50"),
                                                QString(), QString(), QStringLiteral("1.00"), QString(),
                                                QStringLiteral("409.51")});
        });
        QVERIFY2(error.description().contains(QStringLiteral("The net cash 409.51 is not")),
                 qPrintable(error.description()));
        QCOMPARE(positionsSaved(), saved);
    }

    // A balance brought forward and the disbursements are never below 0: a centavo below is
    // refused and nothing is saved, 0 itself is saved.
    void aNegativeBalanceOrDisbursementIsRefused_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("disbursed");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("balance a centavo below 0") << "-0.01" << "0.00" << "The forwarded balance may not be below 0.";
        QTest::newRow("balance 0") << "0.00" << "0.00" << "";
        QTest::newRow("disbursements a centavo below 0") << "10.00" << "-0.01" << "The disbursements may not be below 0.";
        QTest::newRow("disbursements 0") << "10.00" << "0.00" << "";
    }

    void aNegativeBalanceOrDisbursementIsRefused()
    {
        QFETCH(QString, balance);
        QFETCH(QString, disbursed);
        QFETCH(QString, refusal);
        const int saved = positionsSaved();
        const Currency netCash = Currency::fromText(balance) + Currency::fromText(QStringLiteral("400.50"))
                                 - Currency::fromText(disbursed);
        const auto save = [&] {
            Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_UpdatePosition"),
                                               {testDay, balance, QString(), QStringLiteral("400.50"), QString(),
                                                QString(), disbursed, QString(), netCash.toText()});
        };
        if (refusal.isEmpty()) {
            save();
            QCOMPARE(positionsSaved(), saved + 1);
            return;
        }
        const RuntimeError error = raisedBy(save);
        QVERIFY2(error.description().contains(refusal), qPrintable(error.description()));
        QCOMPARE(positionsSaved(), saved);
    }
};

CASHIER_TEST_MAIN(CashPositionTest)
#include "tst_cashposition.moc"
