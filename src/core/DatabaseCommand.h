#pragma once

#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>

// One call of one stored procedure: its name as the program spells it ("billing..spCash_X") and
// its values in the procedure's order. Building a command runs nothing; the caller chooses the
// connection, and so the transaction, that runs it.
class DatabaseCommand
{
public:
    DatabaseCommand() = default;
    DatabaseCommand(QString procedure, QVariantList values);

    const QString &procedure() const { return m_procedure; }
    const QVariantList &values() const { return m_values; }

    // The procedure's rows, if it returns any; a failure raises RuntimeError.
    Database::Recordset run(const Database::Connection &connection) const;

    friend bool operator==(const DatabaseCommand &, const DatabaseCommand &) = default;

private:
    QString m_procedure;
    QVariantList m_values;
};
