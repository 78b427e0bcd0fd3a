/*
 * Tests the four ReceiptPosting procedures (walk-in cash payor, assessment, package and charged
 * slip) and ItemWalk's reading of items, by building a ReceiptDraft from SlipLine and SlipItem
 * values, posting it, and comparing the stored rows with expected strings. draftOf hands each
 * assessed item the next unpaid assessment ID and gives it a name, A1, A2 and so on. select and
 * rowsOf read the rows back with the chosen columns joined by '|' and each named ID shown by its
 * name, so the expectations do not depend on the database's IDs. init opens a transaction and
 * loads the unpaid items, and cleanup rolls the transaction back, so every case starts from the
 * same data. The data-driven cases carry the posting procedure itself as a Posting member pointer.
 */
#include "TestMain.h"
#include "DraftBuilder.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"

#include "core/ItemWalk.h"
#include "core/ReceiptPosting.h"
#include "core/SessionValues.h"

#include <QHash>
#include <QRegularExpression>

using Database::Connection;
using namespace Qt::Literals::StringLiterals;

namespace {

// The OR number passed to every posting call; rowsOf selects the rows stored under it.
const QString kOR = u"OR0003101A"_s;
// The reference that packageLine finds on some of a package's stored rows (its lab and doctor
// payments and its stock card rows) in place of the OR number; rowsOf reads both.
const QString kItemReference = u"AS0003101A"_s;

// The receipt line as the window reads it from grdSlips. Every member of the two structs has an
// initializer, so that a case names only the values it sets.
struct SlipLine
{
    QString reference = {};
    QString description = {};
    Currency amount = {};
    Currency discount = {};
    // Stored as the line's account code; the expected rows show AccountCode 4101 unless a case
    // sets another, as chargedLine does with 4102.
    QString refNo = u"4101"_s;
    QString idNum = {};
    QString source = {};
    // "Y" marks a line taken from a charge slip; draftOf assigns assessment items only to lines
    // without it.
    QString fromCharge = {};
    QString packageCode = {};
    QString referringDr = {};
};

// One item of grdPentry; the key is the line's reference unless given.
struct SlipItem
{
    QString revenueCode = {};
    QString itemCode = {};
    Currency gross = {};
    Currency discount = {};
    double quantity = 1; // as read from the grid: 0 when empty
    QString group = {};
    QString location = {}; // a stock item has one
    QString departmentID = {};
    // The default shows up in printed details, as in assessmentLine's "MDD001|ITEM" row.
    QString description = u"ITEM"_s;
    // The walk-in and assessment procedures check this cell; vatExemptionReadOnlyWhereStored shows
    // which values they take.
    QString vatExempt = u"False"_s;
    QString key = {};
    QString assessID = {}; // the next unpaid assessment item when empty, on an assessment line
};

using Posting = void (ReceiptPosting::*)(int, const QString &);

// Reads each named column of the recordset's current row as text and joins the values with '|'. An
// AssessID value is replaced by its name when assessNames holds it and otherwise kept as it is.
// For example, columns "Department AssessID" on a row whose ID was named A1 give "GENERIC|A1".
QString joined(const Database::Recordset &rows, const QStringList &columns,
               const QHash<QString, QString> &assessNames)
{
    QStringList values;
    for (const QString &column : columns) {
        const QString value = rows.text(column);
        values << (column == u"AssessID" ? assessNames.value(value, value) : value);
    }
    return values.join(u'|');
}

} // namespace

// Registers the member pointer type so that the _data functions can put posting procedures into
// columns and QFETCH can read them back.
Q_DECLARE_METATYPE(Posting)

// Each case builds the receipt draft of one loaded line, posts it inside a transaction that is
// rolled back afterwards, and reads back what the posting procedures stored. It posts as the
// owner, who may read those rows inside the transaction; the window tests post as the program's role.
class SlipPostingsTest : public QObject
{
    Q_OBJECT

private:
    // Opened once as the owner in initTestCase; each case's writes happen inside the transaction
    // that init begins.
    Connection m_connection;
    // The AssessIDs of unpaid assessment items in ascending order, reloaded by init; draftOf takes
    // them from the front, one per assessed item that has no ID of its own.
    QStringList m_unpaidItems;
    QHash<QString, QString> m_assessNames; // AssessID -> "A1", "A2"... in the draft's item order

