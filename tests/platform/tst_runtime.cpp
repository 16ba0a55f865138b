/*
 * Exercises the platform layer's settings, message boxes, mouse pointer, timer, forms, modal
 * display and database opening, one behaviour to a Qt Test slot. The slots set up their own state,
 * mostly through testsupport objects that live as long as the slot. A slot ending in _data fills a
 * table, and its namesake runs once for each row and fetches the columns by name. ProbeForm
 * records its load and unload events, and the form slots compare that record with what they asked
 * for. Modal calls block, so whatever ends them has to be queued on a zero timer beforehand.
 */
#include "platform/dao/database.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/timer.h"
#include "support/fixtures.h"

#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {

// Overrides the two form events, so a slot can count loads, steer the answer to an unload and see
// what caused it. With unloadInLoad set, the form unloads itself while it is still loading.
class ProbeForm : public Form {
public:
    explicit ProbeForm(bool unloadInLoad = false)
        : Form(QStringLiteral("frmProbe")), mUnloadInLoad(unloadInLoad)
    {
    }
    int loads = 0;
    // Copied into the event's cancel argument: 0 lets an unload go on, 1 refuses it. A slot may
    // change it between two unloads.
    int refuse = 0;
    // One entry for each unload query in the order they came, refused ones included.
    QList<int> modes;

protected:
    void Form_Load() override
    {
        // Counted before the possible Unload, so a load that ends in its own unload is counted
        // too.
        ++loads;
        if (mUnloadInLoad)
            Unload();
    }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        modes << mode;
        cancel = refuse;
    }

private:
    bool mUnloadInLoad;
};

// Gives an empty array for an empty file and for one that cannot be opened, so the caller has to
// check existence separately.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class tst_Runtime : public QObject {
    Q_OBJECT
private slots:
    void settingsRoundTrip();
    void settingsRefusedWrite();
    void settingsReadAsDefault_data();
    void settingsReadAsDefault();
    void settingsWholeNumbers_data();
    void settingsWholeNumbers();
    void messageBoxScript();
    void pointerIsOneState();
    void timerIntervalZeroIsStopped();
    void formRegistryAndUnload();
    void modalShowReturnsWhenHidden();
    void modalBoxesGiveTheActivationBack();
    void showOfFormThatUnloadsItself();
    void openNeverCreatesOrTouches_data();
    void openNeverCreatesOrTouches();
    void openAndExecute();
};

void tst_Runtime::settingsRoundTrip()
{
    testsupport::ScratchSettings scratch;
    QCOMPARE(GetSetting("Pennivox", "Settings", "MDILeft", "10"), QString("10"));
    // The comma is deliberate: an INI store takes an unquoted comma as a list separator, and the
    // value has to come back as one text.
    SaveSetting("Pennivox", "Settings", "MDILeft", "1,234");
    QCOMPARE(GetSetting("Pennivox", "Settings", "MDILeft", "10"), QString("1,234"));
    DeleteSetting("Pennivox", "Settings", "MDILeft");
    // The fallback shows that the name itself is gone; a value merely emptied would not read as
    // "10".
    QCOMPARE(GetSetting("Pennivox", "Settings", "MDILeft", "10"), QString("10"));
}

void tst_Runtime::settingsRefusedWrite()
{
    testsupport::ScratchSettings scratch;
    // This first write has to succeed, because it creates the file that is then removed and
    // replaced by a directory.
    QVERIFY(SaveSetting("Pennivox", "Options", "Postage", ".32"));
    // A directory where the store's file belongs: nothing can be written there.
    const QString file =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Pennivox", "Pennivox").fileName();
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    // One name that was written before and one new name, so the refusal does not hang on the
    // name's history.
    QVERIFY(!SaveSetting("Pennivox", "Options", "Postage", ".55"));
    QVERIFY(!SaveSetting("Pennivox", "Options", "chkTips", "0"));
    // The failed writes must not have cleared the directory away to make room for a file.
    QVERIFY(QFileInfo(file).isDir());
}

void tst_Runtime::settingsReadAsDefault_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("other number") << "-1" << true;
    QTest::newRow("not a number") << "yes" << true;
    QTest::newRow("empty") << "" << true;
}

