#include "platform/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>

namespace platform::Sound {

namespace {

// Qt Multimedia plays from a file, so the image goes to a private temporary file that lives
// as long as the sound may play.
class QtBackend : public QObject, public Backend {
public:
    using QObject::QObject;

    int deviceCount() override { return int(QMediaDevices::audioOutputs().size()); }

    bool play(const QByteArray& wav) override
    {
        if (mEffect && wav == mData) {
            mEffect->stop();
            mEffect->play();
            return true;
        }
        auto file = std::make_unique<QTemporaryFile>();
        if (!file->open() || file->write(wav) != wav.size() || !file->flush())
            return false;
        if (mEffect)
            mEffect->stop();
        mEffect = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
        mEffect->setSource(QUrl::fromLocalFile(file->fileName()));
        mEffect->play();
        mFile = std::move(file);
        mData = wav;
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> mEffect;
    std::unique_ptr<QTemporaryFile> mFile;
    QByteArray mData;
};

Backend* gFake = nullptr;

} // namespace

Backend& backend()
{
    if (gFake)
        return *gFake;
    // Owned by the application, so the output closes before Qt Multimedia goes away.
    static QtBackend* real = new QtBackend(QCoreApplication::instance());
    return *real;
}

void SetBackend(Backend* fake)
{
    gFake = fake;
}

} // namespace platform::Sound
