/*
 * Shared helpers for the save and history benchmarks, covering the receipt draft, the save,
 * undoing its effects, the statistics and a bulk import. A benchmark opens a program-role session
 * with programSession and builds the draft once with receipt. It then calls save repeatedly with a
 * rising counter and calls takeBackPaidMarks on the owner connection after each save, so the same
 * slips can be paid again. The collected Save records and the median of timeRoundTrips feed
 * floorRatio.
 */
#include "ReceiptBenchmark.h"

#include "DraftBuilder.h"
#include "ReceiptSamples.h"

#include "core/ReceiptSave.h"
#include "suite/Corvane_User/SignIn.h"
#include "platform/Currency.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>

namespace ReceiptBenchmark {

namespace {

// Loaded as charge-slip lines (the false argument), while the list below is loaded as assessment
// lines (true).
const QStringList ChargeSlips = {QStringLiteral("LB-26-00420"), QStringLiteral("XR-26-00095"),
                                 QStringLiteral("PH-26-01601"), QStringLiteral("ER-26-00310")};
const QStringList Assessments = {QStringLiteral("AS-26-0001"), QStringLiteral("AS-26-0002"),
                                 QStringLiteral("AS-26-0003"), QStringLiteral("AS-26-0004"),
                                 QStringLiteral("AS-26-0008"), QStringLiteral("AS-26-0009"),
                                 QStringLiteral("AS-26-0010"), QStringLiteral("PH-26-0012")};

} // namespace

const QString SignInCode = QStringLiteral("0101");
const QString SignInPassword = QStringLiteral("cashier1");

Database::Connection programSession(const Database::Connection &owner)
{
    Database::ConnectionSettings settings;
    // The session opens the owner's database under the role from CASHIER_APP_ROLE, or cashier_app
    // when that variable is unset, before signing in as the demo cashier.
    settings.name = owner.execute(QStringLiteral("SELECT current_database()")).value(0).toString();
    settings.user = qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app"));
    Database::Connection session;
    session.open(settings);
    Corvane_User::CheckPassword(session, SignInCode, SignInPassword);
    return session;
}

ReceiptDraft receipt(const Database::Connection &connection)
{
    ReceiptDraft draft = CashReceipt(QString(), QStringLiteral("O'BRIEN, PEDRO"));
    for (const QString &slip : ChargeSlips)
        AddLoadedLine(draft, connection, slip, false, Loading::AsTheWindow);
    for (const QString &assessment : Assessments)
        AddLoadedLine(draft, connection, assessment, true, Loading::AsTheWindow);
    // Typed lines fill the draft up to Lines; if the loaded slips give 12 lines, M-1 to M-8 follow
    // at 112.50, 125.00 and so on up to 200.00.
    for (int number = 1; draft.lineCount() < Lines; ++number)
        AddTypedLine(draft, QStringLiteral("M-%1").arg(number), 100.0 + number * 12.5);
    // The cash tendered equals the sum of the line nets, formatted to two decimals, so the receipt
    // is exactly paid.
    Currency total;
    for (const ReceiptLine &line : draft.lines)
        total += line.net;
    draft.cashAmount = VB::FormatNumber2(total.toDouble());
    return draft;
}

QString orNumber(double counter)
{
    // The counter is truncated and zero-padded to seven digits, so 5001 gives OR0005001 followed
    // by the sample session's suffix.
    return QStringLiteral("OR%1%2")
        .arg(qint64(counter), 7, 10, QLatin1Char('0'))
        .arg(ReceiptSamples::SampleSession().orSuffix);
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

double median(QList<double> values)
{
    return quantile(std::move(values), 0.5);
}

double quantile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // The index is floor(fraction × size), so the list must be non-empty and fraction below 1; a
    // median of 64 values takes index 32, the upper of the two middle values.
    return values[qsizetype(fraction * double(values.size()))];
}

void timeRoundTrips(const Database::Connection &connection, int count, QList<double> &samples)
{
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        connection.execute(QStringLiteral("SELECT 1"));
        samples << milliseconds(timer.nsecsElapsed());
    }
}

Save save(const Database::Connection &connection, ReceiptDraft &draft, double orCounter)
{
    draft.refNum = orNumber(orCounter);
    // The statement count is the difference of the connection's running counter, so only
    // statements sent by this save are counted.
    const qint64 sentBefore = connection.statementsSent();
    QElapsedTimer whole;
    whole.start();
    Database::TransactionGuard transaction(connection);
    ReceiptSave(connection, ReceiptSamples::SampleSession(), draft).post(orCounter);
    QElapsedTimer commit;
    commit.start();
    transaction.commit();
    // The commit is timed on its own, and the whole timer also covers the begin and the post.
    const qint64 commitNs = commit.nsecsElapsed();
    return {connection.statementsSent() - sentBefore, milliseconds(whole.nsecsElapsed()), milliseconds(commitNs)};
}

