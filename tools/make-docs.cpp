// SPDX-License-Identifier: MIT
// Makes the manual pages orvik.1 and orvik-kb.1, in English in OUT_DIR and in Russian in
// OUT_DIR/ru, and the bash completion of orvik-kb from the very texts that "--help" prints in
// each language, so that none of them can tell another story than the programs do; and the
// Debian package's changelog from CHANGELOG.md, whose newest release must be the version the
// programs say. The build runs it; it writes into the folder or file given.
//
//     orvik-make-docs OUT_DIR [DATE]
//     orvik-make-docs --changelog CHANGELOG.md OUT_FILE MAINTAINER
#include "ProgramArguments.h"
#include "cli/KbCommand.h"
#include "language/Language.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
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

// The headings of a manual page, as the manual pages of the language call them.
struct PageWords
{
    QStringView name, synopsis, description, options, commands, files, exitStatus, seeAlso;
};

// clang-format off
constexpr PageWords EnglishWords {
    u"NAME", u"SYNOPSIS", u"DESCRIPTION", u"OPTIONS", u"COMMANDS", u"FILES", u"\"EXIT STATUS\"",
    u"\"SEE ALSO\"",
};
constexpr PageWords RussianWords {
    u"ИМЯ", u"ОБЗОР", u"ОПИСАНИЕ", u"ПАРАМЕТРЫ", u"КОМАНДЫ", u"ФАЙЛЫ", u"\"КОД ВЫХОДА\"",
    u"\"СМОТРИТЕ ТАКЖЕ\"",
};
// clang-format on

// What a terminal without the letter shows in its place (groff's ASCII output, under LANG=C):
// the Russian letters spelt in Latin ones, the few other signs the help texts use in plain
// characters, as groff's own terminal macros do for some of them.
QString asciiStandIn(char32_t c)
{
    static constexpr QStringView Cyrillic[] = {
        u"A",  u"B",  u"V",  u"G",    u"D",      u"E", u"Zh", u"Z", u"I",  u"J",  u"K",
        u"L",  u"M",  u"N",  u"O",    u"P",      u"R", u"S",  u"T", u"U",  u"F",  u"Kh",
        u"Ts", u"Ch", u"Sh", u"Shch", u"\\[dq]", u"Y", u"'",  u"E", u"Yu", u"Ya",
    };
    if (c >= U'А' && c <= U'Я')
        return Cyrillic[c - U'А'].toString();
    if (c >= U'а' && c <= U'я')
        return Cyrillic[c - U'а'].toString().toLower();
    switch (c) {
    case U'Ё':
        return u"Yo"_s;
    case U'ё':
        return u"yo"_s;
    case U'…':
        return u"..."_s;
    case U'«':
        return u"<<"_s;
    case U'»':
        return u">>"_s;
    case U'—':
        return u"\\-\\-"_s;
    case U'␉':
        return u"HT"_s;
    case U'␊':
        return u"LF"_s;
    case U'␍':
        return u"CR"_s;
    default:
        return {};
    }
}

// The stand-ins of the characters of page that are not ASCII, each defined only where the
// output has no glyph of its own for it; a character without one is left to groff, which
// warns about it.
QString standIns(const QString &page)
{
    QList<char32_t> seen;
    for (const char32_t c : page.toUcs4()) {
        if (c > 0x7F && !seen.contains(c))
            seen << c;
    }
    std::sort(seen.begin(), seen.end());
    QString out;
    for (const char32_t c : seen) {
        const QString standIn = asciiStandIn(c);
        if (standIn.isEmpty())
            continue;
        const QString glyph
            = u"\\[u%1]"_s.arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        out += u".if !c"_s + glyph + u" .char "_s + glyph + u' ' + standIn + u'\n';
    }
    return out;
}

QString roffHeader(const PageWords &words, QStringView name, QStringView summary, QStringView date)
{
    return u".TH "_s + name.toString().toUpper().replace(u'-', u"\\-"_s) + u" 1 \""_s + date
        + u"\" \"Orvik "_s + QStringLiteral(ORVIK_VERSION)
        + u"\" \"Orvik\"\n"_s
        // Left-aligned and not hyphenated: the English hyphenation patterns break Russian words
        // in the wrong places, and the English texts are full of names and options.
        + u".ad l\n.nh\n.SH "_s + words.name + u'\n' + roffText(name) + u" \\- "_s
        + roffText(summary) + u'\n';
}

// A whole page: its coding, where it comes from, the stand-ins for what a terminal may lack,
// then body.
QString page(const QString &body)
{
    return u"'\\\" -*- coding: UTF-8 -*-\n"
           u".\\\" Made by the build from the program's own help (tools/make-docs.cpp).\n"_s
        + standIns(body) + body;
}

