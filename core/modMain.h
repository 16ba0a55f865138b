#pragma once

#include "platform/currency.h"
#include "platform/dao/database.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace platform {
class Form;
class TextBox;
} // namespace platform
class cLogErr;

// Start-up and the program's globals.
namespace modMain {

extern std::unique_ptr<cLogErr> gobjLogErr;
extern std::shared_ptr<platform::dao::Workspace> gwsMain;
extern std::shared_ptr<platform::dao::Database> gdbMain;
extern QPointer<platform::Form> gfrmMDI;

extern bool gbStartupDone;
extern bool gbNewRebate;
extern bool gbRebateSaved;
extern QString gstrSavedRebateID;
extern QString gstrLastFind;
extern QString gstrPartnerURL;
// The calendar's start date as a date box holds it ("" for none), and after OK the chosen
// date in the short date form; "" after Cancel.
extern QString gstrCalendarDate;
// The date box that the calendar's OK writes into; OK clears it.
extern QPointer<platform::TextBox> gobjCalendarTarget;
// The amount the calculator opens on (0: none); the calculator sets it to 0 as it closes.
extern platform::Currency gcurCalcValue;

// The program's entry point: one instance, the logger, the database, the windows.
void Main();

// The application directory with one trailing separator.
QString AppPath();
// The database file: application directory + executable base name + ".mdb".
QString DatabasePath();
// The spare copy beside it: base name + ".rdb".
QString SparePath();
// Copies the spare onto the database's name; on failure shows why and returns false.
bool RestoreSpareDatabase();
// Waits about the given seconds while window events run, or until the splash is clicked.
void SplashPause(int seconds);

} // namespace modMain
