#pragma once

#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "platform/form.h"
#include "platform/textbox.h"
#include "support/fixtures.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using testsupport::whenShown;

// The record form as its aids see it: a money box, which it offers to the calculator while that
// box has the focus, a remark box, a date box and a button. The characters that reach each box's
// key handler are noted, so a test sees what was typed rather than set.
class StandInRebate : public platform::Form, public RecordFormMoneyBox {
    Q_OBJECT
public:
    explicit StandInRebate(Kind kind = Kind::TopLevel) : Form(formnames::frmRebate, kind)
    {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        txtMoney = box(layout, QStringLiteral("Rebate Amount"));
        txtRemarks = box(layout, QStringLiteral("Remarks"));
        txtDate = box(layout, QStringLiteral("Date Sent"));
        cmdOK = new QPushButton(QStringLiteral("&OK"), central);
        layout->addWidget(cmdOK);
        setCentralWidget(central);
    }

    platform::TextBox* FocusedMoneyBox() override
    {
        return txtMoney->editor()->hasFocus() ? txtMoney : nullptr;
    }

    platform::TextBox* txtMoney;
    platform::TextBox* txtRemarks;
    platform::TextBox* txtDate;
    QPushButton* cmdOK;
    QString typed;
    int changes = 0;

private:
    platform::TextBox* box(QVBoxLayout* layout, const QString& name)
    {
        auto* b = new platform::TextBox(this);
        b->editor()->setAccessibleName(name);
        layout->addWidget(b);
        connect(b, &platform::TextBox::KeyPress, this, [this](int& key) { typed += QChar(key); });
        connect(b, &platform::TextBox::Change, this, [this] { ++changes; });
        return b;
    }
};
