#pragma once

#include <QString>

// The names of the program's windows in the forms registry, one constant each: every use of a
// window can be found by its constant, and a misspelt name does not compile.
namespace formnames {

// The frame and the switchboard (mainwindow/).
inline const QString frmMDI = QStringLiteral("frmMDI");
inline const QString frmSwitchboard = QStringLiteral("frmSwitchboard");

// The record form and its aids (editor/).
inline const QString frmRebate = QStringLiteral("frmRebate");
inline const QString frmZoomBox = QStringLiteral("frmZoomBox");
inline const QString frmCalendar = QStringLiteral("frmCalendar");
inline const QString frmCalculator = QStringLiteral("frmCalculator");
inline const QString frmAutoDial = QStringLiteral("frmAutoDial");

// Find, deleted records, options and the support windows (dialogs/).
inline const QString frmFind = QStringLiteral("frmFind");
inline const QString frmPurge = QStringLiteral("frmPurge");
inline const QString frmOptions = QStringLiteral("frmOptions");
inline const QString frmLicense = QStringLiteral("frmLicense");
inline const QString frmTip = QStringLiteral("frmTip");
inline const QString frmSplash = QStringLiteral("frmSplash");
inline const QString frmAbout = QStringLiteral("frmAbout");
inline const QString frmCredits = QStringLiteral("frmCredits");

} // namespace formnames
