// SPDX-License-Identifier: MIT
// Makes the manual pages orvik.1 and orvik-kb.1 and the bash completion of orvik-kb from the
// very texts that "--help" prints, so that none of them can tell another story than the
// programs do. The build runs it; it writes into the folder given.
//
//     orvik-make-docs OUT_DIR [DATE]
#include "ProgramArguments.h"
#include "cli/KbCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// --- roff ----------------------------------------------------------------------------------

// One line of running text: backslashes and minus signs escaped, and a line that would begin
// with a control character kept as text.
QString roffText(QStringView line)
{
    QString out;
    for (const QChar c : line) {
        if (c == u'\\')
            out += u"\\e"_s;
        else if (c == u'-')
            out += u"\\-"_s;
        else
            out += c;
    }
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(u"\\&"_s);
    return out;
}

// A usage line for the synopsis: names and options in bold, the words that stand for something
// the user gives in italics, brackets and bars as they are.
QString roffUsage(QStringView usage)
{
    QStringList out;
    for (const QString &token : usage.toString().split(u' ', Qt::SkipEmptyParts)) {
        if (token.startsWith(u'(')) // the hint after the usage proper
            break;
        QString rendered;
        QString part;
        const auto flush = [&] {
            if (part.isEmpty())
                return;
            // Names and fixed words ("orvik-kb", "--format", "json") are in lower case; what
            // stands for something the user gives is in capitals ("ФАЙЛ.exs", "N").
            const bool bold = part.startsWith(u'-') || part == part.toLower();
            rendered += (bold ? u"\\fB"_s : u"\\fI"_s) + roffText(part) + u"\\fR"_s;
            part.clear();
        };
        for (const QChar c : token) {
            if (c == u'[' || c == u']' || c == u'|') {
                flush();
                rendered += c;
            } else {
                part += c;
            }
        }
        flush();
        out << rendered;
    }
    return out.join(u' ');
}

int indentOf(QStringView line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == u' ')
        ++n;
    return n;
}

// The text of a help: running paragraphs become filled paragraphs; an indented block whose
// first line sets a term apart from its text by two blanks or more becomes a list of terms
// (options, fields); any other indented block (an example) is kept line by line.
QString roffBody(QStringView text)
{
    static const QRegularExpression termLine(u"^  (\\S(?:.*?\\S)?)  +(\\S.*)$"_s);
    const QStringList lines = text.toString().split(u'\n');
    QString out;
    qsizetype i = 0;
    bool paragraphOpen = false;
    while (i < lines.size()) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty()) {
            paragraphOpen = false;
            ++i;
            continue;
        }
        if (indentOf(line) == 0) {
            if (!paragraphOpen)
                out += u".PP\n"_s;
            paragraphOpen = true;
            out += roffText(line) + u'\n';
            ++i;
            continue;
        }
        // An indented block, to the next blank or unindented line.
        qsizetype end = i;
        while (end < lines.size() && !lines.at(end).trimmed().isEmpty()
               && indentOf(lines.at(end)) > 0)
            ++end;
        const QRegularExpressionMatch first = termLine.match(line);
        if (first.hasMatch()) {
            const qsizetype column = first.capturedStart(2);
            for (qsizetype k = i; k < end; ++k) {
                const QString &entry = lines.at(k);
                const QRegularExpressionMatch term = termLine.match(entry);
                if (indentOf(entry) == 2 && term.hasMatch()) {
                    out += u".TP\n\\fB"_s + roffText(term.captured(1)) + u"\\fR\n"_s
                        + roffText(term.captured(2)) + u'\n';
                } else if (indentOf(entry) >= column) {
                    out += roffText(entry.trimmed()) + u'\n';
                } else {
                    // A line of the term column itself (a second term): its own entry.
                    out += u".TP\n\\fB"_s + roffText(entry.trimmed()) + u"\\fR\n"_s;
                }
            }
        } else {
            out += u".PP\n.RS\n.nf\n"_s;
            for (qsizetype k = i; k < end; ++k)
                out += roffText(lines.at(k).mid(2)) + u'\n';
            out += u".fi\n.RE\n"_s;
        }
        paragraphOpen = false;
        i = end;
    }
    return out;
}

// A labelled help paragraph ("Код выхода: ...") under a heading of its own: the label goes.
QString withoutLabel(QStringView text)
{
    const qsizetype colon = text.indexOf(u": ");
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (colon > 0 && (firstBreak < 0 || colon < firstBreak) && colon < 24) {
        QString rest = text.sliced(colon + 2).toString();
        if (!rest.isEmpty())
            rest[0] = rest.at(0).toUpper();
        return rest;
    }
    return text.toString();
}

