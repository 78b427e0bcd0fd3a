#include "TestMain.h"
#include "DraftBuilder.h"
#include "ModalDriver.h"
#include "PeriodAnswers.h"
#include "ReceiptLines.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"
#include "TestConnection.h"

#include "core/ReceiptSave.h"
#include "core/ReceiptReversal.h"
#include "platform/App.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/report/ParameterField.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "reports/UnlistedReports.h"
#include "shell/Module1.h"
#include "shell/frmReportViewer.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <memory>

using ReportEngine::Report;

namespace {

const QString hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");

using Procedure = void (*)();

// Every procedure, for what all of them share: a cancelled dialog.
const QList<std::pair<const char *, Procedure>> everyProcedure = {
    {"DailyCashierReport", UnlistedReports::DailyCashierReport},
    {"CheckPaymentReport", UnlistedReports::CheckPaymentReport},
    {"InPatientDailyCollection", UnlistedReports::InPatientDailyCollection},
    {"MabRentalCollection", UnlistedReports::MabRentalCollection},
    {"ReportOfCollection", UnlistedReports::ReportOfCollection},
    {"ObCollection", UnlistedReports::ObCollection},
    {"ObCollectionPerCollector", UnlistedReports::ObCollectionPerCollector},
    {"OutPatientDailyCollection", UnlistedReports::OutPatientDailyCollection},
    {"DailyProfessionalFeeCollection", UnlistedReports::DailyProfessionalFeeCollection},
    {"MonthlyDiscount", UnlistedReports::MonthlyDiscount},
    {"ProfessionalFeeSummary", UnlistedReports::ProfessionalFeeSummary},
    {"MonthlyCollectionByCollector", UnlistedReports::MonthlyCollectionByCollector},
    {"ListOfDeposits", UnlistedReports::ListOfDeposits},
    {"ListOfPayments", UnlistedReports::ListOfPayments},
    {"TotalCollectionOfTheDay", UnlistedReports::TotalCollectionOfTheDay},
    {"TreadmillCollectionPerCollector", UnlistedReports::TreadmillCollectionPerCollector},
    {"TreadmillCollection", UnlistedReports::TreadmillCollection},
    {"WithholdingAtSourceCollection", UnlistedReports::WithholdingAtSourceCollection},
};

Procedure procedureNamed(const QString &name)
{
    for (const auto &[each, procedure] : everyProcedure)
        if (name == QLatin1String(each))
            return procedure;
    qFatal("no procedure %s", qPrintable(name));
}

// What each receipt of the day (first value) brought in, read straight from the saved rows: a
// cancelled receipt nothing; any other the net of its lines, reversing and refund lines included,
// its cheque and card while it stands as issued; cash is the rest. The second value is unused
// here, so that every query takes the same two.
const QString receiptsQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d, ?::varchar AS e),
    r AS (
        SELECT m.RefNum, m.UserID, m.PaymentFrom, m.Status, m.PaymentType, m.PrintType,
               CASE WHEN m.Status = 'C' THEN 0
                    ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                          WHERE d.RefNum = m.RefNum) END AS received,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS cheque,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0) ELSE 0 END AS card
        FROM billing.tbCashORMaster m, p
        WHERE m.CutOffDate = p.d)
)");

// The lines of the day's receipts not cancelled, with the same two values: the second the
// collector of the one-collector report.
const QString linesQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d, ?::varchar AS e),
    l AS (
        SELECT d.LineID, d.RefNum, m.UserID, d.ChargeSlip, coalesce(d.TransCode, '') AS code, d.Amount,
               d.DiscountAmount, d.NetAmount, p.e AS chosen
        FROM billing.tbCashORDetail d JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum, p
        WHERE m.CutOffDate = p.d AND m.Status IS DISTINCT FROM 'C')
)");

const QString receiptColumns = QStringLiteral("UserID, RefNum, PaymentFrom, %1, %2, %3, %4, "
                                              "billing.fnCash_StatusName(Status)")
                                   .arg(money("received - cheque - card"), money("cheque"), money("card"),
                                        money("received"));
