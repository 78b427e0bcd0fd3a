/*
 * Holds a procedure name and its values, and hands both unchanged to the connection's procedure
 * call when run.
 */
#include "DatabaseCommand.h"

#include <utility>

DatabaseCommand::DatabaseCommand(QString procedure, QVariantList values)
    : m_procedure(std::move(procedure))
    , m_values(std::move(values))
{
}

Database::Recordset DatabaseCommand::run(const Database::Connection &connection) const
{
    return connection.callProcedure(m_procedure, m_values);
}
