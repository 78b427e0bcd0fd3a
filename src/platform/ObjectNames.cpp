#include "ObjectNames.h"

#include "DatabaseError.h"
#include "RuntimeError.h"

#include <QRegularExpression>

namespace Database {

namespace {

// Alternatives tried at each position, leftmost first: a quoted or commented stretch is consumed
// whole, so that a name inside it is never seen; only the last alternative captures a name.
const QRegularExpression &statementTokens()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w$])[Ee]'(?:[^'\\]|\\.|'')*')"  // escape string E'...'
                       R"(|'(?:[^']|'')*')"                     // string literal
                       R"(|"(?:[^"]|"")*")"                     // quoted identifier
                       R"(|(\$(?:[A-Za-z_]\w*)?\$)[\s\S]*?\1)"  // dollar-quoted text
                       R"(|--[^\n]*)"
                       R"(|/\*[\s\S]*?\*/)"
                       R"(|\b(billing|build_file|patient_data|password|inventory|accounting)\.(?:dbo)?\.(?=[A-Za-z_]))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &plainObjectName()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[A-Za-z_]\w*(?:\.(?:dbo)?\.[A-Za-z_]\w*|\.[A-Za-z_]\w*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString MapObjectNames(const QString &statement)
{
    QString mapped;
    qsizetype copied = 0;
    auto tokens = statementTokens().globalMatch(statement);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch token = tokens.next();
        const QString schema = token.captured(2);
        if (schema.isEmpty())
            continue;
        mapped += QStringView(statement).mid(copied, token.capturedStart() - copied);
        mapped += schema.toLower() + u'.';
        copied = token.capturedEnd();
    }
    mapped += QStringView(statement).mid(copied);
    return mapped;
}

QString ObjectName(const QString &name)
{
    if (!plainObjectName().match(name).hasMatch())
        throw RuntimeError(RuntimeError::DatabaseStatement,
                           QStringLiteral("\"%1\" is not a valid object name.").arg(name), ErrorSource());
    return MapObjectNames(name);
}

} // namespace Database
