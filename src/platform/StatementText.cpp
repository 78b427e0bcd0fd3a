/*
 * Rewrites SQL text only outside quoted stretches and comments. One pattern finds each literal,
 * quoted identifier, dollar quote and comment in turn, and RewriteOutsideQuotes passes the gaps
 * between them to a callback. NumberedPlaceholders uses that callback to number the '?'
 * placeholders and then checks their count.
 */
#include "StatementText.h"

#include "DatabaseError.h"

#include <QRegularExpression>

namespace Database {

namespace {

// Alternatives tried at each position, leftmost first, so that a quote or comment opener inside
// an earlier quoted stretch is never taken for one.
const QRegularExpression &quotedStretches()
{
    // The lookbehind keeps an E that ends a longer name from opening an escape string; \1 lets a
    // dollar quote end only at the tag it began with, $$ or $tag$.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w$])[Ee]'(?:[^'\\]|\\.|'')*')"  // escape string E'...'
                       R"(|'(?:[^']|'')*')"                     // string literal
                       R"(|"(?:[^"]|"")*")"                     // quoted identifier
                       R"(|(\$(?:[A-Za-z_]\w*)?\$)[\s\S]*?\1)"  // dollar-quoted text
                       R"(|--[^\n]*)"
                       R"(|/\*[\s\S]*?\*/)"));
    return pattern;
}

} // namespace

QString RewriteOutsideQuotes(const QString &statement, const std::function<QString(const QString &)> &rewrite)
{
    QString result;
    qsizetype copied = 0;
    auto stretches = quotedStretches().globalMatch(statement);
    while (stretches.hasNext()) {
        const QRegularExpressionMatch quoted = stretches.next();
        // The gap before each match goes through rewrite and the match is copied untouched; copied
        // marks where the next gap begins.
        result += rewrite(statement.mid(copied, quoted.capturedStart() - copied));
        result += quoted.capturedView();
        copied = quoted.capturedEnd();
    }
    // The tail after the last match is rewritten too, so a statement without quotes is rewritten
    // whole.
    result += rewrite(statement.mid(copied));
    return result;
}

QString NumberedPlaceholders(const QString &statement, qsizetype valueCount)
{
    qsizetype count = 0;
    const QString numbered = RewriteOutsideQuotes(statement, [&count](const QString &code) {
        QString text;
        for (const QChar c : code) {
            // Numbering follows order of appearance: "a = ? and b = '?' and c = ?" gives $1 and
            // $2, and the quoted '?' stays.
            if (c == u'?')
                text += u'$' + QString::number(++count);
            else
                text += c;
        }
        return text;
    });
    if (count != valueCount)
        throw UsageError(QStringLiteral("The statement has %1 placeholder(s) but %2 value(s) were given.")
                             .arg(count)
                             .arg(valueCount));
    return numbered;
}

} // namespace Database