QString programPage(const PageWords &words, QStringView date)
{
    const ProgramHelpText help = ProgramHelp();
    return page(roffHeader(words, u"orvik", help.summary, date) + u".SH "_s + words.synopsis + u'\n'
                + roffUsage(help.usage) + u"\n.SH "_s + words.description + u'\n'
                + roffBody(help.description) + u".SH "_s + words.options + u'\n'
                + roffBody(help.options) + u".SH "_s + words.files + u'\n' + roffBody(help.files)
                + u".SH "_s + words.exitStatus + u'\n' + roffBody(withoutLabel(help.exitCodes))
                + u".SH "_s + words.seeAlso + u"\n.BR orvik\\-kb (1)\n"_s);
}

QString toolPage(const PageWords &words, QStringView date)
{
    const KbToolHelp help = kbToolHelp();
    QString body
        = roffHeader(words, u"orvik-kb", help.summary, date) + u".SH "_s + words.synopsis + u'\n';
    bool first = true;
    for (const KbCommand &command : help.commands) {
        body += (first ? QString() : u".br\n"_s) + roffUsage(command.usage()) + u'\n';
        first = false;
    }
    body += u".br\n"_s + roffUsage(u"orvik-kb --help") + u'\n';
    body += u".br\n"_s + roffUsage(u"orvik-kb --version") + u'\n';
    body += u".SH "_s + words.description + u"\n.PP\n"_s + roffText(help.summary.first(1).toUpper())
        + roffText(help.summary.sliced(1)) + u".\n"_s + roffText(help.moreHelp) + u".\n"_s;
    body += u".SH "_s + words.commands + u'\n';
    for (const KbCommand &command : help.commands) {
        body += u".SS "_s + roffText(command.name) + u'\n' + roffText(command.summary()) + u".\n"_s
            + u".PP\n"_s + roffUsage(command.usage()) + u'\n' + roffBody(command.help());
    }
    body += u".SH "_s + words.exitStatus + u'\n' + roffBody(withoutLabel(help.exitCodes))
        + u".SH "_s + words.files + u'\n' + roffBody(withoutLabel(help.files)) + u".SH "_s
        + words.seeAlso + u"\n.BR orvik (1)\n"_s;
    return page(body);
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
    // The usage line as written, whatever catalogue is installed: its words are the same.
    const QString usage = QString::fromUtf8(command.usageSource).section(u' ', 2);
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
    const KbToolHelp help = kbToolHelp();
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

// --- Debian changelog ----------------------------------------------------------------------

// A line of Markdown as plain text: `code`, **strong**, *emphasis* and [links](address) keep
// only their words.
QString plainText(QString text)
{
    static const QRegularExpression link(u"\\[([^\\]]*)\\](\\([^)]*\\))?"_s);
    static const QRegularExpression marks(u"\\*\\*|`"_s);
    text.replace(link, u"\\1"_s);
    text.remove(marks);
    return text;
}

// words as lines of at most 79 characters, the first after first, the others after rest.
QString wrapped(const QString &words, const QString &first, const QString &rest)
{
    QString out;
    QString line = first;
    bool empty = true;
    for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
        if (!empty && line.size() + 1 + word.size() > 79) {
            out += line + u'\n';
            line = rest;
            empty = true;
        }
        line += (empty ? QString() : u" "_s) + word;
        empty = false;
    }
    return out + line + u'\n';
}

struct Release
{
    QString version;
    QDate date;
    QString changes; // the entry's lines, as the changelog holds them
};