const QString lineColumns =
    QStringLiteral("UserID, RefNum, ChargeSlip, %1, %2, %3").arg(money("Amount"), money("DiscountAmount"),
                                                                 money("NetAmount"));

// One report: the procedure that runs it, what it must open and show, and the queries of the
// saved rows its table and its grand total must agree with.
struct Unlisted
{
    QString procedure;
    QString templateName;
    QString title;
    QString heading;
    // The values by the names of the table: date, user name, employee code, address.
    QStringList values;
    QString table;
    QStringList columns;
    QString rowsQuery;
    QString totalQuery;
    // Whether the report names the collector it is about.
    bool ofCollector = false;
};

Unlisted receiptsReport(const QString &procedure, const QString &templateName, const QString &title,
                        const QString &heading, const QString &where)
{
    return {procedure,
            templateName,
            title,
            heading,
            {"date", "user", "address"},
            "Receipts",
            {"collector_id", "or_number", "payor", "cash", "cheque", "card", "received", "status"},
            receiptsQuery + "SELECT " + receiptColumns + " FROM r WHERE " + where + " ORDER BY UserID, RefNum",
            receiptsQuery + "SELECT " + money("coalesce(sum(received), 0)") + " FROM r WHERE " + where};
}

Unlisted linesReport(const QString &procedure, const QString &templateName, const QString &title,
                     const QString &heading, const QString &where)
{
    return {procedure,
            templateName,
            title,
            heading,
            {"date", "user", "address"},
            "Lines",
            {"collector_id", "or_number", "charge_slip", "gross", "discount", "net"},
            linesQuery + "SELECT " + lineColumns + " FROM l WHERE " + where + " ORDER BY UserID, RefNum, LineID",
            linesQuery + "SELECT " + money("coalesce(sum(NetAmount), 0)") + " FROM l WHERE " + where};
}

const QList<Unlisted> &reports()
{
    static const QList<Unlisted> all = [] {
        QList<Unlisted> list = {
            receiptsReport("InPatientDailyCollection", "inpatientdailycollectionrep.rpt",
                           "In Patient Daily Collection Report", "IN PATIENT DAILY COLLECTION REPORT",
                           "PaymentType = 'I'"),
            receiptsReport("OutPatientDailyCollection", "outpatientdailycollectionrep.rpt",
                           "Out Patient Daily Collection Report", "OUT PATIENT DAILY COLLECTION REPORT",
                           "PaymentType = 'O'"),
            receiptsReport("ListOfDeposits", "ReportListOfDeposit.rpt", "List of Deposits", "LIST OF DEPOSITS",
                           "PrintType = 'D'"),
            receiptsReport("ListOfPayments", "ReportListOfPayments.rpt", "List of Deposits", "LIST OF PAYMENTS",
                           "PrintType IN ('D', 'I', 'O', 'L')"),
            linesReport("ObCollection", "obcollectionrep.rpt", "OB Collection Report", "OB COLLECTION REPORT",
                        "code = 'DR'"),
            linesReport("MabRentalCollection", "mabrentalcollection.rpt", "MAB Rental Collection",
                        "MAB RENTAL COLLECTION", "code = 'RA'"),
            linesReport("TreadmillCollection", "treadmillcollection.rpt", "Treadmill Report", "TREADMILL REPORT",
                        "code = 'TM'"),
            linesReport("TreadmillCollectionPerCollector", "treadmillcollectionpercollector.rpt",
                        "Daily Collection Report", "TREADMILL COLLECTION PER COLLECTOR", "code = 'TM'"),
        };
        Unlisted perCollector = linesReport("ObCollectionPerCollector", "obcollectionreppercollector.rpt",
                                            "OB Collection Report", "OB COLLECTION REPORT",
                                            "code = 'DR' AND UserID = chosen");
        perCollector.values = QStringList{"date", "employee code", "address"};
        perCollector.ofCollector = true;
        list << perCollector;

        Unlisted sources = linesReport("WithholdingAtSourceCollection", "withholdingatsourcecollection.rpt",
                                       "Withholding/Source Collection", "WITHHOLDING/SOURCE COLLECTION", "true");
        sources.columns = QStringList{"source_code", "or_number", "charge_slip", "gross", "discount", "net"};
        sources.rowsQuery = linesQuery
            + QStringLiteral("SELECT code, RefNum, ChargeSlip, %1, %2, %3 FROM l ORDER BY code, RefNum, LineID")
                  .arg(money("Amount"), money("DiscountAmount"), money("NetAmount"));
        list << sources;

        list << Unlisted{"TotalCollectionOfTheDay",
                         "totalcollectionoftheday.rpt",
                         "Total Collection of the Day",
                         "TOTAL COLLECTION OF THE DAY",
                         {"date", "user", "address"},
                         "Collectors",
                         {"collector_id", "issued", "cancelled", "cash", "cheque", "card", "total"},
                         receiptsQuery
                             + QStringLiteral("SELECT UserID, count(*), count(*) FILTER (WHERE Status = 'C'), %1, %2, "
                                              "%3, %4 FROM r GROUP BY UserID ORDER BY UserID")
                                   .arg(money("sum(received - cheque - card)"), money("sum(cheque)"),
                                        money("sum(card)"), money("sum(received)")),
                         receiptsQuery + "SELECT " + money("coalesce(sum(received), 0)") + " FROM r"};
        return list;
    }();
    return all;
}