// Each line's items are found by its slip number, so that the item tables are not read whole.
void takeBackPaidMarks(const Database::Connection &owner, const ReceiptDraft &draft)
{
    for (const ReceiptLine &line : draft.lines) {
        if (!line.loaded)
            continue;
        // The fromCharge flag selects the item table; matching on this receipt's number reverts
        // only the items it paid.
        const bool chargeSlip = line.fromCharge == QLatin1String("Y");
        owner.executeNonQuery(chargeSlip ? QStringLiteral("UPDATE billing.tbCashChargeSlipItem SET Paid = false, "
                                                          "ORNumber = NULL WHERE SlipNum = ? AND ORNumber = ?")
                                         : QStringLiteral("UPDATE billing.tbCashAssessmentItem SET Paid = false, "
                                                          "ORNumber = NULL WHERE AssessNum = ? AND ORNumber = ?"),
                              {line.reference, draft.refNum});
    }
}

double floorRatio(const QList<Save> &saves, double roundTripMs)
{
    QList<double> saveTimes, commitTimes;
    for (const Save &timing : saves) {
        saveTimes << timing.saveMs;
        commitTimes << timing.commitMs;
    }
    // This assumes every save sends as many statements as the first. For example, 30 statements ×
    // 0.1 ms + 1 ms commit = 4 ms, and a 6 ms median save gives 1.5.
    return median(saveTimes) / (double(saves.first().statements) * roundTripMs + median(commitTimes));
}

void importMonth(const Database::Connection &owner, const QDate &month, int receipts, Import form)
{
    std::optional<Database::TransactionGuard> transaction;
    // Without a guard, each of the two statements commits on its own.
    if (form == Import::OneTransaction)
        transaction.emplace(owner);
    const QString tag = month.toString(QStringLiteral("yyMM"));
    // Numbers are BM, then yyMM, then seven digits. Day offsets are (n−1)·days/receipts in integer
    // division: 62 receipts over 31 days place two on each day. The UserID n%5 gives five
    // collectors, and the 10×10×20 name parts give 2,000 payors.
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashORMaster
            (RefNum, TransDate, CutOffDate, Amount, CashAmount, PMOAmount, UserID, IDNum, HospNum, PaymentFrom,
             PaymentType, PrintType, PaymentFor, Shift, PrincipalOR, Batch, EmployeeCode, Particulars)
        SELECT 'BM' || ?::text || lpad(n::text, 7, '0'), d + time '08:00', d, 100 + n % 4900 + 0.5,
               100 + n % 4900 + 0.5, 0, '01' || lpad((10 + n % 5)::text, 2, '0'), 'CASH', '',
               (ARRAY['SANTOS', 'REYES', 'DELA CRUZ', 'BAUTISTA', 'VILLANUEVA', 'GARCIA', 'MENDOZA', 'TORRES',
                      'CASTILLO', 'DEL ROSARIO'])[1 + n % 10]
                   || ', ' || (ARRAY['JOSE', 'MARIA', 'JUAN', 'ANA', 'CORAZON', 'RICARDO', 'LIGAYA', 'ROMEO',
                                     'TERESA', 'MANUEL'])[1 + n / 10 % 10] || ' ' || chr(65 + n / 100 % 20) || '.',
               'O', 'C', 'LABORATORY', '1', '', '1', '0101', 'LABORATORY'
        FROM generate_series(1, ?::int) AS n,
             LATERAL (SELECT ?::date + ((n - 1) * (?::int) / ?::int) AS d) AS day)"),
                  {tag, receipts, month, month.daysInMonth(), receipts});
    // Details are found by the month's number prefix, so this insert must follow the masters. Each
    // detail is one line with net = amount and a 25 discount.
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashORDetail
            (RefNum, ChargeSlip, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
             NetAmount, AccountCode, UserID, Description, DrCr, FromCharge, IDNum, SourceID, TransType)
        SELECT RefNum, 'LB-' || right(RefNum, 7), 'LB', '', Amount + 25, '', 0, 25, Amount, '4101', UserID,
               'LABORATORY - ' || (ARRAY['CBC', 'URINALYSIS', 'FBS', 'LIPID PROFILE', 'CREATININE'])[1 + length(RefNum) % 5],
               'C', 'Y', 'CASH', 'LB', 'C'
        FROM billing.tbCashORMaster
        WHERE RefNum LIKE 'BM' || ?::text || '%')"),
                  {tag});
    if (transaction)
        transaction->commit();
}

} // namespace ReceiptBenchmark