    // Builds a draft with a fixed OR number, payment code and payor, one loaded line from the
    // given SlipLine, and one ReceiptItem per SlipItem in the given order. Each assessed item
    // without its own ID consumes the next unpaid item and names it, so the names follow the order
    // of the items.
    ReceiptDraft draftOf(const SlipLine &line, const QList<SlipItem> &items)
    {
        ReceiptDraft draft;
        draft.refNum = kOR;
        draft.paymentCode = u"C - CASH"_s;
        draft.payor = u"O'BRIEN, PEDRO"_s;
        // The class shown in the entry fields and the slip loaded last belong to other lines.
        draft.lineClass = u"PW - PERSON WITH DISABILITY"_s;
        draft.slipIDNum = u"T1001"_s;
        // Every line carries the discount code SC, which is why SC appears as DiscountCode or Code
        // on the discount rows of each case.
        draft.lines = {Line({.loaded = true, .reference = line.reference, .description = line.description,
                             .amount = line.amount, .discountCode = u"SC"_s, .discountAmount = line.discount,
                             .accountCode = line.refNo, .fromCharge = line.fromCharge, .idNum = line.idNum,
                             .sourceID = line.source, .packageCode = line.packageCode,
                             .referringDr = line.referringDr})};
        // Items of a charged line get no assessment ID unless the case gives one, and they never
        // consume unpaid items.
        const bool assessed = line.fromCharge != u"Y";
        for (const SlipItem &item : items) {
            QString assessID = item.assessID;
            // An ID given by the case is neither taken from the list nor named. In walkInLine the
            // first item has ID "1", so the pharmacy item becomes A1, the doctor's fee A2 and the
            // lab item A3.
            if (assessed && assessID.isEmpty()) {
                assessID = m_unpaidItems.takeFirst();
                m_assessNames.insert(assessID, u"A"_s + QString::number(m_assessNames.size() + 1));
            }
            // The key defaults to the line's reference, so an item keyed to another line is left
            // out of this line's posting. A location alone makes an item a stock item. The fixed
            // assessUserID 0302 is what appears as UserID on the rows that assessmentLine and the
            // package's lab and doctor items store.
            draft.items << ReceiptItem{.line = item.key.isEmpty() ? line.reference : item.key,
                                       .assessID = assessID,
                                       .revenueCode = item.revenueCode,
                                       .itemCode = item.itemCode,
                                       .description = item.description,
                                       .quantity = item.quantity,
                                       .gross = item.gross,
                                       .lineDiscount = item.discount,
                                       .group = item.group,
                                       .departmentID = item.departmentID,
                                       .requestDoc = u"D001"_s,
                                       .stockItem = !item.location.isEmpty(),
                                       .location = item.location,
                                       .hospNum = u"H-24-0101"_s,
                                       .idNum = u"ID-22"_s,
                                       .assessUserID = u"0302"_s,
                                       .vatExempt = item.vatExempt};
        }
        return draft;
    }

    // The rows stored under the receipt's OR number or its package items' reference, oldest first.
    QStringList rowsOf(const QString &table, const QString &columns) const
    {
        // The table name is formatted into the SQL while both references are bound as values.
        // ORDER BY 1 sorts on the table's first column, not on the first of the columns compared.
        return select(QStringLiteral("SELECT * FROM %1 WHERE RefNum IN (?, ?) ORDER BY 1").arg(table),
                      {kOR, kItemReference}, columns);
    }

    // Reads every department master row and keeps only those whose AssessID became a name in this
    // case. IDs the case did not name stay numeric and fail the pattern, so rows from the sample
    // data and from explicitly given IDs drop out.
    QStringList departmentMasters() const
    {
        QStringList rows = select(u"SELECT * FROM billing.tbCashDepartmentMaster ORDER BY 1"_s, {},
                                  u"Department AssessID"_s);
        return rows.filter(QRegularExpression(u"\\|A\\d+$"_s));
    }

    // Runs the SQL with the bound values and joins the space-separated columns of each row in
    // turn; an empty result gives an empty list.
    QStringList select(const QString &sql, const QVariantList &values, const QString &columns) const
    {
        Database::Recordset rows = m_connection.execute(sql, values);
        QStringList result;
        for (; !rows.eof(); rows.moveNext())
            result << joined(rows, columns.split(u' '), m_assessNames);
        return result;
    }

    // The receipt each assessment item of the draft is marked paid under, by its name.
    QStringList paidMarks() const
    {
        // One "name=ORNumber" entry is made per named item, read with the ID's numeric value. The
        // list is sorted because QHash iterates in no fixed order.
        QStringList marks;
        for (auto it = m_assessNames.cbegin(); it != m_assessNames.cend(); ++it)
            marks << it.value() + u'='
                         + m_connection
                               .execute(u"SELECT ORNumber FROM billing.tbCashAssessmentItem WHERE AssessID = ?"_s,
                                        {it.key().toLongLong()})
                               .text(u"ORNumber"_s);
        marks.sort();
        return marks;
    }

    // The receipts that the charge slip's items are marked paid under, "-" for an unpaid item.
    QString chargeSlipPaidBy(const QString &slipNum) const
    {
        // DISTINCT with coalesce gives one value per receipt. A slip whose items are all paid
        // under kOR reads "OR0003101A", while a slip with one unpaid item among them would read as
        // a comma list that includes "-". The aggregate returns one row, which value(0) takes.
        return select(u"SELECT string_agg(DISTINCT coalesce(ORNumber, '-'), ',') AS v "
                      "FROM billing.tbCashChargeSlipItem WHERE SlipNum = ?"_s,
                      {slipNum}, u"v"_s)
            .value(0);
    }

    // Flattens each printed detail line into
    // accountCode|chargeSlip|description|amount|orNumber|receiptType, keeping the order in which
    // the posting produced them.
    static QStringList detailsOf(const ReceiptPosting &posting)
    {
        QStringList details;
        for (const PrintDetail &detail : posting.details())
            details << QStringList{detail.accountCode, detail.chargeSlip, detail.description, detail.amount.toText(),
                                   detail.orNumber, detail.receiptType}
                           .join(u'|');
        return details;
    }

    // Both payment and discount records land in this table; RecordType tells them apart, e.g. D, P
    // or C in the expected rows.
    static QString payments() { return u"billing.tbCashPaymentDiscount"_s; }

    // The 25 values of a payment or discount record, in the procedure's order.
    static QString paymentColumns()
    {
        return u"PayorName Value02 Value03 Amount UserID RecordType Value07 Value08 Value09 AccountCode CutOffDate "
               "PayorID Code SubCode PatientType RefNum SourceID ChargeSlip Quantity DiscountCode NetAmount "
               "TransType PackageCode IDNum VatExempt"_s;
    }
    static QString communicationColumns()
    {
        return u"RevenueID RefNum PayorName Amount Quantity UserID ItemID DepartmentID RequestDocID AssessID "
               "HospNum DiscountCode NetAmount"_s;
    }
    static QString stockCardColumns()
    {
        return u"Department PayorKind PayorID ItemID StockDepartment RefNum Quantity Amount UserID DiscountCode "
               "LocationID ChargeSlip Discounted ItemDiscount PackageCode"_s;
    }
    static QString packageStockCardColumns()
    {
        return u"ItemID Department PayorID StockDepartment RefNum AssessUserID AccountCode LocationID Discounted"_s;
    }

private slots:
    // The fixed cut-off and server dates make CutOffDate read 12/14/2026 in every expected row.
    void initTestCase()
    {
        m_connection = TestDatabase::openAsOwner();
        ReceiptSamples::SetSampleEnvironment();
        Module1::gCutOffDate = QDate(2026, 12, 14);
        Module1::gServerDate = u"12/14/2026 2:05:09 PM"_s;
    }

