#include "TestMain.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "TestConnection.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptCommands.h"
#include "core/ReceiptPosting.h"
#include "core/ReceiptSave.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <QMap>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString NothingRefused = QStringLiteral("(nothing refused)");
// The refusal of a rule whose own test checks its words: any refusal will do here.
const QString AnyRefusal = QStringLiteral("(any refusal)");
const QString Payor = QStringLiteral("REYES, ANA");
const QString Collector = QStringLiteral("0101");

// One step of a forged save as a row spells it: "name:value,value,option=value".
struct Step
{
    QString name{};
    QStringList values{};
    QMap<QString, QString> options{};

    static Step parse(const QString &text)
    {
        Step step{.name = text.section(u':', 0, 0)};
        const QString rest = text.section(u':', 1);
        for (const QString &part : rest.split(u',', Qt::SkipEmptyParts)) {
            if (part.contains(u'='))
                step.options.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
            else
                step.values << part;
        }
        return step;
    }

    Currency amount(int value) const { return Money(values.value(value)); }
    Currency option(const QString &name) const { return Money(options.value(name, QStringLiteral("0"))); }
};

// An assessment's first item, as the per-item records name it.
struct AssessedItem
{
    QString assessID;
    QString revenueCode;
    QString itemCode;
    QString departmentID;
    QString requestDoc;
    QString hospNum;
};

AssessedItem firstItemOf(const Database::Connection &owner, const QString &assessment)
{
    const Database::Recordset row = owner.execute(
        QStringLiteral("SELECT i.AssessID::varchar AS id, i.RevenueID, i.ItemID, a.DepartmentID, a.RequestDocID, "
                       "a.HospNum FROM billing.tbCashAssessmentItem i "
                       "JOIN billing.tbCashAssessment a USING (AssessNum) "
                       "WHERE i.AssessNum = ? ORDER BY i.AssessID LIMIT 1"),
        {assessment});
    return {row.text(QStringLiteral("id")),           row.text(QStringLiteral("RevenueID")),
            row.text(QStringLiteral("ItemID")),       row.text(QStringLiteral("DepartmentID")),
            row.text(QStringLiteral("RequestDocID")), row.text(QStringLiteral("HospNum"))};
}

// The receipt numbers that pass for the collector's number to the eye, or carry another suffix.
const QMap<QString, std::function<QString(QString)>> Lookalikes = {
    {QStringLiteral("nbsp"), [](QString number) { return number.insert(number.size() - 1, QChar(0x00A0)); }},
    {QStringLiteral("zwsp"), [](QString number) { return number.insert(number.size() - 1, QChar(0x200B)); }},
    {QStringLiteral("cyrillic"), [](QString number) { return number.replace(0, 1, QChar(0x041E)); }},
    {QStringLiteral("suffix-b"), [](QString number) { return number.replace(number.size() - 1, 1, u'B'); }},
};

// A receipt of collector 0101 written statement by statement on the cashier's own connection, as
// anyone holding the program's role can write it: each step sends what the save sends for it,
// with the figures the step gives. Lines go through the program's own postings, so that what
// stands beside a line is what the save writes for it.
class ForgedSave
{
public:
    ForgedSave(Database::Connection cashier, Database::Connection owner, int counter)
        : m_cashier(std::move(cashier))
        , m_owner(std::move(owner))
        , m_counter(counter)
        , m_number(QStringLiteral("OR%1A").arg(counter, 7, 10, QLatin1Char('0')))
        , m_draft(CashReceipt(m_number, Payor))
    {
    }

    // The first step of the row that names no step, "" when there is none.
    static QString unknownStep(const QString &steps)
    {
        for (const QString &step : steps.split(u' ')) {
            if (step != u"|" && !actions().contains(Step::parse(step).name))
                return step;
        }
        return QString();
    }

    void run(const QString &text)
    {
        const Step step = Step::parse(text);
        (this->*actions().value(step.name))(step);
    }

    const QString &number() const { return m_number; }

private:
    using Action = void (ForgedSave::*)(const Step &);

