/*
 * Hands out one clone per session and clones again whenever a different session arrives or the
 * clone has closed.
 */
#include "PrintConnection.h"

namespace ReportEngine {

Database::Connection PrintConnection::of(const Database::Connection &session)
{
    if (m_session != session || !m_clone.isOpen()) {
        m_clone = session.clone();
        m_session = session;
    }
    return m_clone;
}

} // namespace ReportEngine
