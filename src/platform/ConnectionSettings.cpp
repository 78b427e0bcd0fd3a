/*
 * Reads the "Database" section through SettingsStore into a ConnectionSettings, trimming every
 * value first. Host, name and user pass through as read, while the port and the three timeouts are
 * parsed here, and one that is unreadable or out of range raises DatabaseUnspecified naming its
 * key. An empty timeout keeps the struct's member default, which fromSettings passes in as the
 * fallback.
 */
#include "ConnectionSettings.h"

#include "DatabaseError.h"
#include "RuntimeError.h"
#include "SettingsStore.h"

namespace Database {

namespace {

const QString Section = QStringLiteral("Database");

QString setting(const QString &key)
{
    return SettingsStore::GetSetting(Section, key).trimmed();
}

[[noreturn]] void refuse(const QString &key, const QString &what)
{
    throw RuntimeError(RuntimeError::DatabaseUnspecified,
                       QStringLiteral("The %1 of the Database settings is not %2.").arg(key, what), ErrorSource());
}

// An empty port gives 0, which leaves the port to libpq; "5432" gives 5432, while "0", "70000" or
// "54x" raise.
int portOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        refuse(QStringLiteral("Port"), QStringLiteral("a port number"));
    return port;
}

// For example StatementTimeout "45" gives 45 and an empty key gives the default passed in, while
// "-1", "86401" or "1.5" raise.
int secondsOf(const QString &key, int defaultSeconds)
{
    const QString text = setting(key);
    if (text.isEmpty())
        return defaultSeconds;
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 0 || seconds > 86400)
        refuse(key, QStringLiteral("a number of seconds"));
    return seconds;
}

} // namespace

ConnectionSettings ConnectionSettings::fromSettings()
{
    ConnectionSettings settings;
    settings.host = setting(QStringLiteral("Host"));
    settings.port = portOf(setting(QStringLiteral("Port")));
    settings.name = setting(QStringLiteral("Name"));
    settings.user = setting(QStringLiteral("User"));
    settings.connectTimeout = secondsOf(QStringLiteral("ConnectTimeout"), settings.connectTimeout);
    settings.statementTimeout = secondsOf(QStringLiteral("StatementTimeout"), settings.statementTimeout);
    settings.lockTimeout = secondsOf(QStringLiteral("LockTimeout"), settings.lockTimeout);
    return settings;
}

} // namespace Database
