#include "TestMain.h"
#include "DraftBuilder.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "TestConnection.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "core/SessionValues.h"
#include "platform/Connection.h"
#include "platform/Currency.h"
#include "platform/TransactionGuard.h"
#include "records/clsOfficialReceipt.h"
#include "shell/Module1.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

using Database::Connection;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDatabaseFolder = QStringLiteral(CASHIER_DATABASE_DIR);
const QString kSchemaFile = u"schema.current.sql"_s;
const QString kSchemaScript = u"scripts/schema-current"_s;
const QString kHospitalSchemas = u"'billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting'"_s;

// The older receipts: one standing, one cancelled, both written before the save key existed.
const QString kOlderReceipt = u"OR0000100A"_s;
const QString kCancelledReceipt = u"OR0000099A"_s;
const QString kOlderSlip = u"LB-25-00777"_s;
// The employee who issued them, and who signs in to the upgraded database.
const QString kOlderEmployee = u"0201"_s;
const QString kOlderEmployeePassword = u"super1"_s;

QStringList migrationFiles()
{
    return QDir(kDatabaseFolder + u"/migrations"_s)
        .entryList({u"[0-9][0-9][0-9][0-9]_*.sql"_s}, QDir::Files, QDir::Name);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A folder of migrations that holds the load's own, linked, beside those a test adds.
bool linkMigrations(const QTemporaryDir &folder)
{
    const QDir migrations(kDatabaseFolder + u"/migrations"_s);
    for (const QString &entry : migrations.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFile::link(migrations.filePath(entry), folder.filePath(entry)))
            return false;
    }
    return folder.isValid();
}

// SIGINT to a process and to its children, as a terminal's Ctrl-C reaches a script and the
// program it runs.
void interruptAsATerminal(qint64 pid)
{
    const QDir processes(u"/proc"_s);
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(processes.filePath(entry + u"/stat"_s));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The parent's pid is the second field after the command name, which closes with ")".
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            ::kill(pid_t(entry.toLongLong()), SIGINT);
    }
    ::kill(pid_t(pid), SIGINT);
}

// Each row of a query as its values joined by "|".
QStringList rows(const Connection &connection, const QString &sql, const QVariantList &values = {})
{
    QStringList result;
    for (Database::Recordset set = connection.execute(sql, values); !set.eof(); set.moveNext()) {
        QStringList fields;
        for (int i = 0; i < set.fieldCount(); ++i)
            fields << set.text(set.fieldName(i));
        result << fields.join(u'|');
    }
    return result;
}

// The role that owns the test cluster's databases, as database/load and pg_dump run.
QString ownerRole()
{
    static const QString role =
        TestDatabase::openAsOwner().execute(u"SELECT current_user AS role"_s).text(u"role"_s);
    return role;
}

// An empty database of the test's own on the test cluster, dropped again on every way out; it is
// loaded by database/load as the cluster's owner, as a hospital's owner loads its database.
class ScratchHospital
{
public:
    explicit ScratchHospital(const QString &purpose)
        : m_name(u"migrations_%1_%2"_s.arg(purpose).arg(QCoreApplication::applicationPid()))
    {
        TestDatabase::runAdmin(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(m_name));
        TestDatabase::runAdmin(u"CREATE DATABASE %1"_s.arg(m_name));
    }
    ~ScratchHospital() { TestDatabase::runAdmin(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(m_name)); }
    ScratchHospital(const ScratchHospital &) = delete;
    ScratchHospital &operator=(const ScratchHospital &) = delete;

    struct Load
    {
        int exitCode = -1;
        QString output;
    };

    Load load(const QStringList &arguments) const
    {
        QProcess process;
        startLoad(process, arguments);
        return loaded(process);
    }

    // database/load started, and its outcome once it has ended: several loads may run at once.
    void startLoad(QProcess &process, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PGDATABASE"_s, m_name);
        environment.insert(u"PGUSER"_s, ownerRole());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(kDatabaseFolder + u"/load"_s, arguments);
    }

