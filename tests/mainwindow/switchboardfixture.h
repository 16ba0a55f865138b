/*
 * Builds a small running program around the real switchboard for one test and takes it down again.
 * The members supply settings, folder, clock and database; the constructor then scripts message
 * boxes, records shell calls, registers the forms and shows the frame. A test calls open() before
 * openRecord(), settle() or selectedTab(), since these go through the board pointer it sets. The
 * list helpers identify a row by the rebate key in its third subitem.
 */
#pragma once

#include "core/cLogErr.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/frmRebate.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "platform/tabstrip.h"
#include "support/fixtures.h"

#include <QLineEdit>
#include <QMap>
#include <QtTest>

// A database, a frame, a loaded switchboard and the record form on a fixed day; rows are made
// with SQL.
class SwitchboardFixture {
public:
    // The members are complete before this body runs, so the database is already open when the
    // frame is created.
    SwitchboardFixture() : clock(QDateTime(QDate(2026, 12, 18), QTime(12, 0)))
    {
        // Ending the program becomes an exception, which a test can catch instead of losing the
        // process.
        platform::SetEndHook([](int code) { throw platform::ProgramEnd{code}; });
        platform::MsgBoxScript::start();
        platform::Shell::StartRecording();
        platform::Forms::Register(formnames::frmMDI, [] { return new frmMDI; });
        platform::Forms::Register(formnames::frmSwitchboard, [] { return new frmSwitchboard; });
        platform::Forms::Register(formnames::frmRebate, [] { return new frmRebate; });
        modMain::gfrmMDI = platform::Forms::Get(formnames::frmMDI);
        modMain::gfrmMDI->Show();
    }
    ~SwitchboardFixture()
    {
        // The forms go first, while the settings, the database and the scripted boxes still exist:
        // unloading may write settings or ask a question.
        testsupport::UnloadAllForms();
        // These globals outlive the fixture; a saved key left in them would reach the next test.
        modMain::gbRebateSaved = false;
        modMain::gstrSavedRebateID.clear();
        platform::Shell::StopRecording();
        platform::MsgBoxScript::stop();
        platform::SetEndHook({});
    }

    // Inserts a row; the key is given, the other fields by name (Null when left out).
    void insert(const QString& key, const QMap<QString, QVariant>& fields)
    {
        // Names and values grow in step, so the nth mark belongs to the nth value. Two fields A
        // and B give "(RebateID,A,B) VALUES (?,?,?)". The fields must not contain RebateID again,
        // or the column would be named twice.
        QStringList names{QStringLiteral("RebateID")};
        QList<QVariant> values{key};
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        modMain::gdbMain->Execute(
            QStringLiteral("INSERT INTO Rebates (%1) VALUES (%2)")
                .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
    }

    frmSwitchboard* open()
    {
        board = platform::Forms::GetAs<frmSwitchboard>(formnames::frmSwitchboard);
        board->Show(platform::vbModeless, modMain::gfrmMDI);
        return board;
    }
    // The record form as the switchboard opens it: new for an empty key, else the rebate of the
    // key, selected alone in the current list.
    frmRebate* openRecord(const QString& key = {})
    {
        if (key.isEmpty()) {
            board->mnuNewRebate_Click();
        } else {
            platform::ListView* list = board->GetCurrentLV();
            // The edit command works from the selection, so earlier selections are dropped first.
            // If no row has the key, the command runs with nothing selected.
            list->ClearSelection();
            for (int i = 1; i <= list->ListItems().Count(); ++i)
                if (list->ListItems().Item(i)->SubItems(3) == key) {
                    list->ListItems().Item(i)->SetSelected(true);
                    // The selected state and the list's current item are separate, so both are
                    // set, as a click on the row would do.
                    list->SetSelectedItem(list->ListItems().Item(i));
                }
            board->mnuEditRebate_Click();
        }
        QCoreApplication::processEvents();
        return platform::Forms::FindAs<frmRebate>(formnames::frmRebate);
    }

    // The deferred first tick of the switchboard's timer.
    void settle()
    {
        // Fires the timer by hand, so a test need not wait for the interval.
        board->ui.Timer1->tick();
        QCoreApplication::processEvents();
    }

    // Keys in the order the list shows them, so tests can check sorting as well as contents. Items
    // count from 1.
    static QStringList keysOf(platform::ListView* list)
    {
        QStringList keys;
        for (int i = 1; i <= list->ListItems().Count(); ++i)
            keys << list->ListItems().Item(i)->SubItems(3);
        return keys;
    }
    static QStringList selectedKeysOf(platform::ListView* list)
    {
        QStringList keys;
        for (int i = 1; i <= list->ListItems().Count(); ++i)
            if (list->ListItems().Item(i)->Selected())
                keys << list->ListItems().Item(i)->SubItems(3);
        return keys;
    }
    QString selectedTab() const { return board->ui.tbsSwitch->SelectedItem()->Caption(); }

    // The order matters: the database is opened from the app folder's path and, as members are
    // destroyed in reverse, is closed before that folder goes.
    testsupport::ScratchSettings settings;
    testsupport::AppDir app;
    testsupport::FixedClock clock;
    testsupport::OpenDatabase database{app.database()};
    frmSwitchboard* board = nullptr;
};
