/*
 * Drives the cashier save procedures directly, over each employee's own signed-in connection, to
 * check that a receipt is stored only under its collector's OR series and only with a receipt
 * number of one plain form. The helpers in the anonymous namespace build the procedure calls a
 * save sends, as DatabaseCommand lists, from the stored demo environments of collectors 0101 and
 * 0102. Each data row names the signed-in employee, the calls and the expected refusal text.
 * checkCalls runs the calls in order and compares the first failure with that text. Table
 * fingerprints taken before the calls show that a refused save changed nothing, and cleanup
 * restores the tables kept at start so rows cannot affect each other.
 */
#include "TestMain.h"
#include "HospitalTables.h"
#include "SignedInCalls.h"

#include "core/DatabaseCommand.h"
#include "platform/Connection.h"

#include <QDate>
#include <QMap>
#include <memory>
#include <optional>

using Database::Connection;

namespace {

// The collection date of the demo collectors' environments.
const QString PresentDay = QStringLiteral("12/14/2026");

// The demo collectors' stored environments.
const DemoSeries Of0101 = DemoSeriesOf(QStringLiteral("0101"));
const DemoSeries Of0102 = DemoSeriesOf(QStringLiteral("0102"));

const QString OddForm = QStringLiteral("The OR number may hold only letters, digits and \"-\".");
const QString Held = QStringLiteral("The Principal OR entered is already assigned to another collector.");

// Fills the %1 of a refusal with collector 0101's wording, so "The batch is not the one of %1 OR
// series." becomes "The batch is not the one of collector 0101's OR series."
QString of0101(const char *refusal)
{
    return QString::fromUtf8(refusal).arg(QStringLiteral("collector 0101's"));
}

DatabaseCommand call(const char *procedure, const QVariantList &values)
{
    return DatabaseCommand(QLatin1String(procedure), values);
}

// A whole receipt of one typed cash line of 150.00, as the save sends it: the line's transaction
// slip, the line, then the master.
QList<DatabaseCommand> receipt(const QString &number, const QString &collector, const DemoSeries &series)
{
    // The three calls each carry the number as given, so a malformed number reaches the slip, the
    // charge slip and the master alike; only the charge slip and the master carry the series'
    // principal OR, and only the master its shift and batch.
    return {call("billing..spCash_SaveOPDTrans_Slip",
                 {"MR", number, "", "1", "C", "CARLOS TAN", "150", collector, PresentDay, "4102", "0", "MR-1", "C",
                  ""}),
            call("BILLING..spCash_SaveChargeSlips4",
                 {number, "MR-1", "MR", "", "150.00", "", "0", "0.00", "150.00", "4102", series.principalOR, collector,
                  "MEDICAL RECORDS", "", "C", "", "", "CASH", "MR", "C"}),
            call("billing..spCash_SaveOR_Master",
                 {number, PresentDay, "150.00", "150.00", "", "", "0", "", "0", collector, "CASH", "", "CARLOS TAN",
                  "O", "C", "MR-1", series.shift, series.principalOR, series.batch, collector, "", "MR", PresentDay,
                  "", "", PresentDay, "0"})};
}

// The collector's OR series as the environment dialog and every save write it.
DatabaseCommand orSeries(const QString &collector, const QString &from, const QString &to, const QString &suffix,
                         const DemoSeries &series)
{
    // Writes the range from..to and the suffix together with the series' principal OR and batch;
    // no shift is sent here.
    return call("billing..spCash_UpdateReceipt3",
                {collector, from, to, "7001", suffix, series.principalOR, series.batch, "CASHIER", "A"});
}

// The shift that 0101's environment records with its principal OR, on the same collection date,
// then a receipt of 0101 under the given shift.
QList<DatabaseCommand> afterShiftChosen(const QString &chosen, const QString &receiptShift)
{
    // Records 0101's principal OR for collection date 14 December and 15 December with shift
    // `chosen`; the receipt after it keeps 0101's principal OR and batch but carries
    // `receiptShift`, so equal values match the environment and unequal ones test a shift left
    // over from before.
    return QList<DatabaseCommand>{call("BILLING..spCash_SavePrincipalOR", {Of0101.principalOR, QDate(2026, 12, 14),
                                                                           "0101", QDate(2026, 12, 15), chosen})}
           << receipt(QStringLiteral("OR0007006A"), QStringLiteral("0101"),
                      {Of0101.principalOR, Of0101.batch, receiptShift});
}

// 0101's series with another suffix or range, then a receipt of 0101.
QList<DatabaseCommand> inSeries(const QString &from, const QString &to, const QString &suffix, const QString &number)
{
    // The series update runs first in the same list, so the receipt is judged against the range
    // and suffix just written, not the stored demo ones.
    return QList<DatabaseCommand>{orSeries(QStringLiteral("0101"), from, to, suffix, Of0101)}
           << receipt(number, QStringLiteral("0101"), Of0101);
}

} // namespace