QString roffHeader(QStringView name, QStringView summary, QStringView date)
{
    return u"'\\\" -*- coding: UTF-8 -*-\n"
           u".\\\" Made by the build from the program's own help (tools/make-docs.cpp).\n"_s
        + u".TH "_s + name.toString().toUpper().replace(u'-', u"\\-"_s) + u" 1 \""_s + date
        + u"\" \"Orvik "_s + QStringLiteral(ORVIK_VERSION)
        + u"\" \"Orvik\"\n"_s
        // Left-aligned and not hyphenated: the English hyphenation patterns break Russian words
        // in the wrong places.
        + u".ad l\n.nh\n.SH ИМЯ\n"_s + roffText(name) + u" \\- "_s + roffText(summary) + u'\n';
}

QString programPage(QStringView date)
{
    const ProgramHelpText &help = ProgramHelp();
    return roffHeader(u"orvik", help.summary, date) + u".SH ОБЗОР\n"_s + roffUsage(help.usage)
        + u"\n.SH ОПИСАНИЕ\n"_s + roffBody(help.description) + u".SH ПАРАМЕТРЫ\n"_s
        + roffBody(help.options) + u".SH ФАЙЛЫ\n"_s + roffBody(help.files)
        + u".SH \"КОД ВЫХОДА\"\n"_s + roffBody(withoutLabel(help.exitCodes))
        + u".SH \"СМОТРИТЕ ТАКЖЕ\"\n.BR orvik\\-kb (1)\n"_s;
}

QString toolPage(QStringView date)
{
    const KbToolHelp &help = kbToolHelp();
    QString page = roffHeader(u"orvik-kb", help.summary, date) + u".SH ОБЗОР\n"_s;
    bool first = true;
    for (const KbCommand &command : help.commands) {
        page += (first ? QString() : u".br\n"_s) + roffUsage(command.usage) + u'\n';
        first = false;
    }
    page += u".br\n"_s + roffUsage(u"orvik-kb --help") + u'\n';
    page += u".br\n"_s + roffUsage(u"orvik-kb --version") + u'\n';
    page += u".SH ОПИСАНИЕ\n.PP\n"_s + roffText(help.summary.first(1).toString().toUpper())
        + roffText(help.summary.sliced(1)) + u".\n"_s + roffText(help.moreHelp) + u".\n"_s;
    page += u".SH КОМАНДЫ\n"_s;
    for (const KbCommand &command : help.commands) {
        page += u".SS "_s + roffText(command.name) + u'\n' + roffText(command.summary) + u".\n"_s
            + u".PP\n"_s + roffUsage(command.usage) + u'\n' + roffBody(command.help);
    }
    page += u".SH \"КОД ВЫХОДА\"\n"_s + roffBody(withoutLabel(help.exitCodes)) + u".SH ФАЙЛЫ\n"_s
        + roffBody(withoutLabel(help.files)) + u".SH \"СМОТРИТЕ ТАКЖЕ\"\n.BR orvik (1)\n"_s;
    return page;
}

// --- bash completion -----------------------------------------------------------------------

// What a command's usage line says of its arguments: the options (those that take a value
// with what may follow them) and the files in their order, each as a glob ("" for any file);
// "ФАЙЛ.exs..." says that any number of files like the last may follow.
struct CompletionOfCommand
{
    QString name;
    QStringList flags;
    QList<std::pair<QString, QString>> valued; // option, "file GLOB", "words A B" or "none"
    QStringList files;
    bool moreFiles = false;
};

QString globOf(const QString &placeholder)
{
    const qsizetype dot = placeholder.lastIndexOf(u'.');
    return dot > 0 ? u"*"_s + placeholder.sliced(dot) : QString();
}

CompletionOfCommand readUsage(const KbCommand &command)
{
    CompletionOfCommand out { command.name.toString(), {}, {}, {}, false };
    static const QRegularExpression group(u"\\[([^\\]]+)\\]|(\\S+)"_s);
    const QString usage = command.usage.toString().section(u' ', 2);
    auto it = group.globalMatch(usage);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.hasCaptured(2)) {
            QString file = match.captured(2);
            if (file.endsWith(u"..."_s)) {
                file.chop(3);
                out.moreFiles = true;
            }
            out.files << globOf(file);
            continue;
        }
        const QStringList words = match.captured(1).split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 1) {
            out.flags << words.front();
        } else if (words.at(1).contains(u'|')) {
            out.valued.append({ words.front(), u"words "_s + words.at(1).split(u'|').join(u' ') });
        } else {
            const QString glob = globOf(words.at(1));
            out.valued.append({ words.front(), glob.isEmpty() ? u"none"_s : u"file "_s + glob });
        }
    }
    return out;
}

