#pragma once

#include "platform/Connection.h"

namespace ReportEngine {

// The one connection through which a print reads every table of its report and subreports. Each
// table used to open a connection of its own, and every connection costs a log-on and the binding
// of its session, which a receipt printed at the counter waits for.
class PrintConnection
{
public:
    // A clone of the session (Connection::clone: opened from the settings in memory, bound to the
    // session's sign-in), opened for the first table logged on with that session and given to every
    // table logged on with it after. Tables logged on with another session get a clone of that
    // one, which then serves the tables logged on after them.
    Database::Connection of(const Database::Connection &session);

private:
    Database::Connection m_session;
    Database::Connection m_clone;
};

} // namespace ReportEngine
