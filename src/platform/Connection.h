#pragma once

#include "ConnectionSettings.h"
#include "Recordset.h"
#include "SessionBinding.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace Database {

// A database connection held by reference: copies of a Connection are the same connection, and
// the connection goes when the last copy does. A default-constructed Connection is closed.
//
// Statements take '?' placeholders (outside quotes and comments), and the values travel apart from
// the text as the statement's parameters, in order; SQL text is never built from a value, and a
// number of values other than the number of placeholders raises DatabaseStatement. A null QVariant
// is SQL NULL; a QString, even an empty one, is text. Numbers, bools, QDate, QTime and QDateTime
// (sent as its local date and time) may be bound as well; any other type, an invalid date or time,
// a number that is not finite or text holding a NUL character raises 13. A statement without
// values may hold several statements; its result is the last one's. Every failure raises
// RuntimeError: DatabaseUnspecified when connecting, DatabaseStatement otherwise, with the server's
// message and source "PostgreSQL".
//
// A connection that the server lost (a restart, an ended server process, a broken network) is
// noticed before the next statement is sent, or by the statement that was under way, which then
// raises DatabaseConnectionLost and is never sent again. Outside a transaction the next statement
// first reopens the connection once, with the same settings and session options, and raises
// DatabaseConnectionLost when that fails; inside one nothing is reopened: the server has dropped
// the work, every statement raises DatabaseConnectionLost, and rolling back ends the transaction
// so that the next action reopens. A lost connection still counts as open.
// Object names "DB..object" in statements and procedure names are mapped (ObjectNames.h).
class Connection
{
public:
    Connection();

    // Opens the connection with DateStyle ISO, MDY, IntervalStyle postgres, client encoding UTF8,
    // the hospital database's own time zone (the one it was loaded with; a database loaded without
    // one keeps the session's), transactions read committed and writable by default,
    // synchronous_commit on, the search path "public", the settings' statement and lock timeouts
    // and an idle-in-transaction timeout of 5 seconds, no idle-session timeout and no exit on an
    // error, which hold over whatever the role or the database sets for its sessions; every other
    // setting the role set for itself takes the server's built-in value. An ALTER ROLE ... SET by
    // the program's own role can neither weaken a commit, move the program's dates, stop or end
    // its transactions and sessions, stall its statements nor change what a name in a statement
    // stands for. The session names the program, its version and the last migration of the
    // database it was built for, which the sign-in checks. The timeouts and the name hold from the
    // log-on; the rest cost one round trip. A log-on that the server does not answer within the
    // connect timeout raises.
    void open(const ConnectionSettings &settings);
    // A second connection to the same server, opened from the settings in memory (no connection
    // text and no password pass through the program); it has its own transactions.
    Connection clone() const;
    bool isOpen() const;
    // Binds this connection's server session, every session that reopening it starts and those of
    // its clones, which share the binding, with the binding's call: before a session's first
    // statement, and again before the next statement outside a transaction once the binding
    // changed, so that a connection that is never used costs nothing. A statement whose session
    // cannot be bound raises the server's refusal and is not sent. alreadyBound says that the
    // session open now was bound by the call that returned what the binding holds (a sign-in). The
    // binding's statements, like the session options, are not counted as sent.
    void setSessionBinding(const std::shared_ptr<SessionBinding> &binding, bool alreadyBound);
    std::shared_ptr<SessionBinding> sessionBinding() const;
    // True for copies of one connection; two connections to the same server are not equal.
    friend bool operator==(const Connection &left, const Connection &right) { return left.m_state == right.m_state; }
    // Closing a closed connection does nothing; an open transaction is rolled back by the server.
    void close();

    // The rows of the statement; an empty Recordset for a statement that returns none.
    Recordset execute(const QString &sql, const QVariantList &values = {}) const;
    // The number of rows the statement inserted, updated or deleted; 0 for one that returns rows.
    int executeNonQuery(const QString &sql, const QVariantList &values = {}) const;
    // "SELECT * FROM db.procedure(?, ...)" with one bound value each; a procedure that returns
    // nothing gives an empty Recordset. A name other than a plain object name is refused.
    Recordset callProcedure(const QString &name, const QVariantList &values = {}) const;

    // One transaction at a time: beginning a second one raises, as committing without one does.
    // A failed commit raises; the server has then rolled the transaction back. Rolling back
    // without a transaction does nothing, so that error handling can always roll back; rolling
    // back on a lost connection only ends the transaction; a failed rollback ends the session, so
    // that the server drops the work, and raises.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // For drills and measurement; the program itself uses none of these.
    //
    // A drill refuses the n-th statement that its connection sends once the drill is armed
    // (1: the first): the server refuses it as a failing statement, since a statement that raises
    // goes in its place, so that a transaction open on the server is really aborted. A COMMIT
    // chosen so goes after that statement, and the server answers it with ROLLBACK. A drill counts
    // every statement its connection sends, across COMMIT and the next BEGIN, so that a commit in
    // the middle of a save cannot hide the statements after it; it refuses one statement at most
    // and ends when it is set again or its connection is closed.
    //
    // A drill armed on this connection now, in place of any drill it has; an n of 0 or less only
    // ends that drill.
    void failStatement(int n);
    // A drill armed on the next transaction that a connection of this process begins, counting its
    // BEGIN as the first statement, and counting on that connection from then on. It reaches a
    // connection that a drill cannot name, such as a window's own. Every call ends the drill that
    // the call before set, also where that one counts already; an n of 0 or less sets none.
    static void failStatementOfNextTransaction(int n);
    // What the connection of the drill that failStatementOfNextTransaction set last sent from its
    // BEGIN on: the text of each statement, a refused one as the statement it stands for. Empty
    // while that drill waits for a BEGIN; kept after the drill ended, until the next call sets one.
    static QStringList statementsOfNextTransactionDrill();
    // The next transaction that a connection of this process begins: its COMMIT is sent and done
    // by the server, then the session is dropped before the answer is read, as when the network
    // fails at that moment; commitTrans raises DatabaseConnectionLost for a lost commit. The switch
    // ends with that transaction.
    static void loseCommitAnswerOfNextTransaction();
    // The statements this connection sent (BEGIN, COMMIT and ROLLBACK among them), not counting the
    // session options that opening or reopening it sends; a drill's refused statement counts as the
    // one it stands for.
    qint64 statementsSent() const;

private:
    struct State;

    std::shared_ptr<State> m_state;
};

} // namespace Database
