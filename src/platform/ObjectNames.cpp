/*
 * Rewrites database-qualified object names into schema form. MapObjectNames applies
 * withMappedPrefixes to each stretch of text outside quotes and comments through
 * RewriteOutsideQuotes. ObjectName first checks a single name against a strict anchored pattern,
 * then maps it the same way.
 */
#include "ObjectNames.h"

#include "DatabaseError.h"
#include "RuntimeError.h"
#include "StatementText.h"

#include <QRegularExpression>

namespace Database {

namespace {

// A hospital database's prefix of an object name, outside quotes and comments.
const QRegularExpression &databasePrefix()
{
    // The lookahead leaves the object's first character unconsumed, and the optional dbo takes
    // both forms. Example: "BILLING..tbX" and "Billing.dbo.tbX" each match "BILLING.." or
    // "Billing.dbo.".
    static const QRegularExpression pattern(
        QStringLiteral(R"(\b(billing|build_file|patient_data|password|inventory|accounting)\.(?:dbo)?\.(?=[A-Za-z_]))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Copies the text between matches unchanged and writes each matched prefix as its lower-cased
// database name plus one dot, so "BILLING.dbo.tbX" becomes "billing.tbX".
QString withMappedPrefixes(const QString &code)
{
    QString mapped;
    qsizetype copied = 0;
    auto prefixes = databasePrefix().globalMatch(code);
    while (prefixes.hasNext()) {
        const QRegularExpressionMatch prefix = prefixes.next();
        mapped += QStringView(code).mid(copied, prefix.capturedStart() - copied);
        mapped += prefix.captured(1).toLower() + u'.';
        copied = prefix.capturedEnd();
    }
    mapped += QStringView(code).mid(copied);
    return mapped;
}

const QRegularExpression &plainObjectName()
{
    // Anchored at both ends: one identifier, optionally qualified once. Spaces, quotes, semicolons
    // and anything else never match, so ObjectName raises for them.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[A-Za-z_]\w*(?:\.(?:dbo)?\.[A-Za-z_]\w*|\.[A-Za-z_]\w*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString MapObjectNames(const QString &statement)
{
    return RewriteOutsideQuotes(statement, withMappedPrefixes);
}

QString ObjectName(const QString &name)
{
    if (!plainObjectName().match(name).hasMatch())
        throw RuntimeError(RuntimeError::DatabaseStatement,
                           QStringLiteral("\"%1\" is not a valid object name.").arg(name), ErrorSource());
    return MapObjectNames(name);
}

} // namespace Database
