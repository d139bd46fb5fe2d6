// SPDX-License-Identifier: MIT
#include "ProgramArguments.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// clang-format off
constexpr ProgramHelpText HelpText {
    u"оболочка небольших экспертных систем, основанных на правилах, для обучения",
    u"orvik [ФАЙЛ.exs]",
    u"Orvik — оболочка экспертных систем для обучения: в его окнах база знаний\n"
    u"(переменные, правила, цель и пояснения к ней) создаётся и правится, по ней\n"
    u"проводится консультация, а её правила показываются деревом целей. База знаний\n"
    u"хранится в файле сессии .exs. Кроме параметров ниже, программа понимает общие\n"
    u"параметры программ Qt (например, -platform offscreen или -style fusion).\n",
    u"  ФАЙЛ.exs     загрузить этот файл сессии при запуске, как его загружает пункт\n"
    u"               «Загрузить сессию из другого места» меню «Файл»; файл, который\n"
    u"               не удалось загрузить, назван в сообщении с причиной, и программа\n"
    u"               работает без него.\n"
    u"  -h, --help   показать эту справку и выйти.\n"
    u"  --version    показать версию программы и выйти.\n",
    u"Файлы сессий. Программа, запущенная из установки, хранит их в папке «Orvik»\n"
    u"папки документов пользователя (XDG_DOCUMENTS_DIR, обычно ~/Documents или\n"
    u"~/Документы); эта папка создаётся при первом запуске, и в неё копируется пример\n"
    u"car.exs со случаями car.cases. Программа, запущенная из папки сборки или из\n"
    u"любой другой папки (переносная копия), хранит их в своей собственной папке. Там\n"
    u"создаётся новая сессия, там ищет пункт «Загрузить сессию из текущей директории»,\n"
    u"и там открывается диалог пункта «Загрузить сессию из другого места».\n",
    u"Код выхода: 0 после закрытия главного окна, 2 при неверной командной строке.\n",
};
// clang-format on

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
        if (!onlyFiles && argument.startsWith(u'-') && argument.size() > 1)
            return badUsage(u"неизвестный параметр «%1»."_s.arg(argument));
        if (argument.isEmpty())
            return badUsage(u"пустое имя файла."_s);
        if (!result.file.isEmpty())
            return badUsage(
                u"лишний аргумент «%1»: можно открыть только один файл."_s.arg(argument));
        result.file = argument;
    }
    return result;
}

const ProgramHelpText &ProgramHelp()
{
    return HelpText;
}

QString ProgramHelpPage()
{
    return u"Использование: "_s + HelpText.usage + u"\nOrvik: "_s + HelpText.summary + u".\n\n"_s
        + HelpText.description + u'\n' + HelpText.options + u'\n' + HelpText.files + u'\n'
        + HelpText.exitCodes;
}

QString ProgramVersionLine()
{
    return u"orvik " ORVIK_VERSION u"\n"_s;
}

} // namespace orvik