QString completion()
{
    const KbToolHelp &help = kbToolHelp();
    QStringList names;
    for (const KbCommand &command : help.commands)
        names << command.name.toString();

    QString cases;
    for (const KbCommand &command : help.commands) {
        const CompletionOfCommand c = readUsage(command);
        QStringList options = c.flags;
        QString values;
        for (const auto &[option, what] : c.valued) {
            options << option;
            values += u"        "_s + option + u") "_s;
            if (what.startsWith(u"words "))
                values += u"_orvik_kb_words '"_s + what.sliced(6) + u"'"_s;
            else if (what.startsWith(u"file "))
                values += u"_orvik_kb_files '"_s + what.sliced(5) + u"'"_s;
            else
                values += u"COMPREPLY=()"_s;
            values += u"; return ;;\n"_s;
        }
        options << u"--help"_s;
        QStringList valued;
        for (const auto &entry : c.valued)
            valued << entry.first;
        QStringList files;
        for (const QString &glob : c.files)
            files << u"'"_s + glob + u"'"_s;
        cases += u"    "_s + c.name + u")\n"_s;
        cases += u"        options='"_s + options.join(u' ') + u"'\n"_s;
        cases += u"        valued=' "_s + valued.join(u' ') + u" '\n"_s;
        cases += u"        files=("_s + files.join(u' ') + u")\n"_s;
        cases += u"        more="_s + (c.moreFiles ? u"1"_s : u"0"_s) + u'\n';
        if (!values.isEmpty())
            cases += u"        case $prev in\n"_s + values + u"        esac\n"_s;
        cases += u"        ;;\n"_s;
    }

    return u"# bash completion for orvik-kb\n"
           u"# Made by the build from the tool's own usage lines (tools/make-docs.cpp).\n"
           u"\n"
           u"# Words that complete cur.\n"
           u"_orvik_kb_words()\n"
           u"{\n"
           u"    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
           u"}\n"
           u"\n"
           u"# Files matching the glob (any file when it is empty) and folders to go into.\n"
           u"_orvik_kb_files()\n"
           u"{\n"
           u"    compopt -o filenames 2>/dev/null\n"
           u"    if [[ -n $1 ]]; then\n"
           u"        mapfile -t COMPREPLY < <(compgen -f -X \"!$1\" -- \"$cur\"; compgen -d -- "
           u"\"$cur\")\n"
           u"    else\n"
           u"        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
           u"    fi\n"
           u"}\n"
           u"\n"
           u"_orvik_kb()\n"
           u"{\n"
           u"    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           u"    COMPREPLY=()\n"
           u"    if ((COMP_CWORD == 1)); then\n"
           u"        _orvik_kb_words '"_s
        + names.join(u' ')
        + u" --help --version'\n"
          u"        return\n"
          u"    fi\n"
          u"    local options valued files more\n"
          u"    case ${COMP_WORDS[1]} in\n"_s
        + cases
        + u"    *) return ;;\n"
          u"    esac\n"
          u"    # Which file comes next: count the files before cur, leaving out options and\n"
          u"    # their values; behind \"--\" every word is a file.\n"
          u"    local i word count=0 onlyFiles=0\n"
          u"    for ((i = 2; i < COMP_CWORD; i++)); do\n"
          u"        word=${COMP_WORDS[i]}\n"
          u"        if ((onlyFiles)) || [[ $word != -?* ]]; then\n"
          u"            ((count++))\n"
          u"        elif [[ $word == -- ]]; then\n"
          u"            onlyFiles=1\n"
          u"        elif [[ $valued == *\" $word \"* ]]; then\n"
          u"            ((i++))\n"
          u"        fi\n"
          u"    done\n"
          u"    if ((!onlyFiles)) && [[ $cur == -* ]]; then\n"
          u"        _orvik_kb_words \"$options\"\n"
          u"    elif ((count < ${#files[@]})); then\n"
          u"        _orvik_kb_files \"${files[count]}\"\n"
          u"    elif ((more && ${#files[@]})); then\n"
          u"        # Every further file of a command that takes several is like its last.\n"
          u"        _orvik_kb_files \"${files[${#files[@]} - 1]}\"\n"
          u"    fi\n"
          u"}\n"
          u"complete -F _orvik_kb orvik-kb\n"_s;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.toUtf8()) != text.toUtf8().size() || !file.flush()) {
        std::fprintf(stderr, "orvik-make-docs: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: orvik-make-docs OUT_DIR [DATE]\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    const QString date = arguments.value(2, QStringLiteral(ORVIK_RELEASE_DATE));
    if (!QDir().mkpath(out.path()))
        return 1;
    const bool written = writeFile(out.filePath(u"orvik.1"_s), programPage(date))
        && writeFile(out.filePath(u"orvik-kb.1"_s), toolPage(date))
        && writeFile(out.filePath(u"orvik-kb"_s), completion());
    return written ? 0 : 1;
}