void tst_Runtime::settingsReadAsDefault()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    // With a default of true, "yes" and the empty text read as on because they are no numbers,
    // while "-1" is on because it is not zero. The one row that turns the switch off is "0".
    QCOMPARE(SettingSwitch(text, true), on);
    // The expected number is worked out from the row: "yes" and "" are on without being "1" or
    // "-1", so they expect the default 7. The rows "0", "1" and "-1" expect their own value.
    QCOMPARE(SettingNumber(text, 7), on && text != "1" && text != "-1" ? 7.0 : text.toDouble());
}

void tst_Runtime::settingsWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("whole") << "150" << 150;
    // The fraction is cut towards zero: rounding, or going down to the next whole number, would
    // give -7001.
    QTest::newRow("fraction cut off") << "-7000.9" << -7000;
    QTest::newRow("highest") << "200" << 200;
    QTest::newRow("past the highest") << "201" << -9;
    QTest::newRow("not a number") << "nan" << -9;
    QTest::newRow("infinite") << "inf" << -9;
    // Finite, but far outside int. Converting such a double to int is undefined in C++, so the
    // range has to be tested before the conversion.
    QTest::newRow("far below") << "-1e300" << -9;
    QTest::newRow("past int") << "99999999999" << -9;
    QTest::newRow("text") << "banana" << -9;
}

void tst_Runtime::settingsWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // The default -9 lies inside the permitted range of -10000 to 200, but no row holds it as
    // text, so a result of -9 means that the text was turned down.
    QCOMPARE(SettingWhole(text, -9, -10000, 200), value);
    // Texts turned down as whole numbers are read again by the two looser readers. "-1e300" and
    // "99999999999" are still good doubles, "nan", "inf" and "banana" fall back to 7, and "inf"
    // nevertheless counts as on, being not zero.
    if (value == -9 && text != "201") {
        QCOMPARE(SettingNumber(text, 7),
                 text == "-1e300" || text == "99999999999" ? text.toDouble() : 7.0);
        QCOMPARE(SettingSwitch(text, false),
                 text == "-1e300" || text == "99999999999" || text == "inf");
    }
}

void tst_Runtime::messageBoxScript()
{
    // One answer is queued for three boxes, so the first call uses it up and the other two are
    // answered by their default buttons.
    testsupport::ScriptedBoxes boxes({vbNo});
    QCOMPARE(MsgBox("Really?", vbYesNo + vbQuestion, "Ask"), int(vbNo));
    // With the queue empty the default button answers.
    QCOMPARE(MsgBox("Sure?", vbYesNo + vbQuestion + vbDefaultButton2, "Ask"), int(vbNo));
    QCOMPARE(MsgBox("Note"), int(vbOK));
    const auto shown = boxes.shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).text, QString("Really?"));
    // 36 is vbYesNo (4) plus vbQuestion (32): the style is recorded as the plain sum the caller
    // passed.
    QCOMPARE(shown.at(0).style, 36);
    // The third call gave no title, so the application's own name is filled in.
    QCOMPARE(shown.at(2).title, QString("Pennivox"));
}

void tst_Runtime::pointerIsOneState()
{
    SetMousePointer(MousePointer::Hourglass);
    // Qt stacks override cursors. If the second request pushed another one, the single return to
    // Default below would leave an hourglass behind.
    SetMousePointer(MousePointer::Hourglass);
    QVERIFY(QApplication::overrideCursor());
    SetMousePointer(MousePointer::Default);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(CurrentMousePointer(), MousePointer::Default);
}

void tst_Runtime::timerIntervalZeroIsStopped()
{
    Timer timer;
    QSignalSpy ticks(&timer, &Timer::timeout);
    timer.setInterval(0);
    timer.setEnabled(true);
    QVERIFY(!timer.running());
    // Even a tick called by hand raises no timeout while the timer is stopped.
    timer.tick();
    QCOMPARE(ticks.count(), 0);
    // The enabled flag was kept while the interval was 0, so a real interval starts the timer
    // without a second setEnabled.
    timer.setInterval(500);
    QVERIFY(timer.running());
    timer.setEnabled(false);
    QVERIFY(!timer.running());
}

