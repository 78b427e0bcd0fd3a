#include "TestMain.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "RacingSaves.h"
#include "ReceiptLines.h"
#include "RefundItems.h"
#include "ReportDay.h"
#include "TestDatabase.h"
#include "TwoLineReceipt.h"

#include "core/CardReversal.h"
#include "core/SaveSession.h"
#include "core/ReceiptReversal.h"
#include "core/RefundPosting.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "records/clsMain.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

using ReportEngine::Report;

namespace {

const QString Hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString Address = QStringLiteral("MC ARTHUR HIGHWAY, MALOLOS, BULACAN");
const QString Collector = QStringLiteral("0101");
const QString UserName = QStringLiteral("Juan S. Dela Cruz");
// A payor whose name holds what a template could take for markup.
const QString OddPayor = QStringLiteral(R"(CRUZ & SONS <"{{X}}">)");

// One doctor's fee of the day as the test reads it from the tables the save, the cancellation and
// the refund write: every row summed with its reversing rows and less its refunds.
struct Fee
{
    QString refNum;
    QString collector;
    QString payorType;   // "I" or "O", from the payor's ID
    QString receiptType; // "C" a cash receipt, "I" an in-patient bill, ...
    QString doctor;
    bool bankAccount = false;
    QString revenue;
    Currency net;
};

// Written apart from the report procedures: each place a fee is posted is summed over all its
// rows, the reversing rows included, and a refunded fee is taken off whole, as an item is refunded.
const char *FeesOfTheDay = R"(
    WITH feegroup AS (SELECT RevenueID FROM build_file.tbCoRevenueCode WHERE LGrp = 'F'),
    posted AS (
        SELECT a.RefNum, a.ItemID AS doctor, a.RevenueID AS revenue, a.Amount AS net
        FROM billing.tbCashAssessmentAccount a
        UNION ALL
        SELECT a.RefNum, a.ItemID, a.RevenueID, -a.Amount
        FROM billing.tbCashRefundItem f JOIN billing.tbCashAssessmentAccount a ON a.AccountID = f.AccountID
        UNION ALL
        SELECT c.RefNum, c.ItemID, c.RevenueID, c.NetAmount
        FROM billing.tbCashCommunication c WHERE c.RevenueID IN (SELECT RevenueID FROM feegroup)
        UNION ALL
        SELECT c.RefNum, c.ItemID, c.RevenueID, -c.NetAmount
        FROM billing.tbCashRefundItem f JOIN billing.tbCashCommunication c ON c.CommID = f.CommID
        WHERE c.RevenueID IN (SELECT RevenueID FROM feegroup)
        UNION ALL
        SELECT p.RefNum, p.SubCode, p.Code, p.Amount
        FROM billing.tbCashPaymentDiscount p
        WHERE p.RecordType = 'P'
          AND coalesce(p.ChargeSlip, '') NOT IN (SELECT AssessNum FROM billing.tbCashAssessment)
        UNION ALL
        SELECT p.RefNum, p.SubCode, p.Code, -p.Amount
        FROM billing.tbCashRefundItem f
        JOIN billing.tbCashORDetail d ON d.LineID = f.LineID
        JOIN billing.tbCashPaymentDiscount p ON p.RefNum = d.RefNum AND p.ChargeSlip = d.ChargeSlip
        WHERE p.RecordType = 'P' AND p.ReversalOf IS NULL
        UNION ALL
        SELECT d.RefNum, d.ItemID, d.TransCode, d.NetAmount
        FROM billing.tbCashORDetail d
        WHERE d.ItemGroup = 'F' AND d.TransType = 'C' AND coalesce(d.FromCharge, '') <> 'Y')
    SELECT m.RefNum, m.UserID, m.PaymentType, m.PrintType, p.doctor,
           CASE WHEN coalesce(doc.BankAccount, '') <> '' THEN 'Y' ELSE 'N' END AS bank, p.revenue,
           sum(p.net)::varchar AS net
    FROM posted p
    JOIN billing.tbCashORMaster m ON m.RefNum = p.RefNum
    LEFT JOIN build_file.tbCoDoctor doc ON doc.DoctorID = p.doctor
    WHERE m.CutOffDate = ? AND m.Status IS DISTINCT FROM 'C'
    GROUP BY 1, 2, 3, 4, 5, 6, 7
    ORDER BY 1, 5, 7)";

