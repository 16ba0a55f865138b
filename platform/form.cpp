/*
 * Runs the life of a form over a Qt main window and turns Qt's events into calls of the Form_
 * handlers. Show loads the form if needed and, for a modal one, waits in an event loop that Hide,
 * UnloadNow or the destructor ends. The close button leads to Unload, which asks QueryUnload first
 * and then UnloadNow. An MDI child sits in a sub-window, and outerWindow() picks that or the form
 * itself for place, size and visibility. Each form filters the application's events until it is
 * unloaded, so the key state below is shared by them all.
 */
#include "form.h"

#include "app.h"
#include "errors.h"
#include "keys.h"
#include "modal.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace platform {

namespace {

// Built on first use, so a Register call made while static objects are still being set up finds
// the table ready.
QHash<QString, Forms::Factory>& factories()
{
    static QHash<QString, Forms::Factory> f;
    return f;
}

// Holds a form from its constructor on, before it is loaded, so readers check isLoaded() as well.
QList<Form*>& loadedForms()
{
    static QList<Form*> l;
    return l;
}

QPointer<QMdiArea>& mdiArea()
{
    static QPointer<QMdiArea> a;
    return a;
}

// Set while a key that a handler changed is delivered again, so it is not previewed twice.
bool gRedelivering = false;

// A key that no control takes travels up through the control's parents, and every form's filter
// sees it at each step; a form acts on it once, where it first arrived.
const QEvent* gKeyEvent = nullptr;
const QObject* gKeyReceiver = nullptr;

// Compares addresses only. A key pressed in a text box records the box; when the same event
// travels on to the box's parent, the receiver differs and the answer is false.
bool firstArrival(const QObject* receiver, const QEvent* event)
{
    if (event != gKeyEvent) {
        gKeyEvent = event;
        gKeyReceiver = receiver;
    }
    return receiver == gKeyReceiver;
}

Form::HelpHook& helpHook()
{
    static Form::HelpHook hook;
    return hook;
}

// The form a control belongs to: the nearest form among its parents (a record form's, not the
// frame's that holds it).
const Form* formOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (const auto* form = qobject_cast<const Form*>(widget))
            return form;
    return nullptr;
}

