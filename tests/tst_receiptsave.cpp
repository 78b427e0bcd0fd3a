/*
 * Tests that saving a cashier receipt writes the expected rows to the billing tables and builds
 * the expected print details. Before each case, init resets the module's cut-off date and
 * receipt-number globals and opens a transaction on one shared owner connection; cleanup rolls it
 * back, so every case starts from the same demo rows and can reuse kOR. Query rows and print
 * details are flattened to "|"-joined strings, so each expectation is a plain string list.
 * ReceiptPosting is tested one line at a time, and ReceiptSave is tested on whole receipts and
 * through its static readers. SaveOthers covers the miscellaneous collection.
 */
#include "TestMain.h"
#include "DraftBuilder.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"

#include "core/ReceiptPosting.h"
#include "core/ReceiptSave.h"
#include "core/SessionValues.h"

#include <utility>

using Database::Connection;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every manual receipt is saved and queried under this number. It ends in the suffix "A" that init
// puts in gORSuffix.
const QString kOR = u"OR0004001A"_s;

// Collector 0101's session with a supervisor signed in, so that the user and the collector differ.
SaveSession supervisedSession()
{
    SaveSession session = ReceiptSamples::SampleSession();
    // In the expected rows, UserID is 0101 and EmployeeCode is 0201, so each check shows which of
    // the two fields a column was filled from.
    session.employeeCode = u"0201"_s;
    return session;
}

// A cash receipt of two typed lines and an untyped X-ray line of no amount, less an overall
// discount of 1,000.00, paid by cash and card.
ReceiptDraft manualReceipt()
{
    ReceiptDraft draft;
    draft.refNum = kOR;
    draft.paymentCode = u"C - CASH"_s;
    draft.idNum = u"CASH"_s;
    // The apostrophe shows which columns keep it: slip and payment rows store O'BRIEN as typed,
    // while the OR master and card rows store O`BRIEN with a backtick.
    draft.payor = u"PEDRO O'BRIEN"_s;
    draft.particulars = u"CBC"_s;
    draft.discountType = u"SC - SENIOR CITIZEN"_s;
    // The overall discount is posted as -1000 against the last posted line, MS-2, taking its
    // charge slip, account 4102 and discount class.
    draft.discount = u"1,000.00"_s;
    // Cash 900 plus card 500 makes 1,400, the same as the line nets 2,000 + 400 less the 1,000
    // discount; the OR master's Amount is 1400.
    draft.cashAmount = u"900.00"_s;
    draft.card = u"VISA"_s;
    draft.cardAmount = u"500.00"_s;
    draft.approval = u"AP-1"_s;
    draft.cardDate = u"12/14/2026"_s;
    draft.cardHolder = u"ANA O'NEIL"_s;
    // Unlike the payor, these remarks keep their apostrophes in the OR master.
    draft.remarks = u"paid at window 2, O'Neil's card"_s;
    draft.seniorID = u"SC-2231"_s;
    draft.vatExempt = 1250.5;
    draft.vat = 1.5;
    // The untyped X-ray line has no reference and no amount, so it gets no detail row. Its
    // description still appears in the line summary, as "MS-1; CHEST X`RAY; MS-2".
    draft.lines = {
        Line({.reference = u"MS-1"_s, .code = u"PY"_s, .description = u"CBC"_s, .net = Money(u"2,000.00"_s),
              .amount = Money(u"2,000.00"_s), .accountCode = u"4101"_s, .itemID = u"LB-01"_s, .drCr = u"C"_s,
              .group = u"L"_s, .sourceID = u"LB"_s, .referringDr = u"DR-05"_s}),
        Line({.description = u"CHEST X'RAY"_s, .net = Money(u"0.00"_s), .amount = Money(u"0.00"_s)}),
        Line({.reference = u"MS-2"_s, .code = u"PY"_s, .description = u"URINALYSIS"_s, .net = Money(u"400.00"_s),
              .amount = Money(u"500.00"_s), .discountCode = u"SC"_s, .percent = 20,
              .discountAmount = Money(u"100.00"_s), .accountCode = u"4102"_s, .drCr = u"C"_s, .group = u"L"_s,
              .sourceID = u"LB"_s, .discountClass = u"SC - SENIOR CITIZEN"_s}),
    };
    return draft;
}

