#pragma once

#include "core/modMain.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "support/fixtures.h"

#include <QAccessible>
#include <QFile>
#include <QtTest>

// What the dialogs' tests share: scratch settings and application directory, scripted boxes,
// recorded shell targets and a fake sound output; every form is unloaded at the end.
class DialogsFixture {
public:
    DialogsFixture()
    {
        platform::Shell::StartRecording();
        platform::App::SetHelpFile({});
    }
    ~DialogsFixture()
    {
        testsupport::UnloadAllForms();
        platform::Shell::StopRecording();
        platform::App::SetHelpFile({});
        modMain::gbStartupDone = false;
    }

    // The marker beside the program that lets the theme song play.
    void placeSoundMarker()
    {
        QFile marker(app.file(QStringLiteral("Pennivox.res")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }

    testsupport::ScratchSettings settings;
    testsupport::AppDir app{false};
    testsupport::ScriptedBoxes boxes;
    testsupport::FakeSound sound;
};

// When the splash, the About box and the credits start the theme song: with a sound device, the
// marker beside the program and the sound option on.
inline void addSongRows()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QString>("option"); // "-" for none stored
    QTest::addColumn<int>("plays");
    QTest::newRow("device, marker, option missing") << 1 << true << "-" << 1;
    QTest::newRow("option on") << 1 << true << "1" << 1;
    QTest::newRow("no device") << 0 << true << "1" << 0;
    QTest::newRow("no marker") << 1 << false << "1" << 0;
    QTest::newRow("option off") << 1 << true << "0" << 0;
}

// Sets up the conditions of the row; the number of times the song should start.
inline int applySongRow(DialogsFixture& f)
{
    QFETCH(int, devices);
    QFETCH(bool, marker);
    QFETCH(QString, option);
    QFETCH(int, plays);
    f.sound.devices = devices;
    if (marker)
        f.placeSoundMarker();
    if (option != QLatin1String("-"))
        platform::SaveSetting(platform::App::Title(), QStringLiteral("Options"),
                              QStringLiteral("chkSound"), option);
    return plays;
}

// A screen reader can name each of the controls.
inline void verifyAccessibleNames(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " " + control->metaObject()->className()));
    }
}