    static Load loaded(QProcess &process)
    {
        const bool finished = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
        const QString output = QString::fromUtf8(process.readAll());
        return finished ? Load{process.exitCode(), output} : Load{-1, process.errorString() + u'\n' + output};
    }

    Connection owner() const { return open(ownerRole()); }
    // As the program connects: the program's role, which TestDatabase left in PGUSER.
    Connection program() const { return open(QString()); }

private:
    Connection open(const QString &user) const
    {
        Database::ConnectionSettings settings;
        settings.name = m_name;
        settings.user = user;
        Connection connection;
        connection.open(settings);
        return connection;
    }

    QString m_name;
};

// The schema text that the script gives for the database, as its owner; empty when the script failed.
QString schemaText(const QString &database)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PGDATABASE"_s, database);
    environment.insert(u"PGUSER"_s, ownerRole());
    process.setProcessEnvironment(environment);
    process.start(QDir(kDatabaseFolder).filePath(u"../"_s + kSchemaScript), {u"--print"_s});
    const bool printed = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
                         && process.exitCode() == 0;
    if (!printed)
        qWarning("%s: %s", qPrintable(kSchemaScript), process.readAllStandardError().constData());
    return printed ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

void insert(const Connection &connection, const QString &table, const QStringList &columns,
            const QList<QVariantList> &values)
{
    const QString marks = QStringList(columns.size(), u"?"_s).join(u", "_s);
    for (const QVariantList &row : values)
        connection.executeNonQuery(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s), marks), row);
}

