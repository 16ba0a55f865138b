#pragma once

#include "dialogs/frmLicense.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPurge.h"
#include "mainwindow/switchboardfixture.h"
#include "platform/help.h"
#include "platform/mail.h"
#include "platform/statusline.h"

#include <QPointer>
#include <QTimer>
#include <functional>

// The switchboard's fixture with the dialogs registered, and mail and help recorded.
class DialogsFixture : public SwitchboardFixture {
public:
    DialogsFixture()
    {
        platform::Forms::Register(formnames::frmOptions, [] { return new frmOptions; });
        platform::Forms::Register(formnames::frmPurge, [] { return new frmPurge; });
        platform::Forms::Register(formnames::frmLicense, [] { return new frmLicense; });
        platform::Mail::StartRecording();
        platform::Help::StartRecording();
    }
    ~DialogsFixture()
    {
        platform::Help::StopRecording();
        platform::Mail::StopRecording();
        for (const QString& name :
             {formnames::frmOptions, formnames::frmPurge, formnames::frmLicense})
            platform::Forms::Unregister(name);
    }

    // A dialog, loaded and shown without blocking, as the user would see it.
    template <class T> T* show(const QString& name)
    {
        T* form = platform::Forms::GetAs<T>(name);
        form->Show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("%s is not the active window", qPrintable(name));
        return form;
    }
};

// Runs the step once the window of that name shows: the code under test shows it modally and
// returns when the step closes it. Gives up after a few seconds.
inline void whenShown(const QString& name, std::function<void(platform::Form*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, step, ticks = 0]() mutable {
        platform::Form* form = platform::Forms::Find(name);
        if (++ticks < 1000 && !(form && form->isVisible()))
            return;
        timer->stop();
        timer->deleteLater();
        if (form && form->isVisible())
            step(form);
    });
    timer->start();
}

// The titles of the message boxes shown since the last take, in order.
inline QStringList shownTitles()
{
    QStringList titles;
    for (const auto& box : platform::MsgBoxScript::take())
        titles << box.title;
    return titles;
}
