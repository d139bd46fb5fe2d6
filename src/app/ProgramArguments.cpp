// SPDX-License-Identifier: MIT
#include "ProgramArguments.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

bool isHelp(QStringView argument)
{
    return argument == u"--help" || argument == u"-h";
}

struct QtOption
{
    QStringView name; // without its dash
    bool takesValue;
};

// What QCoreApplication, QGuiApplication, QApplication and the X11 platform plugin of Qt 6 take
// for themselves. Qt takes them anywhere, also behind "--", with one dash or two.
constexpr QtOption QtOptions[] = {
    { u"platform", true },        { u"platformpluginpath", true },
    { u"platformtheme", true },   { u"plugin", true },
    { u"qwindowgeometry", true }, { u"geometry", true },
    { u"qwindowtitle", true },    { u"title", true },
    { u"qwindowicon", true },     { u"icon", true },
    { u"session", true },         { u"style", true },
    { u"stylesheet", true },      { u"qmljsdebugger", true },
    { u"display", true },         { u"name", true },
    { u"visual", true },          { u"reverse", false },
    { u"testability", false },    { u"widgetcount", false },
    { u"nograb", false },         { u"dograb", false },
    { u"sync", false },           { u"qdevel", false },
    { u"qdebug", false },
};

} // namespace

QStringList WithoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QStringView word(argument);
        if (!word.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        word = word.sliced(word.startsWith(u"--") ? 2 : 1);
        // "-style=fusion": the value in the same argument.
        const qsizetype equals = word.indexOf(u'=');
        const QStringView name = equals < 0 ? word : word.first(equals);
        const auto *option = std::find_if(std::begin(QtOptions), std::end(QtOptions),
                                          [name](const QtOption &o) { return o.name == name; });
        if (name.isEmpty() || option == std::end(QtOptions)
            || (equals >= 0 && !option->takesValue)) {
            kept << argument;
            continue;
        }
        if (option->takesValue && equals < 0)
            ++i; // its value, when there is one
    }
    return kept;
}

ProgramArguments ReadProgramArguments(const QStringList &arguments)
{
    ProgramArguments result;
    for (const QString &argument : arguments) {
        if (argument == u"--")
            break;
        if (isHelp(argument)) {
            result.action = ProgramArguments::Action::Help;
            return result;
        }
        if (argument == u"--version") {
            result.action = ProgramArguments::Action::Version;
            return result;
        }
    }

    bool onlyFiles = false;
    auto badUsage = [&result](const QString &message) {
        result = ProgramArguments();
        result.action = ProgramArguments::Action::BadUsage;
        result.error = message;
        return result;
    };
    for (const QString &argument : arguments) {
        // A lone "-" is a file name, as are all arguments behind "--".
        if (!onlyFiles && argument == u"--") {
            onlyFiles = true;
            continue;
        }
        if (!onlyFiles && argument.startsWith(u'-') && argument.size() > 1) {
            //: %1 is the option given
            return badUsage(
                QCoreApplication::translate("orvik", "неизвестный параметр «%1».").arg(argument));
        }
        if (argument.isEmpty())
            return badUsage(QCoreApplication::translate("orvik", "пустое имя файла."));
        if (!result.file.isEmpty()) {
            //: %1 is the argument given beyond the one file
            return badUsage(QCoreApplication::translate(
                                "orvik", "лишний аргумент «%1»: можно открыть только один файл.")
                                .arg(argument));
        }
        result.file = argument;
    }
    return result;
}

ProgramHelpText ProgramHelp()
{
    return ProgramHelpText {
        //: What orvik is, in one line that begins in lower case (the manual page's title)
        QCoreApplication::translate(
            "orvik", "оболочка небольших экспертных систем, основанных на правилах, для обучения"),
        //: The usage line: the word in capitals stands for what the user gives
        QCoreApplication::translate("orvik", "orvik [ФАЙЛ.exs]"),
        QCoreApplication::translate(
            "orvik",
            "Orvik — оболочка экспертных систем для обучения: в его окнах база знаний\n"
            "(переменные, правила, цель и пояснения к ней) создаётся и правится, по ней\n"
            "проводится консультация, а её правила показываются деревом целей. База знаний\n"
            "хранится в файле сессии .exs. Кроме параметров ниже, программа понимает общие\n"
            "параметры программ Qt (например, -platform offscreen или -style fusion).\n"),
        //: One entry per option: the option, two blanks or more, what it does; the lines that
        //: go on are indented to the text
        QCoreApplication::translate(
            "orvik",
            "  ФАЙЛ.exs     загрузить этот файл сессии при запуске, как его загружает пункт\n"
            "               «Загрузить сессию из другого места» меню «Файл»; файл, который\n"
            "               не удалось загрузить, назван в сообщении с причиной, и программа\n"
            "               работает без него.\n"
            "  -h, --help   показать эту справку и выйти.\n"
            "  --version    показать версию программы и выйти.\n"),
        QCoreApplication::translate(
            "orvik",
            "Файлы сессий. Программа, запущенная из установки, хранит их в папке «Orvik»\n"
            "папки документов пользователя (XDG_DOCUMENTS_DIR, обычно ~/Documents или\n"
            "~/Документы); эта папка создаётся при первом запуске, и в неё копируется пример\n"
            "car.exs со случаями car.cases. Программа, запущенная из папки сборки или из\n"
            "любой другой папки (переносная копия), хранит их в своей собственной папке. Там\n"
            "создаётся новая сессия, там ищет пункт «Загрузить сессию из текущей директории»,\n"
            "и там открывается диалог пункта «Загрузить сессию из другого места».\n"),
        QCoreApplication::translate(
            "orvik",
            "Код выхода: 0 после закрытия главного окна, 2 при неверной командной строке.\n"),
    };
}

QString ProgramUsageLine()
{
    //: %1 is the usage line
    return QCoreApplication::translate("orvik", "Использование: %1").arg(ProgramHelp().usage);
}

QString ProgramHelpPage()
{
    const ProgramHelpText help = ProgramHelp();
    return ProgramUsageLine() + u"\nOrvik: "_s + help.summary + u".\n\n"_s + help.description
        + u'\n' + help.options + u'\n' + help.files + u'\n' + help.exitCodes;
}

QString ProgramBadUsageText(const QString &error)
{
    //: The end of the message for a wrong command line, behind the usage line
    return u"orvik: "_s + error + u'\n' + ProgramUsageLine()
        + QCoreApplication::translate("orvik", "  (справка: orvik --help)") + u'\n';
}

QString ProgramVersionLine()
{
    return u"orvik " ORVIK_VERSION u"\n"_s;
}

} // namespace orvik