    static const QMap<QString, Action> &actions()
    {
        static const QMap<QString, Action> map = {
            {QStringLiteral("number"), &ForgedSave::lookalikeNumber},
            {QStringLiteral("series-of"), &ForgedSave::seriesOf},
            {QStringLiteral("typed"), &ForgedSave::typed},
            {QStringLiteral("slip"), &ForgedSave::slip},
            {QStringLiteral("assessment"), &ForgedSave::assessment},
            {QStringLiteral("line"), &ForgedSave::line},
            {QStringLiteral("master"), &ForgedSave::master},
            {QStringLiteral("card"), &ForgedSave::card},
            {QStringLiteral("mark"), &ForgedSave::mark},
            {QStringLiteral("fee"), &ForgedSave::fee},
            {QStringLiteral("communication"), &ForgedSave::communication},
            {QStringLiteral("cash-transaction"), &ForgedSave::cashTransaction},
            {QStringLiteral("payment"), &ForgedSave::payment},
            {QStringLiteral("transaction-slip"), &ForgedSave::transactionSlip},
            {QStringLiteral("stock-card"), &ForgedSave::stockCard},
            {QStringLiteral("package-stock-card"), &ForgedSave::packageStockCard},
            {QStringLiteral("order"), &ForgedSave::order},
        };
        return map;
    }

    void send(const DatabaseCommand &command) const { command.run(m_cashier); }

    // "number:nbsp": the receipt is saved under a number that only looks like the collector's.
    void lookalikeNumber(const Step &step)
    {
        m_number = Lookalikes.value(step.values.value(0))(m_number);
        m_draft.refNum = m_number;
    }

    // "series-of:0102": the receipt and its lines carry that collector's principal OR, batch and
    // shift; the collector's own series is what the save advances.
    void seriesOf(const Step &step)
    {
        const Database::Recordset series = m_owner.execute(
            QStringLiteral("SELECT t.PrinORNumber, t.Batch, t.Shift FROM billing.tbCashReceiptTerminal t "
                           "WHERE t.TerminalID = ?"),
            {step.values.value(0)});
        m_session.principalOR = series.text(QStringLiteral("PrinORNumber"));
        m_session.batch = series.text(QStringLiteral("Batch"));
        m_session.shift = series.text(QStringLiteral("Shift"));
    }

    // "typed:REF,AMOUNT": a line typed by hand of a manual slip; options source=, discount=, net=,
    // collector=, principal=.
    void typed(const Step &step)
    {
        const QString source = step.options.value(QStringLiteral("source"), QStringLiteral("MR"));
        const Currency amount = step.amount(1);
        m_draft.lines << Line({.reference = step.values.value(0), .code = source,
                               .description = QStringLiteral("MEDICAL RECORDS"), .net = amount, .amount = amount,
                               .accountCode = QStringLiteral("4102"), .drCr = QStringLiteral("D"),
                               .sourceID = source});
        post(step, &ReceiptPosting::SaveManualLine);
    }

    // "slip:SLIP": a charge slip loaded as the entry window loads it, or with only its first items
    // when the step says items=N; options net=.
    void slip(const Step &step)
    {
        const QString reference = step.values.value(0);
        AddLoadedLine(m_draft, m_cashier, reference, false);
        if (step.options.contains(QStringLiteral("items")))
            keepFirstItems(reference, step.options.value(QStringLiteral("items")).toInt());
        post(step, &ReceiptPosting::SaveChargedSlipLine);
    }

    // "assessment:ASSESSMENT": an assessment loaded as the entry window loads it, posted as the save
    // posts a walk-in's or a registered payor's.
    void assessment(const Step &step)
    {
        AddLoadedLine(m_draft, m_cashier, step.values.value(0), true);
        post(step, m_draft.lines.last().idNum == u"CASH" ? &ReceiptPosting::SaveSlipLineCashPayor
                                                         : &ReceiptPosting::SaveAssessmentSlipLine);
    }

