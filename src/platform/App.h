#pragma once

#include <QString>

// The running program as a whole: its title, version, folder and executable name.
namespace App {

QString Title();
int Major();
int Minor();
int Revision();
// "2.0.245": major, minor and revision joined by "." without leading zeros.
QString VersionText();
// The folder of the executable, without a trailing separator.
QString Path();
// The executable's file name without its extension.
QString EXEName();

} // namespace App
