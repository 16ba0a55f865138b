/*
 * Forwards reads and writes to the platform's settings store, supplying the application title and
 * one fixed section, so callers give only a key.
 */
#include "core/appsettings.h"

#include "platform/app.h"
#include "platform/settings.h"

namespace appsettings {

namespace {
const QString Section = QStringLiteral("Settings");
}

QString Setting(const QString& key, const QString& defaultValue)
{
    return platform::GetSetting(platform::App::Title(), Section, key, defaultValue);
}

bool SaveSetting(const QString& key, const QString& value)
{
    return platform::SaveSetting(platform::App::Title(), Section, key, value);
}

} // namespace appsettings
