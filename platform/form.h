#pragma once

#include <QEventLoop>
#include <QFont>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QEventLoop;
class QMdiArea;

namespace platform {

// How a form is being unloaded, as QueryUnload reports it.
enum UnloadMode {
    vbFormControlMenu = 0, // the close box
    vbFormCode = 1,        // an Unload from code
    vbAppWindows = 2,      // the desktop session ends
    vbAppTaskManager = 3,
    vbFormMDIForm = 4, // the frame is closing
    vbFormOwner = 5,
};

enum FormWindowState { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum ShowMode { vbModeless = 0, vbModal = 1 };
// Borders of a top-level form. Every border but the sizable one keeps the size the form has
// when it is first shown.
enum BorderStyle { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum StartUpPosition { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };

// A window of the program with the runtime's life cycle: Load, Show (modal or not), Hide,
// QueryUnload and Unload, KeyDown/KeyPress preview and a place and size in twips.
// Every form is a single named instance, kept in the forms registry while it is loaded.
class Form : public QMainWindow {
    Q_OBJECT
public:
    enum class Kind { TopLevel, MdiChild, MdiFrame };

    explicit Form(const QString& name, Kind kind = Kind::TopLevel);
    ~Form() override;

    const QString& name() const { return mName; }
    Kind kind() const { return mKind; }
    bool isLoaded() const { return mLoaded; }

    // Runs Form_Load once; the registry calls it when it makes the form. A form that has been
    // unloaded is never loaded again: the registry makes a new one.
    void Load();
    // Loads when needed and shows. Modal showing returns when the form is hidden or unloaded;
    // a form already visible only comes to the front. Raises errors::ObjectUnloaded when the form
    // unloaded itself meanwhile.
    void Show(int mode = vbModeless, QWidget* owner = nullptr);
    void Hide();
    // Draws the form at once. A window just shown is first waited for, a little while at most,
    // until the window system has put it on the screen: drawn before that, nothing would show.
    void Refresh();

    // The Unload statement: QueryUnload, then Unload; false when either cancels.
    bool Unload(int mode = vbFormCode);
    // The two halves, for callers that must ask every form before any unloads. The frame
    // extends them to its children.
    virtual bool QueryUnload(int mode);
    virtual bool UnloadNow();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption);

    // Place and size in twips: of the sub-window for MDI children, of the frame otherwise.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width = -1, int height = -1);
    // The inside of the form, in twips; of the frame, its client area.
    int ScaleWidth() const;
    int ScaleHeight() const;

    int WindowState() const;
    void SetWindowState(int state);

    bool KeyPreview() const { return mKeyPreview; }
    void SetKeyPreview(bool on) { mKeyPreview = on; }

    // Whether the window has a minimise (maximise) button: of MDI children, set before the form
    // loads, and of sizable top-level forms, set before SetBorderStyle.
    bool MinButton() const { return mMinButton; }
    void SetMinButton(bool on) { mMinButton = on; }
    bool MaxButton() const { return mMaxButton; }
    void SetMaxButton(bool on) { mMaxButton = on; }

    // F1 in the form opens this topic of the help file, while the program has a help file and
    // a help hook is installed; 0 opens nothing.
    int HelpContextID() const { return mHelpContextID; }
    void SetHelpContextID(int id) { mHelpContextID = id; }
    // How F1 shows a form's topic; the frame installs it (an empty one removes it).
    using HelpHook = std::function<void(Form& form, int context)>;
    static void SetHelpHook(HelpHook hook);
    // Opens a topic of the help file as F1 does; false when the program has no help file or no
    // hook is installed.
    bool ShowHelpTopic(int context);

