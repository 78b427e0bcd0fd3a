#include "TestMain.h"
#include "TestHelpers.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include "app/frmMainCashier.h"
#include "core/DatabaseCommand.h"
#include "platform/App.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/frmReportViewervbModal.h"
#include "suite/Paywick/clsPaywick.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using ReportEngine::Report;

namespace {

const QString signedIn = QStringLiteral("0101");
const QString signedInName = QStringLiteral("Juan S. Dela Cruz");
const QString otherCollector = QStringLiteral("0102");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");

// What the slip's viewer was given, read before it was closed.
struct Slip
{
    QString title;
    QStringList values;
    QString text;
};

} // namespace

// The clearance slip of the toolbar: the in-patient picked is put on the discharge list, committed
// on a connection of its own, and the slip from the program folder shows the values passed; a
// failing statement leaves no record and no slip.
class ClearanceSlipTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    QTemporaryDir m_files;
    Database::Connection m_owner;
    std::unique_ptr<frmMainCashier> m_frame;

    // The discharge list's rows of the patient, as "type/employee".
    QStringList listed(const QString &idNumber) const
    {
        QStringList rows;
        for (Database::Recordset set = m_owner.execute(
                 QStringLiteral("SELECT ClearanceType || '/' || EmployeeCode AS row FROM billing.tbCashierDischargeList "
                                "WHERE IDNumber = ? ORDER BY ListID"),
                 {idNumber});
             !set.eof(); set.moveNext())
            rows << set.text(QStringLiteral("row"));
        return rows;
    }

    // The toolbar's Clearance Slip, the patient picked from the list by the typed ID (Esc for
    // none), and the slip's viewer read and closed when one comes up.
    void clear(const QString &typed, Slip &slip)
    {
        ModalDriver driver;
        driver.then([&](QWidget *list) {
            QWidget *search = list->focusWidget();
            if (typed.isEmpty()) {
                QTest::keyClick(search, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(search, typed);
            QTest::keyClick(search, Qt::Key_Return);
        });
        driver.then([&](QWidget *viewer) {
            slip.title = viewer->windowTitle();
            const std::shared_ptr<Report> report =
                static_cast<frmReportViewervbModal *>(viewer)->CRViewer1()->reportSource();
            for (const auto *field : report->parameterFields())
                slip.values << field->value().toString();
            const QString pdf = m_files.filePath(QStringLiteral("slip.pdf"));
            report->exportPdf(pdf);
            slip.text = PdfText(pdf);
            viewer->close();
        });
        m_frame->toolbarButton("KEYCLEARANCESLIP")->trigger();
        QTRY_VERIFY(driver.stepsRun() >= 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(signedIn, "cashier1"));
        QVERIFY(m_files.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
        m_owner = TestDatabase::openAsOwner();
        // The signed-in user works as another collector; the slip is still the signed-in user's.
        Module1::gCashierID = otherCollector;
        Module1::gHospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
        Module1::gHospitalAddress = hospitalAddress;
        Module1::gCashierLookup = std::make_shared<Paywick::clsPaywick>();
        Module1::gCashierLookup->setHospital(Module1::gHospitalName);
        Module1::gCashierLookup->Initialize_Classes();
        Module1::gCashierLookup->setInitConnection(Module1::gConnection);
        // The program started from another folder still finds the slip in its own.
        QVERIFY(QDir::setCurrent(m_files.path()));
        m_frame = std::make_unique<frmMainCashier>();
    }

    void init() { messages.clear(); }

    void cleanupTestCase()
    {
        m_frame.reset();
        Module1::gCashierLookup.reset();
    }

    // Each slip given records the patient once more, under the signed-in user's code, and shows
    // the patient, the room, the signed-in user and the hospital's address.
    void theSlipShowsThePickedInpatient()
    {
        for (int given = 1; given <= 2; ++given) {
            Slip slip;
            clear("000103", slip);
            QTRY_VERIFY(!slip.title.isEmpty());
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(slip.title, "Cashier's Clearance Slip");
            QCOMPARE(slip.values, QStringList({"000103", "VILLANUEVA, ERNESTO", "ICU-1", signedInName, hospitalAddress}));
            for (const QString &part : {QStringLiteral("CASHIER'S CLEARANCE SLIP"), QStringLiteral("VILLANUEVA, ERNESTO"),
                                        QStringLiteral("000103"), QStringLiteral("ICU-1"), signedInName, hospitalAddress,
                                        QStringLiteral("SAN ISIDRO GENERAL HOSPITAL")})
                QVERIFY2(slip.text.contains(part), qPrintable(part + " missing from:\n" + slip.text));
            QCOMPARE(listed("000103"), QStringList(given, "0/" + signedIn));
        }
        QVERIFY(!Module1::gReport);
    }

    // Nothing picked: the message, no record and no slip.
    void nothingPickedShowsTheMessage()
    {
        Slip slip;
        clear(QString(), slip);
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "There are no in-patients found.");
        QCOMPARE(messages.shown[0].icon(), int(vbInformation));
        QCOMPARE(messages.shown[0].title, "Information");
        QVERIFY(slip.title.isEmpty());
        QCOMPARE(listed("000101"), QStringList());
    }

    // The record's transaction refused at each of its statements in turn (its BEGIN, the record,
    // its COMMIT): each failure is shown, records nothing and shows no slip; then the slip is given.
    void aFaultAtEveryStatementRecordsNothing()
    {
        const auto switchOff = qScopeGuard([] { Database::Connection::failStatementOfNextTransaction(0); });
        for (int k = 1;; ++k) {
            QVERIFY2(k < 10, "the record never succeeded");
            messages.clear();
            Database::Connection::failStatementOfNextTransaction(k);
            Slip slip;
            clear("000104", slip);
            QTRY_VERIFY(!slip.title.isEmpty() || !messages.shown.isEmpty());
            const QStringList sent = Database::Connection::statementsOfNextTransactionDrill();
            Database::Connection::failStatementOfNextTransaction(0);
            if (messages.shown.isEmpty()) {
                QCOMPARE(k, sent.size() + 1);
                QCOMPARE(sent.size(), 3);
                QCOMPARE(sent.value(0), "BEGIN");
                QCOMPARE(sent.value(2), "COMMIT");
                QCOMPARE(listed("000104"), QStringList({"0/" + signedIn}));
                break;
            }
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].icon(), int(vbCritical));
            QCOMPARE(messages.shown[0].title, "Error");
            QVERIFY(slip.title.isEmpty());
            QCOMPARE(listed("000104"), QStringList());
        }
    }

    // The list records admitted in-patients only.
    void onlyAdmittedInpatientsAreRecorded_data()
    {
        QTest::addColumn<QString>("idNumber");
        QTest::newRow("discharged") << "000105";
        QTest::newRow("not on file") << "999999";
    }

    void onlyAdmittedInpatientsAreRecorded()
    {
        QFETCH(QString, idNumber);
        const RuntimeError error = raisedBy([&] {
            DatabaseCommand(QStringLiteral("BILLING..spCash_SaveCashierDischargeList"), {idNumber, "0", signedIn})
                .run(Module1::gConnection);
        });
        QVERIFY2(error.description().contains("is not an admitted in-patient"), qPrintable(error.description()));
        QCOMPARE(listed(idNumber), QStringList());
    }
};

CASHIER_TEST_MAIN(ClearanceSlipTest)
#include "tst_clearanceslip.moc"