using Totals = QMap<QString, Currency>;

// The fees that pass the filter, summed by the key.
Totals sumOf(const QList<Fee> &fees, const std::function<bool(const Fee &)> &kept,
             const std::function<QString(const Fee &)> &key)
{
    Totals totals;
    for (const Fee &fee : fees) {
        if (kept(fee))
            totals[key(fee)] += fee.net;
    }
    return totals;
}

Currency grandTotal(const Totals &totals)
{
    Currency total;
    for (const Currency amount : totals)
        total += amount;
    return total;
}

// The rows the report's table gives for the values bound.
ReportEngine::TableRows reportRows(const Report &report, const QString &table)
{
    for (ReportEngine::ReportTable *candidate : report.tables()) {
        if (candidate->name() == table)
            return candidate->fetch(report.parameterValues());
    }
    qFatal("no table %s", qPrintable(table));
}

// The net amounts of the report's table summed by the key columns joined with "|".
Totals reportTotals(const Report &report, const QString &table, const QStringList &keys)
{
    const ReportEngine::TableRows rows = reportRows(report, table);
    Totals totals;
    const qsizetype net = rows.columns.indexOf(QStringLiteral("netamount"));
    for (const QVariantList &row : rows.values) {
        QStringList key;
        for (const QString &column : keys)
            key << row.at(rows.columns.indexOf(column)).toString();
        totals[key.join(u'|')] += Currency::fromText(row.at(net).toString());
    }
    return totals;
}

QString templatePath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