// What a hospital's database held when the tables were the baseline's, written as the program of
// then wrote it: the employee who issued the receipts with her rights, a paid charge slip, the
// receipt that paid it with its lines, a cancelled receipt, the collector's OR series and the
// principal OR.
void writeOlderReceipts(const Connection &owner)
{
    Database::TransactionGuard transaction(owner);
    owner.executeNonQuery(u"INSERT INTO password.tbPasswordMain "
                          "(EmployeeID, LastName, FirstName, DeptCode, UserRights, PasswordHash) "
                          "VALUES (?, 'SANTOS', 'ANA', '47', 'S', public.crypt(?, public.gen_salt('bf', 10)))"_s,
                          {kOlderEmployee, kOlderEmployeePassword});
    insert(owner, u"billing.tbFinancialUserSettings"_s,
           {u"UserID"_s, u"FormType"_s, u"ComputerizedOR"_s, u"ORCancellation"_s, u"Refund"_s},
           {{kOlderEmployee, u"1"_s, true, true, true}});
    insert(owner, u"build_file.tbCoRevenueCode"_s, {u"RevenueID"_s, u"ItemName"_s, u"AccountCode"_s, u"LGrp"_s},
           {{u"LB"_s, u"LABORATORY"_s, u"4101"_s, u"L"_s}});
    insert(owner, u"billing.tbCashPrincipalOR"_s,
           {u"PrincipalOR"_s, u"ReportDate"_s, u"RemitDate"_s, u"Shift"_s, u"UserID"_s},
           {{u"PR-2025-090"_s, QDate(2025, 6, 30), QDate(2025, 7, 1), u"1"_s, u"0101"_s}});
    insert(owner, u"billing.tbCashReceiptTerminal"_s,
           {u"TerminalID"_s, u"ORFrom"_s, u"ORTo"_s, u"ORNumber"_s, u"Suffix"_s, u"CashierName"_s,
            u"PrinORNumber"_s, u"Batch"_s, u"Shift"_s, u"ReceiptType"_s},
           {{u"0101"_s, 1, 500, u"101"_s, u"A"_s, u"JUAN S. DELA CRUZ"_s, u"PR-2025-090"_s, u"1"_s, u"1"_s, u"A"_s}});
    insert(owner, u"billing.tbCashChargeSlip"_s,
           {u"SlipNum"_s, u"SlipDate"_s, u"IDNum"_s, u"PatientName"_s, u"DepartmentID"_s, u"Description"_s},
           {{kOlderSlip, QDateTime(QDate(2025, 6, 30), QTime(9, 15)), u"CASH"_s, u"O'NEIL, ANA"_s, u"LB"_s,
             u"CBC AND URINALYSIS"_s}});
    insert(owner, u"billing.tbCashChargeSlipItem"_s,
           {u"SlipNum"_s, u"RevenueID"_s, u"ItemID"_s, u"Quantity"_s, u"Amount"_s, u"SeniorRate"_s, u"Paid"_s,
            u"ORNumber"_s},
           {{kOlderSlip, u"LB"_s, u"LB-0101"_s, 1, u"350.5000"_s, u"0"_s, true, kOlderReceipt},
            {kOlderSlip, u"LB"_s, u"LB-0102"_s, 2, u"149.2525"_s, u"0.2000"_s, true, kOlderReceipt}});
    const QStringList masterColumns{u"RefNum"_s,    u"TransDate"_s,   u"CutOffDate"_s,  u"Amount"_s,
                                    u"CashAmount"_s, u"PMOAmount"_s,  u"UserID"_s,      u"IDNum"_s,
                                    u"PaymentFrom"_s, u"PaymentType"_s, u"PrintType"_s, u"PaymentFor"_s,
                                    u"Status"_s,    u"CancelDate"_s,  u"Shift"_s,       u"PrincipalOR"_s,
                                    u"Batch"_s,     u"EmployeeCode"_s, u"SeniorID"_s,   u"VatExempt"_s,
                                    u"Vat"_s};
    insert(owner, u"billing.tbCashORMaster"_s, masterColumns,
           {{kOlderReceipt, QDateTime(QDate(2025, 6, 30), QTime(9, 20, 11)), QDate(2025, 6, 30), u"499.7525"_s,
             u"499.7525"_s, u"0"_s, u"0101"_s, u"CASH"_s, u"O'NEIL, ANA"_s, u"O"_s, u"C"_s, kOlderSlip, QVariant(),
             QVariant(), u"1"_s, u"PR-2025-090"_s, u"1"_s, u"0201"_s, u""_s, u"0"_s, u"0"_s},
            {kCancelledReceipt, QDateTime(QDate(2025, 6, 30), QTime(8, 5)), QDate(2025, 6, 30), u"1234.5678"_s,
             u"1234.5678"_s, u"0"_s, u"0101"_s, u"CASH"_s, u"PEDRO O'BRIEN"_s, u"O"_s, u"C"_s,
             u"MEDICAL RECORDS"_s, u"C"_s, QDateTime(QDate(2025, 6, 30), QTime(10, 0)), u"1"_s, u"PR-2025-090"_s,
             u"1"_s, u"0201"_s, u"SC-2231"_s, u"1234.5678"_s, u"0"_s}});
    insert(owner, u"billing.tbCashORDetail"_s,
           {u"RefNum"_s, u"ChargeSlip"_s, u"TransCode"_s, u"ItemID"_s, u"Amount"_s, u"DiscountPercent"_s,
            u"DiscountAmount"_s, u"NetAmount"_s, u"AccountCode"_s, u"PrincipalOR"_s, u"UserID"_s,
            u"Description"_s, u"TransType"_s},
           {{kOlderReceipt, kOlderSlip, u"LB"_s, u"LB-0101"_s, u"350.5000"_s, 0, u"0"_s, u"350.5000"_s, u"4101"_s,
             u"PR-2025-090"_s, u"0101"_s, u"CBC"_s, u"C"_s},
            {kOlderReceipt, kOlderSlip, u"LB"_s, u"LB-0102"_s, u"149.2525"_s, 0, u"0"_s, u"149.2525"_s, u"4101"_s,
             u"PR-2025-090"_s, u"0101"_s, u"URINALYSIS"_s, u"C"_s},
            {kCancelledReceipt, u"MR-1"_s, u"MR"_s, QVariant(), u"1234.5678"_s, 0, u"0"_s, u"1234.5678"_s,
             u"4102"_s, u"PR-2025-090"_s, u"0101"_s, u"MEDICAL RECORDS"_s, u"C"_s}});
    transaction.commit();
}

