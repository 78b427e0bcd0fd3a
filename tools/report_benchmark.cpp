// Times the report engine on a report of 10,000 rows: opening the template, rendering it (rows
// fetched, layout filled and laid out on pages) and writing it to PDF. It makes a scratch database
// on the server that the libpq settings name (scripts/with-test-db provides one), and drops it.

#include "platform/Connection.h"
#include "platform/RuntimeError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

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

Database::Connection connect(const QString &database)
{
    Database::ConnectionSettings settings;
    settings.name = database;
    Database::Connection connection;
    connection.open(settings);
    return connection;
}

void createScratchObjects(const Database::Connection &connection)
{
    connection.execute(QStringLiteral("CREATE SCHEMA billing"));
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

void run(const Database::Connection &session, const QTemporaryDir &folder)
{
    const QString templatePath = folder.filePath(QStringLiteral("Benchmark.rpt"));
    writeFile(templatePath, Template);
    QElapsedTimer timer;

    timer.start();
    const auto report = ReportEngine::Report::open(templatePath);
    for (ReportEngine::ReportTable *table : report->tables())
        table->logOn(session, QStringLiteral("BILLING"));
    report->parameterFields().first()->setCurrentValue(RowCount);
    report->setTextProperty(QStringLiteral("HospitalName"), QStringLiteral("Benchmark Hospital"));
    const qint64 openTime = timer.restart();

    const ReportEngine::RenderedReport rendered = report->render();
    const int pages = rendered.pageCount();
    const qint64 renderTime = timer.restart();

    const QString pdfPath = folder.filePath(QStringLiteral("Benchmark.pdf"));
    ReportEngine::WritePdf(rendered, pdfPath);
    const qint64 pdfTime = timer.restart();

    std::printf("rows %d, pages %d, groups %lld, PDF %lld bytes\n", RowCount, pages,
                qlonglong(rendered.groups.size()), qlonglong(QFileInfo(pdfPath).size()));
    std::printf("open    %6lld ms\nrender  %6lld ms\npdf     %6lld ms\ntotal   %6lld ms\n", openTime, renderTime,
                pdfTime, openTime + renderTime + pdfTime);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString scratch = QStringLiteral("report_benchmark_%1").arg(QCoreApplication::applicationPid());
    int status = 0;
    try {
        Database::Connection server = connect(QStringLiteral("postgres"));
        server.execute(QStringLiteral("CREATE DATABASE %1").arg(scratch));
        try {
            Database::Connection session = connect(scratch);
            createScratchObjects(session);
            QTemporaryDir folder;
            run(session, folder);
        } catch (const RuntimeError &e) {
            std::fprintf(stderr, "report_benchmark: %s\n", qPrintable(e.description()));
            status = 1;
        }
        server.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "report_benchmark: %s\n", qPrintable(e.description()));
        status = 1;
    }
    return status;
}
