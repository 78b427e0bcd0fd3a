#include "TestMain.h"
#include "TestConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// A name of the hospital database as the program writes it: "BILLING..spCash_X" in a procedure
// call, "BILLING.dbo.fnCash_X" in a template's table location, "password.fnEmployeeName" in the
// text of a statement.
const QRegularExpression &objectName()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\b(billing|build_file|patient_data|password|inventory|accounting)(\.\.|\.dbo\.|\.)([A-Za-z_]\w*))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A comment may name what nothing calls.
QString withoutComments(const QString &text, bool xml)
{
    static const QRegularExpression codeComments(QStringLiteral(R"((?m)/\*[\s\S]*?\*/|(^|\s)//.*$)"));
    static const QRegularExpression xmlComments(QStringLiteral(R"(<!--[\s\S]*?-->)"));
    return QString(text).remove(xml ? xmlComments : codeComments);
}

struct Mention
{
    QString file;             // the first file that names it
    bool asProcedure = false; // written "DB..name" or "DB.dbo.name" somewhere: a call, or a table
};

void addNamesOf(const QDir &root, const QString &path, bool xml, QMap<QString, Mention> &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", qPrintable(path));
    const QString text = withoutComments(QString::fromUtf8(file.readAll()), xml);
    for (auto matches = objectName().globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        Mention &mention = names[(match.captured(1) + u'.' + match.captured(3)).toLower()];
        if (mention.file.isEmpty())
            mention.file = root.relativeFilePath(path);
        mention.asProcedure = mention.asProcedure || match.captured(2) != u'.';
    }
}

// Every name of the hospital database that the program's code and its report templates write.
QMap<QString, Mention> namesInTheProgram()
{
    const QDir root(QStringLiteral(CASHIER_SOURCE_DIR));
    QMap<QString, Mention> names;
    QDirIterator code(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                      QDir::Files, QDirIterator::Subdirectories);
    while (code.hasNext())
        addNamesOf(root, code.next(), false, names);
    const QDir templates(root.filePath(QStringLiteral("templates")));
    for (const QString &name : templates.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        addNamesOf(root, templates.filePath(name), true, names);
    return names;
}

// The routines that the tables' policies call, which the role's own reads of those tables call.
QSet<QString> routinesOfPolicies()
{
    QSet<QString> routines;
    for (Database::Recordset rows = TestConnection::openUnbound().execute(QStringLiteral(
             "SELECT DISTINCT n.nspname || '.' || p.proname AS name "
             "FROM pg_catalog.pg_depend d "
             "JOIN pg_catalog.pg_proc p ON p.oid = d.refobjid "
             "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
             "WHERE d.classid = 'pg_catalog.pg_policy'::regclass AND d.refclassid = 'pg_catalog.pg_proc'::regclass"));
         !rows.eof(); rows.moveNext())
        routines.insert(rows.text(QStringLiteral("name")).toLower());
    return routines;
}

} // namespace

// The program's role may execute exactly the routines that the program and its report templates
// call, with those that the tables' policies call on its reads. One that nothing calls only widens what a connection of the role, opened by hand, can do;
// one that is called but not executable fails in the window or report that calls it.
class EntryPointsTest : public QObject
{
    Q_OBJECT

private slots:
    void roleExecutesWhatTheProgramCallsAndNothingElse()
    {
        const QMap<QString, Mention> mentioned = namesInTheProgram();
        QVERIFY2(mentioned.size() > 100, "the program's sources were not found under " CASHIER_SOURCE_DIR);

        QSet<QString> routines;
        QSet<QString> executable;
        QSet<QString> relations;
        for (Database::Recordset rows = TestConnection::openUnbound().execute(QStringLiteral(
                 "SELECT n.nspname || '.' || p.proname AS name, true AS routine, "
                 "       has_function_privilege(p.oid, 'EXECUTE') AS executable "
                 "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                 "WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
                 "UNION ALL "
                 "SELECT n.nspname || '.' || c.relname, false, false "
                 "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                 "WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
                 "  AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"));
             !rows.eof(); rows.moveNext()) {
            const QString name = rows.text(QStringLiteral("name"));
            (rows.field(QStringLiteral("routine")).toBool() ? routines : relations).insert(name);
            if (rows.field(QStringLiteral("executable")).toBool())
                executable.insert(name);
        }

        const QSet<QString> ofPolicies = routinesOfPolicies();
        QStringList calledNowhere;
        for (const QString &name : executable) {
            if (!mentioned.contains(name) && !ofPolicies.contains(name))
                calledNowhere << name;
        }
        QStringList notExecutable;
        for (auto name = mentioned.cbegin(); name != mentioned.cend(); ++name) {
            const bool called = routines.contains(name.key()) || (name->asProcedure && !relations.contains(name.key()));
            if (called && !executable.contains(name.key()))
                notExecutable << QStringLiteral("%1 (%2)").arg(name.key(), name->file);
        }
        calledNowhere.sort();
        QVERIFY2(calledNowhere.isEmpty() && notExecutable.isEmpty(),
                 qPrintable(QStringLiteral("\nThe program's role may execute, and nothing calls: %1"
                                           "\nCalled, and the role may not execute or there is none: %2")
                                .arg(calledNowhere.join(QStringLiteral(", ")),
                                     notExecutable.join(QStringLiteral(", ")))));
    }
};

CASHIER_TEST_MAIN(EntryPointsTest)
#include "tst_entrypoints.moc"
