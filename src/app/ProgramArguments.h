// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvik {

// What orvik's command line asks for.
struct ProgramArguments
{
    enum class Action { Run, Help, Version, BadUsage };
    Action action = Action::Run;
    QString file; // the session file to load at start, as given; empty for none
    QString error; // for BadUsage: what is wrong, for the terminal
};

// arguments (without the program name) without the options that Qt takes out of the command
// line for itself (-platform NAME, -style=NAME, --reverse, -display NAME, ...) and their values,
// as QApplication would take them, so that the command line can be judged before the window
// system is started. Errs only towards taking more: what Qt leaves is judged again after it.
QStringList WithoutQtOptions(const QStringList &arguments);

// Reads orvik's arguments, without the program name and without the options that Qt takes for
// itself. "--help" (or "-h") and "--version" win wherever they stand before "--"; besides them
// the program takes at most one session file; "--" ends the options, so a file may begin with
// "-".
ProgramArguments ReadProgramArguments(const QStringList &arguments);

// The parts of "orvik --help", which its manual page is made of as well, in the language of
// the catalogue installed.
struct ProgramHelpText
{
    QString summary; // what the program is, in one line
    QString usage; // the usage line, without the word for "usage"
    QString description;
    QString options; // one entry per option: the option, two blanks or more, what it does
    QString files; // where the session files live
    QString exitCodes;
};
ProgramHelpText ProgramHelp();

// "Использование: orvik [ФАЙЛ.exs]".
QString ProgramUsageLine();

// "orvik --help": the parts above as one text with LF line ends.
QString ProgramHelpPage();

// What a wrong command line gets on stderr: the error, the usage line and where the help is.
QString ProgramBadUsageText(const QString &error);

// "orvik --version".
QString ProgramVersionLine();

// Exit code of a wrong command line, as orvik-kb's.
inline constexpr int ProgramBadUsage = 2;

} // namespace orvik
