#pragma once

#include <QString>

namespace platform {

// The runtime's App object.
namespace App {

// The executable's directory, without a trailing separator.
QString Path();
// The executable's base name ("Pennivox").
QString EXEName();
// The application title: settings are kept under it; changeable at run time.
QString Title();
void SetTitle(const QString& title);

int Major();
int Minor();
int Revision();

QString HelpFile();
void SetHelpFile(const QString& path);

// Tests run the program in a scratch application directory.
void SetPathForTests(const QString& dir);
// Tests give the program another version; a number below 0 is the built one.
void SetVersionForTests(int major, int minor, int revision);

} // namespace App

} // namespace platform
