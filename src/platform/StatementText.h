#pragma once

#include <QString>
#include <functional>

namespace Database {

// The statement with every stretch outside quoted literals (also E'...' and dollar quotes), quoted
// identifiers and comments replaced by what rewrite makes of it; the quoted and commented
// stretches are kept as they are, so that nothing inside them is ever rewritten.
QString RewriteOutsideQuotes(const QString &statement, const std::function<QString(const QString &)> &rewrite);

// The statement with its '?' placeholders outside quotes and comments numbered $1, $2, ... in
// order, as the server takes parameters. A number of placeholders other than valueCount raises
// DatabaseStatement.
QString NumberedPlaceholders(const QString &statement, qsizetype valueCount);

} // namespace Database
