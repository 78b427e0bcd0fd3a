#pragma once

#include <QString>
#include <QVariantList>
#include <mutex>

namespace Database {

// The procedure call that ties a server session to whoever signed in, shared by a connection and
// every connection cloned from it (Connection::setSessionBinding). Its values may hold a secret:
// they stay here, in memory, and go to the server as bound values only; clearing the call or
// taking it over from another binding leaves no copy behind. Each change gets a new generation, by
// which a connection knows that its session must be bound again.
class SessionBinding
{
public:
    struct Call
    {
        QString procedure;
        QVariantList values;
        quint64 generation = 0;
    };

    // A procedure name of "DB..object" form and its values; an empty name binds nothing.
    void set(const QString &procedure, const QVariantList &values);
    void clear();
    // Takes the other binding's call, as a change of this one; the other is cleared.
    void takeFrom(SessionBinding &other);
    Call call() const;

private:
    mutable std::mutex m_mutex;
    Call m_call;
};

} // namespace Database