// The columns of every table of the hospital's schemas, by table, as select lists.
QMap<QString, QString> hospitalColumns(const Connection &owner)
{
    QMap<QString, QString> columns;
    for (const QString &row :
         rows(owner, u"SELECT format('%I.%I', table_schema, table_name), "
                     "string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) "
                     "FROM information_schema.columns WHERE table_schema IN (%1) GROUP BY 1"_s.arg(kHospitalSchemas)))
        columns.insert(row.section(u'|', 0, 0), row.section(u'|', 1));
    return columns;
}

// Every row of those columns, by table, as the server writes the row's values out, in order.
QMap<QString, QStringList> rowsOf(const Connection &owner, const QMap<QString, QString> &columns)
{
    QMap<QString, QStringList> tables;
    for (auto table = columns.cbegin(); table != columns.cend(); ++table)
        tables.insert(table.key(),
                      rows(owner, u"SELECT ROW(%1)::text FROM %2 ORDER BY 1"_s.arg(table.value(), table.key())));
    return tables;
}

QStringList versionRows(const Connection &owner)
{
    return rows(owner, u"SELECT Version, FileName, AppliedAt FROM public.tbSchemaMigration ORDER BY Version"_s);
}

QStringList versionNumbers(const Connection &owner)
{
    return rows(owner, u"SELECT Version FROM public.tbSchemaMigration ORDER BY Version"_s);
}

// What the database's schemas define, without object ids: schemas, tables, columns, constraints,
// indexes, domains and routines with their rights and settings.
QStringList catalog(const Connection &owner)
{
    return rows(owner, uR"(
        WITH s AS (SELECT oid, nspname FROM pg_namespace WHERE nspname IN (%1, 'public'))
        SELECT d FROM (
            SELECT format('schema %s %s', n.nspname, n.nspacl) AS d FROM pg_namespace n JOIN s USING (oid)
            UNION ALL
            SELECT format('relation %s %s %s', c.oid::regclass, c.relkind, c.relacl)
            FROM pg_class c JOIN s ON s.oid = c.relnamespace
            UNION ALL
            SELECT format('column %s.%s %s %s %s %s %s', c.oid::regclass, a.attname, a.attnum,
                          format_type(a.atttypid, a.atttypmod), a.attnotnull, pg_get_expr(ad.adbin, ad.adrelid),
                          a.attacl)
            FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN s ON s.oid = c.relnamespace
            LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum
            WHERE a.attnum > 0 AND NOT a.attisdropped
            UNION ALL
            SELECT format('constraint %s %s %s', coalesce(c.conrelid::regclass::text, c.contypid::regtype::text),
                          c.conname, pg_get_constraintdef(c.oid))
            FROM pg_constraint c JOIN s ON s.oid = c.connamespace
            UNION ALL
            SELECT format('index %s', pg_get_indexdef(i.indexrelid))
            FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid JOIN s ON s.oid = c.relnamespace
            UNION ALL
            SELECT format('domain %s %s', t.oid::regtype, format_type(t.typbasetype, t.typtypmod))
            FROM pg_type t JOIN s ON s.oid = t.typnamespace WHERE t.typtype = 'd'
            UNION ALL
            SELECT format('routine %s %s %s', p.oid::regprocedure, md5(pg_get_functiondef(p.oid)), p.proacl)
            FROM pg_proc p JOIN s ON s.oid = p.pronamespace WHERE p.prokind IN ('f', 'p')
        ) AS definitions
        ORDER BY d)"_s.arg(kHospitalSchemas));
}

// A cash receipt of one typed line of 150.00 under the given number.
ReceiptDraft cashReceipt(const QString &orNumber)
{
    ReceiptDraft draft = CashReceipt(orNumber, u"ANA O'NEIL"_s);
    draft.particulars = u"MEDICAL CERTIFICATE"_s;
    draft.cashAmount = u"150.00"_s;
    draft.lines = {Line({.reference = u"MC-1"_s, .code = u"MC"_s, .description = u"MEDICAL CERTIFICATE"_s,
                         .net = Money(u"150.00"_s), .amount = Money(u"150.00"_s), .accountCode = u"4102"_s,
                         .drCr = u"C"_s, .sourceID = u"MC"_s})};
    return draft;
}

} // namespace