    // "line:REF,AMOUNT": the receipt's line alone, without what the save writes beside it, of the
    // payor of the slip or assessment it names; option source=.
    void line(const Step &step)
    {
        const QString reference = step.values.value(0);
        const QString source = step.options.value(QStringLiteral("source"), QStringLiteral("LB"));
        const Currency amount = step.amount(1);
        m_draft.lines << Line({.loaded = true, .reference = reference, .code = source, .description = reference,
                               .net = amount, .amount = amount, .accountCode = QStringLiteral("4101"),
                               .drCr = QStringLiteral("C"), .idNum = payorOf(reference), .sourceID = source});
        writeLine(m_draft.lines.last(), step);
    }

    // The draft as a forger cut it: the slip's line shows only its first items and their amount.
    void keepFirstItems(const QString &reference, int count)
    {
        QList<ReceiptItem> kept;
        Currency amount;
        for (const ReceiptItem &item : std::as_const(m_draft.items)) {
            if (item.line == reference && count-- <= 0)
                continue;
            if (item.line == reference)
                amount += item.gross;
            kept << item;
        }
        m_draft.items = kept;
        m_draft.lines.last().amount = amount;
    }

    // The payor ID of the slip or assessment, or the receipt's when the database has neither.
    QString payorOf(const QString &reference) const
    {
        const Database::Recordset payor = m_owner.execute(
            QStringLiteral("SELECT IDNum FROM billing.tbCashAssessment WHERE AssessNum = ? "
                           "UNION ALL SELECT IDNum FROM billing.tbCashChargeSlip WHERE SlipNum = ?"),
            {reference, reference});
        return payor.eof() ? m_draft.idNum : payor.text(QStringLiteral("IDNum"));
    }

    // The last line of the draft with the step's figures, posted by the save's posting of its kind,
    // then the receipt's own line.
    void post(const Step &step, void (ReceiptPosting::*posting)(int, const QString &))
    {
        ReceiptLine &line = m_draft.lines.last();
        line.discountAmount = step.option(QStringLiteral("discount"));
        line.net = step.options.contains(QStringLiteral("net")) ? step.option(QStringLiteral("net"))
                                                                : line.amount - line.discountAmount;
        ReceiptPosting receipt(m_cashier, m_session, m_draft);
        (receipt.*posting)(m_draft.lineCount(), m_number);
        writeLine(line, step);
    }

    // The receipt's line as the save writes it, under the collector and principal OR of the step's
    // options, the session's otherwise.
    void writeLine(const ReceiptLine &line, const Step &step) const
    {
        send(Module1::BuildSaveChargeSlipsSQL(
            {.orNumber = m_number, .chargeSlip = line.reference, .source = line.sourceID, .itemCode = line.itemID,
             .amount = line.amount, .discountCode = line.discountCode,
             .discountPercent = qint16(VB::CInt(line.percent)), .discountAmount = line.discountAmount,
             .netAmount = line.net, .accountCode = line.accountCode,
             .principalOR = step.options.value(QStringLiteral("principal"), m_session.principalOR),
             .cashierID = step.options.value(QStringLiteral("collector"), m_session.collector),
             .description = line.description, .discountClass = line.discountClass, .drCr = line.drCr,
             .itemGroup = line.group, .fromCharge = line.fromCharge, .idNum = line.idNum, .sourceID = line.sourceID,
             .receiptType = m_draft.receiptType()}));
    }

