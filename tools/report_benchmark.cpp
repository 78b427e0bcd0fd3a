// Times the report engine on the official receipt (OR.rpt) and on the month's breakdown report
// (DailyBreakdownReportDateRange.rpt) over 1,000, 10,000 and 100,000 receipts of one month each:
// opening the template as the program does, fetching its rows, rendering it (rows fetched, layout
// filled, every page laid out), writing it to PDF and exporting it to a spreadsheet as the Reports
// menu does; then how the render time grows with the rows. Each figure is the wall time and, in
// brackets, the process's CPU time, which a loaded machine disturbs less. It makes a scratch copy of
// the database that CASHIER_TEMPLATE_DB names on the server of the libpq settings
// (scripts/with-test-db provides both), and drops it.

#include "core/ORStyles.h"
#include "core/ReceiptCommands.h"
#include "core/SessionValues.h"
#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/RuntimeError.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"

#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const QString BreakdownTemplate = QStringLiteral("DailyBreakdownReportDateRange.rpt");

// Wall and process CPU time since the last lap.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    struct Lap
    {
        qint64 wall;
        qint64 cpu;
    };
    Lap lap()
    {
        const Lap taken{m_wall.elapsed(), cpuNow() - m_cpu};
        restart();
        return taken;
    }

private:
    static qint64 cpuNow() { return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC; }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuNow();
    }
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

void printLap(const char *step, Stopwatch::Lap lap)
{
    std::printf("  %-12s %7lld ms  (cpu %7lld ms)\n", step, lap.wall, lap.cpu);
}

// Opens the template from the program folder with the Reports menu's values by position: the
// first and last day of the month, every receipt type, the hospital's address.
std::shared_ptr<ReportEngine::Report> openBreakdown(const QDate &month)
{
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    Module1::OpenReport(QStringLiteral("BILLING"), QDir(App::Path()).filePath(BreakdownTemplate),
                        {month.toString(dateFormat), month.addDays(month.daysInMonth() - 1).toString(dateFormat),
                         QString(), QStringLiteral("1 Benchmark Road, Quezon City")});
    return Module1::gReport;
}

// The render time of one size, as wall and CPU time.
struct RenderTime
{
    int receipts;
    Stopwatch::Lap render;
};

RenderTime timeBreakdown(const QDate &month, int receipts, const QTemporaryDir &folder)
{
    std::printf("breakdown report, %d receipts in %s:\n", receipts, qPrintable(month.toString(QStringLiteral("MM/yyyy"))));
    Stopwatch watch;
    const auto report = openBreakdown(month);
    printLap("open", watch.lap());

    const ReportEngine::TableRows rows = report->tables().first()->fetch(report->parameterValues());
    printLap("fetch rows", watch.lap());

    const ReportEngine::RenderedReport rendered = report->render();
    const int pages = rendered.pageCount();
    const Stopwatch::Lap render = watch.lap();
    printLap("render", render);
    std::printf("  %-12s %7d rows, %d pages, %lld groups\n", "", int(rows.texts.size()), pages,
                qlonglong(rendered.groups.size()));

    const QString pdf = folder.filePath(QStringLiteral("Breakdown%1.pdf").arg(receipts));
    ReportEngine::WritePdf(rendered, pdf);
    printLap("PDF", watch.lap());

    const QString workbook = folder.filePath(QStringLiteral("Breakdown%1.xlsx").arg(receipts));
    report->exportSpreadsheet(workbook);
    printLap("spreadsheet", watch.lap());
    std::printf("  %-12s PDF %lld bytes, workbook %lld bytes\n", "", qlonglong(QFileInfo(pdf).size()),
                qlonglong(QFileInfo(workbook).size()));
    Module1::gReport.reset();
    return {receipts, render};
}

