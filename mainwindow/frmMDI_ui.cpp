// The frame's toolbar, status bar, menus and pictures as designed.
#include "mainwindow/frmMDI_ui.h"

#include "mainwindow/frmMDI.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds the frame's widgets in one pass and stores them in the struct's pointers, which stay null
// until setupUi has run. Image lists are filled first, then the toolbar that shows them is built,
// then the status bar and the menus. The toolbar's content and start state come from one table,
// read in order from left to right. Nothing is connected to a command here, so the actions and
// buttons do nothing until the form wires them up.
struct ButtonDef {
    const char* key;
    const char* toolTip;
    bool visible;
    bool enabled;
};

// The toolbar at start; a null key is a separator.
constexpr ButtonDef StartButtons[] = {
    {"Exit", "Exit Pennivox", true, true},
    {nullptr, nullptr, true, true},
    {"Save", "Save Record", false, true},
    {"Print", "Print record", true, false},
    {nullptr, nullptr, true, true},
    {"Delete", "Delete Record", false, true},
    {nullptr, nullptr, false, true},
    {"Cut", "Cut", false, true},
    {"Copy", "Copy", false, true},
    {"Paste", "Paste", false, true},
    {nullptr, nullptr, false, true},
    {"Calc", "Calculator", true, true},
    {"Dialer", "Telephone Dialer", true, true},
    {nullptr, nullptr, true, true},
    {"Options", "Options", true, true},
    {nullptr, nullptr, true, true},
    {"Web", "VORN Web Page", true, true},
    {nullptr, nullptr, true, true},
    {"Tip", "Tip of the Day", true, true},
    {"Help", "Help", true, true},
    {nullptr, nullptr, true, true},
    {"SVT", "Visit Savorant on the web", true, true},
};

} // namespace

void frmMDIUi::setupUi(frmMDI& form)
{
    // The member starts without a form; this assignment ties the dialog to the frame.
    dlgDialog = platform::CommonDialog(&form);
    // The lists get their pictures before setupToolbar hands the toolbar their addresses.
    loadImages();
    setupToolbar(form);

    sbStatusBar = new platform::StatusBar(&form);
    sbStatusBar->AddPanel(platform::sbrDate, 1440);
    sbStatusBar->AddPanel(platform::sbrTime, 1440);
    sbStatusBar->AddPanel(platform::sbrText, 1440, true).SetText(QStringLiteral("Status..."));
    form.setStatusBar(sbStatusBar);
    // The text panel is the third one added above, so a panel put in before it would change this
    // number.
    sbStatusBar->ShowStatusLine(3);

    setupMenus(form);

    // The timer stays off through normal running; the switchboard's Form_QueryUnload turns it on
    // once the user has confirmed the exit.
    MDITimer.setEnabled(false);
    MDITimer.setInterval(500);
}

// Each key doubles as a file name and must exist in both folders: "Save" loads
// :/toolbar/colour/Save.svg and :/toolbar/grey/Save.svg. The same two files serve the 32 and the
// 16 pixel lists.
void frmMDIUi::loadImages()
{
    const QStringList keys = {"Exit", "Options", "Calc", "Dialer", "Web",    "Tip",
                              "Help", "Log",     "Save", "Print",  "Delete", "Cut",
                              "Copy", "Paste",   "Undo", "Redo",   "SVT"};
    for (const QString& key : keys) {
        const QString colour = QStringLiteral(":/toolbar/colour/%1.svg").arg(key);
        const QString grey = QStringLiteral(":/toolbar/grey/%1.svg").arg(key);
        imlToolbarLGrey.add(key, grey);
        imlToolbarLarge.add(key, colour);
        // "Log" has no row in StartButtons, so it is kept in the large lists only; asking a small
        // list for it finds no such key.
        if (key == QLatin1String("Log"))
            continue;
        imlToolbarSGrey.add(key, grey);
        imlToolbarSmall.add(key, colour);
    }
}

void frmMDIUi::setupToolbar(frmMDI& form)
{
    tbToolBar = new platform::Toolbar(&form);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    form.addToolBar(Qt::TopToolBarArea, tbToolBar);
    for (const ButtonDef& def : StartButtons) {
        // A separator gets an empty key, so it cannot be looked up by name as the other buttons
        // can.
        platform::ToolbarButton& b =
            def.key ? tbToolBar->AddButton(QString::fromLatin1(def.key),
                                           QString::fromLatin1(def.toolTip))
                    : tbToolBar->AddButton(QString(), QString(), platform::tbrSeparator);
        // The flags apply to separators too: the two around Cut, Copy and Paste start hidden with
        // that group, so no stray dividers show.
        b.SetVisible(def.visible);
        b.SetEnabled(def.enabled);
    }
    // At design the large lists are attached.
    tbToolBar->SetHotImageList(&imlToolbarLarge);
    // Grey pictures are the resting state, and the coloured ones set above are the hot state.
    tbToolBar->SetImageList(&imlToolbarLGrey);

    mnuTbPopup = new QMenu(QStringLiteral("Toolbar Popup"), &form);
    mnuTbPopupLarge = mnuTbPopup->addAction(QStringLiteral("Large Buttons"));
    mnuTbPopupSmall = mnuTbPopup->addAction(QStringLiteral("Small Buttons"));
    mnuTbPopupText = mnuTbPopup->addAction(QStringLiteral("Text"));
    // No action group ties the three together, so checking one does not clear the others; whoever
    // changes the choice must set each tick.
    for (QAction* a : {mnuTbPopupLarge, mnuTbPopupSmall, mnuTbPopupText})
        a->setCheckable(true);
    // This tick matches the large lists attached above; change both together.
    mnuTbPopupLarge->setChecked(true);
}

void frmMDIUi::setupMenus(frmMDI& form)
{
    QMenuBar* bar = form.menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuViewToolbar = mnuView->addAction(QStringLiteral("&Toolbar"));
    mnuViewStatusBar = mnuView->addAction(QStringLiteral("Status &Bar"));
    for (QAction* a : {mnuViewToolbar, mnuViewStatusBar}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    mnuView->addSeparator();
    mnuViewOptions = mnuView->addAction(QStringLiteral("&Options..."));

    mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    mnuTileHorizontally = mnuWindow->addAction(QStringLiteral("Tile &Horizontally"));
    mnuTileVertically = mnuWindow->addAction(QStringLiteral("Tile &Vertically"));
    mnuCascade = mnuWindow->addAction(QStringLiteral("&Cascade"));
    // The list of open windows belongs to this menu, which already holds its three fixed entries.
    form.SetWindowListMenu(mnuWindow);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = mnuHelp->addAction(QStringLiteral("&Contents..."));
    mnuHelpSearch = mnuHelp->addAction(QStringLiteral("&Search For Help On..."));
    mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    mnuHelp->addSeparator();
    mnuTipOfTheDay = mnuHelp->addAction(QStringLiteral("Show &Tip of the Day..."));
}