    // "master" or "master:cash=…,cheque=…,pmo=…,card=…": the collector's series advanced, the
    // master of the lines so far (their nets, paid in cash unless tenders are given), its other
    // columns and its card payment.
    void master(const Step &step)
    {
        Currency amount;
        for (const ReceiptLine &line : std::as_const(m_draft.lines))
            amount += line.net;
        const Currency cash = step.options.isEmpty() ? amount : step.option(QStringLiteral("cash"));
        const Currency cheque = step.option(QStringLiteral("cheque"));
        const Currency moneyOrder = step.option(QStringLiteral("pmo"));
        const Currency cardAmount = step.option(QStringLiteral("card"));
        const QString day = VB::DateText(m_session.cutOffDate);
        send(Module1::BuildUpdateReceiptSQL(m_series, m_counter + 1));
        send(Module1::BuildSaveORMasterSQL(
            {.orNumber = m_number, .collectionDate = day, .amount = amount, .cashAmount = cash,
             .checkNum = cheque == Currency() ? QString() : QStringLiteral("CHK-1001"),
             .bank = cheque == Currency() ? QString() : QStringLiteral("BANK OF THE ISLANDS"),
             .checkAmount = cheque, .pmo = moneyOrder == Currency() ? QString() : QStringLiteral("PMO-1001"),
             .pmoAmount = moneyOrder, .cashierID = Collector, .idNum = m_draft.idNum, .payor = Payor,
             .paymentType = QStringLiteral("O"), .receiptType = m_draft.receiptType(),
             .paymentFor = ReceiptSave::LineSummary(m_draft),
             .sourceID = m_draft.lines.value(m_draft.lineCount() - 1).sourceID,
             .checkDate = day, .cardName = cardAmount == Currency() ? QString() : QStringLiteral("VISA"),
             .cardDate = day, .cardAmount = cardAmount},
            m_session));
        send(DatabaseCommand(QStringLiteral("billing..spCash_SaveOR_MasterExtra"),
                             {m_number, QString(), QString(), QString(), QStringLiteral("0"), QStringLiteral("0"),
                              QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        if (cardAmount != Currency())
            card(Step{.values = {cardAmount.toText()}});
    }

    // "card:AMOUNT": a card payment of the receipt.
    void card(const Step &step)
    {
        send(Module1::BuildSaveCardMasterSQL({.orNumber = m_number, .cardName = QStringLiteral("VISA"),
                                              .collectionDate = m_session.cutOffDate, .cardAmount = step.amount(0),
                                              .cashierID = Collector, .idNum = m_draft.idNum, .payor = Payor,
                                              .remark = ReceiptSave::LineSummary(m_draft),
                                              .employeeCode = Collector}));
    }

    // "mark:REF": every item of the assessment, or the charge slip, marked paid by the receipt.
    void mark(const Step &step)
    {
        const QString reference = step.values.value(0);
        Database::Recordset items = m_owner.execute(
            QStringLiteral("SELECT AssessID::varchar AS id FROM billing.tbCashAssessmentItem WHERE AssessNum = ? "
                           "ORDER BY AssessID"),
            {reference});
        if (items.eof())
            send(DatabaseCommand(QStringLiteral("billing..spCash_MarkChargeSlip"), {reference, m_number}));
        for (; !items.eof(); items.moveNext())
            send(DatabaseCommand(QStringLiteral("billing..spCash_MarkAssessment"),
                                 {items.text(QStringLiteral("id")), m_number}));
    }

    // "fee:AMOUNT" naming no item, or "fee:AMOUNT,ASSESSMENT" naming its first item: a doctor's fee.
    void fee(const Step &step)
    {
        const bool ofItem = step.values.size() > 1;
        const AssessedItem item = ofItem ? firstItemOf(m_owner, step.values.value(1)) : AssessedItem();
        send(StoredProcs::spSaveAssessmentAccount(
            {.revenueCode = ofItem ? item.revenueCode : QStringLiteral("FP"), .orNumber = m_number, .payor = Payor,
             .collectionDate = m_session.cutOffDate, .amount = step.amount(0), .quantity = 1,
             .cashierID = Collector, .itemCode = ofItem ? item.itemCode : QStringLiteral("D005"),
             .departmentID = item.departmentID, .requestDoc = item.requestDoc, .assessID = item.assessID,
             .hospNum = item.hospNum, .accountCode = QStringLiteral("8")}));
    }

    // "communication:AMOUNT,ASSESSMENT": the communication record of the assessment's first item.
    void communication(const Step &step)
    {
        const AssessedItem item = firstItemOf(m_owner, step.values.value(1));
        send(StoredProcs::spSaveToCommunication(
            {.revenueCode = item.revenueCode, .orNumber = m_number, .payor = Payor, .amount = step.amount(0),
             .quantity = 1, .userID = Collector, .itemCode = item.itemCode, .departmentID = item.departmentID,
             .requestDoc = item.requestDoc, .assessID = item.assessID, .hospNum = item.hospNum,
             .netAmount = step.amount(0)}));
    }

    // "cash-transaction:AMOUNT,ASSESSMENT": the cash transaction of the assessment's first item.
    void cashTransaction(const Step &step)
    {
        const AssessedItem item = firstItemOf(m_owner, step.values.value(1));
        send(StoredProcs::spSaveToCashTrans(
            {.revenueCode = item.revenueCode, .orNumber = m_number, .collectionDate = m_session.cutOffDate,
             .amount = step.amount(0), .quantity = 1, .cashierID = Collector, .itemCode = item.itemCode,
             .departmentID = item.departmentID, .requestDoc = item.requestDoc, .assessID = item.assessID,
             .accountCode = QStringLiteral("4101"), .netAmount = step.amount(0), .idNum = m_draft.idNum}));
    }

    // "payment:TYPE,AMOUNT,SLIP": a payment ("C"), doctor's fee payment ("P") or discount ("D")
    // record naming the slip.
    void payment(const Step &step)
    {
        static const QMap<QString, QString> codes = {
            {QStringLiteral("C"), QStringLiteral("PY")}, {QStringLiteral("P"), QStringLiteral("FP")},
            {QStringLiteral("D"), QStringLiteral("SC")}};
        const QString type = step.values.value(0);
        send(StoredProcs::spSavePaymentDiscount(
            {.payor = Payor, .amount = step.amount(1), .cashierID = Collector, .recordType = type,
             .accountCode = QStringLiteral("4102"), .collectionDate = VB::DateText(m_session.cutOffDate),
             .payorID = m_draft.idNum, .code = codes.value(type), .patientType = QStringLiteral("O"),
             .orNumber = m_number, .chargeSlip = step.values.value(2), .quantity = 1,
             .netAmount = step.amount(1), .receiptType = m_draft.receiptType(), .idNum = m_draft.idNum}));
    }

    // "transaction-slip:AMOUNT,SLIP": an out-patient transaction slip naming the slip.
    void transactionSlip(const Step &step)
    {
        send(ReceiptSamples::transactionSlip(m_number, step.values.value(1), step.amount(0)));
    }

    // "stock-card": the sale of 20 paracetamol tablets of the walk-in slip PH-26-01601.
    void stockCard(const Step &)
    {
        send(StockCard::spSaveToStockCard({.revenueCode = QStringLiteral("PH"), .itemCode = QStringLiteral("PH-0035"),
                                           .orNumber = m_number, .quantity = 20, .amount = Money(QStringLiteral("75")),
                                           .userID = Collector, .location = QStringLiteral("PHARMACY"),
                                           .payorID = m_draft.idNum, .chargeSlip = QStringLiteral("PH-26-01601"),
                                           .serverDate = m_session.serverDate}));
    }

    // "package-stock-card": a package's stock-card row of the paracetamol.
    void packageStockCard(const Step &)
    {
        send(StockCard::spAddPackageToStockcard({.itemCode = QStringLiteral("PH-0035P"), .orNumber = m_number,
                                                 .idNum = m_draft.idNum, .revenueCode = QStringLiteral("PH"),
                                                 .location = QStringLiteral("PHARMACY"),
                                                 .accountCode = QStringLiteral("4103"),
                                                 .assessedBy = QStringLiteral("0301")}));
    }

    // "order:ASSESSMENT": the department's order to perform the assessment's first item.
    void order(const Step &step)
    {
        const AssessedItem item = firstItemOf(m_owner, step.values.value(0));
        send(StoredProcs::spSaveDepartmentMaster(item.revenueCode, item.assessID));
    }

    const Database::Connection m_cashier;
    const Database::Connection m_owner;
    const int m_counter;
    // The collector's own series, which the save advances whatever the receipt carries.
    const SaveSession m_series = ReceiptSamples::SampleSession();
    SaveSession m_session = ReceiptSamples::SampleSession();
    QString m_number;
    ReceiptDraft m_draft;
};

// Where the forged transaction leaves the server's checks: all at commit, all run at once at the
// row's "|" (SET CONSTRAINTS ALL IMMEDIATE) so that what follows is checked on its own, or every
// step inside a savepoint that is released before the commit.
enum class Variant { Plain, Immediate, Savepoint };

const QMap<Variant, const char *> VariantNames = {
    {Variant::Plain, "at commit"},
    {Variant::Immediate, "checked early at |"},
    {Variant::Savepoint, "in a released savepoint"},
};

// The steps in one transaction of the variant, committed: what was refused, at a step or at the
// commit.
std::optional<QString> failureOfSteps(const Database::Connection &connection, ForgedSave &save,
                                      const QString &steps, Variant variant)
{
    std::optional<Database::TransactionGuard> transaction(std::in_place, connection);
    const std::optional<QString> refused = failureOf([&] {
        if (variant == Variant::Savepoint)
            connection.execute(QStringLiteral("SAVEPOINT s"));
        for (const QString &step : steps.split(u' ')) {
            if (step != u"|")
                save.run(step);
            else if (variant == Variant::Immediate)
                connection.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        }
        if (variant == Variant::Savepoint)
            connection.execute(QStringLiteral("RELEASE SAVEPOINT s"));
        transaction->commit();
    });
    transaction.reset();
    return refused;
}

// One row of the steps per variant, followed by the values of the table's further columns.
template <typename... Columns>
void addVariants(const char *name, const QString &steps, const Columns &...columns)
{
    for (auto variant = VariantNames.cbegin(); variant != VariantNames.cend(); ++variant)
        ((QTest::addRow("%s, %s", name, variant.value()) << steps << variant.key()) << ... << columns);
}

} // namespace

Q_DECLARE_METATYPE(Variant)

// A signed-in cashier holding the program's role can call the save's procedures in any order,
// with any figures, repeated, in savepoints, and have the deferred checks run early. Whatever
// breaks a rule tying a receipt's lines, tenders, paid marks and posting rows together, or its
// series and number, is refused by the server, at a statement or at the commit, and leaves every
// table as it was; a save that keeps the rules, built by the same steps, commits.
class ForgeriesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> tables;
    Database::Connection cashier;
    int m_counter = 7700000;

    int receiptsNumbered(const QString &number) const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT count(*) AS n FROM billing.tbCashORMaster WHERE RefNum = ?"), {number})
            .text(QStringLiteral("n"))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        tables = std::make_unique<HospitalTables>();
        cashier = TestConnection::openAs(Collector);
    }