    // The transaction begins before the unpaid items are read, so each case reads and writes the
    // same snapshot. Clearing the names restarts them at A1.
    void init()
    {
        m_connection.beginTrans();
        m_assessNames.clear();
        m_unpaidItems = select(u"SELECT AssessID FROM billing.tbCashAssessmentItem WHERE NOT Paid ORDER BY 1"_s, {},
                               u"AssessID"_s);
    }

    // The rollback undoes the postings and the paid marks, so the next init finds the same unpaid
    // items again.
    void cleanup() { m_connection.rollbackTrans(); }

    // A walk-in line mixing an item of another line, a stock item, a doctor's fee of quantity 0
    // and a lab item with its own discount.
    void walkInLine()
    {
        const SlipLine line{.reference = u"AS-26-0010"_s, .description = u"LABORATORY - WALK-IN"_s,
                            .amount = Money(u"962.50"_s), .discount = Money(u"100.00"_s), .idNum = u"CASH"_s,
                            .source = u"LB"_s, .referringDr = u"D005"_s};
        const ReceiptDraft draft = draftOf(
            line, {{.revenueCode = u"XR"_s, .itemCode = u"XR-0031"_s, .gross = Money(u"950.00"_s),
                    .key = u"AS-26-0011"_s, .assessID = u"1"_s},
                   {.revenueCode = u"PH"_s, .itemCode = u"PH-0035"_s, .gross = Money(u"112.50"_s),
                    .discount = Money(u"22.50"_s), .quantity = 2, .location = u"PHARMACY"_s, .vatExempt = u"True"_s},
                   {.revenueCode = u"MD"_s, .itemCode = u"D005"_s, .gross = Money(u"500.00"_s), .quantity = 0,
                    .group = u"F"_s, .departmentID = u"MD"_s, .description = u" DR. O'HARA "_s},
                   {.revenueCode = u"LB"_s, .itemCode = u"LB-0101"_s, .gross = Money(u"350.00"_s),
                    .discount = Money(u"70.00"_s), .departmentID = u"LB"_s}});
        ReceiptPosting posting(m_connection, ReceiptSamples::SampleSession(), draft);
        // Index 1 picks the draft's line; the draft has only one.
        posting.SaveSlipLineCashPayor(1, kOR);

        // The line's discount of 100 is stored as a single D row of -100 under the line's
        // reference, with the payor name kept as written.
        QCOMPARE(rowsOf(u"billing.tbCashOPDTransSlip"_s,
                        u"TransCode RefNum ItemID Quantity DrCr Particulars Amount UserID CutOffDate AccountCode "
                        "Flag ChargeSlip TransType ReferringDocID"_s),
                 QStringList{"SC|OR0003101A||0|D|O'BRIEN, PEDRO|-100|0101|12/14/2026|4101|0|AS-26-0010|C|D005"});
        // Only the pharmacy and lab items reach these rows, with NetAmount as gross less the
        // item's discount: 112.5 - 22.5 = 90 and 350 - 70 = 280. The payor's apostrophe is stored
        // as a backquote here.
        QCOMPARE(rowsOf(u"billing.tbCashCommunication"_s, communicationColumns()),
                 (QStringList{"PH|OR0003101A|O`BRIEN, PEDRO|112.5|2|0101|PH-0035||D001|A1|H-24-0101|SC|90",
                              "LB|OR0003101A|O`BRIEN, PEDRO|350|1|0101|LB-0101|LB|D001|A3|H-24-0101|SC|280"}));
        QCOMPARE(rowsOf(u"billing.tbCashTransaction"_s,
                        u"RevenueID RefNum CutOffDate Amount Quantity UserID ItemID DepartmentID RequestDocID "
                        "AssessID AccountCode DiscountCode NetAmount IDNum Value15 VatExempt"_s),
                 (QStringList{"PH|OR0003101A|12/14/2026|112.5|2|0101|PH-0035||D001|A1|4101|SC|90|ID-22||True",
                              "LB|OR0003101A|12/14/2026|350|1|0101|LB-0101|LB|D001|A3|4101|SC|280|ID-22||False"}));
        // Only the item with a location gets a stock card, with Amount at its net 90, ItemDiscount
        // 22.5 and Discounted False.
        QCOMPARE(rowsOf(u"inventory.tbInvStockCard"_s, stockCardColumns()),
                 QStringList{"PH||CASH|PH-0035|PH|OR0003101A|2|90|0101|SC|PHARMACY|AS-26-0010|False|22.5|"});
        // The doctor's fee (group F) is stored here instead of in the cash transactions, and its
        // quantity read as 0 is stored as 1.
        QCOMPARE(rowsOf(u"billing.tbCashAssessmentAccount"_s,
                        u"RevenueID RefNum PayorName CutOffDate Amount Quantity UserID ItemID DepartmentID "
                        "RequestDocID AssessID HospNum AccountCode"_s),
                 QStringList{"MD|OR0003101A|O'BRIEN, PEDRO|12/14/2026|500|1|0101|D005|MD|D001|A2|H-24-0101|8"});
        // No master row is made for the doctor's fee A2, only for the two items in the cash
        // transactions.
        QCOMPARE(departmentMasters(), (QStringList{"GENERIC|A1", "LAB|A3"}));
        QCOMPARE(paidMarks(), (QStringList{"A1=" + kOR, "A2=" + kOR, "A3=" + kOR}));
        // The discount comes first and the items follow in draft order. The doctor's description
        // is trimmed, with its apostrophe turned into a backquote.
        QCOMPARE(detailsOf(posting), (QStringList{"|AS-26-0010|LABORATORY - WALK-IN|-100|OR0003101A|C",
                                                  "|AS-26-0010|LABORATORY - WALK-IN|112.5|OR0003101A|C",
                                                  "8-84-900|MDD005|DR. O`HARA|500|OR0003101A|C",
                                                  "|AS-26-0010|LABORATORY - WALK-IN|350|OR0003101A|C"}));
    }

