/*
 * Plays sounds embedded in the executable through the platform's sound backend. The theme song
 * passes a device check, a marker-file check and the user's setting, in that order, and the first
 * that fails ends the attempt quietly. Loading the resource raises for an unknown id, which the
 * theme song swallows like any other failure.
 */
#include "core/modMultimedia.h"

#include "core/modMain.h"
#include "core/modUtilities.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/settings.h"
#include "platform/sound.h"

#include <QFile>

namespace modMultimedia {

namespace {
constexpr int ThemeSongId = 100;
} // namespace

void PlayThemeSong()
{
    try {
        if (!HasSoundCard() ||
            !modUtilities::FileExists(modMain::AppPath() + QStringLiteral("Pennivox.res")))
            return;
        // A setting that was never stored reads as "1", so sound is on until switched off.
        const QString sound =
            platform::GetSetting(platform::App::Title(), QStringLiteral("Options"),
                                 QStringLiteral("chkSound"), QStringLiteral("1"));
        if (!platform::SettingSwitch(sound, true))
            return;
        PlayResourceSound(ThemeSongId);
    } catch (...) {
    }
}

bool HasSoundCard()
{
    try {
        return platform::Sound::backend().deviceCount() > 0;
    } catch (...) {
        return false;
    }
}

int PlayResourceSound(int id)
{
    QFile resource(QStringLiteral(":/sound/%1.wav").arg(id));
    if (!resource.open(QIODevice::ReadOnly))
        platform::Raise(platform::errors::ResourceNotFound, QStringLiteral("modMultimedia"),
                        QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return platform::Sound::backend().play(resource.readAll()) ? 1 : 0;
}

} // namespace modMultimedia
