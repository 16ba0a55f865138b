#pragma once

#include "dialogs/frmLicense.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPurge.h"
#include "dialogsfixture.h"
#include "mainwindow/switchboardfixture.h"
#include "platform/help.h"
#include "platform/mail.h"
#include "platform/statusline.h"

// The switchboard's fixture with the upkeep dialogs registered, and mail and help recorded.
class UpkeepFixture : public SwitchboardFixture {
public:
    UpkeepFixture()
    {
        platform::Forms::Register(formnames::frmOptions, [] { return new frmOptions; });
        platform::Forms::Register(formnames::frmPurge, [] { return new frmPurge; });
        platform::Forms::Register(formnames::frmLicense, [] { return new frmLicense; });
        platform::Mail::StartRecording();
        platform::Help::StartRecording();
    }
    ~UpkeepFixture()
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

using testsupport::whenShown;

// The titles of the message boxes shown since the last take, in order.
inline QStringList shownTitles()
{
    QStringList titles;
    for (const auto& box : platform::MsgBoxScript::take())
        titles << box.title;
    return titles;
}