    // An assessment line with a discounted stock item, a doctor's fee and a VAT-exempt lab item.
    void assessmentLine()
    {
        const SlipLine line{.reference = u"AS-26-0002"_s, .description = u"LABORATORY - ROUTINE TESTS"_s,
                            .amount = Money(u"782.50"_s), .discount = Money(u"50.00"_s), .idNum = u"000101"_s,
                            .source = u"LB"_s};
        const ReceiptDraft draft = draftOf(
            line, {{.revenueCode = u"PH"_s, .itemCode = u"PH-0210P"_s, .gross = Money(u"262.50"_s),
                    .discount = Money(u"52.50"_s), .quantity = 3, .location = u"PHARMACY"_s},
                   {.revenueCode = u"MD"_s, .itemCode = u"D001"_s, .gross = Money(u"400.00"_s), .group = u"F"_s},
                   {.revenueCode = u"LB"_s, .itemCode = u"LB-0115"_s, .gross = Money(u"120.00"_s),
                    .discount = Money(u"24.00"_s), .vatExempt = u"True"_s}});
        ReceiptPosting posting(m_connection, ReceiptSamples::SampleSession(), draft);
        posting.SaveAssessmentSlipLine(1, kOR);

        // The discount record alone carries the account code. The doctor's fee is a P record whose
        // NetAmount stays at its gross of 400, while the other items net 262.5 - 52.5 = 210 and
        // 120 - 24 = 96.
        QCOMPARE(rowsOf(payments(), paymentColumns()),
                 (QStringList{
                     "O'BRIEN, PEDRO|||-50|0101|D||||4101|12/14/2026|CASH|SC||I|OR0003101A||AS-26-0002|0||0|C||000101|False",
                     "O'BRIEN, PEDRO|||262.5|0101|D|||||12/14/2026|CASH|PH|PH-0210P|I|OR0003101A||AS-26-0002|3|SC|210|C||000101|False",
                     "O'BRIEN, PEDRO|||400|0101|P|||||12/14/2026|CASH|MD|D001|I|OR0003101A||AS-26-0002|1|SC|400|C||000101|False",
                     "O'BRIEN, PEDRO|||120|0101|D|||||12/14/2026|CASH|LB|LB-0115|I|OR0003101A||AS-26-0002|1|SC|96|C||000101|True"}));
        // Unlike the walk-in, the doctor's fee is included here, every row takes the line's source
        // LB as DepartmentID, and the payor name keeps its apostrophe.
        QCOMPARE(rowsOf(u"billing.tbCashCommunication"_s, communicationColumns()),
                 (QStringList{"PH|OR0003101A|O'BRIEN, PEDRO|262.5|3|0302|PH-0210P|LB|D001|A1|H-24-0101|SC|210",
                              "MD|OR0003101A|O'BRIEN, PEDRO|400|1|0302|D001|LB|D001|A2|H-24-0101|SC|400",
                              "LB|OR0003101A|O'BRIEN, PEDRO|120|1|0302|LB-0115|LB|D001|A3|H-24-0101|SC|96"}));
        // Here the stock card stores the gross 262.5 with ItemDiscount 0 and Discounted True,
        // where the walk-in stored the net.
        QCOMPARE(rowsOf(u"inventory.tbInvStockCard"_s, stockCardColumns()),
                 QStringList{"PH||CASH|PH-0210P|PH|OR0003101A|3|262.5|0302|SC|PHARMACY|AS-26-0002|True|0|"});
        QCOMPARE(rowsOf(u"billing.tbCashPackageStockCard"_s, packageStockCardColumns()),
                 QStringList{"PH-0210P|PH|000101|PH|OR0003101A|0302|4101|PHARMACY|True"});
        QCOMPARE(departmentMasters(), (QStringList{"LAB|A1", "LAB|A2", "LAB|A3"}));
        QCOMPARE(paidMarks(), (QStringList{"A1=" + kOR, "A2=" + kOR, "A3=" + kOR}));
        // An assessment line stores no cash transaction rows.
        QCOMPARE(rowsOf(u"billing.tbCashTransaction"_s, u"RefNum"_s), QStringList());
        QCOMPARE(detailsOf(posting), (QStringList{"|AS-26-0002|LABORATORY - ROUTINE TESTS|-50|OR0003101A|C",
                                                  "|AS-26-0002|LABORATORY - ROUTINE TESTS|262.5|OR0003101A|C",
                                                  "8-84-900|MDD001|ITEM|400|OR0003101A|C",
                                                  "|AS-26-0002|LABORATORY - ROUTINE TESTS|120|OR0003101A|C"}));
    }

