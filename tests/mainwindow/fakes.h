#pragma once

#include "core/rebatesources.h"
#include "platform/form.h"
#include "platform/msgbox.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>

// What the fakes saw, in order.
inline QStringList gEvents;

// The record form as the frame sees it: its commands, its Delete button and its key box.
class FakeRebate : public platform::Form, public RebateKeyBox {
    Q_OBJECT
public:
    FakeRebate() : Form(QStringLiteral("frmRebate"), Kind::MdiChild)
    {
        auto* del = new QPushButton(QStringLiteral("Delete"), this);
        del->setObjectName(QStringLiteral("cmdDelete"));
        setCentralWidget(del);
    }
    QString id;
    QString RebateKeyText() override { return id; }
    void SetRebateKeyText(const QString& key) override { id = key; }

public slots:
    void mnuSaveRecord_Click() { gEvents << QStringLiteral("rebate mnuSaveRecord_Click"); }
    void mnuPrint_Click() { gEvents << QStringLiteral("rebate mnuPrint_Click"); }
    void cmdDelete_Click()
    {
        const bool focused = findChild<QWidget*>(QStringLiteral("cmdDelete"))->hasFocus();
        gEvents << QStringLiteral("rebate cmdDelete_Click") +
                       (focused ? QStringLiteral(" focused") : QString());
    }
    void mnuCut_Click() { gEvents << QStringLiteral("rebate mnuCut_Click"); }
    void mnuCopy_Click() { gEvents << QStringLiteral("rebate mnuCopy_Click"); }
    void mnuPaste_Click() { gEvents << QStringLiteral("rebate mnuPaste_Click"); }

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Rebate Form - [New Record]")); }
    // The record form shows its buttons while it is the active child.
    void Form_Activate() override;
    void Form_Deactivate() override;
};

// The switchboard as the frame sees it: the selected tab, the print commands, the exit question.
class FakeSwitchboard : public platform::Form {
    Q_OBJECT
public:
    FakeSwitchboard() : Form(QStringLiteral("frmSwitchboard"), Kind::MdiChild) {}
    QString tab = QStringLiteral("All");
    Q_INVOKABLE QString selectedTabCaption() const { return tab; }

public slots:
    void mnuPrintStats_Click() { gEvents << QStringLiteral("switchboard mnuPrintStats_Click"); }
    void mnuPrintSelected_Click()
    {
        gEvents << QStringLiteral("switchboard mnuPrintSelected_Click");
    }

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Switchboard")); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        if (mode == platform::vbAppWindows)
            return;
        if (platform::MsgBox(QStringLiteral("Do you really want to exit the application?"),
                             platform::vbYesNo + platform::vbQuestion,
                             QStringLiteral("Exiting Pennivox")) == platform::vbNo)
            cancel = 1;
    }
    void Form_Unload(int&) override { gEvents << QStringLiteral("switchboard unloaded"); }
};

// A window the frame opens modally: it notes how it was shown and closes at once.
class FakeDialog : public platform::Form {
    Q_OBJECT
public:
    explicit FakeDialog(const QString& name) : Form(name) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        Form::showEvent(event);
        const QWidget* owner = parentWidget();
        gEvents << QStringLiteral("show %1 %2 owner %3")
                       .arg(name(),
                            isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"),
                            owner ? owner->objectName() : QStringLiteral("none"));
        QTimer::singleShot(0, this, [this] { Unload(); });
    }
};