const Unlisted &report(const QString &procedure)
{
    for (const Unlisted &each : reports())
        if (each.procedure == procedure)
            return each;
    qFatal("no report %s", qPrintable(procedure));
}

ModalDriver::Step chooseDay(const QDate &day)
{
    return [day](QWidget *window) {
        pickDay(window, day);
        viewChosenPeriod(window);
    };
}

ModalDriver::Step chooseRange(const QDate &start, const QDate &end)
{
    return [start, end](QWidget *window) {
        pickRange(window, start, end);
        viewChosenPeriod(window);
    };
}

// The month of the day, and the collector typed over the one the dialog proposes.
ModalDriver::Step chooseMonthOf(const QDate &day, const QString &collector)
{
    return [day, collector](QWidget *window) {
        pickDay(window, day);
        retypeCollector(window, collector);
        viewChosenPeriod(window);
    };
}

// A template of that name in the program folder taking `count` values and, when named, a
// subreport taking one, written only while the folder lacks the report's own template; removed
// again when it goes. With the report's own template present, that one is opened.
class StandInTemplate
{
public:
    StandInTemplate(const QString &name, int count, const QString &subreport)
        : m_path(QDir(App::Path()).filePath(name))
    {
        if (QFile::exists(m_path))
            return;
        QString parameters;
        for (int i = 1; i <= count; ++i)
            parameters += QStringLiteral("<parameter name=\"Value%1\" type=\"text\" default=\"\"/>\n").arg(i);
        const QString inner = subreport.isEmpty()
            ? QString()
            : QStringLiteral("<subreport name=\"%1\"><parameter name=\"ReportDate\" type=\"text\" default=\"\"/>"
                             "<layout><![CDATA[<p>{{ReportDate}}</p>]]></layout></subreport>\n")
                  .arg(subreport);
        QFile file(m_path);
        m_written = file.open(QIODevice::WriteOnly)
            && file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n%1%2"
                                         "<layout><![CDATA[<p>{{Value1}}</p>]]></layout>\n</report>\n")
                              .arg(parameters, inner)
                              .toUtf8())
                > 0;
    }
    ~StandInTemplate()
    {
        if (m_written)
            QFile::remove(m_path);
    }
    StandInTemplate(const StandInTemplate &) = delete;
    StandInTemplate &operator=(const StandInTemplate &) = delete;

private:
    QString m_path;
    bool m_written = false;
};

} // namespace