    // Enter presses the default button, unless another button of the form has the focus, which
    // Enter then presses; Esc presses the cancel button. A hidden or disabled one is passed
    // over, and the key goes to the control.
    QPushButton* DefaultButton() const { return mDefault; }
    void SetDefaultButton(QPushButton* button);
    QPushButton* CancelButton() const { return mCancel; }
    void SetCancelButton(QPushButton* button) { mCancel = button; }
    // For a form whose key preview gives Enter a meaning of its own (a calculator's "="): no
    // button takes Enter, not even the one with the focus.
    bool EnterIsFormKey() const { return mEnterIsFormKey; }
    void SetEnterIsFormKey(bool on) { mEnterIsFormKey = on; }

    // Of top-level forms; set before the form is first shown. A form without a control box has
    // no close box and no window menu. Every form but a sizable one has no minimise button
    // and stands in no task-bar place of its own.
    void SetBorderStyle(int style, bool controlBox = true);
    // Centred on the screen, or on its owner (the window it is shown over, else the active
    // window) when first shown, or left where it was put.
    void SetStartUpPosition(int position) { mStartUpPosition = position; }
    // The window, borders included, can be made no smaller than this (in twips).
    void SetMinimumOuterSize(int width, int height);

    // The window that carries the form: its MDI sub-window, or the form itself.
    QWidget* outerWindow() const;
    QMdiSubWindow* subWindow() const { return mSubWindow; }

    // The frame's MDI area that MDI children are shown in.
    static void SetMdiArea(QMdiArea* area);
    static QMdiArea* MdiArea();

    // The frame calls these as the active child changes (never for message boxes).
    void fireActivate() { Form_Activate(); }
    void fireDeactivate() { Form_Deactivate(); }

    // Every action of the form: its menus (and their submenus) and the actions added to it.
    QList<QAction*> allActions() const;
    // Shortcuts of an MDI child act only while it is the active child; the frame switches them.
    void setShortcutsLive(bool live);

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload(int& cancel) { Q_UNUSED(cancel); }
    // Key preview: a handler sets the code to 0 to drop the key.
    virtual void Form_KeyDown(int& keyCode, int shift)
    {
        Q_UNUSED(keyCode);
        Q_UNUSED(shift);
    }
    virtual void Form_KeyPress(int& keyAscii) { Q_UNUSED(keyAscii); }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ensureSubWindow();
    void dockMenus();
    bool previewKey(QWidget* target, QKeyEvent* key);
    // Enter and Esc for the default and cancel buttons, then F1; true when the key was taken.
    bool dialogKey(QKeyEvent* key);
    bool helpKey(QKeyEvent* key);
    void applyMinimumOuterSize();

    QString mName;
    Kind mKind;
    bool mLoaded = false;
    bool mLoading = false;
    bool mUnloading = false;
    bool mUnloaded = false;
    bool mKeyPreview = false;
    bool mMinButton = true;
    bool mMaxButton = true;
    bool mEnterIsFormKey = false;
    int mHelpContextID = 0;
    QPointer<QPushButton> mDefault;
    QPointer<QPushButton> mCancel;
    int mBorderStyle = vbSizable;
    int mStartUpPosition = vbStartUpManual;
    QSize mMinimumOuter; // in pixels; empty for none
    bool mShownBefore = false;
    QPointer<QMdiSubWindow> mSubWindow;
    QPointer<QEventLoop> mModalLoop;
};

// The font that the runtime gives a form and its controls unless told otherwise.
QFont FormFont();

// The forms registry: loaded forms by name, and how to make each one.
namespace Forms {

using Factory = std::function<Form*()>;

void Register(const QString& name, Factory factory);
void Unregister(const QString& name);

// The loaded form of that name, or null; never loads.
Form* Find(const QString& name);
// The loaded form, made and loaded when needed; null when no factory is registered.
Form* Get(const QString& name);
QList<Form*> Loaded();

// The loaded form of that name as the interface (or class) it is asked for; null when it is not
// loaded or is not one.
template <class T> T* FindAs(const QString& name)
{
    return dynamic_cast<T*>(Find(name));
}
// The same, made and loaded when needed.
template <class T> T* GetAs(const QString& name)
{
    return dynamic_cast<T*>(Get(name));
}

} // namespace Forms

} // namespace platform
