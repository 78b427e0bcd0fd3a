/*
 * Checks that the receipt, stock-card and posting command builders produce the right procedure
 * name and ordered list of text values. Each test turns a DatabaseCommand into strings with
 * texts() and checks them position by position with compareValues(). init() resets the signed-in
 * user source, the sample environment and the cut-off date before every test, so globals one test
 * changes do not leak into the next. The data-driven tests pass whole commands through QTest data
 * columns. Together the cases cover rounding to two decimals, apostrophe handling, date and time
 * stamps, stock-department choice and the choice of department master procedure.
 */
#include "RaisedErrors.h"
#include "ReceiptSamples.h"

#include "core/AmountText.h"
#include "core/ReceiptCommands.h"
#include "core/SessionValues.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"

#include <QTest>

using namespace ReceiptSamples;

// Registers DatabaseCommand with the meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(DatabaseCommand)

namespace {

// Turns the command's values into strings for comparison; every value must travel as a QString,
// and any other type records a test failure.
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
    // The procedure name is compared exactly, letter case included, so "BILLING.." and "billing.."
    // count as different names.
    QCOMPARE(command.procedure(), procedure);
    const QStringList actual = texts(command);
    // The count is checked before the positions, so a missing or extra value is reported as a size
    // mismatch rather than as a wrong value at the end.
    QCOMPARE(actual.size(), expected.size());
    // The message counts positions from 1: a mismatch in the third value reads "value 3: ..." with
    // both texts quoted.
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
    // Runs before every test function, so the changes made by cashOnlyMasterHasNoOtherTender and
    // aMasterNeedsASignedInUser are undone before the next test.
    void init()
    {
        // A supervisor is signed in for collector 0101, so that the user and the collector differ.
        Module1::SetEmployeeCodeSource([] { return QStringLiteral("0201"); });
        ReceiptSamples::SetSampleEnvironment();
        // Fixes the cut-off date, so every test sees the same date whatever day it runs.
        Module1::gCutOffDate = QDate(2026, 12, 14);
    }

    // The collector 0101 is at position 10 and the signed-in supervisor 0201 at position 20, so
    // mixing up the two shows at a named position.
    void masterCarriesItsValuesInOrder()
    {
        compareValues(mixedTenderMaster(QStringLiteral("OR0002001A")), QStringLiteral("billing..spCash_SaveOR_Master"),
                      {"OR0002001A", "12/14/2026", "1250.5", "500.25", "CHK'0091", "BANK OF THE ISLANDS", "450.25",
                       "", "0", "0101", "100234", "", "PEDRO O`BRIEN", "I", "C", "DOCTOR`S FEE, LABORATORY",
                       "1", "PR-2026-001", "1", "0201", "Dr. O'Neil's fee", "LB", "12/13/2026", "VISA", "AP-55'1",
                       "12/14/2026", "300"});
    }

    // With no other tender, the check and bank texts are empty and the other-tender amount is "0".
    // The shift, principal OR and batch set here show up as "2", "" and "2" at positions 17 to 19,
    // where the mixed master has "1", "PR-2026-001" and "1".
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

