// Times the report engine on the official receipt (OR.rpt from the program folder) and on a report
// of 10,000 rows: opening the template, rendering it (rows fetched, layout filled and laid out on
// pages) and writing it to PDF. It makes a scratch copy of the database that CASHIER_TEMPLATE_DB
// names on the server of the libpq settings (scripts/with-test-db provides both), and drops it.

#include "core/ORStyles.h"
#include "core/ReceiptCommands.h"
#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/RuntimeError.h"

#include "ScratchDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int RowCount = 10000;

const char *const Template = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page size="Letter" margins="0.5in"/>
  <parameter name="Rows" type="number" default="10"/>
  <table name="Payments" location="BILLING.dbo.bench_payments" source="procedure">
    <argument parameter="Rows"/>
    <column name="amount" format="money"/>
    <sum column="amount"/>
    <group name="Cashiers" column="cashier"/>
  </table>
  <text name="HospitalName"/>
  <layout><![CDATA[
<html><body>
<h3>{{HospitalName}}</h3>
<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th align="left">OR Number</th><th align="left">Payor</th><th align="left">Date</th><th align="right">Amount</th></tr></thead>
{{#Cashiers}}
<tr><td colspan="4"><b>{{{anchor}}}Cashier {{key}}</b></td></tr>
{{#rows}}<tr><td>{{ornumber}}</td><td>{{payor}}</td><td>{{paid}}</td><td align="right">{{amount}}</td></tr>
{{/rows}}
<tr><td colspan="3" align="right">{{total.count}} receipts</td><td align="right"><b>{{total.amount}}</b></td></tr>
{{/Cashiers}}
</table>
<p align="right">Total: <b>{{Payments_total.amount}}</b></p>
</body></html>
]]></layout>
</report>
)";

void createScratchObjects(const Database::Connection &connection)
{
    connection.execute(QStringLiteral(
        "CREATE FUNCTION billing.bench_payments(p_rows integer) "
        "RETURNS TABLE (ornumber varchar, payor varchar, cashier varchar, amount numeric(19,4), paid date) "
        "LANGUAGE sql AS $$ SELECT 'OR' || lpad(g::text, 7, '0'), 'Payor number ' || g, "
        "'C' || lpad((g % 10)::text, 2, '0'), (g % 1000) + 0.25, DATE '2024-01-01' + (g % 28) "
        "FROM generate_series(1, p_rows) g ORDER BY g % 10, g $$"));
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw RuntimeError(RuntimeError::PathFileAccessError, QStringLiteral("Cannot write %1").arg(path));
}

using Prepare = std::function<void(ReportEngine::Report &)>;

// Opens, renders and writes one report to PDF, printing the times of each step.
void time(const QString &title, const QString &templatePath, const Database::Connection &session,
          const Prepare &prepare, const QString &pdfPath)
{
    QElapsedTimer timer;
    timer.start();
    const auto report = ReportEngine::Report::open(templatePath);
    for (ReportEngine::ReportTable *table : report->tables())
        table->logOn(session, QStringLiteral("BILLING"));
    prepare(*report);
    const qint64 openTime = timer.restart();

    const ReportEngine::RenderedReport rendered = report->render();
    const int pages = rendered.pageCount();
    const qint64 renderTime = timer.restart();

    ReportEngine::WritePdf(rendered, pdfPath);
    const qint64 pdfTime = timer.restart();

    std::printf("%s: pages %d, groups %lld, PDF %lld bytes\n", qPrintable(title), pages,
                qlonglong(rendered.groups.size()), qlonglong(QFileInfo(pdfPath).size()));
    std::printf("  open    %6lld ms\n  render  %6lld ms\n  pdf     %6lld ms\n  total   %6lld ms\n", openTime,
                renderTime, pdfTime, openTime + renderTime + pdfTime);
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

void run(const Database::Connection &session, const QTemporaryDir &folder)
{
    fillPrintBuffer(session);
    time(QStringLiteral("receipt (OR.rpt)"), QDir(App::Path()).filePath(QStringLiteral("OR.rpt")), session,
         [](ReportEngine::Report &receipt) {
             receipt.parameterField(QStringLiteral("USERID"))->setCurrentValue(QStringLiteral("0101"));
             receipt.parameterField(QStringLiteral("RECEIPTNUM"))->setCurrentValue(QStringLiteral("OR0001002A"));
             receipt.parameterField(QStringLiteral("PAYOR"))->setCurrentValue(QStringLiteral("ROSA M. VILLANUEVA"));
             receipt.parameterField(QStringLiteral("CASHIER"))->setCurrentValue(QStringLiteral("Juan S. Dela Cruz"));
             receipt.setTextProperty(ReportEngine::Report::HospitalNameProperty, QStringLiteral("Benchmark Hospital"));
         },
         folder.filePath(QStringLiteral("Receipt.pdf")));

    const QString templatePath = folder.filePath(QStringLiteral("Benchmark.rpt"));
    writeFile(templatePath, Template);
    time(QStringLiteral("%1 rows").arg(RowCount), templatePath, session,
         [](ReportEngine::Report &report) {
             report.parameterFields().first()->setCurrentValue(RowCount);
             report.setTextProperty(ReportEngine::Report::HospitalNameProperty, QStringLiteral("Benchmark Hospital"));
         },
         folder.filePath(QStringLiteral("Benchmark.pdf")));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return ScratchDatabase::run("report_benchmark", [](const Database::Connection &session) {
        createScratchObjects(session);
        QTemporaryDir folder;
        run(session, folder);
    });
}
