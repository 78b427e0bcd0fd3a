/*
 * Tests the billing and stock postings against the database as its owner: each case runs inside a
 * transaction that cleanup rolls back. The keyed-row cases run one posting command, then compare
 * chosen columns of the table's newest row with the expected text. The department-master cases
 * check how a department code maps to a master department. The refusal cases overwrite one value
 * of an otherwise valid command by its position and expect the stored procedure to raise a
 * specific message. The marking cases check that an assessment item or charge slip is paid under
 * one receipt only.
 */
#include "TestMain.h"
#include "RaisedErrors.h"

#include "core/SessionValues.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/Currency.h"

using Database::Connection;
using namespace Qt::Literals::StringLiterals;

// Needed so DatabaseCommand can be a QTest data column, used by addColumn and QFETCH.
Q_DECLARE_METATYPE(DatabaseCommand)

namespace {

// The receipt number most postings and marks use; kOtherOR is the second receipt that must be
// refused once an item or slip is paid.
const QString kOR = QStringLiteral("OR0002001A");
const QString kOtherOR = QStringLiteral("OR0002002A");
// Same day as kServerDate. The append row expects TransDate=12/14/2026 02:05:00 PM, so the stock
// time keeps the minute of 2:05:09 PM but drops its seconds.
const QDate kCutOff(2026, 12, 14);
const QString kServerDate = QStringLiteral("12/14/2026 2:05:09 PM");

// A valid payment/discount posting in which only record type, code, OR and charge slip vary.
// chargeSlipPaidByItsMark can then post a C and a P record of one slip, and the refusal rows can
// break one value of it. The apostrophe in the payor must come back unchanged in PayorName.
DatabaseCommand paymentRecord(const QString &recordType, const QString &code, const QString &orNumber,
                              const QString &chargeSlip)
{
    return StoredProcs::spSavePaymentDiscount(
        {.payor = QStringLiteral("O'BRIEN, PEDRO"), .amount = Currency::fromText(u"450.5"_s),
         .cashierID = QStringLiteral("0101"),
         .recordType = recordType, .accountCode = QStringLiteral("4101"),
         .collectionDate = QStringLiteral("12/14/2026"), .payorID = QStringLiteral("CASH"), .code = code,
         .patientType = QStringLiteral("O"), .orNumber = orNumber,
         .sourceID = QStringLiteral("LB"), .chargeSlip = chargeSlip, .quantity = 2,
         .discountCode = QStringLiteral("SC"), .netAmount = Currency::fromText(QStringLiteral("400.25")),
         .receiptType = QStringLiteral("C"), .packageCode = QStringLiteral("PKG-01"), .idNum = QStringLiteral("CASH"),
         .vatExempt = true});
}

// Revenue code PC is given, yet the expected row has Department=PH and StockDepartment=PH, an
// empty PayorKind and Discounted=True.
DatabaseCommand receiptStockRow()
{
    return StockCard::spSaveToStockCard(
        {.revenueCode = u"PC"_s, .itemCode = u"PH-0210"_s, .orNumber = kOR, .quantity = 3,
         .amount = Currency::fromText(u"250.5"_s),
         .userID = u"0101"_s, .location = u"PHARMACY"_s, .discountCode = u"SC"_s, .payorID = u"CASH"_s,
         .discounted = true, .chargeSlip = u"LB-26-00420"_s, .itemDiscount = Currency::fromText(u"12.25"_s),
         .packageCode = u"PKG-01"_s, .serverDate = kServerDate});
}

// The lower-case revenue code "md" is expected back as RevenueID=MD.
DatabaseCommand assessmentAccount()
{
    return StoredProcs::spSaveAssessmentAccount(
        {.revenueCode = u"md"_s, .orNumber = kOR, .payor = u"O'BRIEN, PEDRO"_s, .collectionDate = kCutOff,
         .amount = Currency::fromText(u"1500.5"_s), .quantity = 1, .cashierID = u"0101"_s, .itemCode = u"DR-01"_s,
         .departmentID = u"MD"_s, .requestDoc = u"DR-02"_s, .assessID = u"17"_s, .hospNum = u"H-1"_s,
         .accountCode = u"8"_s});
}

// Code "sc" is expected as TransCode=SC, and the payor text "100.00" lands in Particulars. No
// quantity is given, so the row expects Quantity=0 and Flag=0.
DatabaseCommand transactionSlip()
{
    return StoredProcs::spSaveOPDTransSlip(
        {.code = u"sc"_s, .orNumber = kOR, .drCr = u"D"_s, .payor = u"100.00"_s,
         .amount = Currency::fromText(u"-100"_s),
         .cashierID = u"0101"_s, .collectionDate = kCutOff, .accountCode = u"4101"_s,
         .chargeSlip = u"LB-26-00420"_s, .receiptType = u"C"_s, .referringDoctor = u"DR-05"_s});
}

// The backtick in the payor is kept as typed, and the float quantity 1.5 is expected to read back
// as 1.5.
DatabaseCommand communication()
{
    return StoredProcs::spSaveToCommunication(
        {.revenueCode = u"LB"_s, .orNumber = kOR, .payor = u"O`BRIEN, PEDRO"_s,
         .amount = Currency::fromText(u"350"_s), .quantity = 1.5f, .userID = u"0101"_s,
         .itemCode = u"LB-0101"_s, .departmentID = u"LB"_s, .requestDoc = u"DR-02"_s, .assessID = u"17"_s,
         .hospNum = u"H-1"_s, .discountCode = u"SC"_s, .netAmount = Currency::fromText(u"280.75"_s)});
}

DatabaseCommand cashTransaction()
{
    return StoredProcs::spSaveToCashTrans(
        {.revenueCode = u"LB"_s, .orNumber = kOR, .collectionDate = kCutOff,
         .amount = Currency::fromText(u"350"_s), .quantity = 1, .cashierID = u"0101"_s,
         .itemCode = u"LB-0101"_s, .departmentID = u"LB"_s, .requestDoc = u"DR-02"_s, .assessID = u"17"_s,
         .accountCode = u"4101"_s, .discountCode = u"SC"_s, .netAmount = Currency::fromText(u"280"_s),
         .idNum = u"CASH"_s, .vatExempt = true});
}

// Replaces one value counted from 1, so position 4 overwrites values[3], and keeps the procedure
// name. The same stored procedure then receives the malformed text. The position must lie between
// 1 and the number of values.
DatabaseCommand withValue(DatabaseCommand command, int position, const QString &text)
{
    QVariantList values = command.values();
    values[position - 1] = text;
    return DatabaseCommand(command.procedure(), values);
}

// Calls the marking procedure directly with the item ID and receipt. markChargeSlip does the same
// for a slip number.
DatabaseCommand markAssessment(const QString &assessID, const QString &orNumber)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_MarkAssessment"), {assessID, orNumber});
}