// The releases of a Keep a Changelog file, the newest first; Unreleased is left out, since no
// package is made of it. Each item becomes one entry of the release, its kind in front
// ("Fixed: ..."); an item's own list goes under it. error tells what the file holds that cannot
// be read so.
QList<Release> readReleases(const QString &markdown, QString &error)
{
    static const QRegularExpression heading(
        u"^## \\[?([^\\]\\s]+)\\]?(?:\\s+-\\s+(\\d{4}-\\d{2}-\\d{2}))?\\s*$"_s);
    static const QRegularExpression item(u"^( *)- (.*)$"_s);
    QList<Release> releases;
    Release *release = nullptr;
    QString kind;
    QString text; // the item being read
    int depth = 0;
    const auto flush = [&] {
        if (release && !text.isEmpty()) {
            release->changes += depth == 0
                ? wrapped((kind.isEmpty() ? QString() : kind + u": "_s) + plainText(text),
                          u"  * "_s, u"    "_s)
                : wrapped(plainText(text), u"    - "_s, u"      "_s);
        }
        text.clear();
    };
    qsizetype number = 0;
    for (const QString &line : markdown.split(u'\n')) {
        ++number;
        if (line.startsWith(u"## ")) {
            flush();
            const QRegularExpressionMatch match = heading.match(line);
            if (!match.hasMatch()) {
                error
                    = u"line %1: a release heading is \"## [VERSION] - YYYY-MM-DD\""_s.arg(number);
                return {};
            }
            release = nullptr;
            kind.clear();
            if (match.captured(1).compare(u"Unreleased", Qt::CaseInsensitive) == 0)
                continue;
            const QDate date = QDate::fromString(match.captured(2), Qt::ISODate);
            if (!date.isValid()) {
                error = u"line %1: release %2 has no date"_s.arg(number).arg(match.captured(1));
                return {};
            }
            releases.append({ match.captured(1), date, {} });
            release = &releases.back();
        } else if (line.startsWith(u"### ")) {
            flush();
            kind = line.sliced(4).trimmed();
        } else if (const QRegularExpressionMatch match = item.match(line); match.hasMatch()) {
            flush();
            depth = match.capturedLength(1) > 0 ? 1 : 0;
            text = match.captured(2);
        } else if (!line.trimmed().isEmpty() && line.startsWith(u' ') && !text.isEmpty()) {
            text += u' ' + line.trimmed(); // the item goes on
        } else {
            flush();
        }
    }
    flush();
    return releases;
}

QString debianChangelog(const QList<Release> &releases, const QString &maintainer)
{
    QString out;
    for (const Release &release : releases) {
        // At noon, so that the day is the same in every time zone a reader lives in.
        const QDateTime noon(release.date, QTime(12, 0), QTimeZone::utc());
        out += u"orvik ("_s + release.version + u") unstable; urgency=medium\n\n"_s
            + release.changes + u"\n -- "_s + maintainer + u"  "_s
            + QLocale::c().toString(noon, u"ddd, dd MMM yyyy hh:mm:ss"_s) + u" +0000\n\n"_s;
    }
    out.chop(1); // no empty line at the end
    return out;
}

int makeChangelog(const QString &markdownPath, const QString &outPath, const QString &maintainer)
{
    QFile file(markdownPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orvik-make-docs: cannot read %s\n", qPrintable(markdownPath));
        return 1;
    }
    QString error;
    const QList<Release> releases = readReleases(QString::fromUtf8(file.readAll()), error);
    const QString version = QStringLiteral(ORVIK_VERSION);
    const QDate day = QDate::fromString(QStringLiteral(ORVIK_RELEASE_DATE), Qt::ISODate);
    if (error.isEmpty() && releases.isEmpty())
        error = u"no release"_s;
    else if (error.isEmpty()
             && (releases.front().version != version || releases.front().date != day))
        error = u"the newest release is %1 of %2, the build's %3 of %4: add its section"_s.arg(
            releases.front().version, releases.front().date.toString(Qt::ISODate), version,
            day.toString(Qt::ISODate));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "orvik-make-docs: %s: %s\n", qPrintable(markdownPath),
                     qPrintable(error));
        return 1;
    }
    return writeFile(outPath, debianChangelog(releases, maintainer)) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--changelog")
        return makeChangelog(arguments.at(2), arguments.at(3), arguments.at(4));
    if (arguments.size() < 2 || arguments.size() > 3 || arguments.at(1).startsWith(u'-')) {
        std::fprintf(stderr,
                     "usage: orvik-make-docs OUT_DIR [DATE]\n"
                     "       orvik-make-docs --changelog CHANGELOG.md OUT_FILE MAINTAINER\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    const QDir russian(out.filePath(u"ru"_s));
    const QString date = arguments.value(2, QStringLiteral(ORVIK_RELEASE_DATE));
    if (!QDir().mkpath(russian.path()))
        return 1;
    // Russian is the help's own language; the English pages are made with the catalogue that
    // the programs install for an English locale.
    if (!writeFile(russian.filePath(u"orvik.1"_s), programPage(RussianWords, date))
        || !writeFile(russian.filePath(u"orvik-kb.1"_s), toolPage(RussianWords, date))
        || !writeFile(out.filePath(u"orvik-kb"_s), completion()))
        return 1;
    if (!InstallProgramTexts(app, Language::English)) {
        std::fprintf(stderr, "orvik-make-docs: the English catalogue is missing\n");
        return 1;
    }
    const bool written = writeFile(out.filePath(u"orvik.1"_s), programPage(EnglishWords, date))
        && writeFile(out.filePath(u"orvik-kb.1"_s), toolPage(EnglishWords, date));
    return written ? 0 : 1;
}
