#pragma once

#include "core/formnames.h"
#include "editor/frmRebate.h"
#include "editor/frmZoomBox.h"
#include "mainwindow/switchboardfixture.h"
#include "platform/dao/recordset.h"
#include "platform/textbox.h"
#include "platform/toolbar.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

// The frame's toolbar, whose record buttons act on the record form, and one button's state.
inline platform::Toolbar& frameBar()
{
    return *frmMDI::Instance()->ui.tbToolBar;
}

inline bool frameButton(const char* key)
{
    return frameBar().Buttons(QString::fromLatin1(key)).Enabled();
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// A key typed into the widget that has the focus.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

// The switchboard's fixture with the record form open on it: the frame active, the
// switchboard loaded, the zoom box registered.
class RecordFormFixture : public SwitchboardFixture {
public:
    RecordFormFixture()
    {
        platform::Forms::Register(formnames::frmZoomBox, [] { return new frmZoomBox; });
        open();
        QApplication::setActiveWindow(modMain::gfrmMDI);
    }
    ~RecordFormFixture() { platform::Forms::Unregister(formnames::frmZoomBox); }

    // A new record, or the rebate of the key from the All list.
    frmRebate* record(const QString& key = {})
    {
        if (!key.isEmpty()) {
            // Rows made since the switchboard loaded are listed first.
            board->AddAllListItems();
            board->ui.tbsSwitch->Item(QStringLiteral("All"))->SetSelected(true);
        }
        form = openRecord(key);
        return form;
    }

    platform::TextBox* box(int index) const { return form->ui.txtFields[index]; }
    // Typed into the box, as the user would.
    void type(int index, const QString& text) const
    {
        box(index)->SetFocus();
        QTest::keyClicks(box(index)->editor(), text);
    }
    // The four boxes every record needs.
    void fillNeeded() const
    {
        box(20)->SetText(QStringLiteral("Acme"));
        box(14)->SetText(QStringLiteral("Widget"));
        box(2)->SetText(QStringLiteral("$10.00"));
        box(4)->SetText(QStringLiteral("$5.00"));
    }
    QString status() const { return form->ui.lblStatus->text(); }
    QString formTab() const { return form->ui.tbsTabs->SelectedItem()->Caption(); }

    static int rows()
    {
        return platform::dao::OpenRecordset(*modMain::gdbMain, "SELECT * FROM Rebates")
            ->RecordCount();
    }
    // A column of the row of the key, as the table holds it.
    static QVariant column(const QString& key, const char* name)
    {
        auto rs = platform::dao::OpenRecordset(
            *modMain::gdbMain, "SELECT * FROM Rebates WHERE RebateID = ?", {QVariant(key)});
        return rs->Eof() ? QVariant(QStringLiteral("<no row>"))
                         : QVariant(rs->Fields(QString::fromLatin1(name)));
    }
    QString log() const
    {
        QFile file(app.file(QStringLiteral("Pennivox.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    frmRebate* form = nullptr;
};