    void packageLine()
    {
        const SlipLine line{.reference = u"AS-26-0008"_s, .description = u"EXECUTIVE CHECK-UP PACKAGE"_s,
                            .amount = Money(u"2,000.00"_s), .discount = Money(u"200.00"_s), .idNum = u"000107"_s,
                            .source = u"LB"_s, .packageCode = u"PKG-EXEC"_s};
        // A package never stores the items' VAT exemption, so an empty cell is no error here.
        const ReceiptDraft draft = draftOf(
            line, {{.revenueCode = u"PH"_s, .itemCode = u"PH-0035P"_s, .gross = Money(u"75.00"_s),
                    .discount = Money(u"15.00"_s), .quantity = 2, .location = u"PHARMACY"_s, .vatExempt = QString()},
                   {.revenueCode = u"LB"_s, .itemCode = u"LB-0101"_s, .gross = Money(u"350.00"_s),
                    .discount = Money(u"70.00"_s)},
                   {.revenueCode = u"MD"_s, .itemCode = u"D005"_s, .gross = Money(u"500.00"_s), .group = u"F"_s}});
        ReceiptPosting posting(m_connection, ReceiptSamples::SampleSession(), draft);
        posting.SavePackageSlipLine(1, kOR);

        // The pharmacy item gets no payment record, and the lab and doctor items are stored under
        // the package items' reference. The line's 2000 appears as a C record coded CB, and a +200
        // D record of code CB stands against the -200 discount.
        QCOMPARE(rowsOf(payments(), paymentColumns()),
                 (QStringList{
                     "O'BRIEN, PEDRO|||-200|0101|D||||4101|12/14/2026|000107|SC||I|OR0003101A||AS-26-0008|0||0|C|PKG-EXEC|000107|False",
                     "O'BRIEN, PEDRO|||200|0101|D||||4101|12/14/2026|000107|CB||O|OR0003101A||AS-26-0008|0||0|C|PKG-EXEC|000107|False",
                     "O'BRIEN, PEDRO|||350|0101|D|||||12/14/2026|000107|LB|LB-0101|I|AS0003101A||AS-26-0008|1|SC|280|C|PKG-EXEC|000107|False",
                     "O'BRIEN, PEDRO|||500|0101|P|||||12/14/2026|000107|MD|D005|I|AS0003101A||AS-26-0008|1|SC|500|C|PKG-EXEC|000107|False",
                     "O'BRIEN, PEDRO|||2000|0101|C||||4101|12/14/2026|000107|CB||I|OR0003101A||AS-26-0008|0||0|C|PKG-EXEC|000107|False"}));
        // The stock item's row is stored like a walk-in's, with the backquoted name and UserID
        // 0101, while the other two keep the apostrophe and the assessing user 0302.
        QCOMPARE(rowsOf(u"billing.tbCashCommunication"_s, communicationColumns()),
                 (QStringList{"PH|OR0003101A|O`BRIEN, PEDRO|75|2|0101|PH-0035P|LB|D001|A1|H-24-0101|SC|60",
                              "LB|OR0003101A|O'BRIEN, PEDRO|350|1|0302|LB-0101|LB|D001|A2|H-24-0101|SC|280",
                              "MD|OR0003101A|O'BRIEN, PEDRO|500|1|0302|D005|LB|D001|A3|H-24-0101|SC|500"}));
        QCOMPARE(rowsOf(u"inventory.tbInvStockCard"_s, stockCardColumns()),
                 QStringList{"PH||000107|PH-0035P|PH|AS0003101A|2|75|0302|SC|PHARMACY|AS-26-0008|True|0|PKG-EXEC"});
        QCOMPARE(rowsOf(u"billing.tbCashPackageStockCard"_s, packageStockCardColumns()),
                 QStringList{"PH-0035P|PH|000107|PH|AS0003101A|0302|4101|PHARMACY|True"});
        QCOMPARE(departmentMasters(), (QStringList{"LAB|A1", "LAB|A2", "LAB|A3"}));
        QCOMPARE(paidMarks(), (QStringList{"A1=" + kOR, "A2=" + kOR, "A3=" + kOR}));
        // A package prints only its discount and its whole amount, not its items.
        QCOMPARE(detailsOf(posting), (QStringList{"|AS-26-0008|EXECUTIVE CHECK-UP PACKAGE|-200|OR0003101A|C",
                                                  "|AS-26-0008|EXECUTIVE CHECK-UP PACKAGE|2000|OR0003101A|C"}));
    }

