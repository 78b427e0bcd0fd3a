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

int portOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("The Port of the Database settings is not a port number."),
                           ErrorSource());
    return port;
}

} // namespace

ConnectionSettings ConnectionSettings::fromSettings()
{
    ConnectionSettings settings;
    settings.host = setting(QStringLiteral("Host"));
    settings.port = portOf(setting(QStringLiteral("Port")));
    settings.name = setting(QStringLiteral("Name"));
    settings.user = setting(QStringLiteral("User"));
    return settings;
}

} // namespace Database
