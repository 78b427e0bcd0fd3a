#pragma once

#include <QString>
#include <memory>

class QSettings;

// The per-user settings store of the program, kept under the program's title. Values are text;
// an absent key reads as the given default.
namespace SettingsStore {

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString());
void SaveSetting(const QString &section, const QString &key, const QString &value);

// The store itself, for readers of a whole section (the database settings).
std::unique_ptr<QSettings> open();

} // namespace SettingsStore
