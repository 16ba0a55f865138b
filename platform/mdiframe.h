#pragma once

#include "form.h"

#include <QList>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;

namespace platform {

// Arrangements of the frame's child windows.
enum Arrangement { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

// A multiple-document frame. It tells its children Activate and Deactivate only when the active
// child changes between children (a message box or another window taking the focus is no
// change); it shows the active child's menus in place of its own and keeps only that child's
// shortcuts live; and its close asks every child before any of them unloads.
class MdiFrame : public Form {
    Q_OBJECT
public:
    explicit MdiFrame(const QString& name);
    ~MdiFrame() override;

    QMdiArea* mdiArea() const { return mArea; }
    // The active child window, null while none is.
    Form* ActiveForm() const { return mActive; }
    void Arrange(int arrangement);

    // The frame first, then every child with the frame's close (or the session's end) as mode.
    bool QueryUnload(int mode) override;
    // Every child unloads, then the frame.
    bool UnloadNow() override;

    // Marks a menu (the frame's or a child's) that lists the open child windows at its end.
    static void SetWindowListMenu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSubWindowActivated();
    void setActiveChild(Form* child);
    void showMenusOf(Form* child);
    void fillWindowList(QMenu* menu);
    QList<Form*> children() const;

    QMdiArea* mArea;
    QPointer<Form> mActive;
    // The frame's own menus, put aside while a child's stand in the menu bar.
    QList<QAction*> mOwnMenus;
    QPointer<Form> mMenusOf;
    bool mShowingOwn = true;
};

} // namespace platform