// A button that Enter or Esc may press.
bool pressable(const QPushButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

Form::Form(const QString& name, Kind kind) : QMainWindow(nullptr), mName(name), mKind(kind)
{
    setObjectName(name);
    // UnloadNow deletes the form, so a close must not.
    setAttribute(Qt::WA_DeleteOnClose, false);
    loadedForms().append(this);
    qApp->installEventFilter(this);
}

Form::~Form()
{
    loadedForms().removeAll(this);
    if (mModalLoop)
        mModalLoop->quit();
}

// Loads once in a form's life: mUnloaded bars a second load, and mLoaded is set before Form_Load
// so that a Load or Show from inside the handler does not run it again.
void Form::Load()
{
    if (mLoaded || mLoading || mUnloaded)
        return;
    mLoading = true;
    mLoaded = true;
    // A child's place is its sub-window's, so the load can restore it.
    ensureSubWindow();
    const auto loaded = qScopeGuard([this] { mLoading = false; });
    Form_Load();
}

void Form::ensureSubWindow()
{
    if (mKind != Kind::MdiChild || mSubWindow || !mdiArea())
        return;
    Qt::WindowFlags flags;
    // Empty flags give Qt's usual sub-window with all its buttons; the list is spelled out only to
    // leave one off.
    if (!mMinButton || !mMaxButton) {
        flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        if (mMinButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (mMaxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    mSubWindow = mdiArea()->addSubWindow(this, flags);
    mSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
}

void Form::dockMenus()
{
    // A child's menus stand in the frame's menu bar while it is active, never in its own window.
    if (QWidget* menus = menuWidget())
        menus->hide();
    setShortcutsLive(false);
}

QList<QAction*> Form::allActions() const
{
    QList<QAction*> result;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            // Skipping known actions keeps each one single and also ends the walk when a menu is
            // reached again through its own entries.
            if (result.contains(a))
                continue;
            result.append(a);
            if (QMenu* m = a->menu())
                walk(m->actions());
        }
    };
    if (QWidget* menus = menuWidget())
        walk(menus->actions());
    walk(actions());
    return result;
}

void Form::setShortcutsLive(bool live)
{
    static const char* const saved = "pvxShortcutContext";
    for (QAction* a : allActions()) {
        if (live) {
            const QVariant context = a->property(saved);
            if (context.isValid())
                a->setShortcutContext(Qt::ShortcutContext(context.toInt()));
        } else {
            // Saved only the first time: switched off twice, an action would otherwise store
            // WidgetShortcut as its own context. WindowShortcut (1) is saved, the context becomes
            // 0, a second switch-off leaves the 1 alone, and switching on restores it.
            if (!a->property(saved).isValid())
                a->setProperty(saved, int(a->shortcutContext()));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
    }
}

void Form::Show(int mode, QWidget* owner)
{
    Load();
    // Form_Load may have unloaded the form, or it was unloaded earlier; neither can be shown
    // again.
    if (!mLoaded)
        Raise(errors::ObjectUnloaded, mName);
    // Needed again after Load, as the MDI area may have been set only since then.
    ensureSubWindow();
    QWidget* outer = outerWindow();
    if (mSubWindow && !outer->isVisible())
        dockMenus();
    // A form that is already visible just comes to the front; even with vbModal this call does not
    // wait.
    if (outer->isVisible()) {
        outer->raise();
        outer->activateWindow();
        if (mSubWindow && mdiArea())
            mdiArea()->setActiveSubWindow(mSubWindow);
        return;
    }
    if (mode != vbModal || mKind == Kind::MdiChild) {
        if (owner && mKind == Kind::TopLevel && !parentWidget())
            setParent(owner, windowFlags() | Qt::Window);
        outer->show();
        // Hide hides both the sub-window and the form in it, so both are shown again.
        if (mSubWindow)
            mSubWindow->widget()->show();
        show();
        outer->raise();
        outer->activateWindow();
        return;
    }
    // Only the window type is swapped for a dialog's; the border and button hints from
    // SetBorderStyle stay. This comes before show(), because setParent hides the window.
    if (owner && !parentWidget())
        setParent(owner, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    const ModalScope modal;
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    mModalLoop = &loop;
    QPointer<Form> self(this);
    loop.exec(QEventLoop::DialogExec);
    // The form may be destroyed while the loop runs, so its members are touched only if the guard
    // still points to it.
    if (self) {
        mModalLoop = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

// Ends a modal Show without unloading, so the code that called Show can still read the form.
void Form::Hide()
{
    outerWindow()->hide();
    if (mSubWindow)
        hide();
    if (mModalLoop)
        mModalLoop->quit();
}

void Form::Refresh()
{
    QWidget* outer = outerWindow();
    if (!outer->isVisible())
        return;
    QElapsedTimer waited;
    waited.start();
    const QWindow* window = outer->window()->windowHandle();
    // Painting has no effect before the window system exposes the window. The wait stops after
    // about half a second, and user input is held back so that no click is handled in the middle
    // of it.
    while (window && !window->isExposed() && waited.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
    outer->repaint();
}

// Only asks: the form's state is unchanged here, and a nonzero cancel from the handler means no. A
// form that is not loaded has nothing to object to.
bool Form::QueryUnload(int mode)
{
    if (!mLoaded)
        return true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    return cancel == 0;
}

bool Form::UnloadNow()
{
    if (!mLoaded || mUnloading)
        return true;
    // An UnloadNow from inside Form_Unload returns true at once. Only a refusal clears the mark.
    mUnloading = true;
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) {
        mUnloading = false;
        return false;
    }
    mLoaded = false;
    mUnloaded = true;
    loadedForms().removeAll(this);
    qApp->removeEventFilter(this);
    // The release of the key that closed the form may reach no form's filter: a later press at
    // the same address is a new key.
    gKeyEvent = nullptr;
    QWidget* outer = outerWindow();
    outer->hide();
    if (mModalLoop)
        mModalLoop->quit();
    emit unloaded();
    // Deleted later, not now: the call may come from a button on this form, whose code still has
    // to return into live objects. For an MDI child, the sub-window takes the form with it.
    outer->deleteLater();
    return true;
}

bool Form::Unload(int mode)
{
    return QueryUnload(mode) && UnloadNow();
}

void Form::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

QWidget* Form::outerWindow() const
{
    if (mSubWindow)
        return mSubWindow;
    return const_cast<Form*>(this);
}

// A window of its own is measured with the borders the window system adds; a sub-window draws its
// borders inside its own rectangle, so x() already counts them. Top, Width and Height do the same.
int Form::Left() const
{
    const QWidget* w = outerWindow();
    return PixelsToTwips(w->isWindow() ? w->frameGeometry().x() : w->x());
}

int Form::Top() const
{
    const QWidget* w = outerWindow();
    return PixelsToTwips(w->isWindow() ? w->frameGeometry().y() : w->y());
}

int Form::Width() const
{
    const QWidget* w = outerWindow();
    return PixelsToTwips(w->isWindow() ? w->frameGeometry().width() : w->width());
}

int Form::Height() const
{
    const QWidget* w = outerWindow();
    return PixelsToTwips(w->isWindow() ? w->frameGeometry().height() : w->height());
}

// Takes outer sizes in twips; a negative width or height keeps that side. As resize() wants the
// inside, the borders come off first: 400 pixels wide with 8 of borders becomes resize to 392, and
// no side goes below 1.
void Form::Move(int left, int top, int width, int height)
{
    QWidget* w = outerWindow();
    w->move(TwipsToPixels(left), TwipsToPixels(top));
    if (width >= 0 || height >= 0) {
        const int frameW = w->isWindow() ? w->frameGeometry().width() - w->width() : 0;
        const int frameH = w->isWindow() ? w->frameGeometry().height() - w->height() : 0;
        const int pw = width >= 0 ? TwipsToPixels(width) - frameW : w->width();
        const int ph = height >= 0 ? TwipsToPixels(height) - frameH : w->height();
        w->resize(qMax(pw, 1), qMax(ph, 1));
    }
}

// For the MDI frame this is the room its children have, not the whole inside of the window.
int Form::ScaleWidth() const
{
    if (mKind == Kind::MdiFrame && mdiArea())
        return PixelsToTwips(mdiArea()->viewport()->width());
    return PixelsToTwips(width());
}

int Form::ScaleHeight() const
{
    if (mKind == Kind::MdiFrame && mdiArea())
        return PixelsToTwips(mdiArea()->viewport()->height());
    return PixelsToTwips(height());
}

int Form::WindowState() const
{
    const Qt::WindowStates s = outerWindow()->windowState();
    // Tested first, because a window minimized while maximized carries both flags.
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::SetWindowState(int state)
{
    QWidget* w = outerWindow();
    switch (state) {
    case vbMinimized:
        // The maximized flag is left in place, so the window can return to that state; the other
        // two cases clear the minimized flag.
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
        break;
    case vbMaximized:
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    default:
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    }
}

void Form::SetMdiArea(QMdiArea* area)
{
    mdiArea() = area;
}

QMdiArea* Form::MdiArea()
{
    return mdiArea();
}

// A closing sub-window asks its form to close as well, and stays open when the form ignores the
// event.
void Form::closeEvent(QCloseEvent* event)
{
    // The form decides for itself through QueryUnload and Unload; Qt never closes it.
    event->ignore();
    if (mLoaded && !mUnloading)
        Unload(vbFormControlMenu);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyMinimumOuterSize();
    // Already true while Form_Load runs, so Form_Resize can be called before that handler has
    // finished.
    if (mLoaded)
        Form_Resize();
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::Move)
        applyMinimumOuterSize();
    if (event->type() == QEvent::WindowActivate && mKind == Kind::TopLevel && mLoaded)
        Form_Activate();
    return QMainWindow::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease)
        gKeyEvent = nullptr;
    if (event->type() != QEvent::KeyPress || !mLoaded || gRedelivering)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // The widget test comes first: a receiver that is no widget, such as a QWindow, must not be
    // recorded as the place where the key arrived.
    if (!target || !firstArrival(watched, event))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter, Esc and F1 are the form's whose control has the focus, in its own window (a
    // control's pop-up list keeps its keys).
    const bool own = formOf(target) == this && target->window() == window();
    // The order matters: an Enter or Esc that presses a button never reaches the preview handlers,
    // while F1 opens help only if the preview has not taken it.
    if (own && dialogKey(key))
        return true;
    // Unlike `own`, this also holds for a control of a form held inside this one, so an outer form
    // with mKeyPreview previews it too.
    if (mKeyPreview && (target == this || isAncestorOf(target)) && previewKey(target, key))
        return true;
    return own && helpKey(key);
}

bool Form::dialogKey(QKeyEvent* key)
{
    // The Enter of the numeric keypad carries this modifier and counts as plain Enter; Shift, Ctrl
    // or Alt leave the key to the control.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    QPushButton* button = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (mEnterIsFormKey)
            return false;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // A focused button of this form goes before the default one. If it cannot be pressed, the
        // default is not tried instead.
        button = focused && formOf(focused) == this ? focused : mDefault.data();
    } else if (key->key() == Qt::Key_Escape) {
        button = mCancel;
    }
    if (!pressable(button))
        return false;
    button->click();
    return true;
}

bool Form::helpKey(QKeyEvent* key)
{
    return key->key() == Qt::Key_F1 && mHelpContextID != 0 && ShowHelpTopic(mHelpContextID);
}

// Answers false without a help file or a hook, which lets F1 go on to the control.
bool Form::ShowHelpTopic(int context)
{
    if (App::HelpFile().isEmpty() || !helpHook())
        return false;
    // A copy: the hook may be replaced while the topic opens.
    const HelpHook hook = helpHook();
    hook(*this, context);
    return true;
}

void Form::SetHelpHook(HelpHook hook)
{
    helpHook() = std::move(hook);
}

// Null leaves the form without a default button. The old one loses its mark first, or two would be
// drawn as default.
void Form::SetDefaultButton(QPushButton* button)
{
    if (mDefault)
        mDefault->setDefault(false);
    mDefault = button;
    // Drawn as the default, as a dialog's would be.
    if (button)
        button->setDefault(true);
}

// Call it before the form is shown and after mMinButton is set: setWindowFlags hides a visible
// window, and the button is read only here.
void Form::SetBorderStyle(int style, bool controlBox)
{
    mBorderStyle = style;
    Qt::WindowFlags flags = Qt::Dialog;
    if (style == vbBSNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint drops the system's usual title bar buttons, so only those added
        // below appear.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (controlBox)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style == vbSizable) {
            flags |= Qt::WindowMaximizeButtonHint;
            if (mMinButton)
                flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    setWindowFlags(flags);
}

void Form::SetMinimumOuterSize(int width, int height)
{
    mMinimumOuter = QSize(TwipsToPixels(width), TwipsToPixels(height));
    applyMinimumOuterSize();
}

void Form::applyMinimumOuterSize()
{
    // Both sides must be above zero for the minimum to count, and it does not apply inside a
    // sub-window.
    if (mMinimumOuter.isEmpty() || mSubWindow)
        return;
    // The borders are known once the window is shown; until then they count as none.
    const QSize borders = frameGeometry().size() - geometry().size();
    const QSize inner = (mMinimumOuter - borders).expandedTo(QSize(1, 1));
    const QSize old = minimumSize();
    if (old == inner)
        return;
    // A side held at the smallest size keeps to it as the borders become known.
    QSize wanted = size();
    // With a minimum of 300 x 200 and borders still unknown, the inside is held at 300 x 200. When
    // borders of 8 x 30 appear, the minimum becomes 292 x 170 and a window at the old minimum
    // shrinks to it, so its outside stays 300 x 200.
    if (wanted.width() <= old.width())
        wanted.setWidth(inner.width());
    if (wanted.height() <= old.height())
        wanted.setHeight(inner.height());
    setMinimumSize(inner);
    // This brings a nested resizeEvent, which comes back here and stops at the equal sizes above.
    resize(wanted.expandedTo(inner));
}

void Form::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Fixing the size and centring happen at the first show only, so a form hidden and shown again
    // stays where the user put it.
    if (mSubWindow || mShownBefore)
        return;
    mShownBefore = true;
    applyMinimumOuterSize();
    // Freezes the size the form has now, so Form_Load must have set it by then.
    if (mBorderStyle != vbSizable)
        setFixedSize(size());
    if (mStartUpPosition == vbStartUpManual)
        return;
    const QWidget* owner = nullptr;
    // Without a parent the active window stands in; if that is missing or is this form, the screen
    // is used.
    if (mStartUpPosition == vbStartUpOwner)
        owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    QRect area;
    if (owner && owner != this)
        area = owner->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect place = frameGeometry();
    // A 400 x 300 frame on a free area of 1920 x 1040 at 0,0 gets its corner at 760,370.
    place.moveCenter(area.center());
    move(place.topLeft());
}

// True means the control must not get the original key. Form_KeyDown can take the key by setting
// the code to 0; another value it puts there has no effect. Keys without a single character, such
// as the arrows, get no Form_KeyPress.
bool Form::previewKey(QWidget* target, QKeyEvent* key)
{
    int code = KeyCodeFromQt(key->key());
    if (code != 0) {
        Form_KeyDown(code, ShiftFromModifiers(key->modifiers()));
        if (code == 0)
            return true;
    }
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const int original = text.at(0).unicode();
    int ascii = original;
    Form_KeyPress(ascii);
    if (ascii == 0)
        return true;
    if (ascii == original)
        return false;
    // The handler changed the character: deliver the new one in its place.
    QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(ascii)));
    gRedelivering = true;
    QCoreApplication::sendEvent(target, &changed);
    gRedelivering = false;
    return true;
}

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

namespace Forms {

// A later factory under the same name replaces the earlier one.
void Register(const QString& name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

void Unregister(const QString& name)
{
    factories().remove(name);
}

Form* Find(const QString& name)
{
    for (Form* f : loadedForms())
        if (f->isLoaded() && f->name() == name)
            return f;
    return nullptr;
}

// Gives the loaded form of that name, or makes and loads one; null if the name is not registered.
// The factory has to return a form, not null. The caller does not delete the result, as unloading
// does.
Form* Get(const QString& name)
{
    if (Form* f = Find(name))
        return f;
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    Form* f = (*it)();
    f->Load();
    return f;
}

// Returns a list of its own, so a caller can unload forms while walking it, though each unload
// shortens the shared one.
QList<Form*> Loaded()
{
    QList<Form*> result;
    for (Form* f : loadedForms())
        if (f->isLoaded())
            result.append(f);
    return result;
}

} // namespace Forms

} // namespace platform