// Upgrades of a hospital's database in place: an older database keeps its receipts and works with
// the program, a second load changes nothing, and a load that fails leaves the database as it was.
class MigrationsTest : public QObject
{
    Q_OBJECT

private:
    // The program on the upgraded database, as its role, signed in as the older receipts' employee:
    // it reads an older receipt and the slip that receipt paid as paid, refuses the older receipt's
    // number and saves a new receipt.
    static void checkProgramWorksOn(const ScratchHospital &hospital)
    {
        Connection program = hospital.program();
        TestConnection::signIn(program, kOlderEmployee, kOlderEmployeePassword);
        Module1::gConnection = program;
        const auto release = qScopeGuard([] { Module1::gConnection = Connection(); });
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(kOlderReceipt);
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.Amount(), Currency::fromText(u"499.7525"_s));
        QCOMPARE(receipt.RemitDate(), u"07/01/2025"_s);
        receipt.RetrieveReceipt(kCancelledReceipt);
        QCOMPARE(receipt.Status(), u"C"_s);

        Database::Recordset status =
            DatabaseCommand(u"BILLING..spCash_AssessStatus"_s, {kOlderSlip.toLower()}).run(program);
        QVERIFY(!status.eof());
        QCOMPARE(status.text(u"Paid"_s), u"499.7525"_s);

        {
            Database::TransactionGuard transaction(program);
            const ReceiptDraft reused = cashReceipt(kOlderReceipt);
            const RuntimeError error =
                raisedBy([&] { ReceiptSave(program, Module1::CurrentSaveSession(), reused).post(100); });
            QVERIFY2(error.description().contains(u"already been issued"_s), qPrintable(error.description()));
        }