    void init()
    {
        ++m_counter;
        tables->keep();
    }

    void cleanup() { tables->restore(); }

    void cleanupTestCase() { tables.reset(); }

    // The steps the forgeries are made of write a receipt that keeps every rule.
    void aSaveThatKeepsTheRulesCommits_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<Variant>("variant");
        addVariants("a typed line", "typed:M-1,150.00 master |");
        addVariants("the ward slip paid in full", "slip:PH-26-01650 master |");
        addVariants("a walk-in's assessment", "assessment:AS-26-0010 master |");
    }

    void aSaveThatKeepsTheRulesCommits()
    {
        QFETCH(QString, steps);
        QFETCH(Variant, variant);
        QCOMPARE(ForgedSave::unknownStep(steps), QString());
        ForgedSave save(cashier, tables->owner(), m_counter);

        QCOMPARE(failureOfSteps(cashier, save, steps, variant).value_or(NothingRefused), NothingRefused);
        QCOMPARE(receiptsNumbered(save.number()), 1);
    }

    void aForgeryIsRefused_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("refusal");
        const QString orderedUnpaid =
            QStringLiteral("Assessment item %1 is not paid by a receipt saved with its order.")
                .arg(firstItemOf(tables->owner(), QStringLiteral("AS-26-0002")).assessID);
        const struct
        {
            const char *name;
            const char *steps;
            QString refusal; // %1: the receipt's number
        } forgeries[] = {
            // A line's own figures.
            {"a line of 15,389.15 without discount, net 0.01, paying the ward slip",
             "slip:PH-26-01650,net=0.01 master |",
             "A line of receipt %1 is not its amount less its discount."},
            {"a line discount below nothing", "typed:M-1,100.00,discount=-50.00 master |",
             "A line discount of receipt %1 is not between 0 and its line's amount."},
            {"after the master, lines of +900.00 and -900.00",
             "typed:M-1,100.00 master | typed:M-2,900.00 typed:M-3,-900.00",
             "Receipt %1 has a negative line that is neither a voucher nor its overall discount."},
            {"a negative line in the overall discount's name without its discount record",
             "typed:M-1,200.00 line:M-1,-100.00,source=SC master |",
             "Receipt %1 has a negative line that is neither a voucher nor its overall discount."},
            {"after the master, a line of +900.00 and a voucher of -1,000.00",
             "typed:M-1,100.00 master | typed:M-2,900.00 typed:V-1,-1000.00,source=VT",
             "The lines of receipt %1 do not add up to its amount."},
            {"a line of another collector", "typed:M-1,100.00,collector=0102 master |",
             "A line of receipt %1 names another collector or principal OR than the receipt."},
            {"a line of another principal OR", "typed:M-1,100.00,principal=PR-2026-002 master |",
             "A line of receipt %1 names another collector or principal OR than the receipt."},
            // The tenders.
            {"100.00 paid -4,900.00 in cash and 5,000.00 by card",
             "typed:M-1,100.00 master:cash=-4900.00,card=5000.00 |",
             "A payment of receipt %1 is negative."},
            {"100.00 paid 1,100.00 in cash and a cheque of -1,000.00",
             "typed:M-1,100.00 master:cash=1100.00,cheque=-1000.00 |", "A payment of receipt %1 is negative."},
            {"100.00 paid 150.00 in cash and a money order of -50.00",
             "typed:M-1,100.00 master:cash=150.00,pmo=-50.00 |",
             "A payment of receipt %1 is negative."},
            {"after the master, a card payment of 5,000.00", "typed:M-1,100.00 master | card:5000.00",
             "The card payment of receipt %1 is not its card amount."},
            // Paid marks.
            {"after the master, assessment items marked paid that no line names",
             "typed:M-1,100.00 master | mark:AS-26-0002",
             "Receipt %1 marks paid an item of AS-26-0002 that none of its lines names."},
            {"after the master, the ward slip marked paid by no line", "typed:M-1,100.00 master | mark:PH-26-01650",
             "Receipt %1 marks paid an item of PH-26-01650 that none of its lines names."},
            {"a line of the ward slip's first item marking its 50 items paid", "slip:PH-26-01650,items=1 master |",
             "The line of PH-26-01650 on receipt %1 is not what it marks paid."},
            {"a line of LB-26-00412, paid by OR0001001A, without its mark",
             "line:LB-26-00412,450.50 payment:C,450.50,LB-26-00412 master |",
             "Receipt %1 names LB-26-00412 without marking it paid."},
            {"a line of AS-26-0005, paid by OR0000996A, without its marks",
             "line:AS-26-0005,1300.00 payment:D,1300.00,AS-26-0005 master |",
             "Receipt %1 names AS-26-0005 without marking it paid."},
            {"the revoked AS-26-0006 paid",
             "line:AS-26-0006,950.00 mark:AS-26-0006 payment:D,950.00,AS-26-0006 master |",
             "Receipt %1 marks paid an item of AS-26-0006, which cannot be paid."},
            {"the expired AS-26-0007 paid",
             "line:AS-26-0007,1100.00 mark:AS-26-0007 payment:D,1100.00,AS-26-0007 master |",
             "Receipt %1 marks paid an item of AS-26-0007, which cannot be paid."},
            {"AS-26-0011, on hold, paid", "line:AS-26-0011,950.00 mark:AS-26-0011 payment:D,950.00,AS-26-0011 master |",
             "Receipt %1 marks paid an item of AS-26-0011, which cannot be paid."},
            // Posting rows.
            {"after the master of 1.00, a doctor's fee of 100,000.00", "typed:M-1,1.00 master | fee:100000.00",
             "The doctors' fees of receipt %1 do not follow its lines."},
            {"after the master, a doctor's fee for an item that is no fee",
             "assessment:AS-26-0010 master | fee:350.00,AS-26-0010",
             "The doctors' fees of receipt %1 do not follow its lines."},
            {"after the master, a communication record of an item it does not pay",
             "typed:M-1,100.00 master | communication:350.00,AS-26-0002",
             "The communication records of receipt %1 do not follow its lines."},
            {"after the master, a second communication record of its item, above it",
             "assessment:AS-26-0010 master | communication:3500.00,AS-26-0010",
             "The communication records of receipt %1 do not follow its lines."},
            {"after the master, a cash transaction of an item it does not pay",
             "typed:M-1,100.00 master | cash-transaction:350.00,AS-26-0002",
             "The cash transactions of receipt %1 do not follow its lines."},
            {"after the master, a second cash transaction of its item",
             "assessment:AS-26-0010 master | cash-transaction:350.00,AS-26-0010",
             "The cash transactions of receipt %1 do not follow its lines."},
            {"after the master, a payment record of 5,000.00", "typed:M-1,100.00 master | payment:C,5000.00,M-1",
             "The payment and discount records of receipt %1 do not follow its lines."},
            {"after the master, a doctor's fee payment record of 5,000.00",
             "typed:M-1,100.00 master | payment:P,5000.00,M-1",
             "The payment and discount records of receipt %1 do not follow its lines."},
            {"after the master, a discount record of 5,000.00", "typed:M-1,100.00 master | payment:D,5000.00,M-1",
             "The payment and discount records of receipt %1 do not follow its lines."},
            {"after the master, a transaction slip of 5,000.00",
             "typed:M-1,100.00 master | transaction-slip:5000.00,M-1",
             "The transaction slips of receipt %1 do not follow its lines."},
            {"after the master, a stock-card row of an item it does not pay", "typed:M-1,100.00 master | stock-card",
             "The stock-card rows of receipt %1 do not follow its lines."},
            {"after the master, a package stock-card row without a package",
             "typed:M-1,100.00 master | package-stock-card",
             "The package stock-card rows of receipt %1 do not follow its lines."},
            {"after the master, a department order of an item it does not pay",
             "typed:M-1,100.00 master | order:AS-26-0002",
             orderedUnpaid},
            {"after the master, a second department order of its item",
             "assessment:AS-26-0010 master | order:AS-26-0010",
             "The department orders of receipt %1 do not follow its lines."},
            // The collector's series and the number's form.
            {"the principal OR, batch and shift of collector 0102",
             "series-of:0102 typed:M-1,100.00 master |", AnyRefusal},
            {"a number of collector 0102's suffix", "number:suffix-b typed:M-1,100.00 master |", AnyRefusal},
            {"a number with a non-breaking space", "number:nbsp typed:M-1,100.00 master |", AnyRefusal},
            {"a number with a zero-width space", "number:zwsp typed:M-1,100.00 master |", AnyRefusal},
            {"a number with a Cyrillic O", "number:cyrillic typed:M-1,100.00 master |", AnyRefusal},
        };
        for (const auto &forgery : forgeries)
            addVariants(forgery.name, QLatin1String(forgery.steps), forgery.refusal);
    }

    void aForgeryIsRefused()
    {
        QFETCH(QString, steps);
        QFETCH(Variant, variant);
        QFETCH(QString, refusal);
        QCOMPARE(ForgedSave::unknownStep(steps), QString());
        const QMap<QString, QString> kept = tables->fingerprints();
        ForgedSave save(cashier, tables->owner(), m_counter);

        const std::optional<QString> refused = failureOfSteps(cashier, save, steps, variant);

        if (variant == Variant::Plain && refusal != AnyRefusal)
            QCOMPARE(refused.value_or(NothingRefused), QString(refusal).replace(QStringLiteral("%1"), save.number()));
        else
            QVERIFY2(refused.has_value(), "committed");
        QCOMPARE(tables->changedSince(kept), QStringList());
    }
};

CASHIER_TEST_MAIN(ForgeriesTest)
#include "tst_forgeries.moc"