DatabaseCommand markChargeSlip(const QString &slipNum, const QString &orNumber)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_MarkChargeSlip"), {slipNum, orNumber});
}

} // namespace

// Every posting runs inside a transaction that the test rolls back, so the demo rows stay as
// they are for the next case. It runs as the owner, who may read the posted rows inside that
// transaction; the window tests post as the program's role.
class PostingsTest : public QObject
{
    Q_OBJECT

private:
    // The owner's connection, opened once in initTestCase and shared by every case.
    Connection m_connection;

    // The newest row of a table; the first column of every posting table is its generated key.
    QStringList newestRow(const QString &table, const QStringList &columns) const
    {
        // Orders by the first column descending, so the row just posted under a generated key
        // comes first.
        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT * FROM %1 ORDER BY 1 DESC LIMIT 1").arg(table));
        // An empty table or a null key yields one entry that can match no expected list. QCOMPARE
        // then shows this text as the cause.
        if (row.eof() || row.isNull(row.fieldName(0)))
            return {QStringLiteral("no keyed row")};
        QStringList values;
        // Formats each value as column=text, the same form the expected lists use.
        for (const QString &column : columns)
            values << column + u'=' + row.text(column);
        return values;
    }

    // The smallest AssessID of an assessment number, returned as text; the query binds the number
    // as a parameter.
    QString firstAssessID(const QString &assessNum) const
    {
        return m_connection
            .execute(QStringLiteral("SELECT min(AssessID) AS v FROM billing.tbCashAssessmentItem WHERE AssessNum = ?"),
                     {assessNum})
            .text(QStringLiteral("v"));
    }