        const ReceiptDraft draft = cashReceipt(u"OR0000101A"_s);
        ReceiptSave save(program, Module1::CurrentSaveSession(), draft);
        Database::TransactionGuard transaction(program);
        save.post(101);
        transaction.commit();
        QVERIFY(save.IsStored());
        receipt.RetrieveReceipt(u"OR0000101A"_s);
        QCOMPARE(receipt.Amount(), Currency::fromText(u"150"_s));
        QCOMPARE(rows(program, u"SELECT ORNumber FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"_s,
                      {Module1::gCashierID}),
                 QStringList{u"102"_s});
    }

    // A load that fails says so and changes nothing: the definitions, the version rows and every
    // row stay as they were.
    static void checkFailedLoadChangesNothing(const ScratchHospital &hospital, const QStringList &arguments,
                                              const QString &reason)
    {
        checkEndedLoadChangesNothing(hospital, [&] { return hospital.load(arguments); }, reason);
    }

    // The load that `failing` runs ends without success, saying why, and leaves the database as
    // it was.
    static void checkEndedLoadChangesNothing(const ScratchHospital &hospital,
                                             const std::function<ScratchHospital::Load()> &failing,
                                             const QString &reason)
    {
        const Connection owner = hospital.owner();
        const QStringList definitions = catalog(owner);
        const bool versioned = owner.execute(u"SELECT to_regclass('public.tbSchemaMigration') IS NOT NULL AS v"_s)
                                   .field(u"v"_s)
                                   .toBool();
        const QStringList versions = versioned ? versionRows(owner) : QStringList();
        const QMap<QString, QStringList> tables = rowsOf(owner, hospitalColumns(owner));

        const ScratchHospital::Load failed = failing();
        QVERIFY2(failed.exitCode != 0, qPrintable(failed.output));
        QVERIFY2(failed.output.contains(reason), qPrintable(failed.output));
        QVERIFY2(failed.output.contains(u"changed nothing"_s), qPrintable(failed.output));

        QCOMPARE(catalog(owner), definitions);
        if (versioned)
            QCOMPARE(versionRows(owner), versions);
        QCOMPARE(rowsOf(owner, hospitalColumns(owner)), tables);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestDatabase::available());
        QVERIFY(migrationFiles().size() >= 2);
        QCOMPARE(migrationFiles().constFirst(), u"0001_baseline.sql"_s);
        ReceiptSamples::SetSampleEnvironment();
        // The older collector's environment: the principal OR and collection date of its series.
        Module1::gPrincipalOR = u"PR-2025-090"_s;
        Module1::gCutOffDate = QDate(2025, 6, 30);
        Module1::gORFrom = 1;
        Module1::gORTo = 500;
        Module1::gORSuffix = u"A"_s;
        Module1::SetEmployeeCodeSource([] { return u"0201"_s; });
    }

    // A database at the baseline, with receipts written as the program of then wrote them, gets
    // every later migration; it keeps every row of the baseline's columns, ends defined as a database
    // loaded afresh, and the program works on it. Two more loads change nothing, --demo adding no demo
    // rows to a database that has its tables. A database loaded before migrations were recorded has
    // no version table: it is taken to be at the baseline.
    void anOlderDatabaseIsUpgradedWithItsReceipts_data()
    {
        QTest::addColumn<bool>("versionTable");
        QTest::newRow("at the baseline") << true;
        QTest::newRow("loaded before migrations were recorded") << false;
    }

    void anOlderDatabaseIsUpgradedWithItsReceipts()
    {
        QFETCH(bool, versionTable);
        const ScratchHospital hospital(u"upgrade"_s);
        const ScratchHospital::Load baseline = hospital.load({u"--last"_s, u"0001"_s});
        QVERIFY2(baseline.exitCode == 0, qPrintable(baseline.output));
        QCOMPARE(baseline.output, u"Applying migration 0001_baseline.sql\n"_s);
        const Connection owner = hospital.owner();
        if (!versionTable)
            owner.executeNonQuery(u"DROP TABLE public.tbSchemaMigration"_s);
        writeOlderReceipts(owner);
        const QMap<QString, QString> olderColumns = hospitalColumns(owner);
        const QMap<QString, QStringList> olderRows = rowsOf(owner, olderColumns);

        const ScratchHospital::Load upgrade = hospital.load({});
        QVERIFY2(upgrade.exitCode == 0, qPrintable(upgrade.output));
        QCOMPARE(upgrade.output.contains(u"0001_baseline.sql from before migrations were recorded"_s), !versionTable);
        QVERIFY2(!upgrade.output.contains(u"Applying migration 0001"_s), qPrintable(upgrade.output));
        for (const QString &later : migrationFiles().mid(1))
            QVERIFY2(upgrade.output.contains(u"Applying migration "_s + later), qPrintable(upgrade.output));
        QStringList numbers;
        for (const QString &file : migrationFiles())
            numbers << QString::number(file.left(4).toInt());
        QCOMPARE(versionNumbers(owner), numbers);
        QCOMPARE(rowsOf(owner, olderColumns), olderRows);
        QCOMPARE(catalog(owner), catalog(TestDatabase::openAsOwner()));

        checkProgramWorksOn(hospital);
        if (QTest::currentTestFailed())
            return;

        const QStringList definitions = catalog(owner);
        const QStringList versions = versionRows(owner);
        const QMap<QString, QStringList> tables = rowsOf(owner, hospitalColumns(owner));
        for (const QStringList &arguments : {QStringList{u"--demo"_s}, QStringList{}}) {
            const ScratchHospital::Load again = hospital.load(arguments);
            QVERIFY2(again.exitCode == 0, qPrintable(again.output));
            QVERIFY2(again.output.startsWith(u"The database is up to date: no migration to apply.\n"_s),
                     qPrintable(again.output));
        }
        QCOMPARE(catalog(owner), definitions);
        QCOMPARE(versionRows(owner), versions);
        QCOMPARE(rowsOf(owner, hospitalColumns(owner)), tables);
    }

    // Two loads of one database at once, each round on a database at the baseline holding older
    // receipts: both succeed, one applying the later migrations and the other, having waited,
    // finding the database up to date. The database ends at the last migration, defined as one
    // loaded afresh, with every row it held.
    void twoLoadsAtOnceBothSucceed()
    {
        QStringList numbers;
        for (const QString &file : migrationFiles())
            numbers << QString::number(file.left(4).toInt());
        for (int round = 1; round <= 5; ++round) {
            const ScratchHospital hospital(u"concurrent"_s);
            const ScratchHospital::Load baseline = hospital.load({u"--last"_s, u"0001"_s});
            QVERIFY2(baseline.exitCode == 0, qPrintable(baseline.output));
            const Connection owner = hospital.owner();
            writeOlderReceipts(owner);
            const QMap<QString, QString> olderColumns = hospitalColumns(owner);
            const QMap<QString, QStringList> olderRows = rowsOf(owner, olderColumns);

            QProcess first;
            QProcess second;
            hospital.startLoad(first, {});
            hospital.startLoad(second, {});
            QStringList outputs;
            for (QProcess *process : {&first, &second}) {
                const ScratchHospital::Load load = ScratchHospital::loaded(*process);
                QVERIFY2(load.exitCode == 0, qPrintable(u"round %1:\n"_s.arg(round) + load.output));
                outputs << load.output;
            }
            outputs.sort();
            QVERIFY2(outputs[0].startsWith(u"Applying migration "_s), qPrintable(outputs[0]));
            QVERIFY2(outputs[1].startsWith(u"The database is up to date: no migration to apply.\n"_s)
                         && !outputs[1].contains(u"Applying"_s),
                     qPrintable(outputs[1]));
            QCOMPARE(versionNumbers(owner), numbers);
            QCOMPARE(rowsOf(owner, olderColumns), olderRows);
            QCOMPARE(catalog(owner), catalog(TestDatabase::openAsOwner()));
        }
    }

    // A migration that fails after another one applied in the same load: neither is recorded and
    // nothing that either did stays, neither a table made nor a receipt's row changed.
    void aFailingMigrationLeavesTheDatabaseAsItWas()
    {
        const ScratchHospital hospital(u"failing"_s);
        const ScratchHospital::Load loaded = hospital.load({u"--demo"_s});
        QVERIFY2(loaded.exitCode == 0, qPrintable(loaded.output));

        QTemporaryDir folder;
        QVERIFY(linkMigrations(folder));
        QVERIFY(writeFile(folder.filePath(u"9998_scratch_table.sql"_s),
                          "CREATE TABLE billing.tbScratch (ID integer PRIMARY KEY);\n"
                          "INSERT INTO billing.tbScratch VALUES (1);\n"
                          "UPDATE billing.tbCashORMaster SET Remarks = 'changed';\n"));
        QVERIFY(writeFile(folder.filePath(u"9999_broken.sql"_s),
                          "ALTER TABLE billing.tbCashORMaster ADD COLUMN Scratch integer;\n"
                          "SELECT 1 / 0;\n"));

        checkFailedLoadChangesNothing(hospital, {u"--migrations"_s, folder.path()}, u"9999_broken.sql"_s);
    }

    // A load stopped by Ctrl-C, which a terminal sends to the load and to its psql alike, names the
    // interruption on its last line, whether psql said anything or not, and leaves the database as
    // it was.
    void anInterruptedLoadSaysSo()
    {
        const ScratchHospital hospital(u"interrupted"_s);
        const ScratchHospital::Load loaded = hospital.load({u"--demo"_s});
        QVERIFY2(loaded.exitCode == 0, qPrintable(loaded.output));
        QTemporaryDir folder;
        QVERIFY(linkMigrations(folder));
        QVERIFY(writeFile(folder.filePath(u"9999_slow.sql"_s), "SELECT pg_sleep(600);\n"));

        QString output;
        bool reachedTheMigration = false;
        const auto interrupted = [&] {
            QProcess process;
            hospital.startLoad(process, {u"--migrations"_s, folder.path()});
            const Connection owner = hospital.owner();
            reachedTheMigration = QTest::qWaitFor(
                [&] {
                    return owner
                        .execute(u"SELECT count(*) > 0 AS running FROM pg_stat_activity "
                                 u"WHERE datname = current_database() AND query LIKE 'SELECT pg_sleep(600)%'"_s)
                        .field(u"running"_s)
                        .toBool();
                },
                120000);
            interruptAsATerminal(process.processId());
            const ScratchHospital::Load load = ScratchHospital::loaded(process);
            output = load.output;
            return load;
        };
        const QString lastLine = u"database/load: the load was interrupted (Ctrl-C or a stop signal) and changed nothing.\n"_s;
        checkEndedLoadChangesNothing(hospital, interrupted, lastLine);
        QVERIFY(reachedTheMigration);
        QVERIFY2(output.endsWith(lastLine), qPrintable(output));
    }

    // The program's role holds every lock it can take of the load's: the advisory key, which
    // orders only the first load, held for its session, and the lock table by its number inside a
    // transaction it keeps open. The table itself it cannot name. A load then runs to its end.
    void theProgramsRoleCannotHoldALoadBack()
    {
        const ScratchHospital hospital(u"heldback"_s);
        const ScratchHospital::Load loaded = hospital.load({u"--demo"_s});
        QVERIFY2(loaded.exitCode == 0, qPrintable(loaded.output));
        const QVariant lockTable =
            hospital.owner().execute(u"SELECT 'cashier_load.tbLoadLock'::regclass::oid AS o"_s).field(u"o"_s);

        const Connection program = hospital.program();
        program.execute(u"SET idle_in_transaction_session_timeout = 0"_s);
        program.execute(u"SELECT pg_advisory_lock(7305163040917452)"_s);
        for (const QString &statement : {u"LOCK TABLE cashier_load.tbLoadLock IN ACCESS SHARE MODE"_s,
                                         u"SELECT * FROM cashier_load.tbLoadLock FOR UPDATE"_s}) {
            Database::TransactionGuard transaction(program);
            const RuntimeError error = raisedBy([&] { program.execute(statement); });
            QVERIFY2(error.description().contains(u"permission denied for schema cashier_load"_s),
                     qPrintable(error.description()));
        }
        Database::TransactionGuard holding(program);
        program.execute(u"SELECT pg_relation_size(?::oid)"_s, {lockTable});

        QProcess process;
        hospital.startLoad(process, {});
        const bool ended = process.waitForFinished(120000);
        if (!ended)
            process.kill();
        const QString output = QString::fromUtf8(process.readAll());
        QVERIFY2(ended && process.exitCode() == 0, qPrintable(output));
    }

    // A database without a version table that holds only some of the baseline's tables was not
    // made by this program's load: it is not taken for one at the baseline.
    void aPartOfTheBaselineIsNotTakenForIt()
    {
        const ScratchHospital hospital(u"partial"_s);
        const ScratchHospital::Load baseline = hospital.load({u"--last"_s, u"0001"_s});
        QVERIFY2(baseline.exitCode == 0, qPrintable(baseline.output));
        hospital.owner().executeNonQuery(
            u"DROP TABLE public.tbSchemaMigration; DROP TABLE billing.tbCashCardMaster"_s);

        checkFailedLoadChangesNothing(hospital, {}, u"lacks billing.tbCashCardMaster"_s);
    }

    // The schema file shows the tables as a fresh load makes them: it holds the text that its
    // script prints for this test's own database, a copy of a fresh load. A migration added
    // without the file written again fails here, naming the first line that differs.
    void theSchemaFileIsCurrent()
    {
        QFile file(kDatabaseFolder + u'/' + kSchemaFile);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QStringList written = QString::fromUtf8(file.readAll()).split(u'\n');
        const QString printed = schemaText(TestDatabase::name());
        QVERIFY2(printed.contains(u"CREATE TABLE billing.tbcashormaster ("_s), qPrintable(kSchemaScript + u" failed"_s));
        const QStringList loaded = printed.split(u'\n');

        qsizetype line = 0;
        while (line < written.size() && line < loaded.size() && written[line] == loaded[line])
            ++line;
        QVERIFY2(written == loaded,
                 qPrintable(u"database/%1 is not what a fresh load gives; at line %2 the file has \"%3\" and the "
                            "load \"%4\". Write it again with %5 and commit it."_s.arg(
                                kSchemaFile, QString::number(line + 1), written.value(line), loaded.value(line),
                                kSchemaScript)));
    }
};

CASHIER_TEST_MAIN(MigrationsTest)
#include "tst_migrations.moc"
