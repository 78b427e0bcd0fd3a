/*
 * Reads and writes per-user text settings in an INI file named after the program's title. Each
 * call opens its own QSettings through open(), so no store object lives between calls.
 */
#include "SettingsStore.h"

#include "App.h"
#include "RuntimeError.h"

#include <QSettings>

namespace SettingsStore {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, App::Title(), App::Title());
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    auto settings = open();
    settings->beginGroup(section);
    return settings->value(key, defaultValue).toString();
}

void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    auto settings = open();
    settings->beginGroup(section);
    settings->setValue(key, value);
    settings->endGroup();
    // sync runs before status is read, because a failed write only shows in the status once the
    // file has been written.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw RuntimeError(RuntimeError::PathFileAccessError,
                           QStringLiteral("The settings could not be written to %1.").arg(settings->fileName()));
}

} // namespace SettingsStore
