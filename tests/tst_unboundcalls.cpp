#include "TestMain.h"
#include "TableSnapshot.h"
#include "TestConnection.h"
#include "UnboundSession.h"

#include <QRegularExpression>
#include <memory>

namespace {

// A value for a parameter in the form the program sends it, found by the parameter's type and its
// name without the "a" or "p_" prefix (the first row that fits; an empty pattern fits any), and by
// the routine where one routine reads a name its own way. The values name the demo's receipts,
// slips and collectors, so that a look-up or a report answers and a writer, given something real
// to write on, reaches its check of the sign-in.
struct Plausible
{
    const char *type;
    const char *name;
    const char *value;
    const char *routine = "";
};

const Plausible PlausibleValues[] = {
    {"date", "", "12/14/2026"},
    {"numeric", "", "100.00"},
    {"integer", "", "0"},
    {"bigint", "", "0"},
    {"boolean", "", "false"},
    {"character varying[]", "assessids", "{1}"},
    {"character varying[]", "chargeslips", "{LB-26-00412}"},
    {"character varying", "mode", "D", "fncash_creditcardtrans"},
    {"character varying", "patienttype", "1", "sp_transactions_with_doctor_related_entries"},
    {"character varying", "ornumber|orfrom|orto", "1002", "spcash_updatereceipt3"},
    {"character varying", "mode|type|current|past|flag", "0"},
    {"character varying", "formtype", "1"},
    {"character varying", "patienttype", "O"},
    {"character varying", "refnum|ornumber", "OR0001001A"},
    {"character varying", "transnum", "CC000001"},
    {"character varying", "savekey", "0b7c9a52-8d4e-4f0e-9a51-6c2d1e3f4a5b"},
    {"character varying", "ticket|secret", "6d2f0c1e9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2d"},
    {"character varying", "password", "not the password"},
    {"character varying", "deptcode", "47"},
    {"character varying", ".*date", "12/14/2026"},
    {"character varying", "discountpercent", "0"},
    {"character varying", "discountcode|discountclass", ""},
    {"character varying", ".*amount|total|balance|netcash|discount|quantity", "100.00"},
    {"character varying", "collector.*|userid|employeeid|employeecode|terminalid|headcashierid|assessuserid",
     "0101"},
    {"character varying", "principalor|prinornumber", "PR-2026-000"},
    {"character varying", "chargeslip|slipnum", "LB-26-00412"},
    {"character varying", "assessnum|number", "AS-26-0005"},
    {"character varying", "assessid|key|detailcount|shift", "1"},
    {"character varying", "batch", "2026-047"},
    {"character varying", "idnum|idnumber|hospnum|admissionnumber", "000101"},
    {"character varying", "vatexempt|discounted|detailed|adjust", "False"},
};

QString plausibleValue(const QString &routine, const QString &parameter, const QString &type)
{
    static const QRegularExpression prefix(QStringLiteral("^(a|p_)"));
    const QString name = QString(parameter).remove(prefix);
    for (const Plausible &row : PlausibleValues) {
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QString::fromLatin1(*row.name ? row.name : ".*")));
        if (type == QLatin1StringView(row.type) && pattern.match(name).hasMatch()
            && routine.contains(QLatin1StringView(row.routine)))
            return QString::fromLatin1(row.value);
    }
    return QString();
}

// Every routine of the six schemas that the program's role may execute, with its input
// parameters' names and types in order.
Database::Recordset executableRoutines()
{
    return TestConnection::openUnbound().execute(QStringLiteral(
        "SELECT format('%I.%I', n.nspname, p.proname) AS routine, p.prokind::text AS kind, "
        "  coalesce(string_agg(coalesce(a.name, ''), ';' ORDER BY a.position) "
        "           FILTER (WHERE a.mode IN ('i', 'b', 'v')), '') AS names, "
        "  coalesce(string_agg(format_type(a.type, NULL), ';' ORDER BY a.position) "
        "           FILTER (WHERE a.mode IN ('i', 'b', 'v')), '') AS types "
        "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "LEFT JOIN LATERAL unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), "
        "                         coalesce(p.proargmodes, array_fill('i'::\"char\", ARRAY[p.pronargs])), "
        "                         coalesce(p.proargnames, array_fill(''::text, ARRAY[p.pronargs]))) "
        "     WITH ORDINALITY AS a(type, mode, name, position) ON true "
        "WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
        "  AND has_function_privilege(p.oid, 'EXECUTE') "
        "GROUP BY p.oid, n.nspname, p.proname, p.prokind "
        "ORDER BY 1"));
}