void printGrowth(const QList<RenderTime> &times)
{
    std::printf("render time growth (growing no faster than the rows is at most their growth):\n");
    for (qsizetype i = 1; i < times.size(); ++i) {
        const RenderTime &from = times.at(i - 1);
        const RenderTime &to = times.at(i);
        std::printf("  %6d -> %6d receipts (x%.0f): wall x%.1f, cpu x%.1f\n", from.receipts, to.receipts,
                    double(to.receipts) / from.receipts,
                    double(to.render.wall) / qMax<qint64>(1, from.render.wall),
                    double(to.render.cpu) / qMax<qint64>(1, from.render.cpu));
    }
}

// The print buffer row of an issued demo receipt, as the receipt printer writes it.
void fillPrintBuffer(const Database::Connection &session)
{
    const Currency total = Currency::fromText(QStringLiteral("3475.25"));
    Module1::BuildSaveDumpTableSQL({.userID = QStringLiteral("0101"), .detailCount = 3,
                                    .accountCode = QStringLiteral("4101"),
                                    .description = QStringLiteral("LABORATORY, X-RAY"),
                                    .otherAmount = QStringLiteral("0.00"), .totalText = total.toText(),
                                    .orNumber = QStringLiteral("OR0001002A"),
                                    .amountInWords = ORStyles::AmountInWords(total), .cashMode = QStringLiteral("*"),
                                    .checkMode = QStringLiteral("*"), .cardMode = QStringLiteral("*"),
                                    .totalAmount = total.toText()})
        .run(session);
}

void timeReceipt(const Database::Connection &session, const QTemporaryDir &folder)
{
    fillPrintBuffer(session);
    std::printf("receipt (OR.rpt):\n");
    Stopwatch watch;
    const auto receipt = ReportEngine::Report::open(QDir(App::Path()).filePath(QStringLiteral("OR.rpt")));
    for (ReportEngine::ReportTable *table : receipt->tables())
        table->logOn(session, QStringLiteral("BILLING"));
    receipt->parameterField(QStringLiteral("USERID"))->setCurrentValue(QStringLiteral("0101"));
    receipt->parameterField(QStringLiteral("RECEIPTNUM"))->setCurrentValue(QStringLiteral("OR0001002A"));
    receipt->parameterField(QStringLiteral("PAYOR"))->setCurrentValue(QStringLiteral("ROSA M. VILLANUEVA"));
    receipt->parameterField(QStringLiteral("CASHIER"))->setCurrentValue(QStringLiteral("Juan S. Dela Cruz"));
    receipt->setTextProperty(ReportEngine::Report::HospitalNameProperty, QStringLiteral("Benchmark Hospital"));
    printLap("open", watch.lap());
    const ReportEngine::RenderedReport rendered = receipt->render();
    const int pages = rendered.pageCount();
    printLap("render", watch.lap());
    ReportEngine::WritePdf(rendered, folder.filePath(QStringLiteral("Receipt.pdf")));
    printLap("PDF", watch.lap());
    std::printf("  %-12s %d page\n", "", pages);
}

void run(const Database::Connection &session)
{
    QTemporaryDir folder;
    // The print buffer is written, and the reports read, as the program does: signed in.
    const Database::Connection program = ReceiptBenchmark::programSession(session);
    Module1::gConnection = program;
    Module1::gHospitalName = QStringLiteral("Benchmark Hospital");
    timeReceipt(program, folder);
    QList<RenderTime> times;
    const QList<std::pair<QDate, int>> months = {
        {QDate(2030, 1, 1), 1000}, {QDate(2030, 3, 1), 10000}, {QDate(2030, 5, 1), 100000}};
    for (const auto &[month, receipts] : months) {
        ReceiptBenchmark::importMonth(session, month, receipts, ReceiptBenchmark::Import::StatementByStatement);
        session.execute(QStringLiteral("ANALYZE billing.tbCashORMaster"));
        session.execute(QStringLiteral("ANALYZE billing.tbCashORDetail"));
        times.append(timeBreakdown(month, receipts, folder));
    }
    printGrowth(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return ScratchDatabase::run("report_benchmark", [](const Database::Connection &session) { run(session); });
}
