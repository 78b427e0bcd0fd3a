#include "RaisedErrors.h"
#include "ReceiptSamples.h"

#include "core/ReceiptCommands.h"
#include "core/SessionValues.h"
#include "platform/Currency.h"

#include <QTest>

using namespace ReceiptSamples;

Q_DECLARE_METATYPE(DatabaseCommand)

namespace {

QStringList texts(const DatabaseCommand &command)
{
    QStringList list;
    for (const QVariant &value : command.values()) {
        if (value.typeId() != QMetaType::QString)
            QTest::qFail("a value does not travel as text", __FILE__, __LINE__);
        list << value.toString();
    }
    return list;
}

// Compares position by position (counted from 1), so that a failure names the position.
void compareValues(const DatabaseCommand &command, const QString &procedure, const QStringList &expected)
{
    QCOMPARE(command.procedure(), procedure);
    const QStringList actual = texts(command);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("value %1: \"%2\", expected \"%3\"")
                                .arg(i + 1).arg(actual.at(i), expected.at(i))));
}

} // namespace

// The values the receipt commands carry, in the order the procedures take them. Nothing here
// needs a window or a database.
class CommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A supervisor is signed in for collector 0101, so that the user and the collector differ.
        Module1::SetEmployeeCodeSource([] { return QStringLiteral("0201"); });
        ReceiptSamples::SetSampleEnvironment();
    }

    void masterCarriesItsValuesInOrder()
    {
        compareValues(mixedTenderMaster(QStringLiteral("OR0002001A")), QStringLiteral("billing..spCash_SaveOR_Master"),
                      {"OR0002001A", "12/14/2026", "1250.5", "500.25", "CHK'0091", "BANK OF THE ISLANDS", "450.25",
                       "", "0", "0101", "100234", "", "PEDRO O`BRIEN", "I", "C", "DOCTOR`S FEE, LABORATORY",
                       "1", "PR-2026-001", "1", "0201", "Dr. O'Neil's fee", "LB", "12/13/2026", "VISA", "AP-55'1",
                       "12/14/2026", "300"});
    }

    void cashOnlyMasterHasNoOtherTender()
    {
        Module1::gShift = QStringLiteral("2");
        Module1::gPrincipalOR = QString();
        Module1::gBatch = QStringLiteral("2");
        compareValues(cashOnlyMaster(QStringLiteral("OR0002002A")), QStringLiteral("billing..spCash_SaveOR_Master"),
                      {"OR0002002A", "12/14/2026", "89.75", "89.75", "", "", "0", "", "0", "0101", "CASH", "",
                       "CARLOS TAN", "O", "C", "MEDICAL RECORDS", "2", "", "2", "0201", "", "MR", "12/14/2026", "",
                       "", "12/14/2026", "0"});
    }

    void lineCarriesItsValuesInOrder_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slip line") << laboratoryLine(QStringLiteral("OR0002001A"))
                                   << QStringList{"OR0002001A", "LB-26-00999", "LB", "LB-0101", "1250.50", "SC", "20",
                                                  "250.10", "1000.40", "4101", "PR-2026-001", "0101", "DOCTOR`S FEE",
                                                  "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
        QTest::newRow("overall discount line")
            << Module1::BuildSaveChargeSlipsSQL(QStringLiteral("OR0002001A"), QStringLiteral("LB-26-00999"),
                                                QStringLiteral("SC"), QString(), -Currency::fromText("0.125"),
                                                QString(), 0, Currency(), -Currency::fromText("0.125"),
                                                QStringLiteral("4101"), QStringLiteral("PR-2026-001"),
                                                QStringLiteral("0101"), QString(), QStringLiteral("SENIOR CITIZEN"),
                                                QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("Y"),
                                                QStringLiteral("100234"), QStringLiteral("LB"), QStringLiteral("C"))
            << QStringList{"OR0002001A", "LB-26-00999", "SC", "", "-0.13", "", "0", "0.00", "-0.13", "4101",
                           "PR-2026-001", "0101", "", "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
    }

    void lineCarriesItsValuesInOrder()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QStringList, expected);
        compareValues(command, QStringLiteral("BILLING..spCash_SaveChargeSlips4"), expected);
    }

    void orSeriesBelongsToTheCollectorInForce_data()
    {
        QTest::addColumn<QString>("passedCashierID");
        QTest::addColumn<double>("orNumber");
        QTest::addColumn<QString>("orNumberText");
        QTest::newRow("another collector passed") << "0102" << 1003.0 << "1003";
        QTest::newRow("no collector passed") << "" << 57.0 << "57";
        QTest::newRow("half rounds to even, down") << "0101" << 1234.5 << "1234";
        QTest::newRow("half rounds to even, up") << "0101" << 1235.5 << "1236";
    }

    void orSeriesBelongsToTheCollectorInForce()
    {
        QFETCH(QString, passedCashierID);
        QFETCH(double, orNumber);
        QFETCH(QString, orNumberText);
        Module1::gCashierName = QStringLiteral("MARIA O'HARA");
        Module1::gReceiptType = QStringLiteral("B");
        compareValues(Module1::BuildUpdateReceiptSQL(0, 99999999, orNumber, passedCashierID, QStringLiteral("A")),
                      QStringLiteral("billing..spCash_UpdateReceipt3"),
                      {"0101", "0", "99999999", orNumberText, "A", "PR-2026-001", "1", "MARIA O`HARA", "B"});
    }

    void printBufferCarriesItsValuesInOrder()
    {
        compareValues(Module1::BuildSaveDumpTableSQL(
                          QStringLiteral("0101"), 3, QStringLiteral("41'02"), QStringLiteral("DOCTOR'S FEE, X-RAY"),
                          QStringLiteral("0.00"), QStringLiteral("1250.50"), QStringLiteral("OR'0002001A"),
                          QStringLiteral("One Thousand Two Hundred Fifty Pesos And Fifty Centavos"),
                          QStringLiteral("*"), QString(), QStringLiteral("*"), QStringLiteral("1250.5")),
                      QStringLiteral("billing..spCash_SaveDumpTableZolt"),
                      {"0101", "3", "41`02", "DOCTOR`S FEE, X-RAY", "0.00", "1250.50", "OR`0002001A",
                       "One Thousand Two Hundred Fifty Pesos And Fifty Centavos", "*", "", "*", "1250.5"});
    }

    void aMasterNeedsASignedInUser()
    {
        Module1::SetEmployeeCodeSource(nullptr);
        QCOMPARE(raisedNumber([] { mixedTenderMaster(QStringLiteral("OR0002001A")); }),
                 long(RuntimeError::ObjectNotSet));
    }
};

QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"
