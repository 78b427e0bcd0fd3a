#include "TestMain.h"
#include "RaisedErrors.h"
#include "SignedInCalls.h"
#include "TestDatabase.h"

#include "core/DatabaseCommand.h"
#include "platform/RuntimeError.h"

#include <QScopeGuard>
#include <optional>

namespace {

const QString NotSignedIn = QStringLiteral("You are not signed in to the Cashier System. Please sign in again.");

} // namespace

Q_DECLARE_METATYPE(DatabaseCommand)

// The look-ups that show a patient's or a payor's particulars, and the statement of account, answer
// only a connection of the program's role bound to a signed-in employee: opened by hand and bound
// to no one, the role reads none of them.
class PersonalDataTest : public QObject
{
    Q_OBJECT

    EmployeeConnections m_connections;

private slots:
    void personalDataIsReadOnlyWhenSignedIn_data()
    {
        QTest::addColumn<DatabaseCommand>("read");
        const struct
        {
            const char *name;
            const char *procedure;
            QVariantList values;
        } reads[] = {
            {"in-patients", "PATIENT_DATA..spLookup_Inpatient", {""}},
            {"out-patients", "PATIENT_DATA..spLookup_Outpatient", {""}},
            {"regular patients", "BILLING..spGlobal_RegularPatients", {"", "1", "DELA"}},
            {"a payor's pending assessments", "billing..spCash_SearchAssess", {"1", "CASH"}},
            {"a payor's hospital bill", "billing..spCash_ComputeHospitalBill", {"IP-0001"}},
            {"the statement's patient", "billing..spCash_SOAPatient", {"IP-0001"}},
            {"the statement's charges", "billing..spCash_SOACharges", {"IP-0001", "1"}},
            {"the statement's payments", "billing..spCash_SOAPayments", {"IP-0001"}},
            {"the statement's balance", "billing..spCash_SOABalance", {"IP-0001"}},
        };
        for (const auto &read : reads)
            QTest::newRow(read.name) << DatabaseCommand(QLatin1String(read.procedure), read.values);
    }

    void personalDataIsReadOnlyWhenSignedIn()
    {
        QFETCH(DatabaseCommand, read);

        const std::optional<QString> unbound = failureOfCalls(m_connections.of(QString()), {read});
        QVERIFY2(unbound && unbound->contains(NotSignedIn), qPrintable(unbound.value_or(QStringLiteral("answered"))));
        QCOMPARE(failureOfCalls(m_connections.of(QStringLiteral("0101")), {read}), std::nullopt);
    }

    // The receipts and the print buffer name patients and payors: read directly, as the program
    // and its report templates read them, they answer only a bound connection. A table without a
    // row tells nothing either way: the print buffer holds one of its own.
    void receiptsAreReadOnlyWhenSignedIn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("the receipts") << "SELECT PaymentFrom, IDNum, SeniorID FROM billing.tbCashORMaster";
        QTest::newRow("the print buffer") << "SELECT * FROM billing.tbCashDumpOR";
    }

    void receiptsAreReadOnlyWhenSignedIn()
    {
        QFETCH(QString, statement);
        const Database::Connection owner = TestDatabase::openAsOwner();
        owner.execute(QStringLiteral("INSERT INTO billing.tbCashDumpOR (UserID, DetailCount, TotalAmount) "
                                     "VALUES ('PERSONAL', 1, 100)"));
        const auto removed = qScopeGuard(
            [&] { owner.execute(QStringLiteral("DELETE FROM billing.tbCashDumpOR WHERE UserID = 'PERSONAL'")); });
        const RuntimeError error = raisedBy([&] { m_connections.of(QString()).execute(statement); });
        QVERIFY2(error.description().contains(NotSignedIn), qPrintable(error.description()));
        m_connections.of(QStringLiteral("0101")).execute(statement);
    }
};

CASHIER_TEST_MAIN(PersonalDataTest)
#include "tst_personaldata.moc"