// The doctors' reports of the report menu over the report day, with receipts of doctors' fees of
// every other kind saved beside it: each report opened with the menu's values through the report
// runner, its rows checked against the test's own reading of the fees, and its PDF read back.
class ReportsDoctorsTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    QTemporaryDir m_files;
    QList<Fee> m_fees;
    QString m_day;
    QString m_windowReceipt;
    QString m_refunded;
    QString m_cancelled;
    QString m_adjusted;
    QString m_inpatientBill;
    QString m_walkInFee;

    static ReceiptDraft doctorsFeeReceipt(const QString &number, const QString &payor, const QString &doctor,
                                          const QString &name, const QString &amount)
    {
        ReceiptDraft draft = CashReceipt(number, payor);
        draft.lines.append(Line({.reference = QStringLiteral("M-") + number.mid(2),
                                 .code = QStringLiteral("FP"),
                                 .description = name,
                                 .net = Money(amount),
                                 .amount = Money(amount),
                                 .accountCode = QStringLiteral("8"),
                                 .itemID = doctor,
                                 .drCr = QStringLiteral("D"),
                                 .group = QStringLiteral("F"),
                                 .sourceID = QStringLiteral("FP")}));
        draft.cashAmount = amount;
        return draft;
    }

    static ReceiptDraft inpatientDoctorsBill(const QString &number, const QString &doctor, const QString &name,
                                             const QString &amount)
    {
        ReceiptDraft draft = CashReceipt(number, QStringLiteral("REYES, JOSE"));
        draft.paymentCode = QStringLiteral("I - IN-PATIENT");
        draft.idNum = QStringLiteral("000101");
        draft.lines.append(Line({.reference = QStringLiteral("MD") + doctor,
                                 .code = QStringLiteral("FP"),
                                 .description = name,
                                 .net = Money(amount),
                                 .amount = Money(amount),
                                 .accountCode = QStringLiteral("8"),
                                 .itemID = doctor,
                                 .drCr = QStringLiteral("D")}));
        draft.cashAmount = amount;
        return draft;
    }

    static void saveDrafts(const QList<ReceiptDraft> &drafts)
    {
        const std::vector<SaveOutcome> saved =
            SaveAtOnce(Module1::gConnection, Module1::CurrentSaveSession(), drafts, Module1::gORNumber);
        for (const SaveOutcome &outcome : saved)
            QVERIFY2(outcome.saved, qPrintable(outcome.error));
    }

    static void undo(const QString &number, ReceiptReversal::Mode mode)
    {
        ReceiptReversal(supervisor(), Module1::CurrentUndoSession(), number, mode)
            .run(receiptLines(Module1::gConnection, number, QStringLiteral("O")));
    }

    // Every paid item of the receipt refunded, as the refund window lists them.
    static void refundEverything(const QString &number, const QString &payor)
    {
        QList<RefundPosting::Item> items;
        for (Database::Recordset rows = Module1::gConnection.execute(
                 QStringLiteral("SELECT * FROM billing.spCash_SearchReceiptDetails('0', ?, '0')"), {number});
             !rows.eof(); rows.moveNext()) {
            items << refundItemOf(rows);
        }
        QVERIFY(!items.isEmpty());
        RefundPosting(Module1::CurrentUndoSession(), number, payor, QStringLiteral("CASH")).run(Module1::gConnection, items);
    }

    QList<Fee> readFees() const
    {
        QList<Fee> fees;
        for (Database::Recordset rows =
                 TestDatabase::openAsOwner().execute(QLatin1String(FeesOfTheDay), {Module1::gCutOffDate});
             !rows.eof(); rows.moveNext()) {
            const auto text = [&](const char *column) { return rows.text(QLatin1String(column)); };
            fees << Fee{text("RefNum"), text("UserID"),  text("PaymentType"),
                        text("PrintType"), text("doctor"), text("bank") == u"Y",
                        text("revenue"), Currency::fromText(text("net"))};
        }
        return fees;
    }

    // The template opened as the menu opens it (the per-doctor report with its two subreports),
    // then rendered to a PDF whose text is returned.
    QString openAndPrint(const QString &file, const QVariantList &values)
    {
        Module1::OpenReport(QStringLiteral("Billing"), templatePath(file), values);
        if (!Module1::gReport)
            return QString();
        if (file == u"PerDoctorsReport.rpt") {
            const QVariantList subreportValues = values + QVariantList{QString(), QString()};
            Module1::OpenSubreport(QStringLiteral("WithoutBankAccount"), subreportValues);
            Module1::OpenSubreport(QStringLiteral("WithBankAccount"), subreportValues);
        }
        const QString pdf = m_files.filePath(file + QString::fromUtf8(QTest::currentDataTag()) + ".pdf");
        Module1::gReport->exportPdf(pdf);
        return PdfText(pdf);
    }

    static void expectPrinted(const QString &text, const QStringList &parts)
    {
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    QString period() const { return QStringLiteral("From ") + m_day + " to " + m_day; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "poppler-utils is not installed");
        Module1::gHospitalName = Hospital;
        HospitalTables tables;
        const ReportDayReceipts day = saveReportDay(tables);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(day.collector, Collector);
        // The receipt of discounts and stock: its doctors' fees stand, one medicine was refunded.
        m_windowReceipt = day.refunded;

        m_refunded = QStringLiteral("OR0009001A");
        m_cancelled = QStringLiteral("OR0009002A");
        m_adjusted = QStringLiteral("OR0009003A");
        m_inpatientBill = QStringLiteral("OR0009004A");
        m_walkInFee = QStringLiteral("OR0009005A");
        saveDrafts({doctorsFeeReceipt(m_refunded, OddPayor, QStringLiteral("D001"), QStringLiteral("DR. ABAD, RAFAEL"),
                                      QStringLiteral("900.00")),
                    doctorsFeeReceipt(m_cancelled, QStringLiteral("LIM, TERESITA"), QStringLiteral("D002"),
                                      QStringLiteral("DR. CRUZ, ELENA"), QStringLiteral("600.00")),
                    inpatientDoctorsBill(m_adjusted, QStringLiteral("D005"), QStringLiteral("DR. LACSON, VICENTE"),
                                         QStringLiteral("1200.00")),
                    inpatientDoctorsBill(m_inpatientBill, QStringLiteral("D005"),
                                         QStringLiteral("DR. LACSON, VICENTE"), QStringLiteral("700.50")),
                    doctorsFeeReceipt(m_walkInFee, QStringLiteral("SANTOS, GLORIA"), QStringLiteral("D006"),
                                      QStringLiteral("DR. MACARAEG, TERESITA"), QStringLiteral("450.25"))});
        refundEverything(m_refunded, OddPayor);
        undo(m_cancelled, ReceiptReversal::Mode::Cancel);
        undo(m_adjusted, ReceiptReversal::Mode::Adjust);

        m_day = day.day.toString(QStringLiteral("MM/dd/yyyy"));
        m_fees = readFees();
    }

    void cleanup() { Module1::gReport.reset(); }

    // The day holds what the reports must tell apart: a walk-in's assessment fee and a charged
    // slip's fee of one doctor on the window's receipt, a typed fee refunded, a typed fee whose
    // receipt was cancelled, an in-patient's fee whose receipt was adjusted, one that stands and a
    // walk-in's typed fee that stands.
    void theDayHoldsEveryKindOfFee()
    {
        const QStringList receipts{m_windowReceipt, m_refunded, m_cancelled, m_adjusted, m_inpatientBill, m_walkInFee};
        const Totals byReceipt = sumOf(
            m_fees, [&](const Fee &fee) { return receipts.contains(fee.refNum); },
            [](const Fee &fee) { return fee.refNum + u'|' + fee.doctor + u'|' + fee.payorType + fee.receiptType; });
        QCOMPARE(byReceipt,
                 Totals({{m_windowReceipt + "|D003|IC", Money(QStringLiteral("1500.00"))},
                         {m_refunded + "|D001|OC", Currency()},
                         {m_adjusted + "|D005|II", Currency()},
                         {m_inpatientBill + "|D005|II", Money(QStringLiteral("700.50"))},
                         {m_walkInFee + "|D006|OC", Money(QStringLiteral("450.25"))}}));
    }

    // "Doctor's Performance": start, end, "O" and the hospital's name; the fees of payors who are
    // not in-patients, per doctor.
    void doctorsPerformance()
    {
        const QString text = openAndPrint(QStringLiteral("DoctorsPerformanceReport.rpt"),
                                          {m_day, m_day, QStringLiteral("O"), Hospital});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 4);
        const Totals expected = sumOf(
            m_fees, [](const Fee &fee) { return fee.payorType == u"O" || fee.receiptType == u"O"; },
            [](const Fee &fee) { return fee.doctor; });
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Doctors"), {QStringLiteral("doctorid")}), expected);
        QVERIFY(expected.contains(QStringLiteral("D006")));
        QVERIFY(!expected.contains(QStringLiteral("D003")));
        // A fee refunded whole is listed, but is no item and no patient.
        QMap<QString, QString> counts;
        const ReportEngine::TableRows rows = reportRows(*Module1::gReport, QStringLiteral("Doctors"));
        for (const QVariantList &row : rows.values)
            counts.insert(row.at(rows.columns.indexOf(QStringLiteral("doctorid"))).toString(),
                          row.at(rows.columns.indexOf(QStringLiteral("patients"))).toString() + u'|'
                              + row.at(rows.columns.indexOf(QStringLiteral("items"))).toString());
        QCOMPARE(counts.value(QStringLiteral("D001")), QStringLiteral("0|0"));
        QCOMPARE(counts.value(QStringLiteral("D006")), QStringLiteral("1|1"));
        expectPrinted(text, {Hospital, QStringLiteral("MONTHLY DOCTOR'S INCOME REPORT"), period(),
                             QStringLiteral("MACARAEG, TERESITA G."),
                             VB::FormatNumber2(grandTotal(expected).toDouble())});
    }

    // "Doctor's Income Summary": start, end, "C" and the address; the cash receipts' fees per
    // doctor and department.
    void doctorsIncomeSummary()
    {
        const QString text = openAndPrint(QStringLiteral("MonthlyDoctorSummary.rpt"),
                                          {m_day, m_day, QStringLiteral("C"), Address});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 4);
        const Totals expected = sumOf(
            m_fees, [](const Fee &fee) { return fee.payorType == u"C" || fee.receiptType == u"C"; },
            [](const Fee &fee) { return fee.doctor + u'|' + fee.revenue; });
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Income"),
                              {QStringLiteral("doctorid"), QStringLiteral("revenueid")}),
                 expected);
        expectPrinted(text, {Hospital, Address, QStringLiteral("MONTHLY DOCTOR'S INCOME REPORT"),
                             QStringLiteral("from ") + m_day + " to " + m_day,
                             VB::FormatNumber2(grandTotal(expected).toDouble())});
    }

    // "Per Doctor / Per Range": six values to the report, the same six and two empty texts to each
    // subreport; the collector's fees per doctor, then the doctors' totals by bank account.
    void perDoctor()
    {
        const QString text = openAndPrint(QStringLiteral("PerDoctorsReport.rpt"),
                                          {m_day, m_day, Collector, Hospital, Address, UserName});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 6);
        const auto ofCollector = [](const Fee &fee) { return fee.collector == Collector; };
        const auto doctor = [](const Fee &fee) { return fee.doctor; };
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Fees"), {QStringLiteral("doctorid")}),
                 sumOf(m_fees, ofCollector, doctor));
        for (const bool bank : {false, true}) {
            const auto subreport = Module1::gReport->openSubreport(bank ? QStringLiteral("WithBankAccount")
                                                                        : QStringLiteral("WithoutBankAccount"));
            QCOMPARE(subreport->parameterFields().size(), 8);
            QCOMPARE(reportTotals(*subreport, QStringLiteral("Doctors"), {QStringLiteral("doctorid")}),
                     sumOf(m_fees, [&](const Fee &fee) { return ofCollector(fee) && fee.bankAccount == bank; },
                           doctor));
        }
        // The payor's name wraps in its column: each part prints as typed.
        expectPrinted(text, {Hospital, Address, QStringLiteral("LIST OF PAYMENTS - PER DOCTOR"), period(), Collector,
                             QStringLiteral("CRUZ & SONS"), QStringLiteral(R"(<"{{X}}">)"),
                             QStringLiteral("DOCTORS WITHOUT A BANK ACCOUNT"),
                             QStringLiteral("DOCTORS WITH A BANK ACCOUNT"), QStringLiteral("0123-4567-89"),
                             VB::FormatNumber2(grandTotal(sumOf(m_fees, ofCollector, doctor)).toDouble()),
                             QStringLiteral("Prepared by: ") + UserName});
    }

    // "Per Doctor/ Per Type": start, end, "" and the patient type; every collector's fees of
    // in-patients or of the other payors, grouped by doctor in the viewer's group tree.
    void doctorsPaymentList_data()
    {
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("total");
        QTest::newRow("in-patients") << "I" << "3,700.50";
        QTest::newRow("out-patients") << "O" << "3,000.25";
    }

    void doctorsPaymentList()
    {
        QFETCH(QString, patientType);
        QFETCH(QString, total);
        const QString text = openAndPrint(QStringLiteral("DocListofPaymentsDetailed.rpt"),
                                          {m_day, m_day, QString(), patientType});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 4);
        const Totals expected = sumOf(m_fees, [&](const Fee &fee) { return fee.payorType == patientType; },
                                      [](const Fee &fee) { return fee.doctor; });
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Fees"), {QStringLiteral("doctorid")}), expected);
        QCOMPARE(VB::FormatNumber2(grandTotal(expected).toDouble()), total);
        QStringList tree;
        for (const ReportEngine::ReportGroup &group : Module1::gReport->render().groups)
            tree << group.title;
        QCOMPARE(tree.size(), expected.size());
        expectPrinted(text, QStringList{Hospital, QStringLiteral("DOCTORS PAYMENT LIST"), period(), total} + tree);
    }

    // "Doctor's Copy": a first page of the doctors' totals, then a page of each doctor's own.
    void doctorsCopy()
    {
        const QString text = openAndPrint(QStringLiteral("DoctorsCopyReport.rpt"),
                                          {m_day, m_day, Collector, Hospital, Address});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 5);
        const Totals expected = sumOf(m_fees, [](const Fee &fee) { return fee.collector == Collector; },
                                      [](const Fee &fee) { return fee.doctor; });
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Fees"), {QStringLiteral("doctorid")}), expected);
        QCOMPARE(Module1::gReport->render().pageCount(), 1 + expected.size());
        expectPrinted(text, {Hospital, Address, QStringLiteral("DOCTOR'S COPY REPORT"), period(),
                             VB::FormatNumber2(grandTotal(expected).toDouble())});
    }

    // "Sorted Per Official Receipt": the collector's fees per receipt, in number order.
    void perOfficialReceipt()
    {
        const QString text = openAndPrint(QStringLiteral("PerORDoctorsReport.rpt"),
                                          {m_day, m_day, Collector, Hospital, Address});
        QVERIFY(Module1::gReport);
        QCOMPARE(Module1::gReport->parameterFields().size(), 5);
        const Totals expected = sumOf(m_fees, [](const Fee &fee) { return fee.collector == Collector; },
                                      [](const Fee &fee) { return fee.refNum; });
        QCOMPARE(reportTotals(*Module1::gReport, QStringLiteral("Fees"), {QStringLiteral("refnum")}), expected);
        QVERIFY(!text.contains(m_cancelled));
        QMap<QString, QString> statuses;
        const ReportEngine::TableRows rows = reportRows(*Module1::gReport, QStringLiteral("Fees"));
        for (const QVariantList &row : rows.values)
            statuses.insert(row.at(rows.columns.indexOf(QStringLiteral("refnum"))).toString(),
                            row.at(rows.columns.indexOf(QStringLiteral("status"))).toString());
        QCOMPARE(statuses.value(m_refunded), QStringLiteral("Refunded"));
        QCOMPARE(statuses.value(m_adjusted), QStringLiteral("Adjusted"));
        QCOMPARE(statuses.value(m_inpatientBill), QStringLiteral("Issued"));
        expectPrinted(text, {Hospital, Address, QStringLiteral("DOCTORS REPORT PER OR"), period(), m_windowReceipt,
                             m_inpatientBill, VB::FormatNumber2(grandTotal(expected).toDouble())});
    }

    // A registered payor's assessment of two doctors' fees, paid through the entry window under a
    // 10 % overall discount; one fee refunded through the refund's posting. On the report per OR the
    // refunded fee counts nothing, although its refund gave back 540.00 of its 600.00 record, and
    // the other fee keeps what its record posted.
    void refundedFeeUnderAnOverallDiscountCountsNothing()
    {
        // Added before the tables are kept: putting them back cannot delete an assessment that its
        // items refer to, so the slip stays, unpaid again.
        HospitalTables tables;
        tables.owner().execute(QStringLiteral(R"(
            INSERT INTO billing.tbCashAssessment
                (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
                 RequestDocID, AssessUserID, ExpiryDate)
            VALUES
                ('AS-26-0931', current_date + time '15:10', '1001B', NULL, 'CASTILLO, ROSARIO', 'XR',
                 'RADIOLOGY READING FEES', '4102', 'D006', '0303', current_date + 7);
            INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
            VALUES
                ('AS-26-0931', 'FP', 'D004', 'READING FEE', 1, 600.00),
                ('AS-26-0931', 'FP', 'D007', 'READING FEE', 1, 450.00))"));
        beginSavingReceipts(tables, m_files.filePath(QStringLiteral("receipt.pdf")));
        const auto putBack = qScopeGuard([&] { endSavingReceipts(tables); });

        start();
        startCashReceipt();
        loadSlip(QStringLiteral("AS-26-0931"));
        chooseDiscount(QStringLiteral("EM"));
        retypeAndTabOut(QStringLiteral("txtPercentDiscount"), QStringLiteral("10"));
        payCash(edit(QStringLiteral("txtTotalAmount"))->text().remove(u','));
        expectNoMessage();
        const QString number = edit(QStringLiteral("txtRefNum"))->text();
        ModalDriver prompt;
        click(QStringLiteral("cmdSave"));
        QCOMPARE(prompt.stepsRun(), 0);
        expectNoMessage();
        QCOMPARE(receiptAmountOf(tables.owner(), number).toText(), QStringLiteral("945"));

        QList<RefundPosting::Item> refunded;
        for (const ListedItem &listed : itemsOf(tables.owner(), number)) {
            if (listed.item.itemID == u"D004")
                refunded << listed.item;
        }
        QCOMPARE(refunded.size(), 1);
        QCOMPARE(refunded.first().net.toText(), QStringLiteral("540"));
        RefundPosting(Module1::CurrentUndoSession(), number, QStringLiteral("CASTILLO, ROSARIO"), Module1::gMain().GetPayMentMode(number))
            .run(Module1::gConnection, refunded);

        Module1::OpenReport(QStringLiteral("Billing"), templatePath(QStringLiteral("PerORDoctorsReport.rpt")),
                            {m_day, m_day, Collector, Hospital, Address});
        QVERIFY(Module1::gReport);
        const ReportEngine::TableRows rows = reportRows(*Module1::gReport, QStringLiteral("Fees"));
        const auto column = [&](const QVariantList &row, const char *name) {
            return row.at(rows.columns.indexOf(QLatin1String(name))).toString();
        };
        const auto figure = [&](const QVariantList &row, const char *name) {
            return VB::FormatNumber2(Currency::fromText(column(row, name)).toDouble());
        };
        QMap<QString, QString> fees;
        for (const QVariantList &row : rows.values) {
            if (column(row, "refnum") == number)
                fees.insert(column(row, "doctorid"), QStringList{figure(row, "amount"), figure(row, "discountamount"),
                                                                 figure(row, "netamount"), column(row, "status")}
                                                         .join(u'|'));
        }
        QCOMPARE(fees, (QMap<QString, QString>{{QStringLiteral("D004"), QStringLiteral("0.00|0.00|0.00|Refunded")},
                                               {QStringLiteral("D007"), QStringLiteral("450.00|0.00|450.00|Issued")}}));
    }

    // Two receipts part paid by a card payment that is then cancelled on its own: a registered
    // payor's assessment of two reading fees (600.00 and 450.00, 550.00 by card) and a walk-in's
    // emergency-room slip with a doctor's fee (500.00 and 1,000.00, 600.00 by card). On the report
    // per OR each fee keeps what its receipt still holds of it: the card took 314.29 and 235.71 off
    // the assessment's fees, and 400.00 of its 600.00 off the slip's fee, by the fee's part of it.
    void aCancelledCardTakesItsShareOffEachFee()
    {
        HospitalTables tables;
        tables.owner().execute(QStringLiteral(R"(
            INSERT INTO billing.tbCashAssessment
                (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
                 RequestDocID, AssessUserID, ExpiryDate)
            VALUES
                ('AS-26-0932', current_date + time '15:20', '1001B', NULL, 'CASTILLO, ROSARIO', 'XR',
                 'RADIOLOGY READING FEES', '4102', 'D006', '0303', current_date + 7);
            INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
            VALUES
                ('AS-26-0932', 'FP', 'D004', 'READING FEE', 1, 600.00),
                ('AS-26-0932', 'FP', 'D007', 'READING FEE', 1, 450.00);
            INSERT INTO billing.tbCashChargeSlip
                (SlipNum, SlipDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode, RequestDocID)
            VALUES ('ER-26-00399', current_date + time '15:30', 'CASH', NULL, 'DIZON, MARK', 'ER',
                    'EMERGENCY ROOM - CONSULTATION', '4106', 'D003');
            INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount, SeniorRate)
            VALUES ('ER-26-00399', 'ER', 'ER-0001', 1, 500.00, 0),
                   ('ER-26-00399', 'FP', 'D003', 1, 1000.00, 0))"));
        beginSavingReceipts(tables, m_files.filePath(QStringLiteral("receipt.pdf")));
        const auto putBack = qScopeGuard([&] { endSavingReceipts(tables); });

        start();
        QStringList numbers;
        for (const auto &[slip, card] : {std::pair{"AS-26-0932", "550.00"}, std::pair{"ER-26-00399", "600.00"}}) {
            startCashReceipt();
            loadSlip(QLatin1String(slip));
            payByCardAndCash(QLatin1String(card));
            expectNoMessage();
            numbers << edit(QStringLiteral("txtRefNum"))->text();
            ModalDriver prompt;
            click(QStringLiteral("cmdSave"));
            QCOMPARE(prompt.stepsRun(), 0);
            expectNoMessage();
            CardReversal(supervisor(), CardTransactionOf(numbers.last()), CardReversal::Mode::Cancel).run();
        }

        Module1::OpenReport(QStringLiteral("Billing"), templatePath(QStringLiteral("PerORDoctorsReport.rpt")),
                            {m_day, m_day, Collector, Hospital, Address});
        QVERIFY(Module1::gReport);
        const ReportEngine::TableRows rows = reportRows(*Module1::gReport, QStringLiteral("Fees"));
        const auto column = [&](const QVariantList &row, const char *name) {
            return row.at(rows.columns.indexOf(QLatin1String(name))).toString();
        };
        QStringList fees;
        for (const QVariantList &row : rows.values) {
            if (numbers.contains(column(row, "refnum")))
                fees << QStringList{column(row, "refnum"), column(row, "doctorid"),
                                    VB::FormatNumber2(Currency::fromText(column(row, "netamount")).toDouble())}
                            .join(u'|');
        }
        fees.sort();
        QCOMPARE(fees, QStringList({numbers.at(0) + "|D004|285.71", numbers.at(0) + "|D007|214.29",
                                    numbers.at(1) + "|D003|600.00"}));
    }

    // A period that finds no fee prints every report empty, with its totals at zero: an end date
    // before the start date, an unknown collector, a month without receipts.
    void periodsWithoutFees_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        const QString start = m_day;
        const QString before = Module1::gCutOffDate.addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        const QString other = QStringLiteral("9999");
        const QString first = QStringLiteral("02/01/2001");
        const QString last = QStringLiteral("02/28/2001");
        QTest::newRow("performance, end before start")
            << "DoctorsPerformanceReport.rpt" << QVariantList{start, before, QStringLiteral("O"), Hospital};
        QTest::newRow("income summary, empty month")
            << "MonthlyDoctorSummary.rpt" << QVariantList{first, last, QStringLiteral("C"), Address};
        QTest::newRow("per doctor, unknown collector")
            << "PerDoctorsReport.rpt" << QVariantList{start, start, other, Hospital, Address, UserName};
        QTest::newRow("payment list, end before start")
            << "DocListofPaymentsDetailed.rpt" << QVariantList{start, before, QString(), QStringLiteral("O")};
        QTest::newRow("doctor's copy, unknown collector")
            << "DoctorsCopyReport.rpt" << QVariantList{start, start, other, Hospital, Address};
        QTest::newRow("per OR, empty month")
            << "PerORDoctorsReport.rpt" << QVariantList{first, last, Collector, Hospital, Address};
    }

    void periodsWithoutFees()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        const QString text = openAndPrint(file, values);
        QVERIFY(Module1::gReport);
        expectPrinted(text, {QStringLiteral("No doctors' fees were collected in this period."),
                             QStringLiteral("Grand Total"), QStringLiteral("0.00")});
        static const QRegularExpression amount(QStringLiteral(R"(\d[\d,]*\.\d\d)"));
        for (const QRegularExpressionMatch &printed : amount.globalMatch(text))
            QCOMPARE(printed.captured(), QStringLiteral("0.00"));
        QCOMPARE(Module1::gReport->render().pageCount(), 1);
    }
};

CASHIER_TEST_MAIN(ReportsDoctorsTest)
#include "tst_reportsdoctors.moc"