    // The two rows are a line built from a charge slip and an overall discount line built straight
    // from BuildSaveChargeSlipsSQL. Both are checked against the same procedure.
    void lineCarriesItsValuesInOrder_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slip line") << laboratoryLine(QStringLiteral("OR0002001A"))
                                   << QStringList{"OR0002001A", "LB-26-00999", "LB", "LB-0101", "1250.50", "SC", "20",
                                                  "250.10", "1000.40", "4101", "PR-2026-001", "0101", "DOCTOR`S FEE",
                                                  "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
        // Only some fields are given here. Fields left out come back as "" for texts and "0" or
        // "0.00" for numbers. The amount -0.125 is written "-0.13" for both the amount and the net
        // amount, with the half rounded away from zero.
        QTest::newRow("overall discount line")
            << Module1::BuildSaveChargeSlipsSQL(
                   {.orNumber = QStringLiteral("OR0002001A"), .chargeSlip = QStringLiteral("LB-26-00999"),
                    .source = QStringLiteral("SC"), .amount = -Currency::fromText("0.125"),
                    .netAmount = -Currency::fromText("0.125"), .accountCode = QStringLiteral("4101"),
                    .principalOR = QStringLiteral("PR-2026-001"), .cashierID = QStringLiteral("0101"),
                    .discountClass = QStringLiteral("SENIOR CITIZEN"), .drCr = QStringLiteral("C"),
                    .itemGroup = QStringLiteral("F"), .fromCharge = QStringLiteral("Y"),
                    .idNum = QStringLiteral("100234"), .sourceID = QStringLiteral("LB"),
                    .receiptType = QStringLiteral("C")})
            << QStringList{"OR0002001A", "LB-26-00999", "SC", "", "-0.13", "", "0", "0.00", "-0.13", "4101",
                           "PR-2026-001", "0101", "", "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
    }

    // Every row of lineCarriesItsValuesInOrder_data goes to the same procedure name, so the data
    // only carries the command and its values.
    void lineCarriesItsValuesInOrder()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QStringList, expected);
        compareValues(command, QStringLiteral("BILLING..spCash_SaveChargeSlips4"), expected);
    }

    // The series is the collector's, whoever is signed in.
    void orSeriesBelongsToTheCollectorInForce_data()
    {
        // Each row pairs an OR number given as a double with the text it must become. The last two
        // rows pin half-to-even rounding: 1234.5 gives "1234" and 1235.5 gives "1236".
        QTest::addColumn<QString>("signedInUser");
        QTest::addColumn<double>("orNumber");
        QTest::addColumn<QString>("orNumberText");
        QTest::newRow("another user signed in") << "0102" << 1003.0 << "1003";
        QTest::newRow("no user code") << "" << 57.0 << "57";
        QTest::newRow("half rounds to even, down") << "0101" << 1234.5 << "1234";
        QTest::newRow("half rounds to even, up") << "0101" << 1235.5 << "1236";
    }

    // The first value stays "0101" in every row, even with another user code or none. The cashier
    // name "MARIA O'HARA" comes out as "MARIA O`HARA" with a backquote, and orFrom 0 is written
    // "0".
    void orSeriesBelongsToTheCollectorInForce()
    {
        QFETCH(QString, signedInUser);
        QFETCH(double, orNumber);
        QFETCH(QString, orNumberText);
        SaveSession session = ReceiptSamples::SampleSession();
        session.cashierName = QStringLiteral("MARIA O'HARA");
        session.receiptStyle = QStringLiteral("B");
        session.orFrom = 0;
        session.employeeCode = signedInUser;
        compareValues(Module1::BuildUpdateReceiptSQL(session, orNumber),
                      QStringLiteral("billing..spCash_UpdateReceipt3"),
                      {"0101", "0", "99999999", orNumberText, "A", "PR-2026-001", "1", "MARIA O`HARA", "B"});
    }

    // The apostrophes in the account code, description and OR number come out as backquotes. An
    // empty text sits at position 10, between the cash and card modes, so 11 fields give 12
    // values.
    void printBufferCarriesItsValuesInOrder()
    {
        compareValues(Module1::BuildSaveDumpTableSQL(
                          {.userID = QStringLiteral("0101"), .detailCount = 3, .accountCode = QStringLiteral("41'02"),
                           .description = QStringLiteral("DOCTOR'S FEE, X-RAY"), .otherAmount = QStringLiteral("0.00"),
                           .totalText = QStringLiteral("1250.50"), .orNumber = QStringLiteral("OR'0002001A"),
                           .amountInWords = QStringLiteral("One Thousand Two Hundred Fifty Pesos And Fifty Centavos"),
                           .cashMode = QStringLiteral("*"), .cardMode = QStringLiteral("*"),
                           .totalAmount = QStringLiteral("1250.5")}),
                      QStringLiteral("billing..spCash_SaveDumpTableZolt"),
                      {"0101", "3", "41`02", "DOCTOR`S FEE, X-RAY", "0.00", "1250.50", "OR`0002001A",
                       "One Thousand Two Hundred Fifty Pesos And Fifty Centavos", "*", "", "*", "1250.5"});
    }

    // The collection date is written month first: 5 January 2026 becomes "01/05/2026". The double
    // 100 - 89.28 is written "10.72". The card name keeps its apostrophe, while the payor and
    // remark get backquotes. The OR number is both the first and the last value.
    void cardMasterCarriesItsValuesInOrder()
    {
        compareValues(Module1::BuildSaveCardMasterSQL(
                          {.orNumber = QStringLiteral("OR0002001A"), .cardName = QStringLiteral("VISA'S"),
                           .collectionDate = QDate(2026, 1, 5), .cardAmount = Currency::fromDouble(100 - 89.28),
                           .cashierID = QStringLiteral("0101"), .idNum = QStringLiteral("100234"),
                           .payor = QStringLiteral("PEDRO O'BRIEN"), .remark = QStringLiteral("DOCTOR'S FEE; X'RAY"),
                           .employeeCode = QStringLiteral("0201")}),
                      QStringLiteral("BILLING..spCash_SaveCardMaster"),
                      {"OR0002001A", "VISA'S", "01/05/2026", "10.72", "0101", "100234", "", "PEDRO O`BRIEN",
                       "DOCTOR`S FEE; X`RAY", "0201", "OR0002001A"});
    }

    // One row per posting procedure, with apostrophes, empty and null texts where a cashier's
    // data may hold them: these builders pass every text as given.
    void postingCommandCarriesItsValuesInOrder_data()
    {
        // Each row carries the command, the procedure it must name and its expected values.
        // postingCommandCarriesItsValuesInOrder checks all three through compareValues.
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("expected");
        // The stamp expected at position 5 of every stock-card row is the server date cut to
        // minutes on the 12-hour clock: "3:05:09 PM" becomes "03:05PM".
        const QString stamp = QStringLiteral("12/14/2026 03:05PM");
        const QString serverDate = QStringLiteral("12/14/2026 3:05:09 PM");
        // The amount -150.25 marks a return, so quantity 2 is booked as "-2". The first value is
        // "RS" while the department at position 6 is "CS". "IT'01" and "LOC'1" keep their
        // apostrophes.
        QTest::newRow("inventory stock card of a cancellation")
            << StockCard::spDrugAppendStockCard(
                   {.revenueCode = QStringLiteral("RS"), .itemCode = QStringLiteral("IT'01"),
                    .orNumber = QStringLiteral("OR0002001A"), .quantity = 2, .amount = Currency::fromDouble(-150.25),
                    .userID = QStringLiteral("0101"), .location = QStringLiteral("LOC'1"),
                    .payorID = QStringLiteral("100234"), .chargeSlip = QStringLiteral("LB-26'9"),
                    .serverDate = serverDate})
            << "INVENTORY..Drug_AppendStockCard"
            << QStringList{"RS", "CASH", "100234", "IT'01", stamp, "CS", "OR0002001A", "-2", "0", "-150.25", "0101",
                           "", "", "D", "", "LOC'1", "", "OPD", "", "LB-26'9", "O", "0", "1", "", "0"};
        // Revenue code "PC" is booked as "PH" at positions 1 and 6. Quantity -2 with the positive
        // amount 10.72 is booked as "2". The item discount 30.1 is written "30.10".
        QTest::newRow("stock card of a discounted walk-in item")
            << StockCard::spSaveToStockCard(
                   {.revenueCode = QStringLiteral("PC"), .itemCode = QStringLiteral("AMOX'500"),
                    .orNumber = QStringLiteral("OR0002001A"), .quantity = -2,
                    .amount = Currency::fromDouble(100 - 89.28),
                    .userID = QStringLiteral("0101"), .location = QStringLiteral("21"),
                    .discountCode = QStringLiteral("SC"), .payorID = QStringLiteral("CASH"), .discounted = true,
                    .chargeSlip = QStringLiteral("LB-26-00999"), .itemDiscount = Currency::fromDouble(30.1),
                    .serverDate = serverDate})
            << "BILLING..spCash_SaveToStockCard"
            << QStringList{"PH", "", "CASH", "AMOX'500", stamp, "PH", "OR0002001A", "2", "0", "10.72", "0101", "",
                           "SC", "D", "", "21", "", "OPD", "", "LB-26-00999", "O", "0", "1", "", "0", "1", "30.10",
                           ""};
        // "XR" books department "CS". The amount left out is "0", the item discount 0.125 becomes
        // "0.13", and the package code is passed as the last value.
        QTest::newRow("stock card of a package item")
            << StockCard::spSaveToStockCard({.revenueCode = QStringLiteral("XR"),
                                             .orNumber = QStringLiteral("AS0002001A"), .quantity = 1,
                                             .userID = QStringLiteral("0201'"), .payorID = QStringLiteral("100234"),
                                             .itemDiscount = Currency::fromDouble(0.125),
                                             .packageCode = QStringLiteral("PKG'7"),
                                             .serverDate = serverDate})
            << "BILLING..spCash_SaveToStockCard"
            << QStringList{"CS", "", "100234", "", stamp, "CS", "AS0002001A", "1", "0", "0", "0201'", "", "", "D",
                           "", "", "", "OPD", "", "", "O", "0", "1", "", "0", "0", "0.13", "PKG'7"};
        // The "PH" revenue code appears at positions 2 and 5, and discounted set to true makes the
        // last value "1". Compare the next row, where nothing is given: "CS" at both positions and
        // a last value of "0".
        QTest::newRow("package stock card")
            << StockCard::spAddPackageToStockcard(
                   {.itemCode = QStringLiteral("XRAY01P"), .orNumber = QStringLiteral("AS0002001A"),
                    .idNum = QStringLiteral("100234"), .revenueCode = QStringLiteral("PH"),
                    .location = QStringLiteral("LOC'2"), .accountCode = QStringLiteral("4101"),
                    .assessedBy = QStringLiteral("0201'"), .discounted = true})
            << "BILLING..spCash_AddPackageToStockcard2"
            << QStringList{"XRAY01P", "PH", "", "100234", "PH", "AS0002001A", "0201'", "4101", "D", "", "LOC'2", "",
                           "0", "", "0", "", "", "OPD", "", "1", "1"};
        QTest::newRow("package stock card, nothing given")
            << StockCard::spAddPackageToStockcard({})
            << "BILLING..spCash_AddPackageToStockcard2"
            << QStringList{"", "CS", "", "", "CS", "", "", "", "D", "", "", "", "0", "", "0", "", "", "OPD", "", "1",
                           "0"};
        // The revenue code is upper-cased ("md'x" becomes "MD'X") while the payor keeps its
        // apostrophe. The amount 1250.5 is written "1250.5", not with two decimals.
        QTest::newRow("assessment account of a doctor's fee")
            << StoredProcs::spSaveAssessmentAccount(
                   {.revenueCode = QStringLiteral("md'x"), .orNumber = QStringLiteral("OR0002001A"),
                    .payor = QStringLiteral("PEDRO O'BRIEN"), .collectionDate = QDate(2026, 1, 5),
                    .amount = Currency::fromDouble(1250.5), .quantity = 1, .cashierID = QStringLiteral("0101"),
                    .itemCode = QStringLiteral("DR'01"),
                    .assessID = QStringLiteral("AS-1"), .accountCode = QStringLiteral("8")})
            << "billing..spCash_SaveAssessment_Account"
            << QStringList{"MD'X", "OR0002001A", "PEDRO O'BRIEN", "01/05/2026", "1250.5", "1", "0101", "DR'01", "",
                           "", "AS-1", "", "8"};
        // The code "sc" is upper-cased to "SC". The amount -(100 - 89.28) is written "-10.72".
        // With no item code or quantity given, those positions hold "" and "0".
        QTest::newRow("out-patient slip of a line discount")
            << StoredProcs::spSaveOPDTransSlip(
                   {.code = QStringLiteral("sc"), .orNumber = QStringLiteral("OR0002001A"), .drCr = QStringLiteral("D"),
                    .payor = QStringLiteral("PEDRO O'BRIEN"), .amount = Currency::fromDouble(-(100 - 89.28)),
                    .cashierID = QStringLiteral("0101"), .collectionDate = QDate(2026, 12, 14),
                    .accountCode = QStringLiteral("4101"), .chargeSlip = QStringLiteral("LB-26-00999"),
                    .receiptType = QStringLiteral("C"), .referringDoctor = QStringLiteral("DR'02")})
            << "billing..spCash_SaveOPDTrans_Slip"
            << QStringList{"SC", "OR0002001A", "", "0", "D", "PEDRO O'BRIEN", "-10.72", "0101", "12/14/2026", "4101",
                           "0", "LB-26-00999", "C", "DR'02"};
        // The flag -1 is passed as "-1" at position 11. The OR number is passed as given, even
        // though it is shorter than the others.
        QTest::newRow("out-patient slip of a miscellaneous cancellation")
            << StoredProcs::spSaveOPDTransSlip(
                   {.code = QStringLiteral("misc'1"), .orNumber = QStringLiteral("OR000000"),
                    .itemCode = QStringLiteral("IT"), .quantity = 1, .drCr = QStringLiteral("D"),
                    .amount = Currency::fromDouble(-1250.5),
                    .cashierID = QStringLiteral("0101"), .collectionDate = QDate(2026, 2, 28), .flag = -1,
                    .receiptType = QStringLiteral("M")})
            << "billing..spCash_SaveOPDTrans_Slip"
            << QStringList{"MISC'1", "OR000000", "IT", "1", "D", "", "-1250.5", "0101", "02/28/2026", "", "-1", "",
                           "M", ""};
        // This builder writes amounts with two decimals ("1250.50", "1000.40") and the float
        // quantity 1.5 as "1.50".
        QTest::newRow("communication of an assessed item")
            << StoredProcs::spSaveToCommunication(
                   {.revenueCode = QStringLiteral("LB"), .orNumber = QStringLiteral("OR0002001A"),
                    .payor = QStringLiteral("PEDRO O'BRIEN"), .amount = Currency::fromDouble(1250.5), .quantity = 1.5f,
                    .userID = QStringLiteral("0201"), .itemCode = QStringLiteral("LB-0101"),
                    .requestDoc = QStringLiteral("DR'02"), .assessID = QStringLiteral("AS-1"),
                    .discountCode = QStringLiteral("SC"), .netAmount = Currency::fromDouble(1000.4)})
            << "BILLING..spCash_SaveToCommunication2"
            << QStringList{"LB", "OR0002001A", "PEDRO O'BRIEN", "1250.50", "1.50", "0201", "LB-0101", "", "DR'02",
                           "AS-1", "", "SC", "1000.40"};
        // vatExempt makes the last value "True". The amounts 0.125 and -0.125 become "0.13" and
        // "-0.13", and the quantity 2 becomes "2.00".
        QTest::newRow("cash transaction of a VAT-exempt item")
            << StoredProcs::spSaveToCashTrans(
                   {.revenueCode = QStringLiteral("PH"), .orNumber = QStringLiteral("OR0002001A"),
                    .collectionDate = QDate(2026, 12, 14), .amount = Currency::fromText(QStringLiteral("0.125")),
                    .quantity = 2.0f, .cashierID = QStringLiteral("0101"), .itemCode = QStringLiteral("AMOX'500"),
                    .assessID = QStringLiteral("AS-1"), .accountCode = QStringLiteral("4101"),
                    .netAmount = Currency::fromText(QStringLiteral("-0.125")), .idNum = QStringLiteral("CASH"),
                    .vatExempt = true})
            << "BILLING..spCash_SaveToCashTrans2"
            << QStringList{"PH", "OR0002001A", "12/14/2026", "0.13", "2.00", "0101", "AMOX'500", "", "", "AS-1",
                           "4101", "", "-0.13", "CASH", "", "True"};
        // With no amounts or quantity given, each of them is written "0.00", and the VAT flag is
        // "False".
        QTest::newRow("cash transaction of a taxed item")
            << StoredProcs::spSaveToCashTrans({.revenueCode = QStringLiteral("LB"),
                                               .collectionDate = QDate(2026, 12, 14),
                                               .departmentID = QStringLiteral("LB"),
                                               .requestDoc = QStringLiteral("DR'02"),
                                               .discountCode = QStringLiteral("SC")})
            << "BILLING..spCash_SaveToCashTrans2"
            << QStringList{"LB", "", "12/14/2026", "0.00", "0.00", "", "", "LB", "DR'02", "", "", "SC", "0.00", "",
                           "", "False"};
        // The command carries 31 values. The amount -(100 - 89.28) is "-10.72", and the money and
        // quantity fields left out are "0.00".
        QTest::newRow("payment record of a line discount")
            << StoredProcs::spSavePaymentDiscount(
                   {.payor = QStringLiteral("PEDRO O'BRIEN"), .amount = Currency::fromDouble(-(100 - 89.28)),
                    .cashierID = QStringLiteral("0101"), .recordType = QStringLiteral("D"),
                    .accountCode = QStringLiteral("0"), .collectionDate = QStringLiteral("12/14/2026"),
                    .payorID = QStringLiteral("CASH"), .code = QStringLiteral("SC"), .patientType = QStringLiteral("O"),
                    .orNumber = QStringLiteral("OR0002001A"), .chargeSlip = QStringLiteral("LB-26-00999"),
                    .receiptType = QStringLiteral("C"), .idNum = QStringLiteral("100234")})
            << "billing..spCash_SavePayment_Discount"
            << QStringList{"PEDRO O'BRIEN", "", "", "-10.72", "0101", "D", "", "", "", "0", "12/14/2026", "CASH",
                           "SC", "", "O", "OR0002001A", "", "LB-26-00999", "0.00", "", "0.00", "C", "", "100234",
                           "", "", "", "", "", "", "False"};
        // The numbered value fields pass through unchanged, apostrophes included. The amount
        // 1250.5 stays "1250.5", while the quantity 2.5 and net amount 1000.4 become "2.50" and
        // "1000.40".
        QTest::newRow("payment record of a package item")
            << StoredProcs::spSavePaymentDiscount(
                   {.payor = QStringLiteral("ANA D'CRUZ"), .value02 = QStringLiteral("x'2"),
                    .value03 = QStringLiteral("x3"), .amount = Currency::fromDouble(1250.5),
                    .cashierID = QStringLiteral("0101"),
                    .recordType = QStringLiteral("P"), .value07 = QStringLiteral("x7"), .value08 = QStringLiteral("x8"),
                    .value09 = QStringLiteral("x9"), .collectionDate = QStringLiteral("12/14/2026"),
                    .payorID = QStringLiteral("100234"), .code = QStringLiteral("LB"),
                    .subCode = QStringLiteral("DR'01"), .patientType = QStringLiteral("I"),
                    .orNumber = QStringLiteral("AS0002001A"),
                    .sourceID = QStringLiteral("LB"), .chargeSlip = QStringLiteral("LB-26-00999"), .quantity = 2.5,
                    .discountCode = QStringLiteral("SC"), .netAmount = Currency::fromDouble(1000.4),
                    .receiptType = QStringLiteral("C"), .packageCode = QStringLiteral("PKG'7"),
                    .idNum = QStringLiteral("100234"), .vatExempt = true})
            << "billing..spCash_SavePayment_Discount"
            << QStringList{"ANA D'CRUZ", "x'2", "x3", "1250.5", "0101", "P", "x7", "x8", "x9", "", "12/14/2026",
                           "100234", "LB", "DR'01", "I", "AS0002001A", "LB", "LB-26-00999", "2.50", "SC", "1000.40",
                           "C", "PKG'7", "100234", "", "", "", "", "", "", "True"};
        // The department master command carries the assessment key as its only value. "LB" chooses
        // the laboratory master.
        QTest::newRow("department master")
            << StoredProcs::spSaveDepartmentMaster(QStringLiteral("LB"), QStringLiteral("AS-1'2"))
            << "BILLING..sp_Cash_SaveLabMaster" << QStringList{"AS-1'2"};
        // Empty code and key still give the generic master with one empty value.
        QTest::newRow("department master, no key")
            << StoredProcs::spSaveDepartmentMaster(QString(), QString())
            << "BILLING..spCash_SaveGenericMaster" << QStringList{""};
    }

    // The procedure name is compared along with the values, so a row built by the wrong builder
    // fails even when its values happen to match.
    void postingCommandCarriesItsValuesInOrder()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QString, procedure);
        QFETCH(QStringList, expected);
        compareValues(command, procedure, expected);
    }

    // Pharmacy keeps its own stock cards; the inventory's append alone keeps "RS" apart. A return
    // (negative amount) books the quantity negative whatever sign it was given; an amount of 0
    // leaves the quantity its own sign.
    void stockRowFollowsTheItem_data()
    {
        // Each row gives the inputs and the texts expected at three positions: the first inventory
        // value, the department, and the signed quantity.
        QTest::addColumn<QString>("revenueCode");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("inventoryDepartment");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("signedQuantity");
        QTest::newRow("pharmacy sale") << "PH" << 2.0 << 150.0 << "PH" << "PH" << "2";
        // A negative amount is a return: quantity 2 with amount -150 is booked as "-2", and "PC"
        // goes to the "PH" cards.
        QTest::newRow("compounded return") << "PC" << 2.0 << -150.0 << "PH" << "PH" << "-2";
        // Only the inventory's first value keeps "RS". Its department and the other builders use
        // "CS", and the positive amount books the typed -2 as "2".
        QTest::newRow("RS sale typed negative") << "RS" << -2.0 << 150.0 << "RS" << "CS" << "2";
        QTest::newRow("laboratory return typed negative") << "LB" << -2.0 << -150.0 << "CS" << "CS" << "-2";
        // Codes are matched exactly, so lower-case "ph" and "PH " with a trailing blank go to
        // "CS". With an amount of 0, the quantity 1.5 keeps its sign.
        QTest::newRow("pharmacy in small letters") << "ph" << 1.5 << 0.0 << "CS" << "CS" << "1.5";
        QTest::newRow("pharmacy with a blank") << "PH " << 1.0 << 1.0 << "CS" << "CS" << "1";
        // A zero quantity stays "0" even for a return.
        QTest::newRow("no code, no quantity, a return") << "" << 0.0 << -1.0 << "CS" << "CS" << "0";
        QTest::newRow("return of an item discounted to nothing") << "PH" << -3.0 << 0.0 << "PH" << "PH" << "-3";
        QTest::newRow("sale of an item discounted to nothing") << "PH" << 3.0 << 0.0 << "PH" << "PH" << "3";
    }

    // The stock-card builders fill only the fields named in each call, so the checks look only at
    // the positions the row's inputs decide.
    void stockRowFollowsTheItem()
    {
        QFETCH(QString, revenueCode);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QString, inventoryDepartment);
        QFETCH(QString, department);
        QFETCH(QString, signedQuantity);
        const QStringList inventory = texts(
            StockCard::spDrugAppendStockCard({.revenueCode = revenueCode, .quantity = quantity,
                                              .amount = Currency::fromDouble(amount)}));
        // In the inventory append, position 1 is its own department and position 6 is the
        // department shared with the receipt's stock card.
        QCOMPARE(inventory.at(0), inventoryDepartment);
        QCOMPARE(inventory.at(5), department);
        QCOMPARE(inventory.at(7), signedQuantity);
        const QStringList receipt = texts(
            StockCard::spSaveToStockCard({.revenueCode = revenueCode, .quantity = quantity,
                                          .amount = Currency::fromDouble(amount)}));
        QCOMPARE(receipt.at(0), department);
        QCOMPARE(receipt.at(5), department);
        QCOMPARE(receipt.at(7), signedQuantity);
        // The package builder puts the department at positions 2 and 5, not at 1 and 6.
        const QStringList package = texts(StockCard::spAddPackageToStockcard({.revenueCode = revenueCode}));
        QCOMPARE(package.at(1), department);
        QCOMPARE(package.at(4), department);
    }

    // The stamp is the server's date and time of the start-up on the 12-hour clock, the AM or PM
    // right after the minutes.
    void stockRowIsStampedWithTheServerDate_data()
    {
        QTest::addColumn<QString>("serverDate");
        QTest::addColumn<QString>("stamp");
        // Seconds are dropped and a single-digit month, day or hour gains a leading zero:
        // "1/26/2022 9:05:59 AM" becomes "01/26/2022 09:05AM".
        QTest::newRow("morning") << "1/26/2022 9:05:59 AM" << "01/26/2022 09:05AM";
        QTest::newRow("noon") << "12/14/2026 12:30:00 PM" << "12/14/2026 12:30PM";
        QTest::newRow("date only is midnight") << "12/14/2026" << "12/14/2026 12:00AM";
        // The database form "2026-12-14 23:59:59" becomes "12/14/2026 11:59PM", and an empty
        // server date gives an empty stamp.
        QTest::newRow("database form") << "2026-12-14 23:59:59" << "12/14/2026 11:59PM";
        QTest::newRow("not read yet") << "" << "";
    }

    void stockRowIsStampedWithTheServerDate()
    {
        QFETCH(QString, serverDate);
        QFETCH(QString, stamp);
        const StockCard::StockRow row = {.revenueCode = QStringLiteral("PH"), .quantity = 1,
                                         .amount = Currency::fromDouble(1), .serverDate = serverDate};
        // The stamp sits at position 5 in both stock-card commands.
        QCOMPARE(texts(StockCard::spDrugAppendStockCard(row)).at(4), stamp);
        QCOMPARE(texts(StockCard::spSaveToStockCard(row)).at(4), stamp);
    }

    // Department codes are matched exactly; anything unknown goes to the generic master.
    void departmentMasterIsChosenByItsCode_data()
    {
        QTest::addColumn<QString>("deptCode");
        QTest::addColumn<QString>("procedure");
        // Each known code maps to one procedure; "XR", "CT" and "US" share the radiology master.
        QTest::newRow("laboratory") << "LB" << "BILLING..sp_Cash_SaveLabMaster";
        QTest::newRow("x-ray") << "XR" << "BILLING..spCash_SaveRadioMaster";
        QTest::newRow("CT scan") << "CT" << "BILLING..spCash_SaveRadioMaster";
        QTest::newRow("ultrasound") << "US" << "BILLING..spCash_SaveRadioMaster";
        QTest::newRow("pulmonary") << "PA" << "BILLING..sp_Cash_SavePulmoMaster";
        QTest::newRow("nuclear") << "NU" << "BILLING..sp_Cash_SaveNuclearMaster";
        QTest::newRow("heart station") << "HS" << "BILLING..spCash_SaveCardioMaster";
        QTest::newRow("physical therapy") << "PT" << "BILLING..spCash_SavePTLogbook";
        QTest::newRow("neurology") << "NE" << "BILLING..sp_Cash_SaveNeuroMaster";
        QTest::newRow("MRI") << "MI" << "BILLING..spCash_SaveMRI";
        // Lower-case, trailing-blank, pharmacy and empty codes all fall to the generic master.
        QTest::newRow("small letters") << "lb" << "BILLING..spCash_SaveGenericMaster";
        QTest::newRow("trailing blank") << "XR " << "BILLING..spCash_SaveGenericMaster";
        QTest::newRow("pharmacy") << "PH" << "BILLING..spCash_SaveGenericMaster";
        QTest::newRow("empty") << "" << "BILLING..spCash_SaveGenericMaster";
    }

    void departmentMasterIsChosenByItsCode()
    {
        QFETCH(QString, deptCode);
        QFETCH(QString, procedure);
        // Whatever the code, the command carries the key "AS-77" as its only value.
        compareValues(StoredProcs::spSaveDepartmentMaster(deptCode, QStringLiteral("AS-77")), procedure, {"AS-77"});
    }

    // The builders write an amount as "0.00" from the exact amount; the text is the one the double
    // of the same amount gives, halves away from zero, never "-0.00".
    void amountWithTwoDecimals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0" << "0.00";
        QTest::newRow("whole") << "1250" << "1250.00";
        QTest::newRow("one decimal") << "1250.5" << "1250.50";
        QTest::newRow("half up") << "0.125" << "0.13";
        // Halves round away from zero on both signs: 0.125 gives "0.13" and -0.125 gives "-0.13".
        QTest::newRow("half down, negative") << "-0.125" << "-0.13";
        QTest::newRow("below the half") << "0.1249" << "0.12";
        // The double nearest 1.005 lies just below it, yet both formatters must give "1.01".
        QTest::newRow("a binary trap") << "1.005" << "1.01";
        // A negative amount that rounds to zero must give "0.00", not "-0.00".
        QTest::newRow("negative that rounds to zero") << "-0.0049" << "0.00";
        QTest::newRow("negative half a centavo") << "-0.005" << "-0.01";
        // Rounding can carry into the pesos: 999999.995 becomes "1000000.00". The grouped text
        // "-1,250.555" parses as -1250.555 and becomes "-1250.56".
        QTest::newRow("carry into the pesos") << "999999.995" << "1000000.00";
        QTest::newRow("grouped") << "-1,250.555" << "-1250.56";
        QTest::newRow("eleven digits") << "12345678901.2345" << "12345678901.23";
    }

    void amountWithTwoDecimals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        const Currency value = Currency::fromText(amount);
        QCOMPARE(AmountText::TwoDecimals(value), text);
        // The same amount formatted through its double must give the same text, so the two
        // formatters stay in step.
        QCOMPARE(AmountText::TwoDecimals(value), VB::FormatFixed2(value.toDouble()));
    }

    void aMasterNeedsASignedInUser()
    {
        // Clearing the employee code source leaves no signed-in user. init() sets it again before
        // the next test.
        Module1::SetEmployeeCodeSource(nullptr);
        // Building a master without a signed-in user must raise the ObjectNotSet error number.
        QCOMPARE(raisedNumber([] { mixedTenderMaster(QStringLiteral("OR0002001A")); }),
                 long(RuntimeError::ObjectNotSet));
    }
};

// Runs the tests with a non-GUI application object, so no widget or window is created.
QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"