QStringList listOf(const QString &joined)
{
    return joined.isEmpty() ? QStringList() : joined.split(u';');
}

// What a call bound to no sign-in may be refused with: insufficient_privilege (the procedures'
// own check of the sign-in) and invalid_authorization_specification (a sign-in's ticket or secret
// that binds nothing).
const QStringList RefusedForWantOfSignIn{QStringLiteral("42501"), QStringLiteral("28000")};

// A password check records itself, and a failed one counts against its code: those two tables are
// the one thing a caller who signed in as no one may write. The sign-ins and their connections are
// compared like every other table.
const QStringList RecordsOfPasswordChecks{QStringLiteral("password.tbpasswordcheck"),
                                          QStringLiteral("password.tbsigninfailure")};

} // namespace

// Anyone who holds the program's role's password can connect without the program and call what
// the role may execute. Every such routine, called with plausible values on a connection bound to
// no sign-in, in a transaction that is committed, is either refused for want of a sign-in or
// writes nothing and locks no row.
class UnboundCallsTest : public QObject
{
    Q_OBJECT

private:
    Database::Connection m_owner;
    std::unique_ptr<UnboundSession> m_session;

private slots:
    void initTestCase()
    {
        m_owner = TestDatabase::openAsOwner();
        m_session = std::make_unique<UnboundSession>();
    }

    void unboundCallIsRefusedOrWritesNothing_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("types");
        Database::Recordset routines = executableRoutines();
        QVERIFY(routines.recordCount() > 0);
        for (; !routines.eof(); routines.moveNext()) {
            const QString routine = routines.text(QStringLiteral("routine"));
            QTest::addRow("%s", qPrintable(routine))
                << routine << routines.text(QStringLiteral("kind")) << listOf(routines.text(QStringLiteral("names")))
                << listOf(routines.text(QStringLiteral("types")));
        }
    }

    void unboundCallIsRefusedOrWritesNothing()
    {
        QFETCH(QString, routine);
        QFETCH(QString, kind);
        QFETCH(QStringList, names);
        QFETCH(QStringList, types);
        QStringList values;
        QStringList parameters;
        for (qsizetype i = 0; i < types.size(); ++i) {
            values << plausibleValue(routine, names.value(i), types[i]);
            parameters << QStringLiteral("$%1::%2").arg(i + 1).arg(types[i]);
        }
        const QString call = QStringLiteral("%1 %2(%3)")
                                 .arg(kind == u'p' ? QStringLiteral("CALL") : QStringLiteral("SELECT * FROM"),
                                      routine, parameters.join(QStringLiteral(", ")));

        const TableSnapshot before(m_owner);
        const UnboundSession::Outcome outcome = m_session->runCommitted(call, values);
        const TableSnapshot after(m_owner);
        const QStringList written = after.changesSince(before, RecordsOfPasswordChecks);

        QStringList faults;
        if (!written.isEmpty())
            faults << QStringLiteral("wrote without a sign-in: ") + written.join(QStringLiteral("; "));
        if (outcome.tookTransactionId && after.changesSince(before).isEmpty())
            faults << QStringLiteral("locked rows without a sign-in: its transaction took an id and no table changed");
        if (!outcome.sqlState.isEmpty() && !RefusedForWantOfSignIn.contains(outcome.sqlState))
            faults << QStringLiteral("failed with %1 \"%2\", not for want of a sign-in; values: %3")
                          .arg(outcome.sqlState, outcome.message, values.join(QStringLiteral(", ")));
        QVERIFY2(faults.isEmpty(), qPrintable(routine + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }
};

CASHIER_TEST_MAIN(UnboundCallsTest)
#include "tst_unboundcalls.moc"