    // A charge slip line whose 2600 splits into doctors' fees of 1000, 500 and 300 and an X-ray of
    // 800, with a 160 discount.
    void chargedLine()
    {
        const SlipLine line{.reference = u"XR-26-00095"_s, .description = u"RADIOLOGY - PORTABLE CHEST X-RAY"_s,
                            .amount = Money(u"2,600.00"_s), .discount = Money(u"160.00"_s), .refNo = u"4102"_s,
                            .idNum = u"000103"_s, .source = u"XR"_s, .fromCharge = u"Y"_s};
        const ReceiptDraft draft = draftOf(
            line, {{.revenueCode = u"FP"_s, .itemCode = u"D003"_s, .gross = Money(u"1,000.00"_s), .group = u"F"_s,
                    .description = u"DR. O'HARA"_s, .vatExempt = QString()},
                   {.revenueCode = u"XR"_s, .itemCode = u"XR-0020"_s, .gross = Money(u"800.00"_s)},
                   {.revenueCode = u"FP"_s, .itemCode = u"D003"_s, .gross = Money(u"500.00"_s), .group = u"F"_s,
                    .description = u"DR. O'HARA"_s},
                   {.revenueCode = u"FP"_s, .itemCode = u"D008"_s, .gross = Money(u"300.00"_s), .group = u"F"_s,
                    .description = u"DR. REYES"_s}});
        ReceiptPosting posting(m_connection, ReceiptSamples::SampleSession(), draft);
        posting.SaveChargedSlipLine(1, kOR);

        // The discount gives a -160 SC record and a +160 IN record whose payor and IDNum read
        // CASH. The PY record is the other items less the discount, 800 - 160 = 640. Doctors' fees
        // are summed per doctor, 1000 + 500 = 1500 for D003.
        QCOMPARE(rowsOf(payments(), paymentColumns()),
                 (QStringList{
                     "O'BRIEN, PEDRO|||-160|0101|D||||4102|12/14/2026|000103|SC||I|OR0003101A|XR|XR-26-00095|0||0|C||000103|False",
                     "O'BRIEN, PEDRO|||160|0101|D||||4102|12/14/2026|CASH|IN||O|OR0003101A|XR|XR-26-00095|0||0|C||CASH|False",
                     "O'BRIEN, PEDRO|||640|0101|C||||4102|12/14/2026|000103|PY||I|OR0003101A|XR|XR-26-00095|0||0|C||000103|False",
                     "O'BRIEN, PEDRO|||1500|0101|P||||4102|12/14/2026|000103|FP|D003|I|OR0003101A|XR|XR-26-00095|0||0|C||000103|False",
                     "O'BRIEN, PEDRO|||300|0101|P||||4102|12/14/2026|000103|FP|D008|I|OR0003101A|XR|XR-26-00095|0||0|C||000103|False"}));
        // A charged line writes neither communication nor stock card rows; its items are marked
        // paid on the charge slip instead.
        QCOMPARE(rowsOf(u"billing.tbCashCommunication"_s, u"RefNum"_s), QStringList());
        QCOMPARE(rowsOf(u"inventory.tbInvStockCard"_s, u"RefNum"_s), QStringList());
        QCOMPARE(chargeSlipPaidBy(u"XR-26-00095"_s), kOR);
        // Unlike the walk-in, the details keep each doctor's fee apart and print the discount
        // last.
        QCOMPARE(detailsOf(posting),
                 (QStringList{"8-84-900|FPD003|DR. O`HARA|1000|OR0003101A|C",
                              "|XR-26-00095|RADIOLOGY - PORTABLE CHEST X-RAY|800|OR0003101A|C",
                              "8-84-900|FPD003|DR. O`HARA|500|OR0003101A|C",
                              "8-84-900|FPD008|DR. REYES|300|OR0003101A|C",
                              "|XR-26-00095|RADIOLOGY - PORTABLE CHEST X-RAY|-160|OR0003101A|C"}));
    }

    void itemWalkReading_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("quantity"); // as the window reads it: 0 when empty or in words
        QTest::addColumn<QString>("lineDiscount");
        QTest::addColumn<QString>("description");
        // Quantity 0 reads as 1, and the key must match the line's reference exactly, so a change
        // of case or a trailing blank drops the item. The item's 20.00 discount applies only when
        // the line has a discount: 100 - 20 = 80.
        QTest::addColumn<QString>("expected"); // quantity|net|description, "" when the row is not an item

