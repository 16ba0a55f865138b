#pragma once

#include <QString>

namespace platform {

// The per-user settings store: text values by application, section and key.
// Each application name has its own INI file in the user's configuration directory.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// False when the store refused the write (an unwritable or damaged settings file).
bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
// An empty key deletes the whole section.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// How a stored text reads as a number or a switch: text that is no number ("nan" and "inf"
// are none) gives the default, so a damaged store never stops the program.
double SettingNumber(const QString& text, double defaultValue);
bool SettingSwitch(const QString& text, bool defaultValue);
// A whole number (a stored fraction is cut off) from lowest to highest; text that is no finite
// number in that range gives the default.
int SettingWhole(const QString& text, int defaultValue, int lowest, int highest);

} // namespace platform
