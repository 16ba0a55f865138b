/*
 * Drives the real main frame through its toolbar, menus, timer and unloading, and checks what
 * reaches the rest of the program. Fake child windows and dialogs note their calls in gEvents;
 * shell calls, help calls, message boxes and status texts are recorded by their own helpers. Each
 * test gets a new folder and new settings from init(), stores what the frame should read, and only
 * then calls makeFrame(). The end of the program is turned into a ProgramEnd exception, so exits
 * can be tested like other steps.
 */
#include "core/addresses.h"
#include "core/appsettings.h"
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/helpcommands.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "editor/frmRebate.h"
#include "fakes.h"
#include "mainwindow/frmMDI.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/help.h"
#include "platform/imagelist.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

using namespace platform;

// The fake calls the frame as the record form would, so a frame must exist before this window is
// activated.
void FakeRebate::Form_Activate()
{
    frmMDI::Instance()->ShowRebateButtons();
}

void FakeRebate::Form_Deactivate()
{
    frmMDI::Instance()->HideRebateButtons();
}

namespace {

QString setting(const QString& key)
{
    // The fallback text makes a key that was never stored differ from one stored empty.
    return appsettings::Setting(key, QStringLiteral("<none>"));
}

void store(const QString& key, const QString& value)
{
    appsettings::SaveSetting(key, value);
}

// Lists the visible buttons from left to right. A button without a key is a separator and appears
// as "|", so a test sees missing or doubled separators too.
QStringList visibleKeys(Toolbar* bar)
{
    QStringList keys;
    for (int i = 1; i <= bar->ButtonCount(); ++i)
        if (bar->Buttons(i).Visible())
            keys << (bar->Buttons(i).Key().isEmpty() ? QStringLiteral("|") : bar->Buttons(i).Key());
    return keys;
}

} // namespace

