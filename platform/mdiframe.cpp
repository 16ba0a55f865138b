#include "mdiframe.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>

namespace platform {

namespace {
const char* const WindowListFlag = "pvxWindowList";
const char* const WindowListItem = "pvxWindowListItem";
} // namespace

MdiFrame::MdiFrame(const QString& name) : Form(name, Kind::MdiFrame), mArea(new QMdiArea(this))
{
    setCentralWidget(mArea);
    mArea->setBackground(palette().brush(QPalette::Dark));
    Form::SetMdiArea(mArea);
    connect(mArea, &QMdiArea::subWindowActivated, this, &MdiFrame::onSubWindowActivated);
    // The desktop session ending is an unload that nobody is asked about twice.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (isLoaded() && !Unload(vbAppWindows))
            manager.cancel();
    });
}

MdiFrame::~MdiFrame()
{
    // The area reports its children going while the frame is half destroyed.
    disconnect(mArea, nullptr, this, nullptr);
    if (Form::MdiArea() == mArea)
        Form::SetMdiArea(nullptr);
}

QList<Form*> MdiFrame::children() const
{
    QList<Form*> result;
    for (Form* f : Forms::Loaded())
        if (f->kind() == Kind::MdiChild)
            result.append(f);
    return result;
}

void MdiFrame::onSubWindowActivated()
{
    // The area reports "none" also when the whole frame loses activation, e.g. to a message
    // box; the current sub-window still names the child that stays active then.
    QMdiSubWindow* current = mArea->currentSubWindow();
    Form* child = nullptr;
    if (current && current->isVisible())
        child = qobject_cast<Form*>(current->widget());
    if (child && !child->isLoaded())
        child = nullptr;
    setActiveChild(child);
}

void MdiFrame::setActiveChild(Form* child)
{
    if (child == mActive)
        return;
    QPointer<Form> previous = mActive;
    mActive = child;
    showMenusOf(child);
    // A child that unloads runs its own deactivation, if it wants one.
    if (previous && previous->isLoaded())
        previous->fireDeactivate();
    if (child && mActive == child)
        child->fireActivate();
}

void MdiFrame::showMenusOf(Form* child)
{
    QMenuBar* bar = menuBar();
    QMenuBar* childBar = child ? qobject_cast<QMenuBar*>(child->menuWidget()) : nullptr;
    if (childBar && childBar->actions().isEmpty())
        childBar = nullptr;

    if (mShowingOwn)
        mOwnMenus = bar->actions();
    for (QAction* a : bar->actions())
        bar->removeAction(a);
    const QList<QAction*> menus = childBar ? childBar->actions() : mOwnMenus;
    bar->addActions(menus);
    mShowingOwn = !childBar;
    if (mMenusOf)
        mMenusOf->menuWidget()->removeEventFilter(this);
    mMenusOf = childBar ? child : nullptr;

    for (QAction* a : menus)
        if (QMenu* m = a->menu(); m && m->property(WindowListFlag).toBool() &&
                                  !m->property("pvxWindowListHooked").toBool()) {
            m->setProperty("pvxWindowListHooked", true);
            connect(m, &QMenu::aboutToShow, this, [this, m] { fillWindowList(m); });
        }

    if (mMenusOf)
        mMenusOf->menuWidget()->installEventFilter(this);

    // Only the menus in the bar keep live shortcuts.
    const bool ownLive = mShowingOwn;
    std::function<void(QAction*)> setOwn = [&](QAction* a) {
        a->setShortcutContext(ownLive ? Qt::WindowShortcut : Qt::WidgetShortcut);
        if (QMenu* m = a->menu())
            for (QAction* sub : m->actions())
                setOwn(sub);
    };
    for (QAction* a : mOwnMenus)
        setOwn(a);
    for (Form* f : children())
        f->setShortcutsLive(f == child);
}

bool MdiFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A child that changes its menus while active changes them in the frame too.
    // (The type test comes first: the filter sees events while the frame is being built.)
    if ((event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) &&
        mMenusOf && watched == mMenusOf->menuWidget()) {
        QMetaObject::invokeMethod(
            this,
            [this, child = QPointer<Form>(mMenusOf)] {
                if (child && child == mActive)
                    showMenusOf(child);
            },
            Qt::QueuedConnection);
    }
    // The area says nothing when its last child window goes, nor when the active one that was
    // hidden shows again.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && isVisible()) {
        if (auto* w = qobject_cast<QMdiSubWindow*>(watched); w && w->mdiArea() == mArea)
            onSubWindowActivated();
    }
    return Form::eventFilter(watched, event);
}

void MdiFrame::fillWindowList(QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->property(WindowListItem).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> windows = mArea->subWindowList();
    bool first = true;
    int number = 0;
    for (QMdiSubWindow* w : windows) {
        auto* form = qobject_cast<Form*>(w->widget());
        if (!form || !form->isLoaded() || !w->isVisible())
            continue;
        if (first && !menu->actions().isEmpty()) {
            QAction* separator = menu->addSeparator();
            separator->setProperty(WindowListItem, true);
        }
        first = false;
        QAction* item =
            menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(form->Caption()));
        item->setProperty(WindowListItem, true);
        item->setCheckable(true);
        item->setChecked(form == mActive);
        QPointer<QMdiSubWindow> target(w);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target)
                mArea->setActiveSubWindow(target);
        });
    }
}

void MdiFrame::SetWindowListMenu(QMenu* menu)
{
    menu->setProperty(WindowListFlag, true);
}

void MdiFrame::Arrange(int arrangement)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mArea->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows.append(w);
    switch (arrangement) {
    case vbCascade:
        mArea->cascadeSubWindows();
        return;
    case vbArrangeIcons:
        return;
    case vbTileHorizontal:
    case vbTileVertical: {
        if (windows.isEmpty())
            return;
        const QRect area = mArea->viewport()->rect();
        const int n = int(windows.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* w = windows[i];
            if (w->isMaximized())
                w->showNormal();
            // Horizontal tiling stacks the windows one above the other, each full width.
            if (arrangement == vbTileHorizontal) {
                const int top = area.height() * i / n;
                w->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
            } else {
                const int left = area.width() * i / n;
                w->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
            }
        }
        return;
    }
    default:
        return;
    }
}

bool MdiFrame::QueryUnload(int mode)
{
    if (!Form::QueryUnload(mode))
        return false;
    const int childMode = mode == vbAppWindows ? vbAppWindows : vbFormMDIForm;
    for (Form* child : children())
        if (!child->QueryUnload(childMode))
            return false;
    return true;
}

bool MdiFrame::UnloadNow()
{
    for (Form* child : children())
        if (!child->UnloadNow())
            return false;
    mActive = nullptr;
    return Form::UnloadNow();
}

} // namespace platform