// The reports that no menu item opens, over a day of receipts saved as the cashiers save them
// with a few receipts of the delivery room, the treadmill and the clinic rentals beside it: each
// procedure asks for the day, opens its template with its values and shows it under its title;
// the rows agree with queries of the saved rows written here and the printed report shows the
// hospital, the day and the grand total.
class UnlistedReportsTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    QDate m_day;
    QString m_employeeCode;
    QString m_cancelledTreadmill;

    static QList<frmReportViewer *> viewers()
    {
        QList<frmReportViewer *> list;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<frmReportViewer *>(widget); viewer && viewer->isVisible())
                list << viewer;
        return list;
    }

    static void closeViewers()
    {
        for (frmReportViewer *viewer : viewers()) {
            QPointer<frmReportViewer> open(viewer);
            viewer->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete open.data();
        }
    }

    // Runs the procedure with `step` acting in its dialog; the viewer it opened, or nullptr.
    static frmReportViewer *run(Procedure procedure, const ModalDriver::Step &step)
    {
        const QList<frmReportViewer *> before = viewers();
        ModalDriver driver;
        driver.then(step);
        try {
            procedure();
        } catch (const RuntimeError &e) {
            qWarning("%s", qPrintable(e.description()));
            return nullptr;
        }
        if (driver.stepsRun() != 1 || driver.windowsLeftOpen() != 0)
            return nullptr;
        for (frmReportViewer *viewer : viewers())
            if (!before.contains(viewer))
                return viewer;
        return nullptr;
    }

    QVariant valueNamed(const QString &name) const
    {
        if (name == QLatin1String("date"))
            return dateText(m_day);
        if (name == QLatin1String("user"))
            return Module1::gCurrentUser->EmployeeName();
        if (name == QLatin1String("employee code"))
            return m_employeeCode;
        return hospitalAddress;
    }

    // A receipt of lines typed under the revenue codes, saved by the program's save in one
    // transaction under the session; its number.
    static QString saveReceipt(const SaveSession &session, double counter, const QString &payor,
                               const QList<std::pair<QString, double>> &lines)
    {
        const QString number =
            QStringLiteral("OR%1%2").arg(qint64(counter), 7, 10, QLatin1Char('0')).arg(session.orSuffix);
        ReceiptDraft draft = CashReceipt(number, payor);
        int slip = 0;
        Currency total;
        for (const auto &[code, amount] : lines) {
            const Currency money = Currency::fromDouble(amount);
            draft.lines << Line({.reference = QStringLiteral("M-%1-%2").arg(qint64(counter)).arg(++slip),
                                 .code = code,
                                 .description = code + QStringLiteral(" COLLECTION"),
                                 .net = money,
                                 .amount = money,
                                 .accountCode = QStringLiteral("4900"),
                                 .drCr = QStringLiteral("D"),
                                 .sourceID = code});
            total = total + money;
        }
        draft.cashAmount = total.toText();
        // Saved by the session's employee, as that employee's entry window saves it.
        const Database::Connection connection = TestConnection::openAs(session.employeeCode);
        Database::TransactionGuard transaction(connection);
        ReceiptSave(connection, session, draft).post(counter);
        transaction.commit();
        return number;
    }

    // Beside the report day: two receipts of the collector with a delivery-room line among
    // others, a treadmill test and a clinic rental; one of the second collector, under its own
    // series, with both; and a treadmill test cancelled.
    void saveSectionReceipts()
    {
        const SaveSession first = Module1::CurrentSaveSession();
        SaveSession second = first;
        second.collector = m_saved.secondCollector;
        second.employeeCode = m_saved.secondCollector;
        second.orSuffix = QStringLiteral("B");
        second.principalOR = QStringLiteral("PR-2026-002");
        second.batch = QStringLiteral("2");
        second.shift = QStringLiteral("2");
        saveReceipt(first, 900001, QStringLiteral("REYES, LIZA"), {{"DR", 4500}, {"LB", 300.25}});
        saveReceipt(first, 900002, QStringLiteral("MEDINA, CARLOS"), {{"TM", 1800}});
        saveReceipt(first, 900003, QStringLiteral("CLINIC 204 - DR. ABAD"), {{"RA", 15000}});
        saveReceipt(second, 900004, QStringLiteral("SOTTO, ELMER"), {{"DR", 2500.50}, {"TM", 1750}});
        m_cancelledTreadmill = saveReceipt(first, 900005, QStringLiteral("LIM, GRACE"), {{"TM", 1800}});
        ReceiptReversal(supervisor(), Module1::CurrentUndoSession(), m_cancelledTreadmill, ReceiptReversal::Mode::Cancel)
            .run(receiptLines(Module1::gConnection, m_cancelledTreadmill));
    }

