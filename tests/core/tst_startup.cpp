#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "support/fixtures.h"

#include <QtTest>

using namespace platform;

namespace {

class StandInFrame : public Form {
public:
    StandInFrame() : Form(formnames::frmMDI, Kind::MdiFrame) {}

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Pennivox")); }
};

class StandInSwitchboard : public Form {
public:
    StandInSwitchboard() : Form(formnames::frmSwitchboard) {}
};

// A tip window that closes itself while it loads, as it does with tips switched off.
class ClosingTip : public Form {
public:
    ClosingTip() : Form(formnames::frmTip) {}

protected:
    void Form_Load() override { Unload(); }
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs start-up; true when it ended the program.
bool runMain()
{
    try {
        modMain::Main();
        return false;
    } catch (const ProgramEnd&) {
        return true;
    }
}

const QString MissingText =
    "Pennivox did not find the file 'Pennivox.mdb' in the application directory. This file is "
    "necessary for Pennivox to work. Please reinstall Pennivox and this should fix the problem. "
    "The program will now terminate.";

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void databasePresent();
    void restoredFromSpare();
    void missingWithoutSpare();
    void copyFails();
    void notADatabase_data();
    void notADatabase();
    void laterFailuresIgnored();

private:
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
};

void tst_Startup::initTestCase()
{
    testsupport::UsePrivateRuntimeDir();
    SetEndHook([](int code) { throw ProgramEnd{code}; });
    Forms::Register(formnames::frmMDI, [] { return new StandInFrame; });
    Forms::Register(formnames::frmSwitchboard, [] { return new StandInSwitchboard; });
}

void tst_Startup::init()
{
    mSettings = std::make_unique<testsupport::ScratchSettings>();
    MsgBoxScript::start();
}

void tst_Startup::cleanup()
{
    MsgBoxScript::stop();
    for (Form* f : Forms::Loaded())
        f->UnloadNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (modMain::gwsMain)
        modMain::gwsMain->Close();
    modMain::gwsMain.reset();
    modMain::gdbMain.reset();
    modMain::gobjLogErr.reset();
    modMain::gbStartupDone = false;
    Forms::Unregister(formnames::frmTip);
    mSettings.reset();
}

void tst_Startup::databasePresent()
{
    testsupport::AppDir app;
    const QByteArray spare = bytesOf(app.file("Pennivox.rdb"));
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QCOMPARE(bytesOf(app.file("Pennivox.rdb")), spare);
    QVERIFY(modMain::gobjLogErr);
    QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
    QCOMPARE(modMain::gdbMain->Name(), app.database());
    QVERIFY(modMain::gfrmMDI && modMain::gfrmMDI->isVisible());
    QCOMPARE(modMain::gfrmMDI->Caption(), QString("Pennivox"));
    QVERIFY(Forms::Find(formnames::frmSwitchboard));
    QVERIFY(modMain::gbStartupDone);
    QVERIFY(modMain::gstrPartnerURL.contains("subscriptions.htm?RefID="));
}

void tst_Startup::restoredFromSpare()
{
    testsupport::AppDir app(false);
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QVERIFY(QFile::exists(app.file("Pennivox.rdb")));
    QCOMPARE(bytesOf(app.database()), bytesOf(testsupport::AppDir::builtSpare()));
    QVERIFY(modMain::gdbMain && modMain::gdbMain->isOpen());
}

void tst_Startup::missingWithoutSpare()
{
    testsupport::AppDir app(false);
    QFile::remove(app.file("Pennivox.rdb"));
    QVERIFY(runMain());
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, MissingText);
    QCOMPARE(shown.at(0).style, 16);
    QCOMPARE(shown.at(0).title, QString("Missing File"));
    QVERIFY(Forms::Loaded().isEmpty());
    QVERIFY(!QFile::exists(app.database()));
}

void tst_Startup::copyFails()
{
    testsupport::AppDir app(false);
    // A directory under the database's name: the copy cannot land there.
    QVERIFY(QDir(app.path()).mkdir("Pennivox.mdb"));
    QVERIFY(runMain());
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).title, QString("Error Renaming Pennivox.rdb"));
    QCOMPARE(shown.at(0).style, 48);
    QVERIFY(!shown.at(0).text.isEmpty());
    QCOMPARE(shown.at(1).title, QString("Missing File"));
    QVERIFY(Forms::Loaded().isEmpty());
}

void tst_Startup::notADatabase_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("other file") << QByteArray("Standard Jet DB\0\0\0 not ours", 28);
}

void tst_Startup::notADatabase()
{
    QFETCH(QByteArray, content);
    testsupport::AppDir app(false);
    {
        QFile f(app.database());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY(runMain());
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).title, QString("Corrupt Database File"));
    QCOMPARE(shown.at(0).style, 16);
    const QStringList paragraphs = shown.at(0).text.split("\r\n\r\n");
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs.at(0).startsWith("The database file 'Pennivox.mdb' in the Pennivox "
                                        "application directory is corrupt."));
    QVERIFY(paragraphs.at(1).contains("reinstall Pennivox  This should get"));
    QCOMPARE(paragraphs.at(2), QString("If you have data you'd like to try to recover, visit the "
                                       "Pennivox web site at https://www.pennivox.example/ to "
                                       "check for availability of a database repair utility."));
    QCOMPARE(paragraphs.at(3), QString("This program will now terminate."));
    QCOMPARE(bytesOf(app.database()), content);
}

void tst_Startup::laterFailuresIgnored()
{
    testsupport::AppDir app;
    Forms::Register(formnames::frmTip, [] { return new ClosingTip; });
    QVERIFY(!runMain());
    QVERIFY(MsgBoxScript::shown().isEmpty());
    QVERIFY(Forms::Find(formnames::frmSwitchboard));
    QVERIFY(modMain::gbStartupDone);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
