#include "SessionBinding.h"

#include <atomic>

namespace Database {

namespace {

// Generations are unique across bindings, so that a connection given another binding binds anew.
quint64 nextGeneration()
{
    static std::atomic<quint64> counter = 0;
    return ++counter;
}

} // namespace

void SessionBinding::set(const QString &procedure, const QVariantList &values)
{
    const std::lock_guard lock(m_mutex);
    m_call = {procedure, values, nextGeneration()};
}

void SessionBinding::clear()
{
    set(QString(), {});
}

void SessionBinding::takeFrom(SessionBinding &other)
{
    const Call taken = other.call();
    other.clear();
    set(taken.procedure, taken.values);
}

SessionBinding::Call SessionBinding::call() const
{
    const std::lock_guard lock(m_mutex);
    return m_call;
}

} // namespace Database
