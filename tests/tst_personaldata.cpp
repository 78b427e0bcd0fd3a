#include "TestMain.h"
#include "SignedInCalls.h"

#include "core/DatabaseCommand.h"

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
};

CASHIER_TEST_MAIN(PersonalDataTest)
#include "tst_personaldata.moc"