private slots:
    void initTestCase()
    {
        setUpReportDay();
        if (QTest::currentTestFailed())
            return;
        m_day = m_saved.day;
        saveSectionReceipts();
        Module1::gHospitalName = hospitalName;
        Module1::gHospitalAddress = hospitalAddress;
        m_employeeCode = Module1::gCurrentUser->employeecode();
        QCOMPARE(m_employeeCode, m_saved.collector);
    }

    void cleanup()
    {
        closeViewers();
        Module1::gReport.reset();
        QVERIFY(!QApplication::overrideCursor());
    }

    void cleanupTestCase() { m_tables.reset(); }

    // Each procedure asks for the day, opens its template from the program folder with its values
    // in order and shows it beside the other windows under its title; its rows are the saved rows
    // the report is about, and the printed report shows the hospital, its heading, the day (and
    // the collector) and the grand total of those rows.
    void eachReportShowsItsRowsForTheDay_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const Unlisted &each : reports())
            QTest::newRow(qPrintable(each.procedure)) << each.procedure;
    }

    void eachReportShowsItsRowsForTheDay()
    {
        QFETCH(QString, procedure);
        const Unlisted &row = report(procedure);
        frmReportViewer *viewer = run(procedureNamed(procedure), chooseDay(m_day));
        QVERIFY(viewer);
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->windowTitle(), row.title);
        const std::shared_ptr<Report> opened = viewer->CRViewer1()->reportSource();
        QVERIFY(opened);
        QCOMPARE(opened->fileName(), QDir(App::Path()).filePath(row.templateName));
        QVariantList values;
        for (const QString &name : row.values)
            values << valueNamed(name);
        compareFields(*opened, values);

        const QList<QStringList> expected = queriedRows(m_owner, row.rowsQuery, {m_day, m_employeeCode});
        QVERIFY2(!expected.isEmpty(), "the day holds no rows of this report");
        QCOMPARE(shownRows(*opened, row.table, row.columns), expected);

        const QString grandTotal = queriedRows(m_owner, row.totalQuery, {m_day, m_employeeCode}).value(0).value(0);
        QStringList printed{hospitalName, hospitalAddress, row.heading, dateText(m_day),
                            QStringLiteral("Grand total: ") + grandTotal};
        if (row.ofCollector)
            printed << QStringLiteral("Collector: ") + m_employeeCode;
        else
            printed << QStringLiteral("Prepared by: ") + Module1::gCurrentUser->EmployeeName();
        const QString text = printedText(*opened, m_files, procedure);
        for (const QString &part : printed)
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // The section reports leave the cancelled treadmill test out; the one-collector OB report
    // leaves the second collector's delivery out, which the report of every collector shows.
    void sectionReportsCountWhatTheReceiptsStillBringIn()
    {
        frmReportViewer *treadmill = run(UnlistedReports::TreadmillCollection, chooseDay(m_day));
        QVERIFY(treadmill);
        for (const QStringList &line : shownRows(*treadmill->CRViewer1()->reportSource(), "Lines", {"or_number"}))
            QVERIFY(line.first() != m_cancelledTreadmill);

        frmReportViewer *every = run(UnlistedReports::ObCollection, chooseDay(m_day));
        frmReportViewer *one = run(UnlistedReports::ObCollectionPerCollector, chooseDay(m_day));
        QVERIFY(every && one);
        const auto collectors = [](frmReportViewer *viewer) {
            QStringList ids;
            for (const QStringList &line : shownRows(*viewer->CRViewer1()->reportSource(), "Lines", {"collector_id"}))
                ids << line.first();
            ids.removeDuplicates();
            return ids;
        };
        QCOMPARE(collectors(every), QStringList({m_saved.collector, m_saved.secondCollector}));
        QCOMPARE(collectors(one), QStringList(m_saved.collector));
    }

    // Two templates under one title stand side by side, each with its own report.
    void twoTemplatesShareATitle_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("OB Collection Report") << "ObCollection" << "ObCollectionPerCollector";
        QTest::newRow("List of Deposits") << "ListOfDeposits" << "ListOfPayments";
    }

    void twoTemplatesShareATitle()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        frmReportViewer *one = run(procedureNamed(first), chooseDay(m_day));
        frmReportViewer *other = run(procedureNamed(second), chooseDay(m_day));
        QVERIFY(one && other);
        QCOMPARE(viewers().size(), 2);
        QCOMPARE(one->windowTitle(), QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(other->windowTitle(), one->windowTitle());
        QCOMPARE(one->CRViewer1()->reportSource()->fileName(),
                 QDir(App::Path()).filePath(report(first).templateName));
        QCOMPARE(other->CRViewer1()->reportSource()->fileName(),
                 QDir(App::Path()).filePath(report(second).templateName));
    }

    // The reports whose templates come from elsewhere take the values of their rows: the month as
    // its first day, the names read from the employees' file in capitals (an employee not on file
    // an empty name), the collector chosen in the month dialog, the current collector twice, and
    // the check payments' subreport the date alone.
    void theOtherReportsTakeTheirValues_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headCashier");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("subreport");

        const QString day = QStringLiteral("12/14/2026");
        const QString month = QStringLiteral("12/01/2026");
        const QString name = QStringLiteral("San Isidro General Hospital & Medical Center");
        const QString capitals = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL & MEDICAL CENTER");
        const QString user = Module1::gCurrentUser->EmployeeName();
        QTest::newRow("check payments")
            << "CheckPaymentReport" << "ReportCheckPayment.rpt" << "Check Payment Report" << "0201"
            << QVariantList{day, name, hospitalAddress} << "summary_percollector";
        QTest::newRow("monthly collection")
            << "ReportOfCollection" << "ReportMonthlyCollection.rpt" << "Report of Collection" << "0201"
            << QVariantList{month, hospitalAddress} << QString();
        QTest::newRow("professional fees of the day")
            << "DailyProfessionalFeeCollection" << "DailyCashCollection_PF.rpt"
            << "Daily Professional Fee Collection Report" << "0201"
            << QVariantList{day, QStringLiteral("0101"), hospitalAddress, user} << QString();
        QTest::newRow("monthly discount")
            << "MonthlyDiscount" << "ReportMonthlyDiscount.rpt" << "Total Monthly Discount Report" << "0201"
            << QVariantList{capitals, hospitalAddress, QStringLiteral("ANA SANTOS"), month} << QString();
        QTest::newRow("monthly discount, head cashier not on file")
            << "MonthlyDiscount" << "ReportMonthlyDiscount.rpt" << "Total Monthly Discount Report" << "9999"
            << QVariantList{capitals, hospitalAddress, QString(), month} << QString();
        QTest::newRow("professional fee summary")
            << "ProfessionalFeeSummary" << "ReportSummaryProfessionalFee.rpt" << "Summary of Professional Fees"
            << "0201"
            << QVariantList{QStringLiteral("12/01/2026"), QStringLiteral("12/31/2026"),
                            QStringLiteral("JUAN S. DELA CRUZ"), QStringLiteral("ANA SANTOS"), capitals,
                            hospitalAddress, QStringLiteral("JUAN S. DELA CRUZ"),
                            QStringLiteral("OIC, Cashier Section")}
            << QString();
        QTest::newRow("monthly collection of a collector")
            << "MonthlyCollectionByCollector" << "ReportMonthlyCollectionByCollector.rpt"
            << "Report of Collection (Monthly Breakdown by Collector)" << "0201"
            << QVariantList{capitals, hospitalAddress, QStringLiteral("MARIA L. REYES"), month} << QString();
    }

    void theOtherReportsTakeTheirValues()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, templateName);
        QFETCH(QString, title);
        QFETCH(QString, headCashier);
        QFETCH(QVariantList, values);
        QFETCH(QString, subreport);
        const StandInTemplate standIn(templateName, int(values.size()), subreport);
        const QString hospital = Module1::gHospitalName;
        const QString head = Module1::gHeadCashierID;
        Module1::gHospitalName = QStringLiteral("San Isidro General Hospital & Medical Center");
        Module1::gHeadCashierID = headCashier;
        const auto restore = qScopeGuard([&] {
            Module1::gHospitalName = hospital;
            Module1::gHeadCashierID = head;
        });
        QCOMPARE(Module1::gCashierID, QStringLiteral("0101"));

        // The day dialog and the month dialog both take the day from their one picker.
        ModalDriver::Step step = chooseDay(m_day);
        if (procedure == QLatin1String("ProfessionalFeeSummary"))
            step = chooseRange(QDate(2026, 12, 1), QDate(2026, 12, 31));
        else if (procedure == QLatin1String("MonthlyCollectionByCollector"))
            step = chooseMonthOf(m_day, QStringLiteral("0102"));
        frmReportViewer *viewer = run(procedureNamed(procedure), step);
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), title);
        const std::shared_ptr<Report> opened = viewer->CRViewer1()->reportSource();
        QCOMPARE(opened->fileName(), QDir(App::Path()).filePath(templateName));
        compareFields(*opened, values);
        if (!subreport.isEmpty())
            compareFields(*opened->openSubreport(subreport), {values.first()});
    }

    // A cancelled dialog opens nothing, shows nothing and leaves the pointer and the current
    // report alone.
    void aCancelledDialogOpensNothing_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const auto &[name, procedure] : everyProcedure)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void aCancelledDialogOpensNothing()
    {
        QFETCH(QString, procedure);
        const auto held = std::make_shared<Report>(ReportEngine::ReportDefinition());
        Module1::gReport = held;
        ModalDriver driver;
        driver.then(cancelPeriod);
        procedureNamed(procedure)();
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QVERIFY(viewers().isEmpty());
        QCOMPARE(Module1::gReport, held);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A day without receipts gives every report empty, with zero totals, never an error.
    void aDayWithoutReceiptsGivesZeroTotals_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const Unlisted &each : reports())
            QTest::newRow(qPrintable(each.procedure)) << each.procedure;
    }

    void aDayWithoutReceiptsGivesZeroTotals()
    {
        QFETCH(QString, procedure);
        const Unlisted &row = report(procedure);
        const QDate noReceipts = m_day.addYears(-5);
        frmReportViewer *viewer = run(procedureNamed(procedure), chooseDay(noReceipts));
        QVERIFY(viewer);
        const std::shared_ptr<Report> opened = viewer->CRViewer1()->reportSource();
        QVERIFY(shownRows(*opened, row.table, {}).isEmpty());
        const QString text = printedText(*opened, m_files, procedure + QStringLiteral(" empty"));
        for (const QString &part : {hospitalAddress, dateText(noReceipts), QStringLiteral("Grand total: 0.00")})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // The payor with quotes, an ampersand, angle brackets and braces prints as it was saved.
    void oddPayorPrintsAsSaved_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("out-patients") << "OutPatientDailyCollection";
        QTest::newRow("by source") << "WithholdingAtSourceCollection";
    }

    void oddPayorPrintsAsSaved()
    {
        QFETCH(QString, procedure);
        frmReportViewer *viewer = run(procedureNamed(procedure), chooseDay(m_day));
        QVERIFY(viewer);
        const QString text =
            printedText(*viewer->CRViewer1()->reportSource(), m_files, procedure + QStringLiteral(" payor"));
        QVERIFY2(text.contains(m_saved.oddPayor), qPrintable(text));
    }
};

CASHIER_TEST_MAIN(UnlistedReportsTest)
#include "tst_unlistedreports.moc"
