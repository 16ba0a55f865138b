#pragma once

#include <QString>

// The program's version as its windows show it.
namespace productversion {

// Major, minor and revision joined by ".", each in plain digits ("2.0.15").
QString Number();

} // namespace productversion