// Lets the QTest data columns and QFETCH hold DatabaseCommand values inside
// QList<DatabaseCommand>.
Q_DECLARE_METATYPE(DatabaseCommand)

// A receipt is saved only under its collector's OR series, and under a number of one form, whatever
// a signed-in cashier sends the save's procedures: a refused save leaves every table as it was.
class ReceiptSeriesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> m_tables;
    // Hands out a connection per employee id, so each row's calls run as the employee it names.
    EmployeeConnections m_connections;

    // A row with an empty refusal expects every call to succeed; otherwise the failure must
    // contain the refusal text.
    static void addCase(const char *name, const char *employee, const QList<DatabaseCommand> &calls,
                        const QString &refusal = QString())
    {
        QTest::newRow(name) << QString::fromLatin1(employee) << calls << refusal;
    }

private slots:
    void initTestCase()
    {
        m_tables = std::make_unique<HospitalTables>();
        // Kept once, before any row runs, so cleanup has one state to return to.
        m_tables->keep();
    }

    // Runs after every row, accepted or refused, so a receipt saved by one row cannot hold its
    // number or change a series for the next.
    void cleanup() { m_tables->restore(); }

    void cleanupTestCase() { m_tables.reset(); }

    // The collector's own principal OR, batch and shift, and a number of its series: "OR", the
    // sequence number within the range and the suffix; a manual series ends in "M", one without a
    // suffix in the number's last digit.
    void aReceiptIsSavedOnlyUnderItsCollectorsSeries_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QList<DatabaseCommand>>("calls");
        QTest::addColumn<QString>("refusal"); // empty: accepted

        const QString c0101 = QStringLiteral("0101");
        const QString c0102 = QStringLiteral("0102");
        addCase("the collector's own series", "0101", receipt(QStringLiteral("OR0007001A"), c0101, Of0101));
        // Blanks at either end and small letters are accepted, unlike the look-alike characters
        // refused in aReceiptNumberHasOneForm.
        addCase("typed in small letters between blanks", "0101",
                receipt(QStringLiteral(" or0007001a\t"), c0101, Of0101));
        addCase("a manual series", "0101", inSeries("1", "99999999", "M", QStringLiteral("OR0007002M")));
        addCase("a series without a suffix", "0101", inSeries("0", "99999999", "", QStringLiteral("OR0007003")));
        // The range 7000 to 7004 includes both ends: 7004 is accepted here, while 7005 and 6999
        // below are refused.
        addCase("the last number of the range", "0101", inSeries("7000", "7004", "A", QStringLiteral("OR0007004A")));
        // Employee 0201 saves as collector 0102 with 0102's own series and is accepted; the same
        // employee sending 0101's series for 0102 is refused further down.
        addCase("a supervisor saving in another collector's series", "0201",
                receipt(QStringLiteral("OR0000501B"), c0102, Of0102));
        addCase("the shift chosen in the environment", "0201", afterShiftChosen("3", "3"));

        addCase("another collector's principal OR", "0101",
                receipt(QStringLiteral("OR0007011A"), c0101, {Of0102.principalOR, Of0101.batch, Of0101.shift}),
                of0101("The principal OR is not the one of %1 OR series."));
        addCase("another batch", "0101",
                receipt(QStringLiteral("OR0007012A"), c0101, {Of0101.principalOR, Of0102.batch, Of0101.shift}),
                of0101("The batch is not the one of %1 OR series."));
        addCase("another shift", "0101",
                receipt(QStringLiteral("OR0007013A"), c0101, {Of0101.principalOR, Of0101.batch, Of0102.shift}),
                of0101("The shift is not the one of %1 environment."));
        // The environment now records shift 3, so a receipt still carrying shift 1 is refused,
        // even when employee 0201 sends it.
        addCase("the series' shift of before the environment chose another", "0201", afterShiftChosen("3", "1"),
                of0101("The shift is not the one of %1 environment."));
        // The refusal names 0102, the collector the receipt is for, not 0101, whose series was
        // sent.
        addCase("a supervisor saving under one collector's series for another", "0201",
                receipt(QStringLiteral("OR0000501B"), c0102, Of0101),
                QStringLiteral("The principal OR is not the one of collector 0102's OR series."));
        // The expected refusal is the one for a principal OR held by another collector, not the
        // mismatch of principal OR against the series.
        addCase("a series naming another collector's principal OR", "0201",
                QList<DatabaseCommand>{orSeries(c0101, "1", "99999999", "A", {Of0102.principalOR, "1", "2"})}
                    << receipt(QStringLiteral("OR0007014A"), c0101, {Of0102.principalOR, "1", "2"}),
                Held);
        addCase("another collector's suffix", "0101", receipt(QStringLiteral("OR0007015B"), c0101, Of0101),
                of0101("The OR number does not end in \"A\", the suffix of %1 OR series."));
        addCase("no suffix in a series of one", "0101", receipt(QStringLiteral("OR0007016"), c0101, Of0101),
                of0101("The OR number does not end in \"A\", the suffix of %1 OR series."));
        addCase("a suffix in a series of none", "0101", inSeries("1", "99999999", "", QStringLiteral("OR0007017A")),
                of0101("The OR number does not end in a digit: %1 OR series has no suffix."));
        addCase("a number without \"OR\"", "0101", receipt(QStringLiteral("XR0007018A"), c0101, Of0101),
                of0101("The OR number is not \"OR\", digits and the suffix of %1 OR series."));
        // OR0007005A is one past the last number, 7004.
        addCase("a number past the range", "0101", inSeries("7000", "7004", "A", QStringLiteral("OR0007005A")),
                of0101("The OR number is not within %1 OR series, 7000 to 7004."));
        addCase("a number before the range", "0101", inSeries("7000", "7004", "A", QStringLiteral("OR0006999A")),
                of0101("The OR number is not within %1 OR series, 7000 to 7004."));
    }

    void aReceiptIsSavedOnlyUnderItsCollectorsSeries() { checkCalls(); }

    // A receipt number holds only letters, digits and "-", with the blanks at either end dropped:
    // text that prints like a receipt number is refused by every procedure of the save, never
    // cleaned into that number.
    void aReceiptNumberHasOneForm_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QList<DatabaseCommand>>("calls");
        QTest::addColumn<QString>("refusal");

        // Each look-alike differs from an acceptable number by a single character that prints
        // like, or upper-cases to, a plain one.
        const struct
        {
            const char *name;
            QString number;
        } lookalikes[] = {
            {"a blank inside", QStringLiteral("OR0007 021A")},
            {"a non-breaking space", QStringLiteral("OR0007\u00A0022A")},
            {"a zero-width space", QStringLiteral("OR0007023A\u200B")},
            {"a Cyrillic O", QStringLiteral("\u041ER0007024A")},
            {"a dotless i, which upper-cases to I", QStringLiteral("OR0007025\u0131")},
            {"a long s, which upper-cases to S", QStringLiteral("OR0007026\u017F")},
            {"a full-width digit", QStringLiteral("OR000702\uFF17A")},
        };
        const QString c0101 = QStringLiteral("0101");
        for (const auto &lookalike : lookalikes) {
            const QList<DatabaseCommand> whole = receipt(lookalike.number, c0101, Of0101);
            QTest::addRow("%s, in a whole receipt", lookalike.name) << c0101 << whole << OddForm;
            // mid(2) drops the slip and the charge slip and keeps only the master call, so the
            // master procedure must refuse the form on its own.
            QTest::addRow("%s, in the master alone", lookalike.name) << c0101 << whole.mid(2) << OddForm;
        }
        QList<DatabaseCommand> withOddCard = receipt(QStringLiteral("OR0007027A"), c0101, Of0101);
        // The card row's first number ends in a non-breaking space while its last value is the
        // plain number, so only the card procedure sees the odd form, after three acceptable
        // calls; the whole save must still leave every table unchanged.
        withOddCard << call("BILLING..spCash_SaveCardMaster",
                            {QStringLiteral("OR0007027A\u00A0"), "VISA", PresentDay, "0.00", c0101, "CASH", "",
                             "CARLOS TAN", "MR-1", c0101, QStringLiteral("OR0007027A")});
        QTest::newRow("a posting row under a look-alike of its receipt") << c0101 << withOddCard << OddForm;
    }

    void aReceiptNumberHasOneForm() { checkCalls(); }

private:
    void checkCalls()
    {
        QFETCH(QString, employee);
        QFETCH(QList<DatabaseCommand>, calls);
        QFETCH(QString, refusal);
        // Taken before the calls, so a refused save can be shown to have changed no table.
        const QMap<QString, QString> before = m_tables->fingerprints();

        // Runs the calls in order on the employee's connection; an empty optional means all of
        // them succeeded.
        const std::optional<QString> failure = failureOfCalls(m_connections.of(employee), calls);

        if (refusal.isEmpty()) {
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
            return;
        }
        // The failure only has to contain the refusal, since its text may hold more than the
        // procedure's message; when nothing failed, the diagnostic reads "accepted".
        QVERIFY2(failure && failure->contains(refusal), qPrintable(failure.value_or(QStringLiteral("accepted"))));
        // An empty list means no table's fingerprint moved.
        QCOMPARE(m_tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(ReceiptSeriesTest)
#include "tst_receiptseries.moc"