// The field order matches the expected strings: for example, "|MS-7|CBC|500|OR0004001A|C" is an
// empty account, slip MS-7, description CBC, amount 500, the OR number and type C. Amounts print
// without trailing zeros.
QString detailText(const PrintDetail &detail)
{
    return QStringList{detail.accountCode, detail.chargeSlip, detail.description, detail.amount.toText(),
                       detail.orNumber, detail.receiptType}
        .join(u'|');
}

QStringList detailTexts(const QList<PrintDetail> &details)
{
    QStringList texts;
    for (const PrintDetail &detail : details)
        texts << detailText(detail);
    return texts;
}

} // namespace

// Lets QTest data columns and QFETCH carry a ReceiptLine.
Q_DECLARE_METATYPE(ReceiptLine)

// Every case saves inside a transaction that is rolled back, so the demo rows stay as they are.
// It saves as the owner, who may read the posted rows inside that transaction; the window tests
// save as the program's role.
class ReceiptSaveTest : public QObject
{
    Q_OBJECT

private:
    // Opened once in initTestCase and shared by every case. Its writes stay uncommitted between
    // init and cleanup.
    Connection m_connection;

    // The rows of a query, each as its values joined by "|".
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        // Each field is read by name through text(), so numbers appear as text, such as 500 for
        // 500.00. A query with no rows gives an empty list.
        Database::Recordset set = m_connection.execute(sql, values);
        QStringList result;
        for (; !set.eof(); set.moveNext()) {
            QStringList fields;
            for (int i = 0; i < set.fieldCount(); ++i)
                fields << set.text(set.fieldName(i));
            result << fields.join(u'|');
        }
        return result;
    }

    // The ORDER BY fixes the row order, so the list comparison also checks the order of the
    // records.
    QStringList opdRows(const QString &orNumber) const
    {
        return rows(u"SELECT TransCode, RefNum, ItemID, Quantity, DrCr, Particulars, Amount, UserID, CutOffDate, "
                    "AccountCode, Flag, ChargeSlip, TransType, ReferringDocID FROM billing.tbCashOPDTransSlip "
                    "WHERE RefNum = ? ORDER BY TransID"_s,
                    {orNumber});
    }

    QStringList paymentRows(const QString &orNumber) const
    {
        return rows(u"SELECT PayorName, Value02, Value03, Amount, UserID, RecordType, Value07, Value08, Value09, "
                    "AccountCode, CutOffDate, PayorID, Code, SubCode, PatientType, RefNum, SourceID, ChargeSlip, "
                    "Quantity, DiscountCode, NetAmount, TransType, PackageCode, IDNum, VatExempt "
                    "FROM billing.tbCashPaymentDiscount WHERE RefNum = ? ORDER BY PaymentID"_s,
                    {orNumber});
    }

    QStringList cardRows(const QString &orNumber) const
    {
        return rows(u"SELECT RefNum, CardName, CutOffDate, Amount, UserID, IDNum, Value07, PaymentFrom, Remarks, "
                    "EmployeeCode, ORNumber FROM billing.tbCashCardMaster WHERE RefNum = ? ORDER BY CardID"_s,
                    {orNumber});
    }

