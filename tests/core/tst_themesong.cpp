// When the theme song plays, through a fake sound output.
#include "core/modMultimedia.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "tests/support/fixtures.h"

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <optional>

// Checks when the theme song reaches the sound output and what is sent there. QtTest calls init
// before each test function and each data row, so every run starts with a new FakeSound whose
// played list is empty; cleanup destroys it, and one row's devices or failQuery cannot leak into
// the next. The tests set the fake's conditions, call modMultimedia and then read played. The
// gating rows go through PlayThemeSong, while the tests of the wave and of the missing resource
// call PlayResourceSound directly.
class TestThemeSong : public QObject {
    Q_OBJECT

    std::optional<testsupport::FakeSound> mSound;

private slots:
    void init() { mSound.emplace(); }
    void cleanup() { mSound.reset(); }

    void gating_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("failQuery");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QString>("setting"); // "-" for none stored
        QTest::addColumn<bool>("plays");
        QTest::newRow("all there, default on") << 1 << false << true << "-" << true;
        QTest::newRow("switched on") << 2 << false << true << "1" << true;
        QTest::newRow("switched off") << 1 << false << true << "0" << false;
        QTest::newRow("damaged setting counts as on") << 1 << false << true << "loud" << true;
        QTest::newRow("no marker") << 1 << false << false << "1" << false;
        QTest::newRow("no device") << 0 << false << true << "1" << false;
        QTest::newRow("device query fails") << 1 << true << true << "1" << false;
    }
    void gating()
    {
        QFETCH(int, devices);
        QFETCH(bool, failQuery);
        QFETCH(bool, marker);
        QFETCH(QString, setting);
        QFETCH(bool, plays);
        testsupport::AppDir dir(false);
        testsupport::ScratchSettings settings;
        testsupport::ScriptedBoxes boxes;
        mSound->devices = devices;
        mSound->failQuery = failQuery;
        if (marker) {
            // The marker counts by being there: opening it for writing creates an empty file, and
            // nothing is written to it.
            QFile f(dir.file(QStringLiteral("Pennivox.res")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A "-" row stores nothing, so that row runs on the default for a missing setting.
        if (setting != QLatin1String("-"))
            platform::SaveSetting(platform::App::Title(), "Options", "chkSound", setting);
        modMultimedia::PlayThemeSong();
        QCOMPARE(mSound->played.size(), plays ? 1 : 0);
        QCOMPARE(boxes.shown().size(), 0);
        // The marker and the option have no say here: with one device and "0" stored the song
        // stays silent, yet a sound card is still reported.
        QCOMPARE(modMultimedia::HasSoundCard(), devices > 0 && !failQuery);
    }

    void aSecondRequestStartsItAgain()
    {
        testsupport::AppDir dir(false);
        testsupport::ScratchSettings settings;
        QFile f(dir.file(QStringLiteral("Pennivox.res")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        modMultimedia::PlayThemeSong();
        modMultimedia::PlayThemeSong();
        QCOMPARE(mSound->played.size(), 2);
        QCOMPARE(mSound->played.at(0), mSound->played.at(1));
    }

    void theSongIsAShortPcmWave()
    {
        // Neither marker nor setting is prepared, since playing a resource by number does not ask
        // for them.
        QCOMPARE(modMultimedia::PlayResourceSound(100), 1);
        // With nothing played, value(0) gives an empty array and the next check fails cleanly,
        // where at(0) would be out of range.
        const QByteArray wav = mSound->played.value(0);
        QVERIFY(wav.startsWith("RIFF"));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        QCOMPARE(u16(20), quint16(1)); // PCM
        QCOMPARE(u16(34), quint16(16));
        // Data size divided by bytes per second. 441000 bytes at 44100 a second would give 10,
        // inside the limits; the cast keeps the fraction.
        const double seconds = double(u32(40)) / u32(28);
        QVERIFY(seconds > 8 && seconds < 11);
    }

    void theRealOutputAnswers()
    {
        platform::Sound::SetBackend(nullptr);
        // A machine without a sound device answers 0, which passes as well.
        QVERIFY(platform::Sound::backend().deviceCount() >= 0);
        QCOMPARE(modMultimedia::HasSoundCard(), platform::Sound::backend().deviceCount() > 0);
    }

    void aMissingResourceFails()
    {
        QVERIFY_THROWS_EXCEPTION(platform::Error, modMultimedia::PlayResourceSound(101));
        // The error must come before anything is handed to the output.
        QCOMPARE(mSound->played.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestThemeSong)
#include "tst_themesong.moc"
