/*
 * Exercises the report engine used by the cashier program: XML templates holding parameters,
 * database tables, groups, grids, subreports and an HTML layout with mustache sections are opened,
 * their tables logged on to a database session, their parameters set, and the result rendered to
 * text, PDF, a spreadsheet, a printer or the viewer. Every test shares one owner connection and
 * one temporary folder; initTestCase builds a scratch payments table and a series function once,
 * and init empties the table before each test, so each test adds only the payments it reads. A
 * report must be opened, have every table logged on and its parameters set before it renders;
 * helpers write templates and read printed pages back.
 */
#include "TestMain.h"
#include "ShownWindows.h"
#include "TestDatabase.h"
#include "TestHelpers.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using Database::Connection;
using ReportEngine::ParameterField;
using ReportEngine::Report;
using ReportEngine::ReportViewer;

namespace {

// QFINDTESTDATA looks the template up beside the test's source and binary; when it finds none the
// path is empty and the open that follows fails naming no file.
QString templatePath(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("templates/") + name);
}

// An unreadable file gives an empty array, so a comparison with "%PDF" or "PK" fails instead of
// the test stopping.
QByteArray fileStart(const QString &path, int length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(length);
}

// Renders the whole report, subreports included, and keeps only its text, so checks see values
// without layout.
QString plainText(Report &report)
{
    return report.render().text();
}