private slots:
    void initTestCase()
    {
        // Owner rights let a case read back the rows it posted inside its open transaction.
        m_connection = TestDatabase::openAsOwner();
        // This is the same code the supervised session carries, 0201.
        Module1::SetEmployeeCodeSource([] { return u"0201"_s; });
    }

    void init()
    {
        // The globals are set before the transaction opens. The cut-off date appears as
        // 12/14/2026, and the range and suffix appear in the terminal row "1|99999999|1002|A".
        ReceiptSamples::SetSampleEnvironment();
        Module1::gCutOffDate = QDate(2026, 12, 14);
        Module1::gORFrom = 1;
        Module1::gORTo = 99999999;
        Module1::gORSuffix = u"A"_s;
        Module1::gORNumber = 55;
        // Everything posted from here on is undone by cleanup.
        m_connection.beginTrans();
    }

    // The rollback also restores the terminal's number, so later cases can post 1001 again.
    void cleanup() { m_connection.rollbackTrans(); }

    void manualLinePostsItsSlipRecords_data()
    {
        QTest::addColumn<ReceiptLine>("line");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("details");
        // The four rows share one 500.00 line and differ only in its source and discount.
        const auto common = [](const QString &source, const QString &discount) {
            return Line({.reference = u"MS-7"_s, .code = u"PY"_s, .description = u"CBC"_s,
                         .amount = Money(u"500.00"_s), .discountCode = u"SC"_s, .discountAmount = Money(discount),
                         .accountCode = u"4101"_s, .drCr = u"C"_s, .sourceID = source, .referringDr = u"DR-05"_s});
        };
        // With no discount, the line posts a single credit record of its full 500.
        QTest::newRow("no discount")
            << common(u"LB"_s, u"0.00"_s)
            << QStringList{"PY|OR0004001A||0|C|PEDRO O'BRIEN|500|0101|12/14/2026|4101|0|MS-7|C|DR-05"}
            << QStringList{"|MS-7|CBC|500|OR0004001A|C"};
        // For source DI the line is booked at net, 500 - 50 = 450. A DI debit of 50 and an SC
        // debit of -50 follow, both under account 0.
        QTest::newRow("source DI, booked net with its discount under account 0")
            << common(u"DI"_s, u"50.00"_s)
            << QStringList{"PY|OR0004001A||0|C|PEDRO O'BRIEN|450|0101|12/14/2026|4101|0|MS-7|C|DR-05",
                           "DI|OR0004001A||0|D|PEDRO O'BRIEN|50|0101|12/14/2026|0|0|MS-7|C|DR-05",
                           "SC|OR0004001A||0|D|PEDRO O'BRIEN|-50|0101|12/14/2026|0|0|MS-7|C|DR-05"}
            << QStringList{"|MS-7|CBC|500|OR0004001A|C", "|MS-7|CBC|-50|OR0004001A|C"};
        // For any other source, the line keeps its full 500 and the -50 SC record stays under the
        // line's own account, 4101.
        QTest::newRow("other source, discount under the line's account")
            << common(u"LB"_s, u"50.00"_s)
            << QStringList{"PY|OR0004001A||0|C|PEDRO O'BRIEN|500|0101|12/14/2026|4101|0|MS-7|C|DR-05",
                           "SC|OR0004001A||0|D|PEDRO O'BRIEN|-50|0101|12/14/2026|4101|0|MS-7|C|DR-05"}
            << QStringList{"|MS-7|CBC|500|OR0004001A|C", "|MS-7|CBC|-50|OR0004001A|C"};
        // The code "fp" is stored uppercased as TransCode FP, with the item in ItemID and an empty
        // DrCr. The print charge slip joins the code as typed with the item, giving "fpDR-01".
        // With no referring doctor, ReferringDocID is empty.
        QTest::newRow("doctor's fee printed under its code with its discount")
            << Line({.reference = u"MS-8"_s, .code = u"fp"_s, .description = u"DR. CRUZ"_s,
                     .amount = Money(u"1,000.00"_s), .discountCode = u"SC"_s, .discountAmount = Money(u"100.00"_s),
                     .accountCode = u"8"_s, .itemID = u"DR-01"_s, .group = u"F"_s, .sourceID = u"MD"_s})
            << QStringList{"FP|OR0004001A|DR-01|0||PEDRO O'BRIEN|1000|0101|12/14/2026|8|0|MS-8|C|",
                           "SC|OR0004001A||0|D|PEDRO O'BRIEN|-100|0101|12/14/2026|8|0|MS-8|C|"}
            << QStringList{"|fpDR-01|DR. CRUZ|1000|OR0004001A|C", "|fpDR-01|DR. CRUZ|-100|OR0004001A|C"};
    }

    void manualLinePostsItsSlipRecords()
    {
        QFETCH(ReceiptLine, line);
        QFETCH(QStringList, records);
        QFETCH(QStringList, details);
        ReceiptDraft draft = manualReceipt();
        // Only the row's line is kept, so every record compared comes from that one line.
        draft.lines = {line};
        ReceiptPosting posting(m_connection, supervisedSession(), draft);
        posting.SaveManualLine(1, kOR);
        QCOMPARE(opdRows(kOR), records);
        QCOMPARE(detailTexts(posting.details()), details);
    }

    void depositAndBillLinesPostAPaymentRecord_data()
    {
        QTest::addColumn<QString>("paymentCode");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<ReceiptLine>("line");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("detail");
        // The padded patient number " 100234 " is stored trimmed, in both PayorID and IDNum.
        QTest::newRow("deposit: the line's own code, trimmed patient number")
            << "D - DEPOSIT" << " 100234 "
            << Line({.code = u"PP"_s, .description = u"PARTIAL PAYMENT"_s, .amount = Money(u"5,000.00"_s),
                     .accountCode = u"2101"_s, .itemID = u"DR-01"_s})
            << "PEDRO O'BRIEN|||5000|0101|C||||2101|12/14/2026|100234|PP||I|OR0004001A|||0||0|D||100234|False"
            << "3|DEPOSIT|PARTIAL PAYMENT|5000|OR0004001A|D";
        QTest::newRow("in-patient doctor's fee")
            << "I - INPATIENT" << "100234"
            << Line({.code = u"FP"_s, .description = u"DR. CRUZ"_s, .amount = Money(u"1,500.50"_s),
                     .accountCode = u"8"_s, .itemID = u"DR-01"_s})
            << "PEDRO O'BRIEN|||1500.5|0101|P||||8|12/14/2026|100234|FP|DR-01|I|OR0004001A|||0||0|I||100234|False"
            << "8|FPDR-01|DR. CRUZ|1500.5|OR0004001A|I";
        // In the print detail, the bill shows under account 2 with slip HB, whatever the line's
        // own code.
        QTest::newRow("company's hospital bill")
            << "L - LUMP SUM" << "COMP-01"
            << Line({.code = u"PY"_s, .description = u"HOSPITAL BILL"_s, .amount = Money(u"750.00"_s),
                     .accountCode = u"2102"_s})
            << "PEDRO O'BRIEN|||750|0101|C||||2102|12/14/2026|COMP-01|PY||O|OR0004001A|||0||0|L||COMP-01|False"
            << "2|HB|HOSPITAL BILL|750|OR0004001A|L";
    }

    void depositAndBillLinesPostAPaymentRecord()
    {
        QFETCH(QString, paymentCode);
        QFETCH(QString, idNum);
        QFETCH(ReceiptLine, line);
        QFETCH(QString, record);
        QFETCH(QString, detail);
        ReceiptDraft draft = manualReceipt();
        draft.paymentCode = paymentCode;
        draft.idNum = idNum;
        // XX appears in none of the expected records, so the Code column is taken from the line
        // rather than from the draft's transCode.
        draft.transCode = u"XX"_s;
        draft.lines = {line};
        ReceiptPosting posting(m_connection, supervisedSession(), draft);
        // Deposit receipts have payment codes starting with D; every other code here goes through
        // the bill-payment path.
        if (paymentCode.startsWith(u'D'))
            posting.SaveDepositLine(1, kOR);
        else
            posting.SaveBillPaymentLine(1, kOR);
        QCOMPARE(paymentRows(kOR), QStringList{record});
        QCOMPARE(detailTexts(posting.details()), QStringList{detail});
    }

    void wholeReceiptIsPosted()
    {
        const ReceiptDraft draft = manualReceipt();
        ReceiptSave save(m_connection, supervisedSession(), draft);
        // post returns the next receipt number, 1002, and the terminal row stores it. The global
        // counter keeps its value of 55.
        QCOMPARE(save.post(1001), 1002.0);
        QCOMPARE(Module1::gORNumber, 55.0);

        // TransCode holds the lines' source LB rather than their code PY. The zero X-ray line has
        // no row. The third row is the overall discount, with code SC, on MS-2's slip and account.
        QCOMPARE(rows(u"SELECT ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount, "
                      "NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, ItemGroup, "
                      "FromCharge, IDNum, SourceID, TransType FROM billing.tbCashORDetail WHERE RefNum = ? "
                      "ORDER BY LineID"_s,
                      {kOR}),
                 (QStringList{"MS-1|LB|LB-01|2000||0|0|2000|4101|PR-2026-001|0101|CBC||C|L|||LB|C",
                              "MS-2|LB||500|SC|20|100|400|4102|PR-2026-001|0101|URINALYSIS|SC - SENIOR CITIZEN|C|L|||"
                              "LB|C",
                              "MS-2|SC||-1000||0|0|-1000|4102|PR-2026-001|0101||SC - SENIOR CITIZEN|C|L|||LB|C"}));
        QCOMPARE(rows(u"SELECT ORFrom, ORTo, ORNumber, Suffix FROM billing.tbCashReceiptTerminal "
                      "WHERE TerminalID = '0101'"_s),
                 QStringList{"1|99999999|1002|A"});
        // The overall discount gives a single D record of -1000, with IDNum CASH and PatientType
        // O.
        QCOMPARE(paymentRows(kOR),
                 QStringList{"PEDRO O'BRIEN|||-1000|0101|D|||||12/14/2026|CASH|SC||O|OR0004001A|||1||0|C|||False"});
        QCOMPARE(rows(u"SELECT RefNum, CutOffDate, Amount, CashAmount, CheckNum, CheckDate, Bank, CheckAmount, "
                      "CardAmount, PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType, "
                      "PaymentFor, Shift, PrincipalOR, Batch, EmployeeCode, Particulars, SourceID, CardName, "
                      "CardApproval, CardDate, SeniorID, Remarks, CardHolder, VatExempt, Vat "
                      "FROM billing.tbCashORMaster WHERE RefNum = ?"_s,
                      {kOR}),
                 QStringList{"OR0004001A|12/14/2026|1400|900||||0|500||0|0101|CASH||PEDRO O`BRIEN|O|C|"
                             "MS-1; CHEST X`RAY; MS-2|1|PR-2026-001|1|0201|CBC|LB|VISA|AP-1|12/14/2026|SC-2231|"
                             "paid at window 2, O'Neil's card|ANA O'NEIL|1250.5|1.5"});
        // The key stored with the master is the one this ReceiptSave holds, written without
        // braces.
        QCOMPARE(rows(u"SELECT SaveKey FROM billing.tbCashORMaster WHERE RefNum = ?"_s, {kOR}),
                 QStringList{save.saveKey().toString(QUuid::WithoutBraces)});
        QCOMPARE(cardRows(kOR),
                 QStringList{"OR0004001A|VISA|12/14/2026|500|0101|CASH||PEDRO O`BRIEN|MS-1; CHEST X`RAY; MS-2|0201|"
                             "OR0004001A"});
        // MS-2 prints at its gross 500, followed by its own -100 discount and the -1000 overall
        // discount, both under its description.
        QCOMPARE(detailTexts(save.details()),
                 (QStringList{"|MS-1|CBC|2000|OR0004001A|C", "|MS-2|URINALYSIS|500|OR0004001A|C",
                              "|MS-2|URINALYSIS|-100|OR0004001A|C", "|MS-2|URINALYSIS|-1000|OR0004001A|C"}));
    }

    // The receipt type decides before the line's marks: only a cash receipt posts typed lines as
    // transaction slips.
    void eachReceiptTypePostsItsLinesByKind_data()
    {
        QTest::addColumn<QString>("paymentCode");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("posted");
        QTest::newRow("cash, typed line") << "C - CASH" << "" << "slip PY";
        QTest::newRow("deposit") << "D - DEPOSIT" << "" << "payment C PY";
        QTest::newRow("in-patient, marked line") << "I - INPATIENT" << "*" << "payment C PY";
        QTest::newRow("out-patient") << "O - OUTPATIENT" << "" << "payment C PY";
        QTest::newRow("lump sum") << "L - LUMP SUM" << "" << "payment C PY";
    }

    void eachReceiptTypePostsItsLinesByKind()
    {
        QFETCH(QString, paymentCode);
        QFETCH(QString, mark);
        QFETCH(QString, posted);
        ReceiptDraft draft = manualReceipt();
        draft.paymentCode = paymentCode;
        // With the discount cleared, the line's single record is the only row the query can
        // return.
        draft.discount.clear();
        // A "*" mark sets loaded. Only the in-patient row uses it, and it still gets the same
        // payment record as the unmarked types.
        draft.lines = {Line({.loaded = mark == u"*", .reference = u"MS-1"_s, .code = u"PY"_s,
                             .net = Money(u"100.00"_s), .amount = Money(u"100.00"_s)})};
        ReceiptSave(m_connection, supervisedSession(), draft).post(1001);
        QCOMPARE(rows(u"SELECT 'slip ' || TransCode FROM billing.tbCashOPDTransSlip WHERE RefNum = ? UNION ALL "
                      "SELECT 'payment ' || RecordType || ' ' || Code FROM billing.tbCashPaymentDiscount "
                      "WHERE RefNum = ?"_s,
                      {kOR, kOR}),
                 QStringList{posted});
    }

    void noCardRecordWithoutACardAmount_data()
    {
        QTest::addColumn<QString>("cardAmount");
        // An empty card amount and a zero card amount are handled alike: no card row is written
        // and the master stores 0.
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0.00";
    }

    void noCardRecordWithoutACardAmount()
    {
        QFETCH(QString, cardAmount);
        ReceiptDraft draft = manualReceipt();
        draft.cardAmount = cardAmount;
        ReceiptSave(m_connection, supervisedSession(), draft).post(1001);
        QCOMPARE(cardRows(kOR), QStringList());
        QCOMPARE(rows(u"SELECT CardAmount FROM billing.tbCashORMaster WHERE RefNum = ?"_s, {kOR}), QStringList{"0"});
    }

    // With no line posted the discount still carries its amount, with the last line's values empty.
    void overallDiscountOfAReceiptWithoutLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        // The thousands separator is accepted here as well, and a discount that is not a number
        // counts as 0 instead of raising an error.
        QTest::newRow("with thousands separator") << "1,000.00" << "-1000";
        QTest::newRow("not a number") << "ten" << "0";
    }

    void overallDiscountOfAReceiptWithoutLines()
    {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        ReceiptDraft draft = manualReceipt();
        draft.discount = typed;
        // The only line has zero amount, so it is not posted. The discount row then has an empty
        // slip, account, source and IDNum.
        draft.lines = {Line({.reference = u"MS-1"_s, .amount = Money(u"0"_s)})};
        ReceiptSave save(m_connection, supervisedSession(), draft);
        save.post(1001);
        QCOMPARE(rows(u"SELECT Amount, PatientType, IDNum FROM billing.tbCashPaymentDiscount WHERE RefNum = ?"_s,
                      {kOR}),
                 QStringList{amount + "|O|"});
        QCOMPARE(rows(u"SELECT ChargeSlip, Amount, NetAmount, AccountCode FROM billing.tbCashORDetail "
                      "WHERE RefNum = ?"_s,
                      {kOR}),
                 QStringList{"|" + amount + "|" + amount + "|"});
        QCOMPARE(rows(u"SELECT Amount, SourceID FROM billing.tbCashORMaster WHERE RefNum = ?"_s, {kOR}),
                 QStringList{amount + "|"});
        QCOMPARE(detailTexts(save.details()), QStringList{"|||" + amount + "|OR0004001A|C"});
    }

    void tenderThatIsNotANumberEndsTheSave_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("card");
        // Each row spoils one tender only. "9OO.00" uses letter O's, so all three must be parsed
        // and any one of them aborts the post.
        QTest::newRow("cash") << "9OO.00" << "" << "";
        QTest::newRow("cheque") << "" << "12x" << "";
        QTest::newRow("card") << "" << "" << "1.2.3";
    }

    void tenderThatIsNotANumberEndsTheSave()
    {
        QFETCH(QString, cash);
        QFETCH(QString, check);
        QFETCH(QString, card);
        ReceiptDraft draft = manualReceipt();
        draft.cashAmount = cash;
        draft.checkAmount = check;
        draft.cardAmount = card;
        // The post raises TypeMismatch instead of saving with a zero tender.
        QCOMPARE(raisedNumber([&] { ReceiptSave(m_connection, supervisedSession(), draft).post(1001); }),
                 long(RuntimeError::TypeMismatch));
    }

    void chequeAmountReading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::addColumn<long>("error");
        // An empty cheque reads as 0 without an error.
        QTest::newRow("empty") << "" << 0.0 << 0L;
        QTest::newRow("grouped") << "1,500.50" << 1500.5 << 0L;
        QTest::newRow("not a number") << "12x" << 0.0 << long(RuntimeError::TypeMismatch);
    }

    void chequeAmountReading()
    {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        QFETCH(long, error);
        ReceiptDraft draft;
        draft.checkAmount = typed;
        Currency read;
        // When the reader raises an error, read is never assigned, so the zero expectation then
        // checks the default Currency.
        QCOMPARE(raisedNumber([&] { read = ReceiptSave::CheckAmount(draft); }), error);
        QCOMPARE(read, Currency::fromDouble(amount));
    }

    // Each attempt has a key of its own, which its receipt master stores.
    void theSaveKeyTellsWhetherTheReceiptIsStored()
    {
        const ReceiptDraft draft = manualReceipt();
        ReceiptSave saved(m_connection, supervisedSession(), draft);
        // Both saves are built from the same draft, so the keys differ even though the data is the
        // same.
        const ReceiptSave other(m_connection, supervisedSession(), draft);
        QVERIFY(!saved.saveKey().isNull());
        QVERIFY(saved.saveKey() != other.saveKey());
        QVERIFY(!saved.IsStored());
        // Only the save that posted stores its key; the unposted one stays unstored even though a
        // receipt for the same draft now exists.
        saved.post(1001);
        QVERIFY(saved.IsStored());
        QVERIFY(!other.IsStored());
    }

    void aNumberIsSavedOnce()
    {
        const ReceiptDraft draft = manualReceipt();
        ReceiptSave(m_connection, supervisedSession(), draft).post(1001);
        // The second save repeats kOR with a new sequence number. The database statement refuses
        // the duplicate receipt number.
        const RuntimeError error = raisedBy([&] { ReceiptSave(m_connection, supervisedSession(), draft).post(1002); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().contains(u"already been issued"_s), qPrintable(error.description()));
    }

    // Sequence number 0 is no booklet's number, whatever the suffix and however many zeros.
    void numberZeroIsRefused_data()
    {
        QTest::addColumn<QString>("orNumber");
        QTest::newRow("no suffix") << "OR0000000";
        QTest::newRow("collector's suffix") << "OR0000000A";
        QTest::newRow("eight zeros, manual receipt") << "OR00000000M";
    }

    void numberZeroIsRefused()
    {
        QFETCH(QString, orNumber);
        ReceiptDraft draft = manualReceipt();
        draft.refNum = orNumber;
        // Sequence 0 is refused as a database statement error, with the message checked below.
        const RuntimeError error = raisedBy([&] { ReceiptSave(m_connection, supervisedSession(), draft).post(0); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().contains(u"OR number 0 is not a receipt number"_s),
                 qPrintable(error.description()));
    }

    void lineSummary_data()
    {
        QTest::addColumn<QList<ReceiptLine>>("lines");
        QTest::addColumn<QString>("summary");
        const auto line = [](const QString &reference, const QString &description, const QString &amount) {
            return Line({.reference = reference, .description = description,
                         .amount = Currency::fromTextOrZero(amount)});
        };
        // A line is summarised by its reference, or by its description when the reference is HB or
        // empty. The parts are joined with "; ".
        QTest::newRow("reference, hospital bill, description of a line of no amount")
            << QList<ReceiptLine>{line("A1", "CBC", "100"), line("HB", "HOSPITAL BILL", "50"),
                                  line("", "XRAY", "0")}
            << "A1; HOSPITAL BILL; XRAY";
        // The reference MD-01 gives way to its description, while the lowercase "hb" stays as
        // typed. A line with no reference and no description is skipped.
        QTest::newRow("doctor's line by its description, an empty line adds nothing")
            << QList<ReceiptLine>{line("MD-01", "DR. CRUZ", "10"), line("", "", ""), line("hb", "BILL", "5")}
            << "DR. CRUZ; hb";
        // No lines give an empty summary, not an error.
        QTest::newRow("no lines") << QList<ReceiptLine>{} << "";
    }

    void lineSummary()
    {
        QFETCH(QList<ReceiptLine>, lines);
        QFETCH(QString, summary);
        ReceiptDraft draft;
        draft.lines = lines;
        QCOMPARE(ReceiptSave::LineSummary(draft), summary);
    }

    void miscellaneousCollection()
    {
        ReceiptDraft draft;
        // The draft has no lines and no refNum, only a gross amount, so the save posts from the
        // draft's own totals.
        draft.paymentCode = u"M - MISCELLANEOUS/OTHERS"_s;
        draft.transCode = u"mr"_s;
        draft.payor = u"LUZ O'HARA"_s;
        draft.idNum = u"100234"_s;
        draft.grossAmount = u"1,500.00"_s;
        draft.referringDr = u"DR-05"_s;
        draft.particulars = u"Certificate's fee"_s;
        draft.discountType = u"SC - SENIOR CITIZEN"_s;
        draft.discount = u"100.00"_s;
        draft.card = u"MASTERCARD"_s;
        draft.cardAmount = u"1,000.00"_s;
        SaveOthers(m_connection, supervisedSession(), draft);

        // SaveOthers files every row it writes under this reference.
        const QString reference = u"OR000000"_s;
        // The lowercase transCode "mr" is stored as MR. The gross 1,500.00 goes into one debit of
        // quantity 1, with TransType M and the referring doctor.
        QCOMPARE(opdRows(reference),
                 QStringList{"MR|OR000000||1|D|LUZ O'HARA|1500|0101|12/14/2026||0||M|DR-05"});
        QCOMPARE(paymentRows(reference),
                 QStringList{"LUZ O'HARA|||-100|0101|D|||||12/14/2026|CASH|SC||O|OR000000|||1||0|M|||False"});
        // The card row takes the patient number 100234 as IDNum and stores the particulars with
        // the apostrophe turned to a backtick.
        QCOMPARE(cardRows(reference),
                 QStringList{"OR000000|MASTERCARD|12/14/2026|1000|0101|100234||LUZ O`HARA|Certificate`s fee|0201|"
                             "OR000000"});
        // A miscellaneous collection writes no OR detail rows.
        QCOMPARE(rows(u"SELECT count(*) FROM billing.tbCashORDetail WHERE RefNum = ?"_s, {reference}),
                 QStringList{"0"});
    }
};

CASHIER_TEST_MAIN(ReceiptSaveTest)
#include "tst_receiptsave.moc"
