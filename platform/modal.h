#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// For the length of a modal box or form. The runtime's boxes hand the activation back to the
// window below before they return, so a focus set right after one lands at once; Qt leaves
// that window inactive until the window system gets round to it. The scope gives the
// activation back itself when it ends.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The window that was active when the scope began, for the box to stand over.
    QWidget* owner() const { return mOwner; }

private:
    QPointer<QWidget> mOwner;
};

} // namespace platform
