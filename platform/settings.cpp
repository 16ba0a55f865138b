/*
 * Reads and writes text settings in an INI file per application, and turns stored text into
 * numbers and switches with a fallback. Each store call opens its own QSettings, so nothing is
 * kept here between calls.
 */
#include "settings.h"

#include <QSettings>
#include <cmath>

namespace platform {

namespace {
QString path(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, app, app);
    const QVariant v = store.value(path(section, key));
    // A stored empty text is still valid and is returned; only a missing entry gives the default.
    return v.isValid() ? v.toString() : defaultValue;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, app, app);
    store.setValue(path(section, key), value);
    // Writes the change out now, so that the status below covers the file access too.
    store.sync();
    return store.status() == QSettings::NoError;
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, app, app);
    store.remove(key.isEmpty() ? section : path(section, key));
    store.sync();
}

double SettingNumber(const QString& text, double defaultValue)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : defaultValue;
}

bool SettingSwitch(const QString& text, bool defaultValue)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(v))
        return defaultValue;
    return v != 0;
}

int SettingWhole(const QString& text, int defaultValue, int lowest, int highest)
{
    // The range is checked as a double, before the cast could overflow. With limits 1 and 5, "2.9"
    // gives 2 and "7" the default.
    const double v = std::trunc(SettingNumber(text, defaultValue));
    return v >= lowest && v <= highest ? int(v) : defaultValue;
}

} // namespace platform
