#pragma once

#include <QString>

// The program's own section "Settings" of the settings store, under the application title:
// window places and sizes, list views, the toolbar's size and captions.
namespace appsettings {

// The stored text, or the default when there is none.
QString Setting(const QString& key, const QString& defaultValue);
// Written through at once; false when the store refused it.
bool SaveSetting(const QString& key, const QString& value);

} // namespace appsettings