// One page of a PDF file as pdftotext lays it out, line by line, every run of blanks one blank.
QString pdfPageText(const QString &path, int page)
{
    // pdftotext must be on the path; the page number is given as both first and last page so only
    // that page is read.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    // A failed or slow run gives empty text, which makes every later "contains" check on that page
    // fail.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QString();
    // simplified() joins lines and runs of blanks and trims both ends, so a page's first word sits
    // at index 0; pageWithoutHeadings depends on that.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

class ReportEngineTest : public QObject
{
    Q_OBJECT

private:
    // Opened as the owner so the scratch table, function and view can be created; report tables
    // log on through it, though a print reads through a connection of its own.
    Connection m_session;
    // Holds written templates and exported files; QTemporaryDir removes it with the test object.
    QTemporaryDir m_files;

    // Columns go in table order: OR number, payor, cashier, amount, date paid. The amount is bound
    // as text into a numeric(19,4) column, so "0.1" is kept exactly.
    void addPayment(const QString &orNumber, const QString &payor, const QString &cashier, const QString &amount,
                    const QDate &paid = QDate(2024, 1, 15))
    {
        m_session.execute(QStringLiteral("INSERT INTO billing.scratch_payments VALUES (?, ?, ?, ?, ?)"),
                          {orNumber, payor, cashier, amount, paid});
    }

    // Only the report's own tables are logged on; a subreport's tables need their own logOn, which
    // subreportRendersWithItsOwnTablesAndParameters relies on to raise its error first.
    std::shared_ptr<Report> openLoggedOn(const QString &name)
    {
        const auto report = Report::open(templatePath(name));
        for (ReportEngine::ReportTable *table : report->tables())
            table->logOn(m_session, QStringLiteral("BILLING"));
        return report;
    }

    // Thirty cashiers K00 to K29 of one to four payments of 10.50 each ("K03-0", ...), paid by the
    // payor the function names for a cashier's group and payment; the number of payments.
    int addCashierGroups(const std::function<QString(int group, int payment)> &payorOf)
    {
        // Groups 0 to 3 take 1, 2, 3 and 4 payments and the cycle repeats: 28 groups give 70,
        // groups 28 and 29 add 1 and 2, 73 payments, 766.50 in all.
        int payments = 0;
        for (int group = 0; group < 30; ++group) {
            // Two-digit zero padding keeps text order equal to group order: without it "K10" would
            // sort before "K2".
            const QString cashier = QStringLiteral("K%1").arg(group, 2, 10, QLatin1Char('0'));
            // The loop's own increment counts each payment as it is added, so the returned total
            // matches the rows inserted.
            for (int i = 0; i <= group % 4; ++i, ++payments)
                addPayment(QStringLiteral("%1-%2").arg(cashier).arg(i), payorOf(group, i), cashier, "10.5");
        }
        return payments;
    }

    // The report written to PDF and each page's text read back.
    QStringList printedPages(const ReportEngine::RenderedReport &rendered, const QString &name)
    {
        // Writes the same rendered pages the checks compare against, so page numbers agree with
        // rendered.groups.
        const QString pdf = m_files.filePath(name);
        ReportEngine::WritePdf(rendered, pdf);
        QStringList pages;
        // pdftotext counts pages from 1, while the returned list is indexed from 0, so group.page
        // indexes it directly.
        for (int page = 1; page <= rendered.pageCount(); ++page)
            pages.append(pdfPageText(pdf, page));
        return pages;
    }

    // The first page that does not start with the table's headings (the first page has the title
    // above them); empty when every page does.
    static QString pageWithoutHeadings(const QStringList &pages)
    {
        for (int page = 0; page < pages.size(); ++page) {
            // indexOf gives -1 where the headings are absent, which also counts as a page without
            // headings.
            const qsizetype header = pages.at(page).indexOf("OR Number Payor Amount");
            // On the first page the title "Long" and a blank come first, putting the headings at
            // 5, which is allowed only there.
            if (header != 0 && !(page == 0 && header == 5))
                return pages.at(page);
        }
        return QString();
    }

    // When the file cannot be opened nothing is written but the path is still returned, so the
    // failure shows up when Report::open reads it.
    QString writeTemplate(const QString &name, const QString &text)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return path;
    }

private slots:
    void initTestCase()
    {
        // The engine is tried on scratch tables and functions of the test's own, made as the owner.
        m_session = TestDatabase::openAsOwner();
        // The report templates name this table as BILLING.dbo.scratch_payments; the date column
        // lets a from-date parameter filter rows.
        m_session.execute(QStringLiteral(
            "CREATE TABLE billing.scratch_payments (ornumber varchar(20), payor varchar(200), cashier varchar(20), "
            "amount numeric(19,4), paid date)"));
        // Returns p_count rows numbered from 1, each labelled "label #n" with the same amount, so
        // a report built on it shows how its arguments were bound.
        m_session.execute(QStringLiteral(
            "CREATE FUNCTION billing.scratch_series(p_label varchar, p_count integer, p_amount numeric) "
            "RETURNS TABLE (n integer, label varchar, amount numeric) LANGUAGE sql AS "
            "$$ SELECT g, p_label || ' #' || g, p_amount FROM generate_series(1, p_count) g $$"));
    }

    void init()
    {
        // Each test starts with no payments, so totals and counts reflect only what that test
        // added.
        m_session.execute(QStringLiteral("DELETE FROM billing.scratch_payments"));
        // Clears any direct-print file a previous test set, so printDirect in a later test does
        // not write to it.
        Report::setDirectPrintFile(QString());
    }

    void tableSourceBindsParameterValuesAsTyped_data()
    {
        // Each payor holds characters that would break a query or a layout if pasted in as text:
        // quotes, SQL statements, markup and template braces.
        QTest::addColumn<QString>("payor");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien, Ma. Luisa");
        QTest::newRow("sql text") << QStringLiteral("x' OR '1'='1");
        QTest::newRow("statement") << QStringLiteral("Robert'); DROP TABLE billing.scratch_payments; --");
        QTest::newRow("markup and tags") << QStringLiteral("<b>Cruz & Sons</b> {{Title}}");
    }

    void tableSourceBindsParameterValuesAsTyped()
    {
        QFETCH(QString, payor);
        // Two payments of the tested payor and one of another: only 100 + 50.25 = 150.25 in 2
        // payments may be totalled.
        addPayment("OR001", payor, "A", "100");
        addPayment("OR002", payor, "A", "50.25");
        addPayment("OR003", "someone else", "A", "999");
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue(payor);
        const QString text = plainText(*report);
        // payments.rpt prints the payor in brackets, so this shows the value came back exactly as
        // typed.
        QVERIFY2(text.contains(QLatin1Char('[') + payor + QLatin1Char(']')), qPrintable(text));
        QVERIFY(text.contains("Total: 150.25 in 2 payments"));
        QVERIFY(!text.contains("OR003"));
        // A count of 3 shows the statement-shaped payor neither dropped nor emptied the table.
        QCOMPARE(m_session.execute("SELECT count(*) AS n FROM billing.scratch_payments").text("n"), "3");
    }

    void procedureSourceCallsWithArgumentsInOrder()
    {
        const auto report = openLoggedOn("series.rpt");
        const QList<ParameterField *> fields = report->parameterFields();
        // The first field is the series label and the second its count; the apostrophe must
        // survive the call as typed.
        fields[0]->setCurrentValue("O'Neil");
        fields[1]->setCurrentValue(12);
        const QString text = plainText(*report);
        // Every row prints 0.10, the amount the third field keeps since no value is set for it.
        QVERIFY(text.contains("1: O'Neil #1 = 0.10"));
        QVERIFY(text.contains("12: O'Neil #12 = 0.10"));
        // No "#13" and a total of 12 × 0.10 = 1.20 show the count was passed as 12 and in its
        // place.
        QVERIFY(!text.contains("#13"));
        QVERIFY(text.contains("Total 1.20"));
    }

    void parameterFieldsByPositionAndName()
    {
        addPayment("OR010", "Cruz", "A", "10", QDate(2023, 12, 31));
        addPayment("OR011", "Cruz", "A", "20", QDate(2024, 1, 1));
        const auto report = openLoggedOn("payments.rpt");
        const QList<ParameterField *> fields = report->parameterFields();
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[0]->name(), "Payor");
        QCOMPARE(fields[1]->name(), "@FromDate");
        // Lookup by name ignores case, here "@FROMDATE" and "payor", and returns the same field
        // the list holds.
        QCOMPARE(report->parameterField("@FROMDATE"), fields[1]);
        QCOMPARE(report->parameterField("payor"), fields[0]);
        QCOMPARE(report->parameterField("Missing"), nullptr);

        // Two values for three fields: the third keeps its default.
        fields[0]->setCurrentValue("Cruz");
        // The text is taken as a date; with OR010 paid on 12/31/2023 excluded, only OR011's 20.00
        // is left.
        fields[1]->setCurrentValue("01/01/2024");
        QVERIFY(!fields[2]->hasCurrentValue());
        const QString text = plainText(*report);
        QVERIFY2(text.contains("List of Payments for [Cruz] from 01/01/2024"), qPrintable(text));
        QVERIFY(text.contains("Total: 20.00 in 1 payments"));

        // A date that cannot exist raises a type mismatch naming the field, and the field keeps
        // its earlier value.
        const RuntimeError error = raisedBy([&] { fields[1]->setCurrentValue("13/45/2024"); });
        QCOMPARE(error.number(), long(RuntimeError::TypeMismatch));
        QVERIFY(error.description().contains("@FromDate"));
        QCOMPARE(fields[1]->value(), QVariant(QDate(2024, 1, 1)));
    }

    void subreportRendersWithItsOwnTablesAndParameters()
    {
        addPayment("OR020", "Santos", "A", "75.5");
        const auto report = openLoggedOn("subreports.rpt");
        report->parameterFields()[0]->setCurrentValue("Santos");
        // Subreports are found by name without regard to case and the same object is returned each
        // time.
        const auto subreport = report->openSubreport("SERIES");
        QCOMPARE(subreport, report->openSubreport("Series"));

        // The subreport's tables are not logged on yet, so rendering the main report fails and the
        // error names the subreport table "Rows".
        const RuntimeError notLoggedOn = raisedBy([&] { report->render(); });
        QCOMPARE(notLoggedOn.number(), ReportEngine::ReportErrorNumber);
        QVERIFY(notLoggedOn.description().contains("Rows"));

        for (ReportEngine::ReportTable *table : subreport->tables()) {
            const QString location = table->location();
            // The database part of the location is rewritten in another case, keeping everything
            // from the first dot, and log-on with "Billing" must still match it.
            table->setLocation("Billing" + location.mid(location.indexOf('.')));
            table->logOn(m_session, "Billing");
        }
        // The subreport's own parameter is set through the subreport; its markup-like text must
        // print as typed.
        subreport->parameterFields()[0]->setCurrentValue("Sub <row>");
        const QString text = plainText(*report);
        QVERIFY(text.contains("OR020 75.50"));
        QVERIFY2(text.contains("Sub <row> #1\nSub <row> #2"), qPrintable(text));
        QVERIFY(!text.contains("#3"));
        QVERIFY(text.contains("Note: left as it was"));

        // An unknown subreport name raises an error that names it.
        const RuntimeError unknown = raisedBy([&] { report->openSubreport("Missing"); });
        QVERIFY(unknown.description().contains("Missing"));
    }

    void groupTotalsAreExact()
    {
        // Ten payments of 0.1 must total exactly 1.00; summed as binary doubles they would give
        // 0.9999999999999999.
        for (int i = 0; i < 10; ++i)
            addPayment(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), "Tenth", "A", "0.1");
        // Three payments of 1250.5 give 3,751.50, which also checks the thousands separator of the
        // money format.
        for (int i = 0; i < 3; ++i)
            addPayment(QStringLiteral("B%1").arg(i), "Tenth", "B", "1250.5");
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue("Tenth");
        const ReportEngine::RenderedReport rendered = report->render();
        const QString text = rendered.text();
        QVERIFY2(text.contains("Subtotal of A (10)\n1.00"), qPrintable(text));
        QVERIFY(text.contains("Subtotal of B (3)\n3,751.50"));
        QVERIFY(text.contains("Total: 3,752.50 in 13 payments"));
        QCOMPARE(rendered.groups.size(), 2);
        QCOMPARE(rendered.groups[0].title, "A");
        QCOMPARE(rendered.groups[1].title, "B");
        // Group pages count from 0; both groups fit on the first page.
        QCOMPARE(rendered.groups[1].page, 0);
    }

    // A table of groups over several pages, as the long reports of the Reports menu are: its header
    // row at the top of every page, each group on the page the group tree names, even when its
    // row was pushed onto the next page, and the values printed as they were typed.
    void longTableKeepsHeaderGroupsAndValues()
    {
        // The payor mixes quotes, an ampersand, angle brackets and the template's own {{Title}};
        // it must print literally, not be expanded or escaped away.
        const QString odd = QStringLiteral("O'Hara & <Sons> \"{{Title}}\"");
        // Group 17 has 17 % 4 + 1 = 2 payments, so the odd payor must appear exactly twice in the
        // printed pages.
        const int payments =
            addCashierGroups([&](int group, int) { return group == 17 ? odd : QStringLiteral("Payor"); });
        // A 6 by 4 inch page makes 73 rows plus headings and subtotals run over several pages; the
        // thead row is what must repeat on each page, and each group heading carries the engine's
        // anchor, unescaped, before its cashier key.
        const QString path = writeTemplate("long.rpt", R"(<report>
<page width="6in" height="4in" margins="0.25in"/>
<parameter name="Title" type="text" default="Long"/>
<table name="Payments" location="BILLING.dbo.scratch_payments">
  <order column="cashier"/>
  <order column="ornumber"/>
  <column name="amount" format="money"/>
  <sum column="amount"/>
  <group name="Cashiers" column="cashier"/>
</table>
<layout><![CDATA[<html><body><p>{{Title}}</p>
<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th align="left">OR Number</th><th align="left">Payor</th><th align="right">Amount</th></tr></thead>
{{#Cashiers}}
<tr><td colspan="3"><b>{{{anchor}}}Cashier {{key}}</b></td></tr>
{{#rows}}<tr><td>{{ornumber}}</td><td>{{payor}}</td><td align="right">{{amount}}</td></tr>{{/rows}}
<tr><td colspan="2">Subtotal of {{key}}</td><td align="right">{{total.amount}}</td></tr>
{{/Cashiers}}
</table>
<p>Total: {{Payments_total.amount}} in {{Payments_total.count}} payments</p></body></html>]]></layout>
</report>)");
        const auto report = Report::open(path);
        report->tables().first()->logOn(m_session, "BILLING");
        const ReportEngine::RenderedReport rendered = report->render();
        // At least four pages, so breaks between pages are actually tested.
        QVERIFY(rendered.pageCount() >= 4);

        const QStringList pages = printedPages(rendered, "long.pdf");
        const QString unheaded = pageWithoutHeadings(pages);
        QVERIFY2(unheaded.isEmpty(), qPrintable(unheaded));
        QCOMPARE(rendered.groups.size(), 30);
        // Each group's heading must be on the page the rendered group list names, even when the
        // break pushed that heading onto the following page.
        for (const ReportEngine::ReportGroup &group : rendered.groups) {
            const int page = group.page;
            QVERIFY2(pages.at(page).contains("Cashier " + group.title), qPrintable(group.title));
        }
        const QString all = pages.join(' ');
        // Thirty headings and thirty subtotals: no group is printed twice across a page break or
        // dropped.
        QCOMPARE(all.count("Cashier K"), 30);
        QCOMPARE(all.count("Subtotal of K"), 30);
        QCOMPARE(all.count(odd), 2);
        // 73 × 10.50 = 766.50 in English number format, with comma separators once totals pass a
        // thousand.
        QVERIFY2(all.endsWith(QStringLiteral("Total: %1 in %2 payments")
                                  .arg(QLocale(QLocale::English).toString(payments * 10.5, 'f', 2))
                                  .arg(payments)),
                 qPrintable(all.right(80)));
    }

    // The same long table printed as a grid: the headings on every page, each group on the page
    // the group tree names, exact group and grand totals, the text around the grid in its place,
    // values printed as typed even where they spell the grid's own name, and a long payor wrapped
    // within its column rather than pushing the amounts off the page.
    void gridBreaksRowsIntoPagesItself()
    {
        // The odd payor here also spells {{Rows}}, the grid's own name, which must not pull the
        // grid into a cell.
        const QString odd = QStringLiteral("O'Hara & <Sons> \"{{Title}}\" {{Rows}}");
        const QString longPayor = QStringLiteral("Payor with a name so long that it cannot fit on one line of this page");
        const int payments = addCashierGroups([&](int group, int payment) {
            // Only K03's first payment gets the long payor, to show one cell wrapping within its
            // column.
            return group == 17 ? odd : group == 3 && payment == 0 ? longPayor : QStringLiteral("Payor");
        });
        // The grid names its group "cashiers" in lower case against the table's "Cashiers", so
        // group lookup must ignore case; {{^Payments}} prints only when the table has no rows.
        const QString path = writeTemplate("grid.rpt", R"(<report>
<page width="6in" height="4in" margins="0.25in"/>
<parameter name="Title" type="text" default="Long"/>
<table name="Payments" location="BILLING.dbo.scratch_payments">
  <order column="cashier"/>
  <order column="ornumber"/>
  <column name="amount" format="money"/>
  <sum column="amount"/>
  <group name="Cashiers" column="cashier"/>
</table>
<grid name="Rows" table="Payments" group="cashiers" group-total="Subtotal of" grand-total="Grand total">
  <cell title="OR Number" column="ornumber"/>
  <cell title="Payor" column="payor"/>
  <cell title="Amount" column="amount" align="right"/>
</grid>
<layout><![CDATA[<html><body><p>{{Title}}</p>
{{Rows}}
{{#Payments}}<p>Total: {{Payments_total.amount}} in {{Payments_total.count}} payments</p>{{/Payments}}
{{^Payments}}<p>No payments.</p>{{/Payments}}</body></html>]]></layout>
</report>)");
        const auto report = Report::open(path);
        report->tables().first()->logOn(m_session, "BILLING");
        const ReportEngine::RenderedReport rendered = report->render();
        QVERIFY(rendered.pageCount() >= 4);

        const QStringList pages = printedPages(rendered, "grid.pdf");
        const QString unheaded = pageWithoutHeadings(pages);
        QVERIFY2(unheaded.isEmpty(), qPrintable(unheaded));
        QCOMPARE(rendered.groups.size(), 30);
        for (const ReportEngine::ReportGroup &group : rendered.groups)
            QVERIFY2(pages.at(group.page).contains(group.title + "-0"), qPrintable(group.title));
        const QString all = pages.join(' ');
        QCOMPARE(all.count("Subtotal of K"), 30);
        // K02 has three payments: 3 × 10.50 = 31.50.
        QVERIFY(all.contains("Subtotal of K02 31.50"));
        QCOMPARE(all.count(odd), 2);
        // The start and end of the long payor both appear, so it was wrapped within the page
        // rather than cut.
        QVERIFY2(all.contains("Payor with a name so long") && all.contains("this page"), qPrintable(all));
        const QString total = QLocale(QLocale::English).toString(payments * 10.5, 'f', 2);
        QVERIFY2(all.contains("Grand total " + total), qPrintable(all.right(120)));
        QVERIFY2(all.endsWith(QStringLiteral("Total: %1 in %2 payments").arg(total).arg(payments)),
                 qPrintable(all.right(80)));
        // The rendered text opens with the title, the grid headings, the first group key and its
        // first OR number.
        QVERIFY(rendered.text().simplified().startsWith("Long OR Number Payor Amount K00 K00-0 "));
    }

    // A grid over no rows prints its headings and the layout's part for an empty table; a grid
    // whose cell names a column the rows lack is refused when the report is rendered.
    void gridOfNoRowsAndOfAMissingColumn()
    {
        // %1 is the column of the second cell, filled in per report below; the default payor
        // "nobody" matches no row, since init emptied the table.
        const QString text = R"(<report>
<parameter name="Payor" type="text" default="nobody"/>
<table name="Payments" location="BILLING.dbo.scratch_payments">
  <where column="payor" compare="eq" parameter="Payor"/>
  <column name="amount" format="money"/>
  <sum column="amount"/>
</table>
<grid name="Rows" table="Payments" grand-total="Grand total">
  <cell title="OR Number" column="ornumber"/>
  <cell title="Amount" column="%1" align="right"/>
</grid>
<layout><![CDATA[<p>Before</p>{{Rows}}{{^Payments}}<p>No payments.</p>{{/Payments}}]]></layout>
</report>)";
        const auto empty = Report::open(writeTemplate("emptygrid.rpt", QString(text).arg("amount")));
        empty->tables().first()->logOn(m_session, "BILLING");
        const ReportEngine::RenderedReport rendered = empty->render();
        QCOMPARE(rendered.pageCount(), 1);
        // With no rows the grid still gives its headings and a grand total of 0.00, and the
        // layout's empty-table section follows it.
        QCOMPARE(rendered.text(), "Before\nOR Number\nAmount\nGrand total\n0.00\nNo payments.");

        const auto missing = Report::open(writeTemplate("missinggrid.rpt", QString(text).arg("nosuchcolumn")));
        missing->tables().first()->logOn(m_session, "BILLING");
        // The cell's unknown column is only found when rows are read, so the error comes from
        // render, not from open.
        const RuntimeError error = raisedBy([&] { missing->render(); });
        QCOMPARE(error.number(), ReportEngine::ReportErrorNumber);
        QVERIFY2(error.description().contains("nosuchcolumn"), qPrintable(error.description()));
    }

    void tableLocationsAndLogOn()
    {
        addPayment("OR030", "nobody", "A", "5");
        const auto report = Report::open(templatePath("payments.rpt"));
        // value(0) gives a null pointer rather than failing when the report has no table.
        ReportEngine::ReportTable *table = report->tables().value(0);
        QCOMPARE(table->location(), "BILLING.dbo.scratch_payments");

        const RuntimeError notLoggedOn = raisedBy([&] { report->render(); });
        // Rendering before log-on raises an error naming the table, Payments.
        QVERIFY(notLoggedOn.description().contains("Payments"));

        // A location without database and owner parts is refused with an error naming it.
        const RuntimeError unqualified = raisedBy([&] { table->setLocation("scratch_payments"); });
        QCOMPARE(unqualified.number(), ReportEngine::ReportErrorNumber);
        QVERIFY(unqualified.description().contains("scratch_payments"));
        // A location with a statement appended is refused and the earlier location stays in place.
        raisedBy([&] { table->setLocation("Billing.dbo.scratch_payments; DELETE FROM x"); });
        QCOMPARE(table->location(), "BILLING.dbo.scratch_payments");

        table->setLocation("Billing.dbo.scratch_payments");
        // Logging on under a database other than the one the location names is refused, and the
        // error names that database.
        QVERIFY(raisedBy([&] { table->logOn(m_session, "PATIENT_DATA"); }).description().contains("PATIENT_DATA"));
        table->logOn(m_session, "Billing");
        QVERIFY(table->isLoggedOn());
        QVERIFY(plainText(*report).contains("Total: 5.00 in 1 payments"));

        // This location is accepted, so the failure comes only when rendering runs the query, as a
        // statement error rather than a report error.
        table->setLocation("Patient_data.dbo.scratch_payments");
        QCOMPARE(raisedBy([&] { report->render(); }).number(), long(RuntimeError::DatabaseStatement));
    }

    // Every table of a print, its subreport's too, reads through one connection of its own, opened
    // once: each table shows the server process that answered it.
    void aPrintReadsAllItsTablesThroughOneConnection()
    {
        // The view shows the server process of whichever connection reads it.
        m_session.execute(QStringLiteral("CREATE VIEW billing.scratch_backend AS SELECT pg_backend_pid() AS pid"));
        // The guard drops the view even when a failed check leaves the test early, so later runs
        // can create it again.
        const auto dropView = qScopeGuard([&] { m_session.execute(QStringLiteral("DROP VIEW billing.scratch_backend")); });
        const QString path = writeTemplate("backends.rpt", R"(<report>
  <table name="First" location="BILLING.dbo.scratch_backend"/>
  <table name="Second" location="BILLING.dbo.scratch_backend"/>
  <subreport name="Inner">
    <table name="Third" location="BILLING.dbo.scratch_backend"/>
    <layout><![CDATA[<p>{{#Third}}pid {{pid}}{{/Third}}</p>]]></layout>
  </subreport>
  <layout><![CDATA[<html><body><p>{{#First}}pid {{pid}}{{/First}}</p><p>{{#Second}}pid {{pid}}{{/Second}}</p>
<div>{{{Inner}}}</div></body></html>]]></layout>
</report>)");
        const auto report = Report::open(path);
        // Main and subreport tables are logged on alike, so all three read through whatever
        // connection the print uses.
        for (const auto &tables : {report->tables(), report->openSubreport("Inner")->tables()}) {
            for (ReportEngine::ReportTable *table : tables)
                table->logOn(m_session, QStringLiteral("BILLING"));
        }
        const auto answeredBy = [&] {
            QStringList pids;
            for (const QRegularExpressionMatch &match : QRegularExpression("pid (\\d+)").globalMatch(plainText(*report)))
                pids << match.captured(1);
            return pids;
        };
        const QStringList pids = answeredBy();
        QCOMPARE(pids.size(), 3);
        // All three tables share one server process, and it differs from the test's own session,
        // so the print used a connection of its own.
        QCOMPARE(pids.count(pids.first()), 3);
        QVERIFY(pids.first() != m_session.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).text("pid"));
        // A second render gives the same process as the first, so that connection is opened once,
        // not per print.
        QCOMPARE(answeredBy(), pids);
    }

    void faultyTemplatesNameFileAndLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A valid layout is appended wherever the fault lies elsewhere, so only the intended fault
        // is reported.
        const QString layout = QStringLiteral("<layout><![CDATA[<p/>]]></layout>\n");
        QTest::newRow("malformed xml") << "<report>\n<parameter name=\"A\" type=\"text\">\n</report>\n"
                                       << "line 3";
        QTest::newRow("unknown element") << "<report>\n\n<tabel name=\"T\"/>\n" + layout + "</report>"
                                         << "line 3: a report cannot hold <tabel>";
        QTest::newRow("out of order")
            << "<report>\n<table name=\"T\" location=\"BILLING.dbo.x\"/>\n<parameter name=\"A\" type=\"text\"/>\n"
                   + layout + "</report>"
            << "line 3: <parameter> stands out of order";
        QTest::newRow("unknown parameter")
            << "<report>\n<table name=\"T\" location=\"BILLING.dbo.x\">\n<where column=\"c\" compare=\"eq\" "
               "parameter=\"Nope\"/>\n</table>\n"
                   + layout + "</report>"
            << "line 3: the report has no parameter Nope";
        QTest::newRow("default of another type")
            << "<report>\n<parameter name=\"D\" type=\"date\" default=\"13/45/2020\"/>\n" + layout + "</report>"
            << "line 2: the default of the parameter D";
        QTest::newRow("location without database")
            << "<report>\n<table name=\"T\" location=\"tbCashDumpOR\"/>\n" + layout + "</report>"
            << "line 2: The location \"tbCashDumpOR\" of the table T names no database";
        // Names are compared without case, so "a" clashes with the parameter "A" declared two
        // lines earlier.
        QTest::newRow("name used twice")
            << "<report>\n<parameter name=\"A\" type=\"text\"/>\n<text name=\"a\"/>\n" + layout + "</report>"
            << "line 3: the name a is already used on line 2";
        QTest::newRow("invalid layout")
            << "<report>\n<layout><![CDATA[\n<p>ok</p>\n{{#rows}}\n<p>x</p>\n]]></layout>\n</report>"
            << "line 4: the layout is not valid: Unclosed section \"rows\"";
        // A missing layout is found only at the end, so the message carries no line.
        QTest::newRow("no layout") << "<report>\n<parameter name=\"A\" type=\"text\"/>\n</report>"
                                   << "the report has no <layout>";
        const QString table = QStringLiteral("<table name=\"T\" location=\"BILLING.dbo.x\"/>\n");
        QTest::newRow("grid of no table") << "<report>\n" + table + "<grid name=\"G\" table=\"U\">\n" + layout + "</report>"
                                          << "line 3: the report has no table U";
        QTest::newRow("grid of no group")
            << "<report>\n" + table + "<grid name=\"G\" table=\"T\" group=\"None\">\n" + layout + "</report>"
            << "line 3: the table T has no group None";
        // table="t" matches T without case; the fault reported is the grid's lack of cells on its
        // closing line.
        QTest::newRow("grid without cells")
            << "<report>\n" + table + "<grid name=\"G\" table=\"t\">\n</grid>\n" + layout + "</report>"
            << "line 4: the grid G has no <cell>";
    }

    void faultyTemplatesNameFileAndLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString path = writeTemplate("faulty.rpt", text);
        const RuntimeError error = raisedBy([&] { Report::open(path); });
        QCOMPARE(error.number(), ReportEngine::ReportErrorNumber);
        // Every message must name the template's full path as well as its fault.
        QVERIFY2(error.description().contains(path), qPrintable(error.description()));
        QVERIFY2(error.description().contains(expected), qPrintable(error.description()));
    }

    void missingTemplateNamesTheFile()
    {
        const QString path = m_files.filePath("Missing.rpt");
        const RuntimeError error = raisedBy([&] { Report::open(path); });
        QCOMPARE(error.number(), ReportEngine::ReportErrorNumber);
        QVERIFY(error.description().contains(path));
        // The program writes "folder\file".
        const QString folder = QFileInfo(templatePath("series.rpt")).absolutePath();
        QCOMPARE(Report::open(folder + "\\series.rpt")->parameterFields().size(), 3);
    }

    void exportsPdfOnTheReportsPaper()
    {
        addPayment("OR040", "Reyes", "A", "1250.5");
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue("Reyes");
        const QString path = m_files.filePath("report.pdf");
        report->exportPdf(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.size() > 1000);
        // 8.5in by 5.5in in points.
        QVERIFY(QRegularExpression(R"(/MediaBox \[0 0 612(\.0+)? 396(\.0+)?\])").match(QString::fromLatin1(pdf)).hasMatch());
        // A path into a folder that does not exist raises a file access error instead of writing
        // nothing.
        QCOMPARE(raisedBy([&] { report->exportPdf(m_files.filePath("no/such/folder/x.pdf")); }).number(),
                 long(RuntimeError::PathFileAccessError));
    }

    void exportsSpreadsheetWithNumbersAndDates()
    {
        addPayment("OR050", "Lim", "A", "0.1", QDate(2024, 1, 15));
        addPayment("OR051", "Lim", "A", "1250.5", QDate(2024, 1, 15));
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue("Lim");
        const QString path = m_files.filePath("report.xlsx");
        report->exportSpreadsheet(path);
        // An .xlsx file is a zip archive, so it must begin with "PK".
        QCOMPARE(fileStart(path, 2), QByteArray("PK"));
        if (QStandardPaths::findExecutable("unzip").isEmpty())
            QSKIP("unzip is not installed");
        QProcess unzip;
        // -p prints the named archive members to standard output, so the sheet, shared strings and
        // workbook are searched as one text.
        unzip.start("unzip", {"-p", path, "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml"});
        QVERIFY(unzip.waitForFinished());
        const QByteArray xml = unzip.readAllStandardOutput();
        // Amounts are stored as numbers exactly as typed, not as formatted text.
        QVERIFY(xml.contains("<v>0.1</v>"));
        QVERIFY(xml.contains("<v>1250.5</v>"));
        QVERIFY(xml.contains("<v>45306</v>"));  // 01/15/2024 as a spreadsheet date
        QVERIFY(xml.contains(">OR051<"));
        QVERIFY(xml.contains("name=\"Payments\""));
        QCOMPARE(raisedBy([&] { report->exportSpreadsheet(m_files.filePath("no/such/folder/x.xlsx")); }).number(),
                 long(RuntimeError::PathFileAccessError));
    }

    void printsWithoutAnyDialog()
    {
        addPayment("OR060", "Tan", "A", "10");
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue("Tan");
        report->setDisplayProgressDialog(false);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_files.filePath("printed.pdf"));
        // Records the class of every window shown while it lives, so any dialog the prints open is
        // caught.
        ShownWindows shown;
        // Prints to a PDF printer and then directly to a file, both with the progress dialog
        // turned off.
        report->printOut(printer);
        Report::setDirectPrintFile(m_files.filePath("direct.pdf"));
        report->printDirect();
        QCOMPARE(shown.classes, QStringList());
        QCOMPARE(fileStart(m_files.filePath("printed.pdf"), 4), QByteArray("%PDF"));
        QCOMPARE(fileStart(m_files.filePath("direct.pdf"), 4), QByteArray("%PDF"));

        report->setDisplayProgressDialog(true);
        report->printDirect();
        // With the progress dialog on, a direct print shows exactly that one window.
        QCOMPARE(shown.classes, QStringList{"QProgressDialog"});
    }

    void directPrintWithoutPrinterIsPrinterError()
    {
        // With a default printer the direct print would succeed, so the error case can only be
        // checked without one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this workstation has a default printer");
        const auto report = openLoggedOn("series.rpt");
        report->setDisplayProgressDialog(false);
        QCOMPARE(raisedBy([&] { report->printDirect(); }).number(), long(RuntimeError::PrinterError));
    }

    void viewerShowsZoomsAndJumpsToGroups()
    {
        // Sixty payments of cashier A and one of B make group B start after page 1, so a jump to
        // it is visible.
        for (int i = 0; i < 60; ++i)
            addPayment(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), "Go", "A", "1");
        addPayment("B001", "Go", "B", "2");
        const auto report = openLoggedOn("payments.rpt");
        report->parameterField("Payor")->setCurrentValue("Go");

        ReportViewer viewer;
        // Viewing before a report source is set raises "object not set".
        QCOMPARE(raisedBy([&] { viewer.viewReport(); }).number(), long(RuntimeError::ObjectNotSet));
        viewer.setReportSource(report);
        viewer.viewReport();
        viewer.setDisplayGroupTree(true);
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(viewer.pageCount() > 1);

        auto *preview = viewer.findChild<QPrintPreviewWidget *>("preview");
        // A zoom of 1 means fit to width, as the preview widget's mode shows; its factor then
        // depends on the window's width.
        viewer.setZoom(1);
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        const qreal pageWidth = viewer.zoomFactor();
        viewer.findChild<QAction *>("actionZoomIn")->trigger();
        QVERIFY(viewer.zoomFactor() > pageWidth);
        // Other values are percentages: 50 gives a factor of 0.5.
        viewer.setZoom(50);
        QCOMPARE(viewer.zoomFactor(), 0.5);

        viewer.setZoom(1);
        auto *tree = viewer.findChild<QTreeWidget *>("groupTree");
        QVERIFY(tree->isVisible());
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), "A");
        QCOMPARE(tree->topLevelItem(1)->text(0), "B");
        // Clicking group B in the group tree moves past the first page; clicking A returns to page
        // 1, pages counting from 1 here.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(1)).center());
        QVERIFY(viewer.currentPage() > 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        QCOMPARE(viewer.currentPage(), 1);

        // Disabling the tree and hiding it are separate settings, each checked on its own.
        viewer.setEnableGroupTree(false);
        QVERIFY(!tree->isEnabled());
        viewer.setDisplayGroupTree(false);
        QVERIFY(!tree->isVisible());
    }

    void viewersPrintCommandAsksForThePrinter()
    {
        const auto report = openLoggedOn("series.rpt");
        ReportViewer viewer;
        viewer.setReportSource(report);
        viewer.viewReport();
        QString dialogClass;
        // printReport blocks in the print dialog's own event loop; this zero-delay timer runs
        // inside that loop, records the dialog's class and rejects it so printReport returns.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            dialogClass = dialog ? QLatin1String(dialog->metaObject()->className()) : QString();
            if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog))
                printDialog->reject();
        });
        viewer.printReport();
        // An empty class means no modal dialog was open when the timer fired.
        QCOMPARE(dialogClass, "QPrintDialog");
    }
};

CASHIER_TEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
