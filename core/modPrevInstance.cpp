/*
 * Splits start-up two ways, on whether an earlier instance is running. The first instance
 * registers a callback that restores and raises one of its own windows. A later one sends it a
 * title prefix through the platform layer and then ends.
 */
#include "modPrevInstance.h"

#include "platform/app.h"
#include "platform/instance.h"
#include "platform/runtime.h"

#include <QApplication>
#include <QWidget>

namespace modPrevInstance {

namespace {

const QString ProductName = QStringLiteral("Pennivox");

// What the running instance does for a later start: activate its matching window.
quintptr activateOwnWindow(const QString& prefix)
{
    QWidget* window = FindWindowByTitle(prefix);
    if (!window)
        return 0;
    // Raising alone would leave a minimized window minimized, so it is restored first.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    return quintptr(window->winId());
}

} // namespace

void CheckPrevInstance()
{
    if (!platform::Instance::PrevInstance()) {
        platform::Instance::Listen(activateOwnWindow);
        return;
    }
    platform::App::SetTitle(QStringLiteral("Don't find me"));
    ActivatePrevInstance();
    platform::End();
}

QString UncheckedReason()
{
    return platform::Instance::UncheckedReason();
}

void ActivatePrevInstance()
{
    ActivateWindowByTitle(ProductName);
}

quintptr ActivateWindowByTitle(const QString& prefix)
{
    return platform::Instance::RequestActivation(prefix);
}

QWidget* FindWindowByTitle(const QString& prefix)
{
    const QString wanted = prefix.toUpper();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString title = w->windowTitle().left(255);
        // Untitled windows are skipped because an empty prefix would otherwise match them.
        if (!title.isEmpty() && title.toUpper().startsWith(wanted))
            return w;
    }
    return nullptr;
}

} // namespace modPrevInstance