// Each test builds its own frame. The helpers below open child windows inside it, and cleanup()
// deletes whatever is still there.
class TestFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppDir> appDir;
    // Scratch settings, so that tests neither read nor change those of the user running them.
    std::unique_ptr<testsupport::ScratchSettings> settings;
    std::unique_ptr<testsupport::ScriptedBoxes> boxes;
    std::unique_ptr<testsupport::OpenDatabase> database;
    // Deleted by cleanup(), also after a test has ended the program, since the exception leaves
    // the object in place.
    frmMDI* frame = nullptr;

    void makeFrame()
    {
        frame = new frmMDI;
        // Set before Load, so code that runs while the frame loads already finds it through the
        // global.
        modMain::gfrmMDI = frame;
        frame->Load();
        frame->Show();
    }

    template <class T> T* openChild()
    {
        auto* child = new T;
        child->Show();
        // Lets the activation events arrive, so that the child's Form_Activate has had its effect
        // on the toolbar before the test looks.
        QCoreApplication::processEvents();
        return child;
    }

    // The real record form on a new record, over the scratch database.
    frmRebate* openRecordForm()
    {
        // A test may have opened the database itself, as the exit test does; that one is then
        // used.
        if (!modMain::gdbMain)
            database = std::make_unique<testsupport::OpenDatabase>(appDir->database());
        // Has to be set before the form loads: it makes the form start a new record.
        modMain::gbNewRebate = true;
        // Registered per use and removed in cleanup(), so the tests without a record form find
        // none under this name.
        Forms::Register(formnames::frmRebate, [] { return new frmRebate; });
        auto* form = Forms::GetAs<frmRebate>(formnames::frmRebate);
        form->Show();
        QCoreApplication::processEvents();
        return form;
    }

    void activate(Form* child)
    {
        // A null child leaves the frame without an active window.
        frame->mdiArea()->setActiveSubWindow(child ? child->subWindow() : nullptr);
    }

    // Runs a step that ends the program; true when it did.
    template <class F> static bool ends(F&& step)
    {
        try {
            step();
        } catch (const ProgramEnd&) {
            // Only the end of the program counts; other exceptions pass through and fail the test.
            return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        SetEndHook([](int code) { throw ProgramEnd{code}; });
        // The real dialogs would wait for a user. These fakes note how they were shown and unload
        // at once, so a modal call returns.
        for (const char* name :
             {"frmCalculator", "frmAutoDial", "frmOptions", "frmTip", "frmAbout"})
            Forms::Register(QString::fromLatin1(name),
                            [n = QString::fromLatin1(name)] { return new FakeDialog(n); });
    }

    void init()
    {
        // The folder comes first because the database and the help file paths are taken from it.
        appDir = std::make_unique<testsupport::AppDir>();
        settings = std::make_unique<testsupport::ScratchSettings>();
        boxes = std::make_unique<testsupport::ScriptedBoxes>();
        Shell::StartRecording();
        Help::StartRecording();
        // No help file is the starting point; the help tests set one when they need it.
        App::SetHelpFile(QString());
        StatusLine::Set(QString());
        gEvents.clear();
        // The partner address is a global that outlives a test, so it is put back to the default.
        modMain::gstrPartnerURL = addresses::PartnerSubscriptionPage;
    }

    void cleanup()
    {
        // The children go before the frame, which is left out here because it is deleted on its
        // own below.
        for (Form* f : Forms::Loaded())
            if (f != frame)
                delete f;
        delete frame;
        frame = nullptr;
        // Delivers what the deletions left queued while settings, folder and database still exist.
        QCoreApplication::processEvents();
        Forms::Unregister(formnames::frmRebate);
        // The database is closed before its folder is removed a few steps later.
        database.reset();
        Help::StopRecording();
        Shell::StopRecording();
        boxes.reset();
        settings.reset();
        appDir.reset();
    }

    // The state of a frame that has just loaded, with nothing stored and no child open. The other
    // tests rely on these starting values.
    void startsAsItsDesign()
    {
        makeFrame();
        QCOMPARE(frame->Caption(), QStringLiteral("Pennivox"));
        QCOMPARE(frame->WindowState(), int(vbMaximized));
        QCOMPARE(frame->ui.tbToolBar->ButtonCount(), 22);
        // 15 of the 22 buttons show. The other seven, Save, Delete, Cut, Copy, Paste and two
        // separators, wait for a record form.
        QCOMPARE(visibleKeys(frame->ui.tbToolBar),
                 QStringList({"Exit", "|", "Print", "|", "Calc", "Dialer", "|", "Options", "|",
                              "Web", "|", "Tip", "Help", "|", "SVT"}));
        QVERIFY(!frame->ui.tbToolBar->Buttons(QStringLiteral("Print")).Enabled());
        // Button numbers count the hidden ones too: Web is the tenth visible button but has number
        // 17, and SVT is 22.
        QCOMPARE(frame->ui.tbToolBar->Buttons(17).ToolTipText(), QStringLiteral("VORN Web Page"));
        QCOMPARE(frame->ui.tbToolBar->Buttons(22).ToolTipText(),
                 QStringLiteral("Visit Savorant on the web"));
        QCOMPARE(frame->ui.imlToolbarLarge.count(), 17);
        QCOMPARE(frame->ui.imlToolbarSGrey.count(), 16);
        QVERIFY(!frame->ui.imlToolbarLarge.image(QStringLiteral("Log")).isNull());
        QCOMPARE(frame->ui.sbStatusBar->PanelCount(), 3);
        // The third panel starts with its own text, although init() set the status line to an
        // empty one; from then on it follows StatusLine::Set.
        QCOMPARE(frame->ui.sbStatusBar->Panels(3).Text(), QStringLiteral("Status..."));
        StatusLine::Set(QStringLiteral("Loading records..."));
        QCOMPARE(frame->ui.sbStatusBar->Panels(3).Text(), QStringLiteral("Loading records..."));
        // Loading the frame makes the program's folder the current one. The canonical path is
        // compared because a temporary folder may be reached through a symbolic link.
        QCOMPARE(QDir::currentPath(), QDir(appDir->path()).canonicalPath());
        QVERIFY(!frame->ui.MDITimer.enabled());
        QCOMPARE(frame->ui.MDITimer.interval(), 500);

        QStringList menus;
        for (QAction* a : frame->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"&File", "&View", "&Window", "&Help"}));
        QCOMPARE(frame->ui.mnuFileExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

        // A child window without an icon of its own shows the program's, not the toolkit's.
        auto* child = openChild<FakeRebate>();
        // Checked first because two null icons share the same cache key, so the comparison below
        // would pass without any icon.
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(child->subWindow()->windowIcon().cacheKey(),
                 QApplication::windowIcon().cacheKey());
    }

    void readsTheToolbarSettings_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("captions");
        // A marker for "store nothing", so that the first row tests the defaults: large buttons
        // with captions.
        const QString none = QStringLiteral("<none>");
        QTest::newRow("nothing stored") << none << none << true << true;
        QTest::newRow("Large, 0") << "Large"
                                  << "0" << true << false;
        // The size is compared with case: only the exact text "Large" gives large buttons, and
        // other stored text such as "large" or "Huge" gives small ones.
        QTest::newRow("large in lower case") << "large"
                                             << "1" << false << true;
        // As a number, any value but 0 turns the captions on, so -1 does.
        QTest::newRow("Small") << "Small"
                               << "-1" << false << true;
        QTest::newRow("other text") << "Huge"
                                    << "True" << false << true;
        QTest::newRow("False") << "Large"
                               << "False" << true << false;
        // A text that cannot be read as true or false leaves the captions at their default, on.
        QTest::newRow("text that is no truth value") << "Large"
                                                     << "maybe" << true << true;
    }
    void readsTheToolbarSettings()
    {
        QFETCH(QString, size);
        QFETCH(QString, text);
        QFETCH(bool, large);
        QFETCH(bool, captions);
        // The settings are stored before the frame exists, because it reads them while loading.
        if (size != QLatin1String("<none>"))
            store(QStringLiteral("MDI Toolbar"), size);
        if (text != QLatin1String("<none>"))
            store(QStringLiteral("MDI Toolbar Text"), text);
        makeFrame();
        QCOMPARE(frame->ui.mnuTbPopupLarge->isChecked(), large);
        QCOMPARE(frame->ui.mnuTbPopupSmall->isChecked(), !large);
        QCOMPARE(frame->ui.tbToolBar->iconSize(), large ? QSize(32, 32) : QSize(16, 16));
        // The size picks a pair of lists: one for buttons at rest and one for the button under the
        // mouse. Both must change together.
        QCOMPARE(frame->ui.tbToolBar->imageList(),
                 large ? &frame->ui.imlToolbarLGrey : &frame->ui.imlToolbarSGrey);
        QCOMPARE(frame->ui.tbToolBar->hotImageList(),
                 large ? &frame->ui.imlToolbarLarge : &frame->ui.imlToolbarSmall);
        QCOMPARE(frame->ui.mnuTbPopupText->isChecked(), captions);
        QCOMPARE(frame->ui.tbToolBar->Buttons(1).Caption(),
                 captions ? QStringLiteral("Exit") : QString());
        // Button 2 is a separator and stays without a caption even when captions are on.
        QCOMPARE(frame->ui.tbToolBar->Buttons(2).Caption(), QString());
        QCOMPARE(frame->ui.tbToolBar->Buttons(22).Image(), QStringLiteral("SVT"));
    }

    // A minimised frame has no useful place on the screen, so the second row expects its stored
    // place to stay untouched.
    void writesItsSettingsWhenClosing_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("maximised") << false;
        QTest::newRow("minimised") << true;
    }
    void writesItsSettingsWhenClosing()
    {
        QFETCH(bool, minimised);
        // Known old values show whether closing wrote a key or left it alone.
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            store(QString::fromLatin1(key), QStringLiteral("old"));
        makeFrame();
        // The frame never reads its place: it opens maximised whatever was stored.
        QCOMPARE(frame->WindowState(), int(vbMaximized));
        // The frame starts large with captions; these two clicks turn it to small without, so both
        // stored values must differ from the defaults.
        frame->mnuTbPopupSmall_Click();
        frame->mnuTbPopupText_Click();
        if (minimised)
            frame->SetWindowState(vbMinimized);
        // QueryUnload writes the settings but does not unload the frame, so the test can ask a
        // second time below.
        QVERIFY(frame->QueryUnload(vbFormCode));
        QCOMPARE(setting(QStringLiteral("MDI Toolbar")), QStringLiteral("Small"));
        QCOMPARE(setting(QStringLiteral("MDI Toolbar Text")), QStringLiteral("0"));
        if (minimised) {
            QCOMPARE(setting(QStringLiteral("MainLeft")), QStringLiteral("old"));
            QCOMPARE(setting(QStringLiteral("MainHeight")), QStringLiteral("old"));
        } else {
            QCOMPARE(setting(QStringLiteral("MainLeft")), QString::number(frame->Left()));
            QCOMPARE(setting(QStringLiteral("MainTop")), QString::number(frame->Top()));
            QCOMPARE(setting(QStringLiteral("MainWidth")), QString::number(frame->Width()));
            QCOMPARE(setting(QStringLiteral("MainHeight")), QString::number(frame->Height()));
        }
        frame->mnuTbPopupLarge_Click();
        // The text command is a toggle: the second click brings the captions back and "1" is
        // stored.
        frame->mnuTbPopupText_Click();
        frame->QueryUnload(vbFormCode);
        QCOMPARE(setting(QStringLiteral("MDI Toolbar")), QStringLiteral("Large"));
        QCOMPARE(setting(QStringLiteral("MDI Toolbar Text")), QStringLiteral("1"));
    }

    void keyDispatch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withRecordForm");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("shell");
        // The test puts this text in the status line before the click; a row that expects it says
        // that the key sets no status.
        const QString none = QStringLiteral("<unchanged>");
        QTest::newRow("Calc") << "Calc" << false << none
                              << QStringList{"show frmCalculator modal owner none"}
                              << QStringList();
        QTest::newRow("Dialer") << "Dialer" << false << none
                                << QStringList{"show frmAutoDial modal owner none"}
                                << QStringList();
        // Options gets the frame as its owner, while Calc, Dialer and Tip are shown from the
        // toolbar without one.
        QTest::newRow("Options") << "Options" << false << none
                                 << QStringList{"show frmOptions modal owner frmMDI"}
                                 << QStringList();
        QTest::newRow("Tip") << "Tip" << false << none
                             << QStringList{"show frmTip modal owner none"} << QStringList();
        QTest::newRow("Web") << "Web" << false << "Opening web browser..." << QStringList()
                             << QStringList{addresses::ProductWebSite};
        QTest::newRow("SVT") << "SVT" << false << "Opening web browser..." << QStringList()
                             << QStringList{addresses::PartnerSubscriptionPage};
        QTest::newRow("Save") << "Save" << true << "Saving record..."
                              << QStringList{"rebate mnuSaveRecord_Click"} << QStringList();
        // The word "focused" proves the order: the Delete button has the focus before its click
        // handler runs.
        QTest::newRow("Delete") << "Delete" << true << none
                                << QStringList{"rebate cmdDelete_Click focused"} << QStringList();
        QTest::newRow("Cut") << "Cut" << true << none << QStringList{"rebate mnuCut_Click"}
                             << QStringList();
        QTest::newRow("Copy") << "Copy" << true << none << QStringList{"rebate mnuCopy_Click"}
                              << QStringList();
        QTest::newRow("Paste") << "Paste" << true << none << QStringList{"rebate mnuPaste_Click"}
                               << QStringList();
        // The same five keys with no record form open must do nothing, not even change the status
        // text.
        for (const char* key : {"Save", "Delete", "Cut", "Copy", "Paste"})
            QTest::newRow(qPrintable(QStringLiteral("%1 without a record form").arg(key)))
                << key << false << none << QStringList() << QStringList();
    }
    void keyDispatch()
    {
        QFETCH(QString, key);
        QFETCH(bool, withRecordForm);
        QFETCH(QString, status);
        QFETCH(QStringList, events);
        QFETCH(QStringList, shell);
        makeFrame();
        if (withRecordForm)
            openChild<FakeRebate>();
        // Set after the windows are open, and the events cleared with it, so that only the click's
        // effects remain to be compared.
        StatusLine::Set(QStringLiteral("<unchanged>"));
        gEvents.clear();
        // Calls the handler directly, so a key can be tested even while its button is hidden or
        // disabled.
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(key));
        QCoreApplication::processEvents();
        QCOMPARE(gEvents, events);
        QCOMPARE(StatusLine::Text(), status);
        QCOMPARE(Shell::Recorded(), shell);
        QVERIFY(frame->isLoaded());
    }

    // The frame's Save runs the record form's save, with its status text first.
    void saveKeySavesTheRecordForm()
    {
        makeFrame();
        frmRebate* rebate = openRecordForm();
        // The four boxes a record must have filled in; with one of them empty the save would stop
        // at a message box.
        const std::pair<int, const char*> boxes[] = {
            {20, "Acme"}, {14, "Widget"}, {2, "$10.00"}, {4, "$5.00"}};
        for (const auto& [index, text] : boxes)
            rebate->ui.txtFields[index]->SetText(QString::fromLatin1(text));
        {
            // Collects the status texts while it lives. The block limits it to the click, so
            // exactly one text is expected.
            const testsupport::StatusTrail status;
            frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(QStringLiteral("Save")));
            QCOMPARE(status.texts, QStringList{"Saving record..."});
        }
        // Saving gave the new record its key of 14 characters, the length of "20260101120000".
        // From here on the record counts as saved.
        QCOMPARE(rebate->RebateKeyText().size(), 14);
        QVERIFY(!rebate->mbDirty);
        QVERIFY(!frame->ui.tbToolBar->Buttons(QStringLiteral("Save")).Enabled());
        // No box means that the save ran without a complaint.
        QVERIFY(MsgBoxScript::shown().isEmpty());
    }

    // Follows one exit from the toolbar button to the end: the question is answered, the children
    // close, the database is released and help is told to quit.
    void exitKeyEndsTheProgram()
    {
        // Opened into the globals here and not through the helper, because the exit has to find
        // and clear both of them.
        modMain::gwsMain = dao::Workspace::Create(QString(), QStringLiteral("Admin"), QString());
        modMain::gdbMain =
            modMain::gwsMain->OpenDatabase(appDir->database(), rebatesschema::TableName);
        // A second handle keeps the object alive after the global is cleared, so the test can
        // still ask whether it was closed.
        const auto db = modMain::gdbMain;
        // Without a help file the exit would send no quit command and the list of calls below
        // would be empty.
        App::SetHelpFile(appDir->file(QStringLiteral("pennivox.hlp")));
        makeFrame();
        openRecordForm();
        // The answer has to be ready before the click, as the switchboard asks its exit question
        // in the middle of the unload.
        MsgBoxScript::start({vbYes});
        openChild<FakeSwitchboard>();
        QVERIFY(ends([&] { frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(1)); }));
        QVERIFY(gEvents.contains(QStringLiteral("switchboard unloaded")));
        QVERIFY(!Forms::Find(formnames::frmRebate));
        QVERIFY(!modMain::gdbMain && !modMain::gwsMain);
        QVERIFY(!db->isOpen());
        const QList<Help::Call> calls = Help::Recorded();
        // Exactly one help call, the quit, made in the name of the frame.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].command, int(Help::HELP_QUIT));
        QCOMPARE(calls[0].parent.data(), frame);
    }

    // What Print does depends on the active child, on whether the record has a key, and on the
    // switchboard's selected tab. Each row fixes all of these and names the one command expected,
    // if any.
    void printChoice_data()
    {
        QTest::addColumn<bool>("rebateLoaded");
        QTest::addColumn<bool>("switchboardLoaded");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("rebateId");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("unsavedBox");
        const QStringList nothing;
        const QStringList record{"rebate mnuPrint_Click"};
        const QStringList stats{"switchboard mnuPrintStats_Click"};
        const QStringList selected{"switchboard mnuPrintSelected_Click"};
        QTest::newRow("record form active, saved") << true << true << "rebate"
                                                   << "20260101120000"
                                                   << "All" << record << false;
        // An empty key means a record that was never saved: nothing is printed and a message box
        // explains why.
        QTest::newRow("record form active, unsaved") << true << true << "rebate"
                                                     << ""
                                                     << "All" << nothing << true;
        // A record form that is loaded but not active still keeps the switchboard from printing:
        // with Statistics selected and no such form, the next row prints.
        QTest::newRow("record form loaded, switchboard active") << true << true << "switchboard"
                                                                << "20260101120000"
                                                                << "Statistics" << nothing << false;
        QTest::newRow("switchboard on Statistics") << false << true << "switchboard"
                                                   << ""
                                                   << "Statistics" << stats << false;
        // New shares the statistics printout with the Statistics tab; All and Overdue print the
        // selected rebates.
        QTest::newRow("switchboard on New") << false << true << "switchboard"
                                            << ""
                                            << "New" << stats << false;
        QTest::newRow("switchboard on All") << false << true << "switchboard"
                                            << ""
                                            << "All" << selected << false;
        QTest::newRow("switchboard on Overdue") << false << true << "switchboard"
                                                << ""
                                                << "Overdue" << selected << false;
        QTest::newRow("no child window") << false << false << ""
                                         << ""
                                         << "" << nothing << false;
    }
    void printChoice()
    {
        QFETCH(bool, rebateLoaded);
        QFETCH(bool, switchboardLoaded);
        QFETCH(QString, active);
        QFETCH(QString, rebateId);
        QFETCH(QString, tab);
        QFETCH(QStringList, events);
        QFETCH(bool, unsavedBox);
        makeFrame();
        FakeSwitchboard* switchboard = switchboardLoaded ? openChild<FakeSwitchboard>() : nullptr;
        FakeRebate* rebate = rebateLoaded ? openChild<FakeRebate>() : nullptr;
        // Set after opening but before the click, as the handler asks for the tab and the key at
        // that moment.
        if (switchboard)
            switchboard->tab = tab;
        if (rebate)
            rebate->id = rebateId;
        // The cast gives both branches the common type Form*. In the row without windows the
        // switchboard is null, so no child is active.
        activate(active == QLatin1String("rebate") ? static_cast<Form*>(rebate) : switchboard);
        StatusLine::Set(QStringLiteral("Ready..."));
        gEvents.clear();
        // Empties the list of boxes, so the count below belongs to the click alone.
        MsgBoxScript::take();
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(QStringLiteral("Print")));
        QCOMPARE(gEvents, events);
        // The status changes only when something is printed; an unsaved record or a window that
        // cannot print leaves "Ready..." standing.
        QCOMPARE(StatusLine::Text(), events.isEmpty() ? QStringLiteral("Ready...")
                                                      : QStringLiteral("Preparing to print..."));
        const auto shown = MsgBoxScript::take();
        QCOMPARE(shown.size(), unsavedBox ? 1 : 0);
        if (unsavedBox) {
            QCOMPARE(shown[0].text, QStringLiteral("The current record has not been saved to the "
                                                   "database. Please save the record before trying "
                                                   "to print."));
            QCOMPARE(shown[0].style, 64);
            QCOMPARE(shown[0].title, QStringLiteral("Unsaved Record"));
        }
    }

    // Walks one toolbar through changes of the active child: new record, switchboard, saved
    // record, and a message box on top.
    void recordButtonsFollowTheRecordForm()
    {
        makeFrame();
        Toolbar* bar = frame->ui.tbToolBar;
        auto* switchboard = openChild<FakeSwitchboard>();
        // Print starts disabled, so it is turned on by hand; otherwise its going off for a new
        // record could not be seen.
        bar->Buttons(4).SetEnabled(true);
        auto* rebate = openRecordForm();
        // A new record, active: every record button shows and Print goes off.
        QCOMPARE(frame->ActiveForm(), rebate);
        // All 22 buttons show, in the order that the button numbers follow.
        QCOMPARE(visibleKeys(bar),
                 QStringList({"Exit",  "|",    "Save", "Print",  "|", "Delete",  "|", "Cut", "Copy",
                              "Paste", "|",    "Calc", "Dialer", "|", "Options", "|", "Web", "|",
                              "Tip",   "Help", "|",    "SVT"}));
        // A new record has no key yet, so there is nothing that could be printed.
        QVERIFY(!bar->Buttons(4).Enabled());

        // Another child active: the record buttons go, the separator behind Print stays.
        activate(switchboard);
        // Back to the same 15 buttons as at the start.
        QCOMPARE(visibleKeys(bar),
                 QStringList({"Exit", "|", "Print", "|", "Calc", "Dialer", "|", "Options", "|",
                              "Web", "|", "Tip", "Help", "|", "SVT"}));

        // A saved record leaves Print as it was, on or off.
        rebate->SetRebateKeyText(QStringLiteral("20260101120000"));
        // Both states are tried, since with only one of them a form that always set Print to that
        // value would pass.
        for (bool enabled : {true, false}) {
            bar->Buttons(4).SetEnabled(enabled);
            activate(rebate);
            QCOMPARE(bar->Buttons(4).Enabled(), enabled);
            activate(switchboard);
        }

        // A message box over the record form does not take its buttons away.
        activate(rebate);
        // A message box takes the activation from the main window but does not change the active
        // child, and the buttons must follow only the latter.
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok, frame);
        // Queued before exec, which blocks: the timer fires inside the box's own event loop and
        // closes it.
        QTimer::singleShot(0, &box, &QMessageBox::accept);
        box.exec();
        QCoreApplication::processEvents();
        QVERIFY(bar->Buttons(QStringLiteral("Save")).Visible());
    }

    // One refusal stops the whole unload: the child that agreed to close must survive too, not
    // only the one that said no.
    void noFromTheSwitchboardKeepsEverythingOpen()
    {
        makeFrame();
        auto* rebate = openRecordForm();
        auto* switchboard = openChild<FakeSwitchboard>();
        MsgBoxScript::start({vbNo});
        // The fake switchboard asks the real exit question, gets No and sets cancel, so Unload
        // returns false and no ProgramEnd is thrown.
        QVERIFY(!frame->Unload(vbFormControlMenu));
        QCOMPARE(MsgBoxScript::shown().size(), 1);
        QCOMPARE(MsgBoxScript::shown()[0].title, QStringLiteral("Exiting Pennivox"));
        QVERIFY(frame->isLoaded() && rebate->isLoaded() && switchboard->isLoaded());
        // The frame had already written its settings.
        QCOMPARE(setting(QStringLiteral("MDI Toolbar")), QStringLiteral("Large"));
    }

    void sessionEndAsksNobody()
    {
        makeFrame();
        openChild<FakeSwitchboard>();
        // When the session ends, the switchboard skips its question, so the unload goes through
        // without an answer in the script and still ends the program.
        QVERIFY(ends([&] { frame->Unload(vbAppWindows); }));
        QCOMPARE(MsgBoxScript::shown().size(), 0);
        QVERIFY(gEvents.contains(QStringLiteral("switchboard unloaded")));
    }

    void timerClosesTheFrameOnceTheSwitchboardIsGone()
    {
        makeFrame();
        auto* switchboard = openChild<FakeSwitchboard>();
        // The timer is off after loading, so the test switches it on. The ticks are then fired by
        // hand, without waiting for the interval.
        frame->ui.MDITimer.setEnabled(true);
        frame->ui.MDITimer.tick();
        // While the switchboard is loaded, a tick changes nothing.
        QVERIFY(frame->isLoaded());
        QVERIFY(switchboard->UnloadNow());
        // The first tick after the switchboard has gone unloads the frame, and that ends the
        // program.
        QVERIFY(ends([&] { frame->ui.MDITimer.tick(); }));
    }

    // The popup must open on the right mouse button only, and its items must show the toolbar's
    // present state.
    void toolbarPopup()
    {
        makeFrame();
        Toolbar* bar = frame->ui.tbToolBar;
        // Button 20 is Help. The mouse events go to the widget inside the toolbar, which has to
        // pass them on to the frame.
        QWidget* help = bar->buttonWidget(20);
        QTest::mouseRelease(help, Qt::LeftButton);
        QTest::mouseRelease(help, Qt::MiddleButton);
        QVERIFY(!frame->ui.mnuTbPopup->isVisible());

        // Captions on: the popup shows Text checked, whatever the item said before.
        frame->ui.mnuTbPopupText->setChecked(false);
        // Opening the popup sets the check mark from the captions themselves, so the false mark
        // set just before is corrected.
        QTest::mouseRelease(help, Qt::RightButton);
        QVERIFY(frame->ui.mnuTbPopup->isVisible());
        QVERIFY(frame->ui.mnuTbPopupText->isChecked());
        // Triggering the item takes the captions from every button, separators included, while the
        // icons stay.
        frame->ui.mnuTbPopupText->trigger();
        frame->ui.mnuTbPopup->hide();
        QVERIFY(!frame->ui.mnuTbPopupText->isChecked());
        for (int i = 1; i <= bar->ButtonCount(); ++i)
            QCOMPARE(bar->Buttons(i).Caption(), QString());
        QVERIFY(!bar->Buttons(1).action()->icon().isNull());

        // Small buttons keep the captions as they are.
        frame->ui.mnuTbPopupText->trigger();
        frame->ui.mnuTbPopupSmall->trigger();
        // Large and Small exclude each other: choosing one must clear the other's mark as well as
        // change the icon size.
        QVERIFY(frame->ui.mnuTbPopupSmall->isChecked() && !frame->ui.mnuTbPopupLarge->isChecked());
        QCOMPARE(bar->Buttons(1).Caption(), QStringLiteral("Exit"));
        QCOMPARE(bar->iconSize(), QSize(16, 16));
        frame->ui.mnuTbPopupLarge->trigger();
        QVERIFY(frame->ui.mnuTbPopupLarge->isChecked() && !frame->ui.mnuTbPopupSmall->isChecked());
        QCOMPARE(bar->iconSize(), QSize(32, 32));
    }

    // Each bar has its own toggle, and the menu mark has to follow the bar's visibility.
    void barToggles()
    {
        makeFrame();
        frame->ui.mnuViewToolbar->trigger();
        QVERIFY(!frame->ui.tbToolBar->isVisible());
        QVERIFY(!frame->ui.mnuViewToolbar->isChecked());
        frame->ui.mnuViewStatusBar->trigger();
        QVERIFY(!frame->ui.sbStatusBar->isVisible());
        // A second trigger brings the toolbar back while the status bar stays hidden.
        frame->ui.mnuViewToolbar->trigger();
        QVERIFY(frame->ui.tbToolBar->isVisible());
    }

    // The same commands run twice, first without a help file and then with one, so both outcomes
    // are compared for the toolbar button and the menu items.
    void frameHelpCommands()
    {
        makeFrame();
        // No help file yet: the box titled with the window's caption, nothing else.
        StatusLine::Set(QStringLiteral("Ready..."));
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons(QStringLiteral("Help")));
        frame->ui.mnuHelpSearch->trigger();
        auto shown = MsgBoxScript::take();
        // Contents and Search each show their own box: two commands, two boxes with the same text.
        QCOMPARE(shown.size(), 2);
        for (const auto& box : shown) {
            QCOMPARE(box.text, QStringLiteral("Unable to display Help Contents. There is no Help "
                                              "associated with this project."));
            QCOMPARE(box.style, 64);
            QCOMPARE(box.title, QStringLiteral("Pennivox"));
        }
        QCOMPARE(StatusLine::Text(), QStringLiteral("Ready..."));
        QVERIFY(Help::Recorded().isEmpty());
        // Quitting with no help file is silent: no box and no help call, because it also runs when
        // the program ends.
        helpcommands::QuitHelp();
        QVERIFY(Help::Recorded().isEmpty());

        const QString file = appDir->file(QStringLiteral("pennivox.hlp"));
        App::SetHelpFile(file);
        frame->ui.mnuHelpContents->trigger();
        frame->ui.mnuHelpSearch->trigger();
        helpcommands::QuitHelp();
        const QList<Help::Call> calls = Help::Recorded();
        QCOMPARE(calls.size(), 3);
        // Contents opens the finder, while Search sends an empty partial key, which opens the
        // search without a word filled in.
        QCOMPARE(calls[0].command, int(Help::HELP_FINDER));
        QCOMPARE(calls[1].command, int(Help::HELP_PARTIALKEY));
        QCOMPARE(calls[1].keyword, QString());
        QCOMPARE(calls[2].command, int(Help::HELP_QUIT));
        for (const auto& c : calls) {
            // Every call names the frame as its parent, and the quit must come from the same
            // window that opened help.
            QCOMPARE(c.parent.data(), frame);
            QCOMPARE(c.file, file);
        }
        // Whatever a command shows in the status line while it works, it must end on this text.
        QCOMPARE(StatusLine::Text(), QStringLiteral("Ready..."));
    }

    void switchboardHelpCommands()
    {
        makeFrame();
        auto* switchboard = openChild<FakeSwitchboard>();
        // Called for the switchboard instead of the frame, so the boxes take the switchboard's
        // caption as their title.
        helpcommands::HelpContents(*switchboard, helpcommands::StatusLineReporting());
        helpcommands::Introduction(*switchboard);
        auto shown = MsgBoxScript::take();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].title, QStringLiteral("Switchboard"));
        QCOMPARE(shown[1].title, QStringLiteral("Switchboard"));
        QCOMPARE(StatusLine::Text(), QStringLiteral("Ready..."));
        // The pointer must be back to normal even when the command only showed a box.
        QCOMPARE(CurrentMousePointer(), MousePointer::Default);

        App::SetHelpFile(appDir->file(QStringLiteral("pennivox.hlp")));
        helpcommands::Introduction(*switchboard);
        QCOMPARE(Help::Recorded().size(), 1);
        QCOMPARE(Help::Recorded()[0].command, int(Help::HELP_CONTEXT));
        QCOMPARE(Help::Recorded()[0].context, 1000);

        // A failing search is logged under the window's name and ends in "Ready...".
        modMain::gobjLogErr = std::make_unique<cLogErr>();
        modMain::gobjLogErr->Init();
        // Recording stops so that the calls reach the backend set next, which throws on each one.
        Help::StopRecording();
        Help::SetBackend([](const Help::Call&) {
            throw Error(53, QStringLiteral("File not found"), QStringLiteral("Help"));
        });
        helpcommands::SearchForHelpOn(*switchboard, helpcommands::StatusLineReporting());
        // Removes the throwing backend before any other help call can meet it.
        Help::SetBackend({});
        shown = MsgBoxScript::take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Pennivox Error"));
        // The user sees the text of the error itself, and the command does not let the exception
        // out.
        QVERIFY(shown[0].text.startsWith(QStringLiteral("File not found")));
        QCOMPARE(StatusLine::Text(), QStringLiteral("Ready..."));
        QFile log(appDir->file(QStringLiteral("Pennivox.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(log.readAll());
        // The log names the window and the handler, which is how an entry is traced back to its
        // command.
        QVERIFY(text.contains(QStringLiteral("frmSwitchboard")));
        QVERIFY(text.contains(QStringLiteral("mnuSearchForHelpOn_Click")));
        // The log object is a global; it is released here so that it does not outlive its folder.
        modMain::gobjLogErr.reset();
    }

    // F1 in any window opens its topic through the frame's common dialog.
    void f1ThroughTheFramesCommonDialog()
    {
        makeFrame();
        auto* dialog = new Form(QStringLiteral("frmOptions"));
        dialog->SetHelpContextID(7500);
        // The key goes to a control inside the window, so the test also shows that F1 reaches the
        // form from its child.
        dialog->setCentralWidget(new QLineEdit(dialog));
        dialog->Load();
        dialog->show();
        QTest::keyClick(dialog->centralWidget(), Qt::Key_F1);
        // Without a help file F1 is silent: no call is made.
        QVERIFY(Help::Recorded().isEmpty());

        App::SetHelpFile(appDir->file(QStringLiteral("pennivox.hlp")));
        QTest::keyClick(dialog->centralWidget(), Qt::Key_F1);
        const QList<Help::Call> calls = Help::Recorded();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].command, int(Help::HELP_CONTEXT));
        QCOMPARE(calls[0].context, 7500);
        // The parent is the frame, although the key was pressed in another window.
        QCOMPARE(calls[0].parent.data(), frame);
        QCOMPARE(calls[0].file, appDir->file(QStringLiteral("pennivox.hlp")));
    }

    void webAndSuggestion()
    {
        // No frame is created here: both commands must work without one.
        helpcommands::PartnerPage();
        helpcommands::SubmitSuggestion();
        // The web page and the mail link leave through the same shell call; the mail address only
        // gets the "mailto:" prefix.
        QCOMPARE(Shell::Recorded(),
                 QStringList({addresses::PartnerSubscriptionPage,
                              QStringLiteral("mailto:") + addresses::SuggestionEmail}));
        QCOMPARE(CurrentMousePointer(), MousePointer::Default);
    }

    void frameDialogs()
    {
        makeFrame();
        frame->ui.mnuHelpAbout->trigger();
        frame->ui.mnuTipOfTheDay->trigger();
        frame->ui.mnuViewOptions->trigger();
        QCoreApplication::processEvents();
        // From the menus all three dialogs belong to the frame, Tip included, which the toolbar
        // button shows without an owner.
        QCOMPARE(gEvents,
                 QStringList({"show frmAbout modal owner frmMDI", "show frmTip modal owner frmMDI",
                              "show frmOptions modal owner frmMDI"}));
        // A window that does not exist yet: nothing happens.
        helpcommands::ShowDialog(QStringLiteral("frmNotBuilt"), frame);
    }
};

// The tests need real widgets and window activation, so they run on a full QApplication.
QTEST_MAIN(TestFrame)
#include "tst_frmMDI.moc"
