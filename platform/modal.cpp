/*
 * Reactivates the window that was active at construction, unless it is destroyed, hidden or
 * already active.
 */
#include "platform/modal.h"

#include <QApplication>

namespace platform {

ModalScope::ModalScope() : mOwner(QApplication::activeWindow()) {}

ModalScope::~ModalScope()
{
    if (mOwner && mOwner->isVisible() && QApplication::activeWindow() != mOwner)
        QApplication::setActiveWindow(mOwner);
}

} // namespace platform
