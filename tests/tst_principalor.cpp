#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "TestSession.h"
#include "WindowFocus.h"

#include "core/ORStyles.h"
#include "maintenance/frmPrincipalOR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/frmReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using ReportEngine::Report;

namespace {

const QString collector = QStringLiteral("0101");
const QString headCashier = QStringLiteral("0201");

// The parameters of OR_SERIES.rpt in the order the cases list their values.
const QStringList parameterNames = {"@PRINCIPALOR", "RECEIPTNUM",   "PAYOR",          "COLLECTIONDATE",
                                    "REMITTANCEDATE", "CASHAMOUNT", "CHECKAMOUNT",    "BATCHSERIES1",
                                    "BATCHAMOUNT1",   "BATCHCOUNT1", "BATCHSERIES2",  "BATCHAMOUNT2",
                                    "BATCHCOUNT2",    "CASHIER",    "USERID",         "PAYMODE"};

} // namespace

// The principal OR summary: the window proposes the environment's principal OR, and "&View"
// shows OR_SERIES.rpt with the collection under the principal OR typed, by name, as the
// receipts on file give it; its PDF reads the values back.
class PrincipalORTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(collector, "cashier1"));
        QVERIFY(m_files.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
        Module1::gCashierID = collector;
        Module1::gPrincipalOR = QStringLiteral("PR-2026-001");
        Module1::gHeadCashierID = headCashier;
        Module1::gHospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    }

    void init() { messages.clear(); }

    // One case per principal OR: the collector's booklet of four receipts in batch 1; another
    // collector's with one receipt in batch 2 and no remittance date; one whose only receipt is
    // cancelled; one not on file, which prints with its dates empty.
    void theSummaryShowsTheCollectionUnderThePrincipalOR_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("four receipts in batch 1")
            << "pr-2026-001"
            << QStringList{"PR-2026-001", "PR-2026-001", "JUAN S. DELA CRUZ", "12/14/2026", "12/15/2026", "3585.5",
                           "1475.25", "OR0001001 - OR0001002A", "6060.75", "4", "", "0", "0", "Ana Santos", collector,
                           "CASH"}
            << "6060.75"
            << QStringList{"OR0001001 - OR0001002A", "6,060.75", "3,585.50", "1,475.25", "JUAN S. DELA CRUZ",
                           "12/14/2026", "12/15/2026", "Ana Santos"};
        QTest::newRow("another collector's, batch 2, no remittance date")
            << "PR-2026-002"
            << QStringList{"PR-2026-002", "PR-2026-002", "MARIA L. REYES", "12/14/2026", "", "89.75", "0", "",
                           "0", "0", "OR0000500B - OR0000500B", "89.75", "1", "Ana Santos", collector, "CASH"}
            << "89.75" << QStringList{"OR0000500B - OR0000500B", "89.75", "MARIA L. REYES"};
        QTest::newRow("its one receipt cancelled")
            << "PR-2026-000"
            << QStringList{"PR-2026-000", "PR-2026-000", "JUAN S. DELA CRUZ", "12/11/2026", "12/12/2026", "0", "0",
                           "", "0", "0", "", "0", "0", "Ana Santos", collector, "CASH"}
            << "0" << QStringList{"12/11/2026", "12/12/2026", "0.00"};
        QTest::newRow("not on file")
            << "PR-1999-999"
            << QStringList{"PR-1999-999", "PR-1999-999", "", "", "", "0", "0", "", "0", "0", "", "0", "0",
                           "Ana Santos", collector, "CASH"}
            << "0" << QStringList{"PR-1999-999", "0.00"};
    }

    void theSummaryShowsTheCollectionUnderThePrincipalOR()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        QFETCH(QStringList, printed);
        frmPrincipalOR window;
        window.show();
        giveKeyboardTo(&window);
        QVERIFY(QTest::qWaitFor([&] { return takesKeys(&window); }));
        auto *number = control<QLineEdit>(&window, "txtPrincipalOR");
        QCOMPARE(number->text(), Module1::gPrincipalOR);
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, typed);
        QCOMPARE(number->text(), typed.toUpper());

        QString title;
        std::shared_ptr<Report> report;
        const QString pdf = m_files.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            title = viewer->windowTitle();
            report = static_cast<frmReport *>(viewer)->crvReport()->reportSource();
            report->exportPdf(pdf);
            viewer->close();
        });
        QTest::mouseClick(control<QPushButton>(&window, "cmdView"), Qt::LeftButton);
        QTRY_VERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(title, "Receipt Viewing");
        QVERIFY(report);

        QStringList given;
        for (const QString &name : parameterNames)
            given << report->parameterField(name)->value().toString();
        QCOMPARE(given, values);
        QCOMPARE(report->parameterField("AMOUNTINWORDS")->value().toString(),
                 ORStyles::AmountInWords(Currency::fromText(total)));
        const QString text = PdfText(pdf);
        QStringList expected = printed;
        expected << values.at(1) << "SAN ISIDRO GENERAL HOSPITAL" << "PRINCIPAL O.R. SUMMARY"
                 << ORStyles::AmountInWords(Currency::fromText(total));
        for (const QString &part : expected)
            QVERIFY2(text.contains(part.simplified()), qPrintable(part + " missing from:\n" + text));
    }

    // "&Close" ends the window without printing.
    void closeEndsTheWindow()
    {
        frmPrincipalOR window;
        window.show();
        QTest::mouseClick(control<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(messages.shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(PrincipalORTest)
#include "tst_principalor.moc"