    // Collects the distinct receipts over every item of the slip, with an unpaid item shown as
    // "-". A single OR means every item is marked with it, while "-" alone means none is.
    QString slipPaidBy(const QString &slipNum) const
    {
        return m_connection
            .execute(QStringLiteral("SELECT string_agg(DISTINCT coalesce(ORNumber, '-'), ',') AS v "
                                    "FROM billing.tbCashChargeSlipItem WHERE SlipNum = ?"),
                     {slipNum})
            .text(QStringLiteral("v"));
    }

private slots:
    void initTestCase()
    {
        m_connection = TestDatabase::openAsOwner();
        // The cut-off and server dates are set once, before any case runs.
        Module1::gServerDate = kServerDate;
        Module1::gCutOffDate = kCutOff;
    }

    // Each case posts inside this transaction. cleanup rolls it back so the demo rows stay the
    // same for the next case.
    void init() { m_connection.beginTrans(); }
    void cleanup() { m_connection.rollbackTrans(); }

    void eachPostingWritesItsKeyedRow_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");

        // Revenue RS is expected to post to stock department CS, with quantity 2 stored as -2 and
        // Discounted left empty.
        QTest::newRow("inventory stock-card append")
            << StockCard::spDrugAppendStockCard({.revenueCode = u"RS"_s, .itemCode = u"PH-0210"_s, .orNumber = kOR,
                                                 .quantity = 2, .amount = Currency::fromText(u"-150"_s),
                                                 .userID = u"0101"_s, .location = u"PHARMACY"_s,
                                                 .discountCode = u"SC"_s, .payorID = u"CASH"_s,
                                                 .chargeSlip = u"LB-26-00420"_s, .serverDate = kServerDate})
            << "inventory.tbInvStockCard"
            << QStringList{"Department=RS", "PayorKind=CASH", "PayorID=CASH", "ItemID=PH-0210",
                           "TransDate=12/14/2026 02:05:00 PM", "StockDepartment=CS", "RefNum=OR0002001A",
                           "Quantity=-2", "Amount=-150", "ChargeSlip=LB-26-00420", "Discounted="};
        QTest::newRow("receipt stock card")
            << receiptStockRow()
            << "inventory.tbInvStockCard"
            << QStringList{"Department=PH", "PayorKind=", "StockDepartment=PH", "Quantity=3", "Amount=250.5",
                           "Discounted=True", "ItemDiscount=12.25", "PackageCode=PKG-01"};
        // The package row takes PayorID from idNum 100234 and expects Discounted=False although no
        // discount flag is given.
        QTest::newRow("package stock card")
            << StockCard::spAddPackageToStockcard({.itemCode = u"PH-0210P"_s, .orNumber = u"AS0002001A"_s,
                                                   .idNum = u"100234"_s, .revenueCode = u"PH"_s,
                                                   .location = u"PHARMACY"_s, .accountCode = u"4101"_s,
                                                   .assessedBy = u"0301"_s})
            << "billing.tbCashPackageStockCard"
            << QStringList{"ItemID=PH-0210P", "Department=PH", "PayorID=100234", "RefNum=AS0002001A",
                           "AssessUserID=0301", "AccountCode=4101", "LocationID=PHARMACY", "Discounted=False"};
        QTest::newRow("assessment account")
            << assessmentAccount()
            << "billing.tbCashAssessmentAccount"
            << QStringList{"RevenueID=MD", "PayorName=O'BRIEN, PEDRO", "CutOffDate=12/14/2026", "Amount=1500.5",
                           "Quantity=1", "AssessID=17", "AccountCode=8"};
        QTest::newRow("out-patient transaction slip")
            << transactionSlip()
            << "billing.tbCashOPDTransSlip"
            << QStringList{"TransCode=SC", "Quantity=0", "Particulars=100.00", "Amount=-100",
                           "CutOffDate=12/14/2026", "Flag=0", "ReferringDocID=DR-05"};
        QTest::newRow("communication")
            << communication()
            << "billing.tbCashCommunication"
            << QStringList{"RevenueID=LB", "PayorName=O`BRIEN, PEDRO", "Amount=350", "Quantity=1.5",
                           "NetAmount=280.75"};
        QTest::newRow("cash transaction")
            << cashTransaction()
            << "billing.tbCashTransaction"
            << QStringList{"CutOffDate=12/14/2026", "Amount=350", "NetAmount=280", "IDNum=CASH",
                           "VatExempt=True"};
        // Value30 is expected empty because nothing in the record fills it.
        QTest::newRow("payment and discount")
            << paymentRecord(u"D"_s, u"SC"_s, kOR, u"AS-26-0001"_s)
            << "billing.tbCashPaymentDiscount"
            << QStringList{"PayorName=O'BRIEN, PEDRO", "Amount=450.5", "RecordType=D", "CutOffDate=12/14/2026",
                           "RefNum=OR0002001A", "Quantity=2", "NetAmount=400.25", "PackageCode=PKG-01",
                           "Value30=", "VatExempt=True"};
    }

    // The columns come from the text before '=' in each expected pair, so "Amount=250.5" checks
    // column Amount. The expected list thus both selects and checks the columns.
    void eachPostingWritesItsKeyedRow()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        command.run(m_connection);
        QStringList columns;
        for (const QString &pair : expected)
            columns << pair.section(u'=', 0, 0);
        QCOMPARE(newestRow(table, columns), expected);
    }

    // Codes map to masters only in capitals: "lb" and the empty code both fall to GENERIC.
    void departmentMasterOfEachDepartment_data()
    {
        QTest::addColumn<QString>("deptCode");
        QTest::addColumn<QString>("master");
        QTest::newRow("laboratory") << "LB" << "LAB";
        QTest::newRow("x-ray") << "XR" << "RADIO";
        QTest::newRow("CT scan") << "CT" << "RADIO";
        QTest::newRow("ultrasound") << "US" << "RADIO";
        QTest::newRow("pulmonary") << "PA" << "PULMO";
        QTest::newRow("nuclear") << "NU" << "NUCLEAR";
        QTest::newRow("heart station") << "HS" << "CARDIO";
        QTest::newRow("physical therapy") << "PT" << "PT";
        QTest::newRow("neurology") << "NE" << "NEURO";
        QTest::newRow("MRI") << "MI" << "MRI";
        QTest::newRow("small letters") << "lb" << "GENERIC";
        QTest::newRow("none") << "" << "GENERIC";
    }

    void departmentMasterOfEachDepartment()
    {
        QFETCH(QString, deptCode);
        QFETCH(QString, master);
        // The same AssessID, 17, is posted for every code, so only the Department column tells the
        // rows apart.
        StoredProcs::spSaveDepartmentMaster(deptCode, u"17"_s).run(m_connection);
        QCOMPARE(newestRow(u"billing.tbCashDepartmentMaster"_s, {u"Department"_s, u"AssessID"_s}),
                 (QStringList{"Department=" + master, "AssessID=17"}));
    }

    // Each row overwrites one value of a valid command by position. The procedure must refuse the
    // command with a description containing the given message.
    void malformedValueIsRefused_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QString>("message");
        const DatabaseCommand account = StoredProcs::spSaveAssessmentAccount(
            {.revenueCode = u"MD"_s, .orNumber = kOR, .payor = u"PAYOR"_s, .collectionDate = kCutOff,
             .amount = Currency::fromText(u"10"_s), .quantity = 1, .cashierID = u"0101"_s, .itemCode = u"DR-01"_s,
             .departmentID = u"MD"_s,
             .requestDoc = u"DR-02"_s, .assessID = u"17"_s, .hospNum = u"H-1"_s, .accountCode = u"8"_s});
        const DatabaseCommand slip = StoredProcs::spSaveOPDTransSlip(
            {.code = u"PY"_s, .orNumber = kOR, .drCr = u"D"_s, .payor = u"PAYOR"_s,
             .amount = Currency::fromText(u"10"_s), .cashierID = u"0101"_s, .collectionDate = kCutOff,
             .accountCode = u"4101"_s, .chargeSlip = u"S-1"_s,
             .receiptType = u"C"_s});
        const DatabaseCommand stock = StockCard::spSaveToStockCard(
            {.revenueCode = u"PH"_s, .itemCode = u"PH-0210"_s, .orNumber = kOR, .quantity = 1,
             .amount = Currency::fromText(u"10"_s), .userID = u"0101"_s, .location = u"PHARMACY"_s,
             .payorID = u"CASH"_s, .chargeSlip = u"S-1"_s,
             .serverDate = kServerDate});
        // A payment record with no charge slip, whose values are broken in the rows below.
        const DatabaseCommand payment = paymentRecord(u"C"_s, u"PY"_s, kOR, QString());
        // Dates read as month/day/year, so "45/13/2026" names month 45 and day 13.
        QTest::newRow("day 13 of month 45") << withValue(account, 4, u"45/13/2026"_s) << "collection date is not a date";
        QTest::newRow("no 30th of February") << withValue(account, 4, u"02/30/2026"_s) << "collection date is not a date";
        // 2026 is not a leap year, so February has 28 days.
        QTest::newRow("no 29th of February in 2026") << withValue(slip, 9, u"02/29/2026"_s)
                                                     << "collection date is not a date";
        QTest::newRow("year 0") << withValue(payment, 11, u"01/01/0000"_s) << "collection date is not a date";
        QTest::newRow("stock time at minute 60") << withValue(stock, 5, u"12/14/2026 09:60AM"_s)
                                                 << "stock-card time is not a date and time";
        QTest::newRow("stock time at hour 24") << withValue(stock, 5, u"12/14/2026 24:00"_s)
                                               << "stock-card time is not a date and time";
        QTest::newRow("stock time on April 31st") << withValue(stock, 5, u"04/31/2026 09:05AM"_s)
                                                  << "stock-card time is not a date and time";
        // Only the slashed month/day/year form is taken; the ISO form with dashes is refused.
        QTest::newRow("date with dashes") << withValue(slip, 9, u"2026-12-14"_s) << "collection date is not a date";
        QTest::newRow("no collection date") << withValue(payment, 11, QString()) << "collection date is empty";
        // A thousands comma makes the text fail as an amount rather than being dropped.
        QTest::newRow("amount with a thousands comma") << withValue(slip, 7, u"1,250.00"_s)
                                                      << "transaction amount is not an amount";
        QTest::newRow("amount in words") << withValue(payment, 4, u"ten"_s) << "payment amount is not an amount";
        QTest::newRow("quantity not a number") << withValue(stock, 8, u"NaN"_s) << "stock-card quantity is not an amount";
        QTest::newRow("stock time not a time") << withValue(stock, 5, u"12/14/2026"_s)
                                              << "stock-card time is not a date and time";
        QTest::newRow("flag spelled out") << withValue(payment, 31, u"Yes"_s) << "VAT-exempt flag is not a yes or no";
        QTest::newRow("amount beyond the currency range") << withValue(payment, 21, u"922337203685478"_s) << "currency_range";
        // A single blank counts as an empty OR number.
        QTest::newRow("no OR number") << withValue(account, 2, u" "_s) << "OR number is empty";
    }

    void malformedValueIsRefused()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QString, message);
        // raisedBy runs the posting and returns the error it raised. On a mismatch the whole
        // description is printed.
        const RuntimeError error = raisedBy([&] { command.run(m_connection); });
        QVERIFY2(error.description().contains(message), qPrintable(error.description()));
    }

    // Marking one item twice under the same receipt succeeds and leaves ORNumber at kOR. A third
    // mark under kOtherOR must be refused with a message naming the assessment number and the
    // first receipt.
    void assessmentItemPaidUnderAnotherReceiptIsRefused()
    {
        const QString assessID = firstAssessID(u"AS-26-0001"_s);
        markAssessment(assessID, kOR).run(m_connection);
        markAssessment(assessID, kOR).run(m_connection);
        // AssessID is bound as a number, so the text from firstAssessID is converted first.
        QCOMPARE(m_connection
                     .execute(u"SELECT ORNumber AS v FROM billing.tbCashAssessmentItem WHERE AssessID = ?"_s,
                              {assessID.toLongLong()})
                     .text(u"v"_s),
                 kOR);
        const RuntimeError error = raisedBy([&] { markAssessment(assessID, kOtherOR).run(m_connection); });
        QVERIFY2(error.description().contains(u"Assessment AS-26-0001 has already been paid under OR OR0002001A"_s),
                 qPrintable(error.description()));
    }

    void unknownAssessmentItemIsRefused()
    {
        // 999999 is taken as an ID with no assessment item among the demo rows.
        const RuntimeError error = raisedBy([&] { markAssessment(u"999999"_s, kOR).run(m_connection); });
        QVERIFY2(error.description().contains(u"No assessment item has this ID"_s), qPrintable(error.description()));
    }

    // The receipt marks the slip itself: a payment record of the slip, of whatever kind, marks nothing.
    void chargeSlipPaidByItsMark()
    {
        // Both records carry the slip number, yet slipPaidBy still returns "-", because posting a
        // payment record does not mark the slip.
        paymentRecord(u"C"_s, u"PY"_s, kOR, u"LB-26-00420"_s).run(m_connection);
        paymentRecord(u"P"_s, u"FP"_s, kOR, u"LB-26-00420"_s).run(m_connection);
        QCOMPARE(slipPaidBy(u"LB-26-00420"_s), u"-"_s);
        // The lower-case slip number marks the upper-case slip, so the mark matches the slip
        // without regard to case.
        markChargeSlip(u"lb-26-00420"_s, kOR).run(m_connection);
        QCOMPARE(slipPaidBy(u"LB-26-00420"_s), kOR);
        // Marking again under the same receipt is accepted and changes nothing.
        markChargeSlip(u"LB-26-00420"_s, kOR).run(m_connection);
        QCOMPARE(slipPaidBy(u"LB-26-00420"_s), kOR);
    }

    void chargeSlipPaidUnderAnotherReceiptIsRefused_data()
    {
        QTest::addColumn<QString>("firstReceipt");
        QTest::addColumn<QString>("slip");
        QTest::newRow("paid meanwhile") << kOR << "LB-26-00420";
        // An empty first receipt skips the mark, so the refusal must come from an OR that
        // LB-26-00412 already carries in the demo rows.
        QTest::newRow("paid long before") << QString() << "LB-26-00412";
    }

    void chargeSlipPaidUnderAnotherReceiptIsRefused()
    {
        QFETCH(QString, firstReceipt);
        QFETCH(QString, slip);
        if (!firstReceipt.isEmpty())
            markChargeSlip(slip, firstReceipt).run(m_connection);
        const RuntimeError error = raisedBy([&] { markChargeSlip(slip, kOtherOR).run(m_connection); });
        QVERIFY2(error.description().contains(u"Charge slip "_s + slip + u" has already been paid"_s),
                 qPrintable(error.description()));
    }
};

CASHIER_TEST_MAIN(PostingsTest)
#include "tst_postings.moc"
