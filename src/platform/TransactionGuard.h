#pragma once

#include "Connection.h"

namespace Database {

// A transaction that is rolled back on every way out of its scope (return, exception) unless
// commit() succeeded. A commit that fails raises, and nothing of the transaction is kept.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    Connection m_connection;
    bool m_open = true;
};

} // namespace Database