void tst_Runtime::formRegistryAndUnload()
{
    // Registering stores a way to make the form but makes none: Find still gives null, and the
    // first Get creates and loads it. A second Get returns the same instance.
    Forms::Register("frmProbe", [] { return new ProbeForm; });
    QVERIFY(!Forms::Find("frmProbe"));
    auto* form = static_cast<ProbeForm*>(Forms::Get("frmProbe"));
    QVERIFY(form);
    QCOMPARE(form->loads, 1);
    QCOMPARE(Forms::Get("frmProbe"), form);
    // Form names are matched with their case.
    QVERIFY(!Forms::Find("FRMPROBE"));

    form->refuse = 1;
    // A refused unload returns false and leaves the form registered.
    QVERIFY(!form->Unload());
    QVERIFY(Forms::Find("frmProbe"));
    form->refuse = 0;
    form->close();
    // Both routes ask the form first, and the mode tells them apart: Unload() reports vbFormCode,
    // close() reports vbFormControlMenu. The form has left the registry by now, yet its record is
    // still read, so this line has to come before the deferred deletions are run.
    QCOMPARE(form->modes, QList<int>({vbFormCode, vbFormControlMenu}));
    QVERIFY(!Forms::Find("frmProbe"));
    Forms::Unregister("frmProbe");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Runtime::modalShowReturnsWhenHidden()
{
    ProbeForm form;
    // Queued before Show, which does not return until the form is hidden; the timer fires inside
    // the modal event loop. Without it the slot would hang.
    QTimer::singleShot(0, &form, [&form] { form.Hide(); });
    form.Show(vbModal);
    QVERIFY(!form.isVisible());
    // Hiding ends the modal call but does not unload the form.
    QVERIFY(form.isLoaded());
}

// A real box or modal form hands the activation back before it returns, so that a focus set
// right after it arrives at once.
void tst_Runtime::modalBoxesGiveTheActivationBack()
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Closes whichever modal widget is up once MsgBox runs its event loop. The null test covers a
    // timer that fires with no modal widget active.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    MsgBox("Note", vbOKOnly + vbExclamation, "Title");
    // Compared straight after the return, with no event processing in between, so a late
    // activation would show up here.
    QCOMPARE(QApplication::activeWindow(), &window);

    ProbeForm form;
    QTimer::singleShot(0, &form, [&form] { form.Hide(); });
    form.Show(vbModal);
    QCOMPARE(QApplication::activeWindow(), &window);

    other->setFocus();
    // A widget in an inactive window does not report focus, so this fails if the activation has
    // not come back yet.
    QVERIFY(other->hasFocus());
}

void tst_Runtime::showOfFormThatUnloadsItself()
{
    // The form unloads itself in Form_Load, so nothing is left to show. Show has to report that by
    // throwing ObjectUnloaded; entering a modal loop here would leave nobody to end it.
    auto* form = new ProbeForm(true);
    try {
        form->Show(vbModal);
        QFAIL("the show request should fail");
    } catch (const Error& e) {
        QCOMPARE(e.number(), platform::errors::ObjectUnloaded.number);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Runtime::openNeverCreatesOrTouches_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // The first two rows have the same empty content; the exists column tells a missing file from
    // an empty one.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("text file") << QByteArray("not a database at all\n") << true;
}

void tst_Runtime::openNeverCreatesOrTouches()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath("Pennivox.mdb");
    // The inner scope closes the file, and so writes its content out, before the database layer
    // opens the same path.
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY_THROWS_EXCEPTION(Error, dao::Database::Open(path, QStringLiteral("Rebates")));
    QCOMPARE(QFileInfo::exists(path), exists);
    if (exists)
        QCOMPARE(fileBytes(path), content);
    // Counting the files also catches a lock or journal file left beside the database, which the
    // checks on the path itself would miss.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), exists ? 1 : 0);
}

void tst_Runtime::openAndExecute()
{
    testsupport::AppDir app;
    auto ws = dao::Workspace::Create({}, "Admin", {});
    auto db = ws->OpenDatabase(app.database(), QStringLiteral("Rebates"));
    QVERIFY(db->isOpen());
    // The values are bound to the placeholders, so the quote and the semicolon in the name are
    // stored as text and are not read as SQL.
    db->Execute("INSERT INTO Rebates (RebateID, RebateName) VALUES (?, ?)",
                {QString("20050304150709"), QString("O'Brien; DROP TABLE Rebates")});
    QCOMPARE(db->RecordsAffected(), 1);
    // The same RebateID again: the key has to be unique, and the failed statement surfaces as an
    // exception.
    QVERIFY_THROWS_EXCEPTION(Error, db->Execute("INSERT INTO Rebates (RebateID) VALUES (?)",
                                                {QString("20050304150709")}));
    ws->Close();
    // Closing the workspace also closes the databases opened through it, even while the caller
    // still holds a handle.
    QVERIFY(!db->isOpen());
}

QTEST_MAIN(tst_Runtime)
#include "tst_runtime.moc"
