#include "TransactionGuard.h"

namespace Database {

TransactionGuard::TransactionGuard(Connection connection)
    : m_connection(std::move(connection))
{
    m_connection.beginTrans();
}

// A rollback that fails has closed the connection, which drops the work on the server; the error
// itself has nowhere to go from a destructor.
TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    try {
        m_connection.rollbackTrans();
    } catch (...) {
    }
}

void TransactionGuard::commit()
{
    m_open = false;
    m_connection.commitTrans();
}

} // namespace Database