        QTest::newRow("the line's own item") << "AS-1" << 2.5 << "0" << "CBC" << "2.5|100|CBC";
        QTest::newRow("key in small letters") << "as-1" << 1.0 << "0" << "CBC" << "";
        QTest::newRow("key with a blank") << "AS-1 " << 1.0 << "0" << "CBC" << "";
        QTest::newRow("quantity 0") << "AS-1" << 0.0 << "0" << "CBC" << "1|100|CBC";
        QTest::newRow("line discount: the item's own discount") << "AS-1" << 1.0 << "25" << "CBC" << "1|80|CBC";
        QTest::newRow("description trimmed, apostrophes as accents")
            << "AS-1" << 1.0 << "0" << "  O'NEIL'S TEST " << "1|100|O`NEIL`S TEST";
    }

    // The item's own discount (20.00) counts only when the line carries one.
    void itemWalkReading()
    {
        QFETCH(QString, key);
        QFETCH(double, quantity);
        QFETCH(QString, lineDiscount);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        ReceiptDraft draft;
        draft.items = {{.line = key, .description = description, .quantity = quantity, .gross = Money(u"100.00"_s),
                        .lineDiscount = Money(u"20.00"_s)}};
        const QList<ItemWalk::Item> items = ItemWalk::ItemsOfLine(
            draft, u"AS-1"_s, Currency::fromText(lineDiscount), ItemWalk::VatExemption::Ignore);
        QStringList read;
        for (const ItemWalk::Item &item : items)
            read << QString::number(item.quantity) + u'|' + item.net.toText() + u'|' + item.description;
        // The items are joined with '/', so a row that is not an item reads as the empty string.
        QCOMPARE(read.join(u'/'), expected);
    }

    void vatExemptionReadOnlyWhereStored_data()
    {
        QTest::addColumn<Posting>("posting");
        QTest::addColumn<QString>("fromCharge");
        QTest::addColumn<QString>("packageCode");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<long>("error");

        // The walk-in and assessment procedures expect error 13 for an empty cell or "Yes" and
        // accept "0" and "true", while the package and charged procedures expect 0 even for an
        // empty cell.
        QTest::newRow("walk-in, empty") << &ReceiptPosting::SaveSlipLineCashPayor << "" << "" << "" << 13L;
        QTest::newRow("walk-in, yes") << &ReceiptPosting::SaveSlipLineCashPayor << "" << "" << "Yes" << 13L;
        QTest::newRow("walk-in, 0") << &ReceiptPosting::SaveSlipLineCashPayor << "" << "" << "0" << 0L;
        QTest::newRow("assessment, empty") << &ReceiptPosting::SaveAssessmentSlipLine << "" << "" << "" << 13L;
        QTest::newRow("assessment, true") << &ReceiptPosting::SaveAssessmentSlipLine << "" << "" << "true" << 0L;
        QTest::newRow("package, empty") << &ReceiptPosting::SavePackageSlipLine << "" << "PKG-EXEC" << "" << 0L;
        QTest::newRow("charged, empty") << &ReceiptPosting::SaveChargedSlipLine << "Y" << "" << "" << 0L;
    }

    void vatExemptionReadOnlyWhereStored()
    {
        QFETCH(Posting, posting);
        QFETCH(QString, fromCharge);
        QFETCH(QString, packageCode);
        QFETCH(QString, cell);
        QFETCH(long, error);
        const ReceiptDraft draft =
            draftOf({.reference = u"AS-26-0003"_s, .amount = Money(u"800.00"_s), .idNum = u"T1001"_s,
                     .fromCharge = fromCharge, .packageCode = packageCode},
                    {{.revenueCode = u"XR"_s, .itemCode = u"XR-0020"_s, .gross = Money(u"800.00"_s),
                      .vatExempt = cell}});
        ReceiptPosting receipt(m_connection, ReceiptSamples::SampleSession(), draft);
        // The call goes through the member pointer inside a lambda so that raisedNumber can
        // observe what the procedure raises.
        QCOMPARE(raisedNumber([&] { (receipt.*posting)(1, kOR); }), error);
    }

    void walkInStockItemWithoutCode_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("revenueCode");
        // Locations 21 and 20 change the stored revenue code, to SC and 15, and any other location
        // keeps the item's own PH.
        QTest::newRow("location 21") << "21" << "SC";
        QTest::newRow("location 20") << "20" << "15";
        QTest::newRow("any other location") << "PHARMACY" << "PH";
    }

    // A stock item without an item code never reaches the stock card.
    void walkInStockItemWithoutCode()
    {
        QFETCH(QString, location);
        QFETCH(QString, revenueCode);
        const ReceiptDraft draft =
            draftOf({.reference = u"AS-26-0010"_s, .amount = Money(u"40.00"_s), .idNum = u"CASH"_s},
                    {{.revenueCode = u"PH"_s, .gross = Money(u"40.00"_s), .location = location}});
        // A temporary posting object is enough here, since only the stored rows are read
        // afterwards.
        ReceiptPosting(m_connection, ReceiptSamples::SampleSession(), draft).SaveSlipLineCashPayor(1, kOR);
        QCOMPARE(rowsOf(u"billing.tbCashCommunication"_s, u"RevenueID"_s), QStringList{revenueCode});
        QCOMPARE(rowsOf(u"billing.tbCashTransaction"_s, u"RevenueID"_s), QStringList{revenueCode});
        // The item still consumes the first unpaid item and gets a master row named A1.
        QCOMPARE(departmentMasters(), QStringList{"GENERIC|A1"});
        QCOMPARE(rowsOf(u"inventory.tbInvStockCard"_s, u"RefNum"_s), QStringList());
    }

    void discountDepartmentLine_data()
    {
        QTest::addColumn<Posting>("posting");
        QTest::addColumn<QString>("fromCharge");
        QTest::addColumn<QString>("packageCode");
        QTest::addColumn<QStringList>("expected"); // RecordType|Code|AccountCode of each payment record

        // For source "DI", the discount rows (SC, the package's CB offset, the charged IN) take
        // account 0, the assessment item keeps an empty account, and the C records keep 4101.
        QTest::newRow("assessment") << &ReceiptPosting::SaveAssessmentSlipLine << "" << ""
                                    << QStringList{"D|SC|0", "D|XR|"};
        QTest::newRow("package") << &ReceiptPosting::SavePackageSlipLine << "" << "PKG-EXEC"
                                 << QStringList{"D|SC|0", "D|CB|0", "D|XR|", "C|CB|4101"};
        QTest::newRow("charged") << &ReceiptPosting::SaveChargedSlipLine << "Y" << ""
                                 << QStringList{"D|SC|0", "D|IN|0", "C|PY|4101"};
    }

    // A "DI" line books its discounts to account "0"; its payments keep their accounts.
    void discountDepartmentLine()
    {
        QFETCH(Posting, posting);
        QFETCH(QString, fromCharge);
        QFETCH(QString, packageCode);
        QFETCH(QStringList, expected);
        const ReceiptDraft draft =
            draftOf({.reference = u"AS-26-0003"_s, .amount = Money(u"800.00"_s), .discount = Money(u"50.00"_s),
                     .idNum = u"T1001"_s, .source = u"DI"_s, .fromCharge = fromCharge, .packageCode = packageCode},
                    {{.revenueCode = u"XR"_s, .itemCode = u"XR-0020"_s, .gross = Money(u"800.00"_s)}});
        ReceiptPosting receipt(m_connection, ReceiptSamples::SampleSession(), draft);
        (receipt.*posting)(1, kOR);
        QCOMPARE(rowsOf(payments(), u"RecordType Code AccountCode"_s), expected);
    }

    void chargedSlipTotals_data()
    {
        QTest::addColumn<QStringList>("items"); // revenue code, item code, gross; "FP" marks a doctor's fee
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("expected"); // RecordType|Code|SubCode|Amount

        // With no discount neither SC nor IN is written, and with no non-doctor items there is no
        // PY record either.
        QTest::newRow("only doctors' fees") << QStringList{"FP D003 500", "FP D008 300"} << "0"
                                            << QStringList{"P|FP|D003|500", "P|FP|D008|300"};
        // 800 - 800 = 0 leaves no PY record.
        QTest::newRow("discount equal to the other items")
            << QStringList{"XR XR-0020 800", "FP D003 500"} << "800"
            << QStringList{"D|SC||-800", "D|IN||800", "P|FP|D003|500"};
        // 100 - 150 = -50, so the PY record goes negative instead of being dropped.
        QTest::newRow("discount above the other items")
            << QStringList{"XR XR-0020 100"} << "150" << QStringList{"D|SC||-150", "D|IN||150", "C|PY||-50"};
        // 0 - 75 = -75 with no items at all, while the line's amount is 1.00, so PY comes from the
        // items, not from the amount.
        QTest::newRow("no items, a discount") << QStringList() << "75"
                                              << QStringList{"D|SC||-75", "D|IN||75", "C|PY||-75"};
    }

    void chargedSlipTotals()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, discount);
        QFETCH(QStringList, expected);
        QList<SlipItem> slipItems;
        for (const QString &item : std::as_const(items)) {
            const QStringList parts = item.split(u' ');
            // Only FP items are given group F, which marks them as doctors' fees.
            slipItems.append({.revenueCode = parts[0], .itemCode = parts[1], .gross = Money(parts[2]),
                          .group = parts[0] == u"FP" ? u"F"_s : QString()});
        }
        const ReceiptDraft draft =
            draftOf({.reference = u"XR-26-00095"_s, .amount = Money(u"1.00"_s), .discount = Money(discount),
                     .idNum = u"000103"_s, .source = u"XR"_s, .fromCharge = u"Y"_s},
                    slipItems);
        ReceiptPosting(m_connection, ReceiptSamples::SampleSession(), draft).SaveChargedSlipLine(1, kOR);
        QCOMPARE(rowsOf(payments(), u"RecordType Code SubCode Amount"_s), expected);
    }

    void lineDiscountedToNothingIsMarkedPaid_data()
    {
        QTest::addColumn<Posting>("posting");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("fromCharge");
        QTest::newRow("charged slip") << &ReceiptPosting::SaveChargedSlipLine << "XR-26-00095" << "000103" << "Y";
        QTest::newRow("assessment") << &ReceiptPosting::SaveAssessmentSlipLine << "AS-26-0003" << "T1001" << "";
        QTest::newRow("walk-in") << &ReceiptPosting::SaveSlipLineCashPayor << "AS-26-0010" << "CASH" << "";
    }

    // A line whose discount takes its whole amount is paid by the receipt all the same; the charged
    // slip's line records no payment of its total then, and is marked without one.
    void lineDiscountedToNothingIsMarkedPaid()
    {
        QFETCH(Posting, posting);
        QFETCH(QString, slip);
        QFETCH(QString, idNum);
        QFETCH(QString, fromCharge);
        const ReceiptDraft draft =
            draftOf({.reference = slip, .amount = Money(u"800.00"_s), .discount = Money(u"800.00"_s), .idNum = idNum,
                     .source = u"XR"_s, .fromCharge = fromCharge},
                    {{.revenueCode = u"XR"_s, .itemCode = u"XR-0020"_s, .gross = Money(u"800.00"_s),
                      .discount = Money(u"800.00"_s)}});
        ReceiptPosting receipt(m_connection, ReceiptSamples::SampleSession(), draft);
        (receipt.*posting)(1, kOR);
        // The charged line has nothing left after the discount (800 - 800), so no PY record is
        // written, yet its slip is still marked paid under kOR.
        if (fromCharge == u"Y") {
            QCOMPARE(rowsOf(payments(), u"RecordType Code"_s), (QStringList{"D|SC", "D|IN"}));
            QCOMPARE(chargeSlipPaidBy(slip), kOR);
        } else {
            // The walk-in and assessment lines consume one unpaid item each, named A1.
            QCOMPARE(paidMarks(), QStringList{"A1=" + kOR});
        }
    }

    void itemPaidUnderAnotherReceipt_data()
    {
        QTest::addColumn<Posting>("posting");
        QTest::addColumn<QString>("packageCode");
        QTest::newRow("walk-in") << &ReceiptPosting::SaveSlipLineCashPayor << "";
        QTest::newRow("assessment") << &ReceiptPosting::SaveAssessmentSlipLine << "";
        QTest::newRow("package") << &ReceiptPosting::SavePackageSlipLine << "PKG-EXEC";
    }

    void itemPaidUnderAnotherReceipt()
    {
        QFETCH(Posting, posting);
        QFETCH(QString, packageCode);
        // The smallest AssessID of AS-26-0005 in the sample data, which the expected message shows
        // as paid under another receipt. Because it is given explicitly, draftOf consumes no
        // unpaid item for it.
        const QString paidItem = select(u"SELECT min(AssessID) AS AssessID FROM billing.tbCashAssessmentItem "
                                        "WHERE AssessNum = 'AS-26-0005'"_s,
                                        {}, u"AssessID"_s)
                                     .value(0);
        const ReceiptDraft draft =
            draftOf({.reference = u"AS-26-0005"_s, .amount = Money(u"350.00"_s), .idNum = u"000104"_s,
                     .packageCode = packageCode},
                    {{.revenueCode = u"LB"_s, .itemCode = u"LB-0101"_s, .gross = Money(u"350.00"_s),
                      .assessID = paidItem}});
        ReceiptPosting receipt(m_connection, ReceiptSamples::SampleSession(), draft);
        const RuntimeError error = raisedBy([&] { (receipt.*posting)(1, kOR); });
        // The message is matched as a substring, and QVERIFY2 prints the full description when it
        // fails.
        QVERIFY2(error.description().contains(u"Assessment AS-26-0005 has already been paid under OR OR0000996A"_s),
                 qPrintable(error.description()));
    }
};

CASHIER_TEST_MAIN(SlipPostingsTest)
#include "tst_slippostings.moc"
