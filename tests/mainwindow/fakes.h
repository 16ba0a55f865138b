#pragma once

#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>

// What the fakes saw, in order.
inline QStringList gEvents;

// The record form as the frame sees it: its commands, its Delete button and its key box.
class FakeRebate : public platform::Form,
                   public RebateKeyBox,
                   public RecordFormSave,
                   public RecordFormCommands {
    Q_OBJECT
public:
    FakeRebate() : Form(formnames::frmRebate, Kind::MdiChild)
    {
        cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
        setCentralWidget(cmdDelete);
    }
    QString id;
    QPushButton* cmdDelete;
    QString RebateKeyText() override { return id; }
    void SetRebateKeyText(const QString& key) override { id = key; }

    void mnuSaveRecord_Click() override { gEvents << QStringLiteral("rebate mnuSaveRecord_Click"); }
    void mnuPrint_Click() override { gEvents << QStringLiteral("rebate mnuPrint_Click"); }
    void FocusDeleteButton() override { cmdDelete->setFocus(); }
    void cmdDelete_Click() override
    {
        gEvents << QStringLiteral("rebate cmdDelete_Click") +
                       (cmdDelete->hasFocus() ? QStringLiteral(" focused") : QString());
    }
    void mnuCut_Click() override { gEvents << QStringLiteral("rebate mnuCut_Click"); }
    void mnuCopy_Click() override { gEvents << QStringLiteral("rebate mnuCopy_Click"); }
    void mnuPaste_Click() override { gEvents << QStringLiteral("rebate mnuPaste_Click"); }

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Fake record form")); }
    // The record form shows its buttons while it is the active child.
    void Form_Activate() override;
    void Form_Deactivate() override;
};

// The switchboard as the frame sees it: the selected tab, the print commands and the exit
// question, which is the real switchboard's.
class FakeSwitchboard : public platform::Form,
                        public SwitchboardTabs,
                        public SwitchboardPrintCommands {
    Q_OBJECT
public:
    FakeSwitchboard() : Form(formnames::frmSwitchboard, Kind::MdiChild) {}
    QString tab = QStringLiteral("All");
    QString SelectedTabCaption() const override { return tab; }
    void mnuPrintStats_Click() override
    {
        gEvents << QStringLiteral("switchboard mnuPrintStats_Click");
    }
    void mnuPrintSelected_Click() override
    {
        gEvents << QStringLiteral("switchboard mnuPrintSelected_Click");
    }
    void PrintToPrinter(const QString& key) override
    {
        gEvents << QStringLiteral("switchboard PrintToPrinter ") + key;
    }

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Switchboard")); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        if (mode != platform::vbAppWindows && !frmSwitchboard::ConfirmExit())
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
