<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Recovery</name>
    <message>
        <source>у базы знаний нет файла сессии</source>
        <translation>the knowledge base has no session file</translation>
    </message>
    <message>
        <source>копия пришлась бы на сам файл сессии</source>
        <translation>the copy would land on the session file itself</translation>
    </message>
    <message>
        <source>папку для копий не удалось создать</source>
        <translation>the folder for the copies could not be made</translation>
    </message>
</context>
<context>
    <name>Rename</name>
    <message>
        <source>правила %1 %2</source>
        <extracomment>%1 is the rule&apos;s position, %2 its name in quotes</extracomment>
        <translation>rule %1 %2</translation>
    </message>
    <message>
        <source>переменную %1 без значения</source>
        <extracomment>%1 is a variable&apos;s name in quotes; what a condition finds</extracomment>
        <translation>the variable %1 without a value</translation>
    </message>
    <message>
        <source>переменную %1 и значение номер %2</source>
        <extracomment>%1 is a variable&apos;s name in quotes, %2 the number (1 to 3) of the value its answer is compared with; what a condition finds</extracomment>
        <translation>the variable %1 and value number %2</translation>
    </message>
    <message>
        <source>условие %1 после переименования прочиталось бы с другим весом или знаком сравнения.</source>
        <extracomment>%1 is &quot;правила N «name»&quot;; %2 and %3 what the condition finds, such as &quot;переменную «цвет» и значение номер 1&quot; %1 is &quot;правила N «name»&quot;</extracomment>
        <translation>after the rename, the condition of %1 would be read with another weight or comparison.</translation>
    </message>
    <message>
        <source>условие %1 сейчас не находит ни одной переменной, а после переименования нашло бы %2.</source>
        <translation>the condition of %1 finds no variable now, but after the rename it would find %2.</translation>
    </message>
    <message>
        <source>условие %1 сейчас находит %2, а после переименования не нашло бы ни одной переменной.</source>
        <translation>the condition of %1 finds %2 now, but after the rename it would find no variable.</translation>
    </message>
    <message>
        <source>условие %1 сейчас находит %2, а после переименования нашло бы %3.</source>
        <translation>the condition of %1 finds %2 now, but after the rename it would find %3.</translation>
    </message>
    <message>
        <source>цель (родитель «нет»)</source>
        <translation>the goal (parent «нет»)</translation>
    </message>
    <message>
        <source>№ %1 %2</source>
        <extracomment>%1 is the rule&apos;s position, %2 its name in quotes</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>правило %1</source>
        <comment>one rule</comment>
        <translation>rule %1</translation>
    </message>
    <message>
        <source>правила %1</source>
        <comment>several rules</comment>
        <translation>rules %1</translation>
    </message>
    <message>
        <source>родитель %1 сейчас не называет ни одного правила, а после переименования назвал бы %2.</source>
        <extracomment>%1 is &quot;правила N «name»&quot;; %2 and %3 what the parent names, such as &quot;правило № 2 «А»&quot;</extracomment>
        <translation>the parent of %1 names no rule now, but after the rename it would name %2.</translation>
    </message>
    <message>
        <source>родитель %1 сейчас называет %2, а после переименования не назвал бы ни одного правила.</source>
        <translation>the parent of %1 names %2 now, but after the rename it would name no rule.</translation>
    </message>
    <message>
        <source>родитель %1 сейчас называет %2, а после переименования назвал бы %3.</source>
        <translation>the parent of %1 names %2 now, but after the rename it would name %3.</translation>
    </message>
    <message>
        <source>%1 нельзя переименовать в %2: </source>
        <extracomment>%1 is the old text, %2 the new one, both in quotes</extracomment>
        <translation>%1 cannot be renamed to %2: </translation>
    </message>
    <message>
        <source>в условии %1 новый текст прочитался бы как %2.</source>
        <extracomment>%1 is &quot;правила N «name»&quot;, %2 the text as the condition would read it</extracomment>
        <translation>in the condition of %1 the new text would be read as %2.</translation>
    </message>
    <message>
        <source>Ещё условий и родителей, которые читали бы иначе: %1.</source>
        <extracomment>%1 is how many more conditions or parents would change</extracomment>
        <translation>More conditions and parents that would read otherwise: %1.</translation>
    </message>
    <message>
        <source>Переименовать переменную %1 в %2?</source>
        <extracomment>%1 is the old name, %2 the new one, both in quotes</extracomment>
        <translation>Rename the variable %1 to %2?</translation>
    </message>
    <message>
        <source>Заменить значение %1 переменной %2, %3, на %4?</source>
        <extracomment>%1 is the number of the value (1 to 3), %2 the variable&apos;s name, %3 the old value text, %4 the new one</extracomment>
        <translation>Replace value %1 of the variable %2, %3, with %4?</translation>
    </message>
    <message>
        <source>Переименовать правило %1 в %2?</source>
        <translation>Rename the rule %1 to %2?</translation>
    </message>
    <message>
        <source>Вместе с этим изменится:</source>
        <translation>Along with it, these change:</translation>
    </message>
    <message>
        <source>родитель %1: %2 → %3</source>
        <extracomment>%1 is &quot;правила N «name»&quot;, %2 the text before, %3 the text after</extracomment>
        <translation>the parent of %1: %2 → %3</translation>
    </message>
    <message>
        <source>условие %1: %2 → %3</source>
        <translation>the condition of %1: %2 → %3</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <extracomment>%1 is how many more texts change than the question lists</extracomment>
        <translation>and %1 more</translation>
    </message>
</context>
<context>
    <name>ServiceLook</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>ЭС</source>
        <extracomment>the proposed file name of an unnamed expert system&apos;s table or explanation</extracomment>
        <translation>ES</translation>
    </message>
</context>
<context>
    <name>orvik</name>
    <message>
        <source>неизвестный параметр «%1».</source>
        <extracomment>%1 is the option given</extracomment>
        <translation>unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>пустое имя файла.</source>
        <translation>empty file name.</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: можно открыть только один файл.</source>
        <extracomment>%1 is the argument given beyond the one file</extracomment>
        <translation>extra argument &quot;%1&quot;: only one file can be opened.</translation>
    </message>
    <message>
        <source>оболочка небольших экспертных систем, основанных на правилах, для обучения</source>
        <extracomment>What orvik is, in one line that begins in lower case (the manual page&apos;s title)</extracomment>
        <translation>a shell for small rule-based expert systems, for teaching</translation>
    </message>
    <message>
        <source>orvik [ФАЙЛ.exs]</source>
        <extracomment>The usage line: the word in capitals stands for what the user gives</extracomment>
        <translation>orvik [FILE.exs]</translation>
    </message>
    <message>
        <source>Orvik — оболочка экспертных систем для обучения: в его окнах база знаний
(переменные, правила, цель и пояснения к ней) создаётся и правится, по ней
проводится консультация, а её правила показываются деревом целей. База знаний
хранится в файле сессии .exs. Кроме параметров ниже, программа понимает общие
параметры программ Qt (например, -platform offscreen или -style fusion).
</source>
        <translation>Orvik is an expert system shell for teaching: in its windows a knowledge base
(variables, rules, the goal and its goal comments) is made and edited and
consulted, and its rules are shown as a goal tree. A knowledge base is kept in
a .exs session file. Besides the options below, the program takes the common
options of Qt programs (such as -platform offscreen or -style fusion).
</translation>
    </message>
    <message>
        <source>  ФАЙЛ.exs     загрузить этот файл сессии при запуске, как его загружает пункт
               «Загрузить сессию из другого места» меню «Файл»; файл, который
               не удалось загрузить, назван в сообщении с причиной, и программа
               работает без него.
  -h, --help   показать эту справку и выйти.
  --version    показать версию программы и выйти.
</source>
        <extracomment>One entry per option: the option, two blanks or more, what it does; the lines that go on are indented to the text</extracomment>
        <translation>  FILE.exs     load this session file at start, as the item &quot;Load session from
               elsewhere&quot; of the &quot;File&quot; menu loads it; a file that cannot be
               loaded is named in a message with the reason, and the program
               runs without it.
  -h, --help   show this help and exit.
  --version    show the program&apos;s version and exit.
</translation>
    </message>
    <message>
        <source>Файлы сессий. Программа, запущенная из установки, хранит их в папке «Orvik»
папки документов пользователя (XDG_DOCUMENTS_DIR, обычно ~/Documents или
~/Документы); эта папка создаётся при первом запуске, и в неё копируется пример
car.exs со случаями car.cases. Программа, запущенная из папки сборки или из
любой другой папки (переносная копия), хранит их в своей собственной папке. Там
создаётся новая сессия, там ищет пункт «Загрузить сессию из текущей директории»,
и там открывается диалог пункта «Загрузить сессию из другого места».
</source>
        <translation>Session files. Installed, the program keeps them in the folder &quot;Orvik&quot; of the
user&apos;s documents folder (XDG_DOCUMENTS_DIR, usually ~/Documents); that folder is
made at the first start, and the example car.exs with its cases car.cases is
copied into it. Run from its build folder or from any other folder (a portable
copy), the program keeps them in its own folder. A new session is made there,
&quot;Load session from the current folder&quot; looks there, and the dialog of &quot;Load
session from elsewhere&quot; opens there.
</translation>
    </message>
    <message>
        <source>Код выхода: 0 после закрытия главного окна, 2 при неверной командной строке.
</source>
        <translation>Exit status: 0 after the main window is closed, 2 for a wrong command line.
</translation>
    </message>
    <message>
        <source>Использование: %1</source>
        <extracomment>%1 is the usage line</extracomment>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>  (справка: orvik --help)</source>
        <extracomment>The end of the message for a wrong command line, behind the usage line</extracomment>
        <translation>  (help: orvik --help)</translation>
    </message>
</context>
<context>
    <name>orvik-kb</name>
    <message>
        <source>недостаточно памяти.</source>
        <translation>out of memory.</translation>
    </message>
    <message>
        <source>не удалось записать вывод: %1.</source>
        <translation>could not write the output: %1.</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: нужен один файл.</source>
        <extracomment>%1 is the argument given beyond the one file the command takes</extracomment>
        <translation>extra argument &quot;%1&quot;: the command takes one file.</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <extracomment>Joins the names of the files a command takes: %1 the ones before, %2 the last</extracomment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: нужны %2.</source>
        <extracomment>%1 is the argument given beyond the files; %2 the files the command takes, such as «файл базы знаний и файл случаев»</extracomment>
        <translation>extra argument &quot;%1&quot;: the command takes the %2 only.</translation>
    </message>
    <message>
        <source>%1 указан дважды.</source>
        <extracomment>%1 is an option, such as --format</extracomment>
        <translation>%1 is given twice.</translation>
    </message>
    <message>
        <source>после %1 нет %2.</source>
        <extracomment>%1 is the option, %2 what has to follow it, such as «списка ответов»</extracomment>
        <translation>%1 needs %2.</translation>
    </message>
    <message>
        <source>не указан %1.</source>
        <extracomment>%1 is the file that is missing, such as «файл базы знаний»</extracomment>
        <translation>no %1 given.</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1».</source>
        <extracomment>%1 is the option given</extracomment>
        <translation>unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>файл базы знаний</source>
        <extracomment>What a command misses in «не указан %1.»</extracomment>
        <translation>knowledge base file</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл сессии «%1».</source>
        <translation>Could not read the session file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>orvik-kb КОМАНДА [ПАРАМЕТРЫ...]  (список команд: orvik-kb --help)</source>
        <extracomment>The usage line: the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb COMMAND [OPTIONS...]  (the commands: orvik-kb --help)</translation>
    </message>
    <message>
        <source>Команды:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>инструмент командной строки для баз знаний Orvik (файлы .exs)</source>
        <extracomment>What orvik-kb is, in one line that begins in lower case (the manual page&apos;s title)</extracomment>
        <translation>command-line tool for Orvik&apos;s knowledge bases (.exs files)</translation>
    </message>
    <message>
        <source>Подробнее о команде: orvik-kb КОМАНДА --help; версия: orvik-kb --version</source>
        <translation>More on a command: orvik-kb COMMAND --help; the version: orvik-kb --version</translation>
    </message>
    <message>
        <source>Коды выхода: 0 — команда выполнена; 1 — базу знаний не удалось прочитать или
команда нашла то, о чём сообщает (ошибки в базе, не пройденный случай), или не
записала файл; 2 — неверная командная строка, тогда ничего не читается.
Уточнения — в справке команд.
</source>
        <translation>Exit codes: 0 when the command was carried out; 1 when the knowledge base could
not be read, or the command found what it reports (errors in the base, a case
not passed), or it did not write a file; 2 for a wrong command line, and then
nothing is read. The commands&apos; help tells the details.
</translation>
    </message>
    <message>
        <source>Файлы: ФАЙЛ.exs — файл сессии программы orvik (строки в кодировке Windows-1251
с концами CR LF); команды его только читают. Файл случаев — текст в UTF-8
(orvik-kb test --help); test --record переписывает его. Таблица explore
--table — CSV в UTF-8.
</source>
        <translation>Files: FILE.exs is a session file of the program orvik (lines in the
Windows-1251 code page, ending in CR LF); the commands only read it. A cases
file is UTF-8 text (orvik-kb test --help); test --record rewrites it. The table
of explore --table is CSV in UTF-8.
</translation>
    </message>
    <message>
        <source>Использование: %1</source>
        <extracomment>%1 is the usage line of the program or of a command</extracomment>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>не указана команда.</source>
        <translation>no command given.</translation>
    </message>
    <message>
        <source>неизвестная команда «%1».</source>
        <extracomment>%1 is the command given</extracomment>
        <translation>unknown command &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>недостаточно памяти для работы с файлом «%1».</source>
        <extracomment>%1 is the file the command worked on</extracomment>
        <translation>out of memory working on the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>orvik-kb check</name>
    <message>
        <source>orvik-kb check ФАЙЛ.exs... [--format text|json|csv]</source>
        <extracomment>The usage line: the command, its options and their values stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb check FILE.exs... [--format text|json|csv]</translation>
    </message>
    <message>
        <source>Проверка баз знаний из файлов сессий: каждый файл читается так же, как его читает
программа, и о каждой найденной ошибке или странности выводится строка файла
и одно предложение о том, что происходит и как это исправить. Файлов можно
указать сколько угодно, например все работы группы: orvik-kb check *.exs.

  --format text  по строке на замечание: ФАЙЛ:СТРОКА: ошибка: …  или
                 ФАЙЛ:СТРОКА: предупреждение: …, в конце итоговая строка, а для
                 нескольких файлов таблица с числом ошибок и предупреждений
                 в каждом (так по умолчанию);
  --format json  всё одним документом JSON для других программ:
                 {&quot;files&quot;: [{&quot;file&quot;: …, &quot;findings&quot;: […], &quot;errors&quot;: N,
                 &quot;warnings&quot;: M, …}, …], &quot;errors&quot;: …, &quot;warnings&quot;: …};
  --format csv   таблица для электронной таблицы, строка на замечание (файл,
                 строка, важность, код, правило, переменная, текст, откуда
                 следует): UTF-8 с меткой порядка байтов, разделитель «;».

Ошибка: правило не может работать так, как задумано; предупреждение: оно
работает, но, вероятно, не так, как задумано. Замечание, которое лишь следует
из другого (исправив то, исправите и это), помечено «следствие» и считается
отдельно, чтобы одна ошибка не считалась несколько раз. Запятая, разбившая поле
файла, называется один раз, а дальше файл читается так, как его задумал автор.
Файл, который не удалось прочитать, даёт одно замечание, остальные файлы
проверяются.

Код выхода: 0 без ошибок (предупреждения допустимы), 1 при ошибках, 2 при
неверной командной строке или если какой-то файл не удалось прочитать.
</source>
        <translation>Checks the knowledge bases of session files: each file is read as the program
reads it, and for every error or oddity found it prints the file&apos;s line and one
sentence on what happens and how to mend it. Any number of files may be given,
such as all the work of a class: orvik-kb check *.exs.

  --format text  a line per finding: FILE:LINE: error: ...  or
                 FILE:LINE: warning: ..., a summary line at the end, and for
                 several files a table with the number of errors and warnings
                 in each (the default);
  --format json  everything as one JSON document for other programs:
                 {&quot;files&quot;: [{&quot;file&quot;: ..., &quot;findings&quot;: [...], &quot;errors&quot;: N,
                 &quot;warnings&quot;: M, ...}, ...], &quot;errors&quot;: ..., &quot;warnings&quot;: ...};
  --format csv   a table for a spreadsheet, a line per finding (file, line,
                 severity, code, rule, variable, text, what it follows from):
                 UTF-8 with a byte order mark, separated by &quot;;&quot;.

Error: the rule cannot work as meant; warning: it works, but probably not as
meant. A finding that only follows from another (mend that one and this one is
mended too) is marked &quot;consequence&quot; and counted apart, so that one error is not
counted several times. A comma that split a field of the file is named once,
and from there on the file is read as its author meant it. A file that cannot
be read gives one finding; the other files are checked.

Exit code: 0 without errors (warnings are allowed), 1 with errors, 2 for a wrong
command line or when some file could not be read.
</translation>
    </message>
    <message>
        <source>неизвестный формат «%1»: нужен text, json или csv.</source>
        <extracomment>%1 is the format given</extracomment>
        <translation>unknown format &quot;%1&quot;: the formats are text, json and csv.</translation>
    </message>
    <message>
        <source>формата: нужен text, json или csv</source>
        <extracomment>What has to follow --format, in «после --format нет %1.»</extracomment>
        <translation>a format: text, json or csv</translation>
    </message>
    <message>
        <source>%1: примечание: %2</source>
        <extracomment>%1 is the file, %2 the note that its answer sets were too many to run them all</extracomment>
        <translation>%1: note: %2</translation>
    </message>
    <message>
        <source>Файл</source>
        <extracomment>The heads of the columns of the table of files: the file, its errors, its warnings and the findings among them that follow from others</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Предупреждений</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Следствий</source>
        <translation>Consequences</translation>
    </message>
    <message>
        <source>Всего</source>
        <extracomment>The last row of the table of files, the sums of its columns</extracomment>
        <translation>Total</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>проверка баз знаний: ошибки и странности с номерами строк файла</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>check knowledge bases: errors and oddities with their line numbers</translation>
    </message>
</context>
<context>
    <name>orvik-kb consult</name>
    <message>
        <source>orvik-kb consult ФАЙЛ.exs [--answers СПИСОК] [--why]</source>
        <extracomment>The usage line: the command and its options stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb consult FILE.exs [--answers LIST] [--why]</translation>
    </message>
    <message>
        <source>Консультация по базе знаний из файла сессии: ответы о переменных, затем
выводы, значение цели и рекомендация.

  --answers СПИСОК  ответы по порядку переменных через запятую: 1, 2 или 3
                    (номер значения) или 0 (без ответа), например 1,0,3;
                    пустой список оставляет все переменные без ответа;
                    ответов сверх числа переменных может быть сколько
                    угодно, только если все они 0.
  --why             после выводов пояснить каждое правило по порядку: выполнено
                    ли его условие, а если нет, то почему; сколько раз и под
                    какими правилами-родителями оно выведено; его вес и значение
                    цели после каждого добавления; и итоговую рекомендацию.

Без --answers вопросы задаются по одному, со счётчиком « 2 из  5», как в окне
программы: введите номер значения (пустые значения не предлагаются); «-»
возвращает к предыдущей переменной; пустая строка оставляет ответ как есть
(сначала — без ответа) и переходит к следующей; конец ввода оставляет
остальные без ответа. Ответы можно подать и через стандартный ввод, по строке
на переменную; когда ввод идёт не с терминала, ответ, который не подходит,
прерывает консультацию (код 1): спросить снова значило бы получить его снова.
Строка длиннее 4096 байт прерывает консультацию.
</source>
        <translation>Consults the knowledge base of a session file: the answers for the variables,
then the conclusions, the goal value and the recommendation.

  --answers LIST  the answers in the order of the variables, separated by
                  commas: 1, 2 or 3 (the value&apos;s number) or 0 (no answer),
                  such as 1,0,3; an empty list leaves every variable without
                  an answer; there may be any number of answers beyond the
                  number of variables, as long as they are all 0.
  --why           after the conclusions, explain each rule in order: whether
                  its condition holds, and if not, why not; how many times and
                  under which parent rules it is concluded; its weight and the
                  goal value after each addition; and the final
                  recommendation.

Without --answers the questions are asked one by one, with the counter
&quot; 2 of  5&quot; as in the program&apos;s window: type the value&apos;s number (empty values
are not offered); &quot;-&quot; goes back to the previous variable; an empty line leaves
the answer as it is (at first, no answer) and goes on to the next; the end of
the input leaves the rest without an answer. The answers may also come through
the standard input, a line per variable; when the input is not a terminal, an
answer that does not fit ends the consultation (code 1): asking again would
only get the same answer again. A line longer than 4096 bytes ends the
consultation.
</translation>
    </message>
    <message>
        <source>списка ответов</source>
        <extracomment>What has to follow --answers, in «после --answers нет %1.»</extracomment>
        <translation>a list of answers</translation>
    </message>
    <message>
        <source> в --answers</source>
        <extracomment>Where the answer list stood, put into the messages about it after their first word («ответов в --answers 300, …»)</extracomment>
        <translation> in --answers</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <extracomment>The counter of the questions, as the main window shows it: %1 the variable&apos;s position, %2 the number of variables, each as « 2» (a blank for the sign)</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Выберите параметр для переменной: </source>
        <extracomment>The question, as the main window asks it; the variable&apos;s name follows</extracomment>
        <translation>Choose a value for the variable: </translation>
    </message>
    <message>
        <source>Сейчас ответ %1.</source>
        <extracomment>%1 is the number of the value answered before (1 to 3)</extracomment>
        <translation>The answer now: %1.</translation>
    </message>
    <message>
        <source> или </source>
        <extracomment>Put before the last of the numbers a user may type: «1, 2 или 3»</extracomment>
        <translation> or </translation>
    </message>
    <message>
        <source>Значений у переменной нет. Введите «-», чтобы вернуться к предыдущей переменной, или пустую строку, чтобы перейти к следующей.</source>
        <translation>The variable has no values. Type &quot;-&quot; to go back to the previous variable, or an empty line to go on to the next.</translation>
    </message>
    <message>
        <source>Введите %1, «-», чтобы вернуться к предыдущей переменной, или пустую строку, чтобы перейти к следующей.</source>
        <translation>Type %1, &quot;-&quot; to go back to the previous variable, or an empty line to go on to the next.</translation>
    </message>
    <message>
        <source>ответ «%1» не подходит к переменной «%2» (можно ввести «-» или пустую строку); ввод идёт не с терминала, поэтому консультация прервана.</source>
        <extracomment>%1 is the answer as typed, %2 the variable&apos;s name</extracomment>
        <translation>the answer &quot;%1&quot; does not fit the variable &quot;%2&quot; (you may type &quot;-&quot; or an empty line); the input is not a terminal, so the consultation has stopped.</translation>
    </message>
    <message>
        <source>ответ «%1» не подходит к переменной «%2» (можно ввести %3, «-» или пустую строку); ввод идёт не с терминала, поэтому консультация прервана.</source>
        <extracomment>%1 is the answer as typed, %2 the variable&apos;s name, %3 the numbers of its values, such as «1, 2 или 3»</extracomment>
        <translation>the answer &quot;%1&quot; does not fit the variable &quot;%2&quot; (you may type %3, &quot;-&quot; or an empty line); the input is not a terminal, so the consultation has stopped.</translation>
    </message>
    <message>
        <source>строка ввода длиннее %1 байт — это не ответ; консультация прервана.</source>
        <extracomment>%1 is the longest line an answer may be, in bytes (4096)</extracomment>
        <translation>an input line longer than %1 bytes is no answer; the consultation has stopped.</translation>
    </message>
    <message>
        <source>в --answers ответов %1, а переменных в базе %2: ответ %3 («%4») лишний, сверх числа переменных допускается только 0.</source>
        <extracomment>%1 is the number of answers given, %2 the number of variables, %3 the position of the first answer too many, %4 that answer</extracomment>
        <translation>answers in --answers: %1, variables in the knowledge base: %2; answer %3 (&quot;%4&quot;) is one too many: beyond the number of variables only 0 is allowed.</translation>
    </message>
    <message>
        <source>консультация: вопросы о переменных, затем выводы и рекомендация</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>consultation: questions, then the conclusions and the recommendation</translation>
    </message>
</context>
<context>
    <name>orvik-kb explore</name>
    <message>
        <source>orvik-kb explore ФАЙЛ.exs [--answered] [--limit N] [--seed S] [--table ТАБЛИЦА.csv]</source>
        <extracomment>The usage line: the command and its options stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb explore FILE.exs [--answered] [--limit N] [--seed S] [--table TABLE.csv]</translation>
    </message>
    <message>
        <source>Консультация по каждому возможному набору ответов: для каждой переменной
ответ 0 (без ответа), 1, 2 или 3, всего 4^n наборов для n переменных. Выводы,
значение цели и рекомендация для каждого набора те же, что дала бы консультация.
Сообщаются наименьшее и наибольшее значение цели с набором, который первым его
даёт (в виде списка для orvik-kb consult --answers), сколько наборов получает
каждую рекомендацию и первый такой набор, сколько наборов принимает каждое
правило, правила, которые не принимает ни один набор, и правила, которые
принимает каждый. Правило принято, если оно есть в выводах хотя бы раз
(правило-потомок выводится при выполненном родителе, даже если его собственное
условие не выполнено).

  --answered         только ответы 1, 2 и 3 (3^n наборов), как после полного
                     опроса.
  --limit N          наибольшее число наборов для полного перебора (по умолчанию
                     10000000); если наборов больше, рассматривается случайная
                     выборка из N разных наборов.
  --seed S           зерно случайной выборки (по умолчанию 0): одно и то же
                     зерно всегда даёт одну и ту же выборку.
  --table ФАЙЛ.csv   записать таблицу: строка на каждый набор (ответы по
                     переменным, значение цели, диапазон и текст рекомендации).
                     Кодировка UTF-8 с меткой порядка байтов, разделитель «;»,
                     поле с «;», кавычкой, переводом строки или пробелом по краям
                     заключается в двойные кавычки, кавычка внутри удваивается.
                     Значение цели записано, как его показывает программа:
                     точка как десятичный разделитель, без нуля перед ней
                     (.5, -.25), до 7 значащих цифр, очень большие и малые
                     числа с порядком (1E+07, -1.5E-05), Infinity, -Infinity,
                     NaN; если выводов слишком много, значение пустое.
                     Таблица в LibreOffice или Excel с русскими настройками:
                     при импорте укажите точку десятичным разделителем.

Работает на всех ядрах, на которых процессу разрешено работать (см. taskset).
Код выхода 0, если перебор выполнен; 1, если файл не прочитан или таблица
не записана; 2 при ошибке в командной строке.
</source>
        <translation>Consults every possible answer set: for each variable the answer 0 (no
answer), 1, 2 or 3, 4^n sets in all for n variables. The conclusions, the goal
value and the recommendation of each set are those a consultation would give.
It reports the lowest and the highest goal value with the set that gives it
first (as a list for orvik-kb consult --answers), how many sets get each
recommendation and the first such set, how many sets accept each rule, the
rules that no set accepts, and the rules that every set accepts. A rule is
accepted when it is among the conclusions at least once (a child rule is
concluded when its parent holds, even if its own condition does not).

  --answered         only the answers 1, 2 and 3 (3^n sets), as after a full
                     questioning.
  --limit N          the largest number of sets to run through in full (by
                     default 10000000); with more sets, a random sample of N
                     different sets is taken.
  --seed S           the seed of the random sample (0 by default): the same
                     seed always gives the same sample.
  --table TABLE.csv  write a table: a line for each set (the answers by
                     variable, the goal value, the range and the text of the
                     recommendation). UTF-8 with a byte order mark, separated
                     by &quot;;&quot;; a field with &quot;;&quot;, a quote, a line break or blanks
                     at its ends is put in double quotes, a quote inside is
                     doubled. The goal value is written as the program shows
                     it: a point as the decimal separator, no zero before it
                     (.5, -.25), up to 7 significant digits, very large and
                     very small numbers with an exponent (1E+07, -1.5E-05),
                     Infinity, -Infinity, NaN; when the conclusions are too
                     many, the value is empty. In LibreOffice or Excel set up
                     for a decimal comma, choose the point as the decimal
                     separator on import.

Runs on every core the process is allowed to run on (see taskset).
Exit code 0 when the sets were explored; 1 when the file could not be read or
the table could not be written; 2 for an error in the command line.
</translation>
    </message>
    <message>
        <source>%1: «%2» — не целое число от 0 до 18446744073709551615.</source>
        <extracomment>%1 is the option, %2 the value given</extracomment>
        <translation>%1: &quot;%2&quot; is not a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>значения</source>
        <extracomment>What has to follow an option, in «после --limit нет %1.»</extracomment>
        <translation>a value</translation>
    </message>
    <message>
        <source>--limit: нужен хотя бы один набор.</source>
        <translation>--limit: at least one set is needed.</translation>
    </message>
    <message>
        <source>--table: не указано имя файла таблицы.</source>
        <translation>--table: no name given for the table&apos;s file.</translation>
    </message>
    <message>
        <source>Переменных: %1, правил: %2.</source>
        <extracomment>%1 is the number of variables, %2 the number of rules</extracomment>
        <translation>Variables: %1, rules: %2.</translation>
    </message>
    <message>
        <source>%1: нет (ни один набор не даёт числа).</source>
        <extracomment>%1 is «Наименьшее значение цели» or «Наибольшее значение цели»</extracomment>
        <translation>%1: none (no set gives a number).</translation>
    </message>
    <message>
        <source>без ответов</source>
        <translation>no answers</translation>
    </message>
    <message>
        <source>ответы %1</source>
        <translation>answers %1</translation>
    </message>
    <message>
        <source>Наименьшее значение цели</source>
        <translation>Lowest goal value</translation>
    </message>
    <message>
        <source>Наименьшее значение цели в выборке</source>
        <translation>Lowest goal value in the sample</translation>
    </message>
    <message>
        <source>Наибольшее значение цели</source>
        <translation>Highest goal value</translation>
    </message>
    <message>
        <source>Наибольшее значение цели в выборке</source>
        <translation>Highest goal value in the sample</translation>
    </message>
    <message>
        <source>Рекомендации:</source>
        <translation>Recommendations:</translation>
    </message>
    <message>
        <source>Рекомендации в выборке:</source>
        <translation>Recommendations in the sample:</translation>
    </message>
    <message>
        <source>, например без ответов</source>
        <extracomment>Put behind the share of the sets that get a recommendation</extracomment>
        <translation>, for example no answers</translation>
    </message>
    <message>
        <source>, например ответы %1</source>
        <translation>, for example answers %1</translation>
    </message>
    <message>
        <source>%1 «%2»: %3</source>
        <extracomment>%1 is the range of the goal value, such as [-10; 0), %2 the goal comment of the range, %3 the share of the sets that get it</extracomment>
        <translation>%1 &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>вне [-10; 10], без рекомендации: %1</source>
        <extracomment>%1 is the share of the sets whose goal value has no recommendation</extracomment>
        <translation>outside [-10; 10], no recommendation: %1</translation>
    </message>
    <message>
        <source>выводов слишком много, текст не строится: %1</source>
        <extracomment>%1 is the share of the sets whose conclusions are too long to be made into a text</extracomment>
        <translation>too many conclusions to make their text: %1</translation>
    </message>
    <message>
        <source>Наборов, в выводах которых есть правило:</source>
        <translation>Sets whose conclusions hold the rule:</translation>
    </message>
    <message>
        <source>Наборов выборки, в выводах которых есть правило:</source>
        <translation>Sets of the sample whose conclusions hold the rule:</translation>
    </message>
    <message>
        <source>%1. «%2»: %3</source>
        <extracomment>%1 is the rule&apos;s number, %2 its name, %3 the share of the sets that accept it</extracomment>
        <translation>%1. &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>%1. «%2»</source>
        <extracomment>%1 is the rule&apos;s number, %2 its name</extracomment>
        <translation>%1. &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: нет.</source>
        <extracomment>%1 is the heading of a list of rules that is empty</extracomment>
        <translation>%1: none.</translation>
    </message>
    <message>
        <source>Правила, которые не принимает ни один набор</source>
        <translation>Rules that no set accepts</translation>
    </message>
    <message>
        <source>Правила, которые не принял ни один набор выборки</source>
        <translation>Rules that no set of the sample accepted</translation>
    </message>
    <message>
        <source>Правила, которые принимает каждый набор</source>
        <translation>Rules that every set accepts</translation>
    </message>
    <message>
        <source>Правила, которые принял каждый набор выборки</source>
        <translation>Rules that every set of the sample accepted</translation>
    </message>
    <message>
        <source>таблица «%1» — это файл базы знаний «%2»: таблица записалась бы на место базы. Укажите для таблицы другой файл.</source>
        <extracomment>%1 is the table&apos;s file, %2 the knowledge base&apos;s</extracomment>
        <translation>the table &quot;%1&quot; is the knowledge base file &quot;%2&quot;: the table would be written over the base. Give the table another file.</translation>
    </message>
    <message>
        <source>не удалось создать таблицу «%1»: %2.</source>
        <extracomment>%1 is the table&apos;s file, %2 the reason</extracomment>
        <translation>could not create the table &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>не удалось записать таблицу «%1»: %2.</source>
        <extracomment>%1 is the table&apos;s file, %2 the reason</extracomment>
        <translation>could not write the table &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>все наборы ответов: значения цели, рекомендации, правила без срабатываний</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>every answer set: goal values, recommendations, rules that never fire</translation>
    </message>
</context>
<context>
    <name>orvik-kb test</name>
    <message>
        <source>orvik-kb test [--record] ФАЙЛ.exs СЛУЧАИ</source>
        <extracomment>The usage line: the command and its option stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb test [--record] FILE.exs CASES</translation>
    </message>
    <message>
        <source>Прогоняет случаи из файла СЛУЧАИ: для каждого проводит консультацию с его
ответами и сравнивает итог с ожидаемым (значение цели, рекомендация, выводы
по порядку); поле, которого в случае нет, не проверяется. Код выхода: 0 — все
случаи пройдены, 1 — какой-то не пройден или базу не удалось прочитать,
2 — ошибка в командной строке или в файле случаев.

  --record  записать нынешние итоги в СЛУЧАИ как ожидаемые: имена и ответы
            остаются, поля значение, рекомендация и выводы каждого случая
            пишутся заново под его ответами; комментарии и пустые строки
            остаются на своих местах. Сообщается, какие ожидания изменились.

Файл случаев — текст в UTF-8. Строка, начинающаяся с «#», — комментарий;
пустые строки ничего не значат. Случай начинается строкой «случай: имя»,
за ней идут его поля:
  ответы: 1,0,3        ответы по порядку переменных: 1, 2, 3 или 0 (без
                       ответа); переменные после последнего ответа — без ответа
  значение: 0.75       значение цели, число с точкой: -1, 2.5, 1.192093E-08;
                       сравнивается как число одинарной точности, каким его
                       показала бы программа, так что -1.0 и -1 совпадают
  рекомендация: текст  рекомендация без пробелов, дополняющих её до 50 знаков
  выводы:              выводы по порядку, каждый на своей строке с отступом;
                       «выводы:» без строк под ним — выводов быть не должно
Текст поля берётся как есть, без пробелов по краям. В двойных кавычках можно
записать пробелы по краям и знаки \r, \n, \t, \&quot;, \\ и \uXXXX; перевод строки
внутри вывода записывается как \r\n.

Пример:
  # Машина исправна
  случай: всё в порядке
  ответы: 1,1,1
  значение: 1
  рекомендация: Автомобиль готов к поездке
  выводы:
    Аккумулятор заряжен
    Стартер провернёт двигатель

Файл, первый непустой знак которого «{», читается как JSON с теми же полями:
  {&quot;cases&quot;: [{&quot;name&quot;: &quot;всё в порядке&quot;, &quot;answers&quot;: [1, 1, 1], &quot;value&quot;: &quot;1&quot;,
              &quot;comment&quot;: &quot;Автомобиль готов к поездке&quot;,
              &quot;explanations&quot;: [&quot;Аккумулятор заряжен&quot;, &quot;Стартер провернёт двигатель&quot;]}]}
--record переписывает такой файл целиком.
</source>
        <extracomment>The words of the cases file («случай:», «ответы:», «значение:», «рекомендация:», «выводы:») and the JSON keys are the file&apos;s format: they stay as they are</extracomment>
        <translation>Runs the cases of the file CASES: for each, it consults with the case&apos;s
answers and compares the outcome with the expected one (goal value,
recommendation, conclusions in order); a field the case does not have is not
checked. Exit code: 0 when every case passed, 1 when some case failed or the
knowledge base could not be read, 2 for an error in the command line or in the
cases file.

  --record  write the present outcomes into CASES as the expected ones: the
            names and answers stay, the fields value, recommendation and
            conclusions of each case are written anew under its answers;
            comments and empty lines stay where they are. It reports which
            expectations changed.

A cases file is UTF-8 text, and its words are Russian. A line beginning with
&quot;#&quot; is a comment; empty lines mean nothing. A case begins with the line
&quot;случай: NAME&quot; (case), and its fields follow:
  ответы: 1,0,3        the answers in the order of the variables: 1, 2, 3 or 0
                       (no answer); the variables after the last answer have
                       no answer
  значение: 0.75       the goal value, a number with a point: -1, 2.5,
                       1.192093E-08; compared as a single-precision number as
                       the program would show it, so -1.0 and -1 are the same
  рекомендация: TEXT   the recommendation without the blanks that pad it to 50
                       characters
  выводы:              the conclusions in order, each on a line of its own,
                       indented; &quot;выводы:&quot; without lines under it means that
                       there must be no conclusions
A field&apos;s text is taken as it is, without blanks at its ends. In double quotes
blanks at the ends can be written, and the signs \r, \n, \t, \&quot;, \\ and
\uXXXX; a line break inside a conclusion is written as \r\n.

An example, for the example car.exs:
  # The car is in order
  случай: all is well
  ответы: 1,1,1
  значение: 1
  рекомендация: Автомобиль готов к поездке
  выводы:
    Аккумулятор заряжен
    Стартер провернёт двигатель

A file whose first character other than a blank is &quot;{&quot; is read as JSON with the
same fields:
  {&quot;cases&quot;: [{&quot;name&quot;: &quot;all is well&quot;, &quot;answers&quot;: [1, 1, 1], &quot;value&quot;: &quot;1&quot;,
              &quot;comment&quot;: &quot;Автомобиль готов к поездке&quot;,
              &quot;explanations&quot;: [&quot;Аккумулятор заряжен&quot;, &quot;Стартер провернёт двигатель&quot;]}]}
--record rewrites such a file whole.
</translation>
    </message>
    <message>
        <source>файл случаев</source>
        <extracomment>What the command misses in «не указан %1.»</extracomment>
        <translation>cases file</translation>
    </message>
    <message>
        <source>файл случаев «%1» — это файл базы знаний «%2»: --record записал бы случаи на место базы. Укажите отдельный файл случаев.</source>
        <extracomment>%1 is the cases file, %2 the knowledge base&apos;s</extracomment>
        <translation>the cases file &quot;%1&quot; is the knowledge base file &quot;%2&quot;: --record would write the cases over the base. Give the cases a file of their own.</translation>
    </message>
    <message>
        <source>прогон случаев: ответы и ожидаемые выводы, значение и рекомендация</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>run test cases: answers, expected conclusions, value, recommendation</translation>
    </message>
    <message>
        <source>случай %1: %2. Файл случаев не изменён.</source>
        <extracomment>%1 is the case&apos;s name, %2 why it could not be run</extracomment>
        <translation>case %1: %2. The cases file is unchanged.</translation>
    </message>
    <message>
        <source>не удалось записать файл случаев «%1»: %2. Файл случаев не изменён.</source>
        <extracomment>%1 is the cases file, %2 the reason</extracomment>
        <translation>could not write the cases file &quot;%1&quot;: %2. The cases file is unchanged.</translation>
    </message>
    <message>
        <source>Случай %1: ожидания изменены.</source>
        <extracomment>%1 is the case&apos;s name</extracomment>
        <translation>Case %1: expectations changed.</translation>
    </message>
    <message>
        <source>Записаны итоги случаев (%1) как ожидаемые в «%2»: ничего не изменилось.</source>
        <extracomment>%1 is the number of cases, %2 the cases file</extracomment>
        <translation>The outcomes of the cases (%1) were written into &quot;%2&quot; as the expected ones: nothing changed.</translation>
    </message>
    <message>
        <source>Записаны итоги случаев (%1) как ожидаемые в «%2»; изменились ожидания случаев: %3.</source>
        <translation>The outcomes of the cases (%1) were written into &quot;%2&quot; as the expected ones; cases whose expectations changed: %3.</translation>
    </message>
    <message>
        <source>Случай %1: пройден, но проверять в нём нечего: нет ни значения, ни рекомендации, ни выводов.</source>
        <extracomment>%1 is the case&apos;s name</extracomment>
        <translation>Case %1: passed, but there is nothing to check in it: it has no value, no recommendation and no conclusions.</translation>
    </message>
    <message>
        <source>Случай %1: пройден.</source>
        <translation>Case %1: passed.</translation>
    </message>
    <message>
        <source>Случай %1: не пройден.</source>
        <extracomment>%1 is the case&apos;s name</extracomment>
        <translation>Case %1: failed.</translation>
    </message>
    <message>
        <source>Пройдено: %1, не пройдено: %2.</source>
        <extracomment>%1 is the number of cases passed, %2 of those that failed</extracomment>
        <translation>Passed: %1, failed: %2.</translation>
    </message>
</context>
<context>
    <name>orvik-kb tree</name>
    <message>
        <source>orvik-kb tree ФАЙЛ.exs [--format text|dot]</source>
        <extracomment>The usage line: the command, its options and their values stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb tree FILE.exs [--format text|dot]</translation>
    </message>
    <message>
        <source>Дерево целей базы знаний — те же узлы, тексты и порядок, что в окне «Дерево
целей»: цель, под ней правила под своими родителями, под каждым правилом строка
с переменной его условия. Правила, которые нельзя повесить под их родителя,
стоят под целью с пометкой «(!)» и причиной, как в окне. Пустой последний узел
окна не выводится.

  --format text  (по умолчанию) узел на строку, по два пробела отступа на
                 уровень; глубже 32 уровней отступ не растёт, а перед узлом
                 стоит номер его уровня в скобках, например «[33] »; тексты
                 как в окне, с пробелами в конце; управляющие знаки внутри
                 текста (переводы строк, табуляция) показаны значками ␍, ␊, ␉.
  --format dot   граф для Graphviz (dot -Tsvg); цвета как в окне: цель
                 тёмно-красная, переменные тёмно-зелёные, правила не на
                 своём месте красные.
</source>
        <translation>The goal tree of the knowledge base, with the same nodes, texts and order as the
&quot;Goal tree&quot; window: the goal, under it the rules under their parents, under
each rule a line with the variable of its condition. Rules that cannot be hung
under their parent stand under the goal, marked &quot;(!)&quot; with the reason, as in
the window. The window&apos;s empty last node is left out.

  --format text  (the default) a node per line, indented by two blanks per
                 level; deeper than 32 levels the indentation stops growing,
                 and the node&apos;s level stands before it in brackets, such as
                 &quot;[33] &quot;; the texts as in the window, with their blanks at the
                 end; control characters inside a text (line breaks, tabs) are
                 shown as the signs ␍, ␊, ␉.
  --format dot   a graph for Graphviz (dot -Tsvg); colors as in the window:
                 the goal dark red, the variables dark green, the rules out of
                 their place red.
</translation>
    </message>
    <message>
        <source>неизвестный формат «%1»: бывают text и dot.</source>
        <extracomment>%1 is the format given</extracomment>
        <translation>unknown format &quot;%1&quot;: the formats are text and dot.</translation>
    </message>
    <message>
        <source>формата (text или dot)</source>
        <extracomment>What has to follow --format, in «после --format нет %1.»</extracomment>
        <translation>a format (text or dot)</translation>
    </message>
    <message>
        <source>дерево целей: отступами, как в окне, или в формате Graphviz</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>goal tree: indented as in the window, or in Graphviz&apos;s format</translation>
    </message>
</context>
<context>
    <name>orvik::EditCB</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Переименовать…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Переименовать значение %1…</source>
        <extracomment>%1 is the number of the value, 1 to 3</extracomment>
        <translation>Rename value %1…</translation>
    </message>
    <message>
        <source>Переместить вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Переместить вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Вставить правило…</source>
        <translation>Insert rule…</translation>
    </message>
    <message>
        <source>Копировать правило</source>
        <translation>Copy rule</translation>
    </message>
    <message>
        <source>Новое имя переменной «%1»:</source>
        <extracomment>%1 is the variable&apos;s name</extracomment>
        <translation>New name of the variable «%1»:</translation>
    </message>
    <message>
        <source>Новый текст значения %1 переменной «%2» (формат: XX.название):</source>
        <extracomment>%1 is the number of the value (1 to 3), %2 the variable&apos;s name</extracomment>
        <translation>New text of value %1 of the variable «%2» (format: XX.name):</translation>
    </message>
    <message>
        <source>Новое название правила «%1»:</source>
        <extracomment>%1 is the rule&apos;s name</extracomment>
        <translation>New name of the rule «%1»:</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>ОК</source>
        <extracomment>the OK buttons of the editor (in Russian with the Cyrillic letters О and К)</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Изменить</source>
        <extracomment>the OK buttons of the editor while an entry is being changed</extracomment>
        <translation>Change</translation>
    </message>
    <message>
        <source>(переменная)  =  (значение)  [0]</source>
        <extracomment>the template of a new rule&apos;s condition: (variable) operator (value) [weight]</extracomment>
        <translation>(variable)  =  (value)  [0]</translation>
    </message>
    <message>
        <source>%1
«%2»</source>
        <extracomment>%1 is a delete question, %2 the name of the entry it is about</extracomment>
        <translation>%1
“%2”</translation>
    </message>
    <message>
        <source>знаков, которых нет в кодировке Windows-1251, записано как «?»: %1</source>
        <translation>characters missing from the Windows-1251 code page written as “?”: %1</translation>
    </message>
    <message>
        <source>кавычек внутри текстов в кавычках записано как «”»: %1</source>
        <translation>quotation marks inside quoted texts written as ”: %1</translation>
    </message>
    <message>
        <source>Сессия сохранена в файл «%1», но не всё в нём записано как введено: %2. В памяти программы тексты остались как были.</source>
        <extracomment>%1 is the session file, %2 the list of what was written otherwise</extracomment>
        <translation>The session is saved to the file “%1”, but not everything in it is written as entered: %2. The texts in the program’s memory are unchanged.</translation>
    </message>
    <message>
        <source>Редактировать экспертную систему.</source>
        <translation>Edit the expert system.</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Список переменных</source>
        <translation>List of variables</translation>
    </message>
    <message>
        <source>Список правил</source>
        <translation>List of rules</translation>
    </message>
    <message>
        <source>Цель: </source>
        <translation>Goal: </translation>
    </message>
    <message>
        <source>Цель</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Пояснить цель</source>
        <translation>Goal comments</translation>
    </message>
    <message>
        <source>Свойства переменной</source>
        <translation>Variable properties</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Имя переменной</source>
        <translation>Variable name</translation>
    </message>
    <message>
        <source>Значения (формат: XX.название, где XX - вес для данного названия) Пустая строка, если значений нет.</source>
        <translation>Values (format: XX.name, where XX is the weight of that name). An empty line if there is no value.</translation>
    </message>
    <message>
        <source>Значение %1</source>
        <extracomment>the accessible name of a value box: %1 is 1, 2 or 3</extracomment>
        <translation>Value %1</translation>
    </message>
    <message>
        <source>Свойства правила</source>
        <translation>Rule properties</translation>
    </message>
    <message>
        <source>Имя правила</source>
        <translation>Rule name</translation>
    </message>
    <message>
        <source>Родитель</source>
        <translation>Parent</translation>
    </message>
    <message>
        <source>Формат ввода: (переменная)__ &gt;,&lt;,=,&lt;&gt; __(значение)_цель_[-1...1]</source>
        <translation>Input format: (variable)__ &gt;,&lt;,=,&lt;&gt; __(value)_goal_[-1...1]</translation>
    </message>
    <message>
        <source>Условие</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Поясните правило:</source>
        <translation>Explain the rule:</translation>
    </message>
    <message>
        <source>Пояснение правила</source>
        <translation>Rule explanation</translation>
    </message>
    <message>
        <source>ЗАКОНЧИТЬ ВВОД</source>
        <translation>FINISH INPUT</translation>
    </message>
    <message>
        <source>В экспертной системе уже %1 переменных: больше программа не может спросить. Переменная не добавлена.</source>
        <translation>The expert system already has %1 variables: the program cannot ask about more. The variable is not added.</translation>
    </message>
    <message>
        <source>Введите имя переменной</source>
        <translation>Enter the name of the variable</translation>
    </message>
    <message>
        <source>Действительно удалить данную переменную?</source>
        <translation>Really delete this variable?</translation>
    </message>
    <message>
        <source>В экспертной системе уже %1 правил: больше файл сессии не вмещает. Правило не добавлено.</source>
        <translation>The expert system already has %1 rules: the session file holds no more. The rule is not added.</translation>
    </message>
    <message>
        <source>Введите название правила</source>
        <translation>Enter the name of the rule</translation>
    </message>
    <message>
        <source>Действительно удалить данное правило?</source>
        <translation>Really delete this rule?</translation>
    </message>
    <message>
        <source>Дайте комментарий в случае положительного результата. НЕ более 50 знаков.</source>
        <translation>Give a comment for a positive result. NO more than 50 characters.</translation>
    </message>
    <message>
        <source>Цель+</source>
        <translation>Goal+</translation>
    </message>
    <message>
        <source>Дайте комментарий в случае нулевого результата. НЕ более 50 знаков.</source>
        <translation>Give a comment for a zero result. NO more than 50 characters.</translation>
    </message>
    <message>
        <source>Дайте комментарий в случае отрицательного результата. НЕ более 50 знаков.</source>
        <translation>Give a comment for a negative result. NO more than 50 characters.</translation>
    </message>
    <message>
        <source>Цель-</source>
        <translation>Goal-</translation>
    </message>
</context>
<context>
    <name>orvik::FindingsModel</name>
    <message>
        <source>правило %1 «%2»</source>
        <translation>rule %1 “%2”</translation>
    </message>
    <message>
        <source>переменная %1 «%2»</source>
        <translation>variable %1 “%2”</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Правило или переменная</source>
        <translation>Rule or variable</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Finding</translation>
    </message>
</context>
<context>
    <name>orvik::Fview</name>
    <message>
        <source>Дерево целей</source>
        <translation>Goal tree</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>orvik::LongText</name>
    <message>
        <source>Показаны первые %1 из %2 знаков текста: остальные стоят за «…» в конце и сохранятся, пока «…» на месте.</source>
        <translation>The first %1 of the text’s %2 characters are shown: the rest stand behind the “…” at the end and are kept as long as the “…” stays.</translation>
    </message>
</context>
<context>
    <name>orvik::MF</name>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Восстановить несохранённые изменения базы «%1»?

Программа закончила работу, не записав их в файл сессии «%2». Копия сделана %3.

Да — открыть базу с ними в редакторе (файл запишется, когда редактор закроется); нет — удалить копию.</source>
        <extracomment>%1 is the session&apos;s name, %2 its file, %3 when the copy was written</extracomment>
        <translation>Restore the unsaved changes of the knowledge base «%1»?

The program ended without writing them to the session file «%2». The copy was made %3.

Yes: open the knowledge base with them in the editor (the file is written when the editor closes); No: delete the copy.</translation>
    </message>
    <message>
        <source>В меню &quot;Файл&quot; выберите пункт &quot;Проконсультироваться&quot;.</source>
        <translation>In the &quot;File&quot; menu, choose &quot;Consult&quot;.</translation>
    </message>
    <message>
        <source>Следующая переменная</source>
        <translation>Next variable</translation>
    </message>
    <message>
        <source>Закончить ввод</source>
        <translation>Finish input</translation>
    </message>
    <message>
        <source>Новая ЭС</source>
        <extracomment>the title of the questions of a new session</extracomment>
        <translation>New expert system</translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>Строка запроса. Введите описание ситуации, исходя из которой система выдаст решение:</source>
        <translation>Query line. Describe the situation for which the system is to give a decision:</translation>
    </message>
    <message>
        <source>Строка запроса</source>
        <translation>Query line</translation>
    </message>
    <message>
        <source>Выводы.</source>
        <translation>Conclusions.</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>Режим Диалог</source>
        <translation>Dialog mode</translation>
    </message>
    <message>
        <source>Предыдущая переманная</source>
        <translation>Previous variable</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Создать сессию (Новая ЭС)</source>
        <translation>&amp;New session (new expert system)</translation>
    </message>
    <message>
        <source>&amp;Загрузить сессию из текущей директории</source>
        <translation>&amp;Load session from the current folder</translation>
    </message>
    <message>
        <source>Загрузить сессию из &amp;другого места</source>
        <translation>Load session from else&amp;where…</translation>
    </message>
    <message>
        <source>&amp;Построить дерево целей</source>
        <translation>&amp;Build goal tree</translation>
    </message>
    <message>
        <source>&amp;Редактировать...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>Про&amp;консультироваться</source>
        <translation>&amp;Consult</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Режим</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <source>Режим &amp;командной строки</source>
        <translation>&amp;Command-line mode</translation>
    </message>
    <message>
        <source>Режим &amp;диалога</source>
        <translation>&amp;Dialog mode</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Проверить базу знаний</source>
        <translation>&amp;Check the knowledge base</translation>
    </message>
    <message>
        <source>Почему такие &amp;выводы?</source>
        <translation>&amp;Why these conclusions?</translation>
    </message>
    <message>
        <source>Все &amp;ответы</source>
        <translation>&amp;All answers</translation>
    </message>
    <message>
        <source>&amp;Тестовые случаи…</source>
        <translation>&amp;Test cases…</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Выберите параметр для переменной: %1</source>
        <translation>Choose the value of the variable: %1</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <extracomment>the counter of the questions: %1 is the position, %2 the number of variables</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Введите имя новой экспертной системы</source>
        <translation>Enter the name of the new expert system</translation>
    </message>
    <message>
        <source>ЭС1</source>
        <translation>ES1</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть в папке сессий. Заменить его пустым файлом новой экспертной системы? Всё, что в нём сохранено, будет потеряно.</source>
        <translation>The file “%1” is already in the sessions folder. Replace it with the empty file of a new expert system? Everything saved in it will be lost.</translation>
    </message>
</context>
<context>
    <name>orvik::WhyRulesModel</name>
    <message>
        <source>Правило</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Условие</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Выведено</source>
        <translation>Concluded</translation>
    </message>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Цель после</source>
        <translation>Goal after</translation>
    </message>
</context>
<context>
    <name>orvik::frmAbout</name>
    <message>
        <source> Данная программа разработана как пример элементарной экспертной системы.</source>
        <translation> This program was made as an example of an elementary expert system.</translation>
    </message>
    <message>
        <source>Программа была создана исключительно в образовательных целях. Программа не требует дополнительной установки. Если у вас возникли проблемы - то оставьте сообщение в форуме моего сайта.</source>
        <translation>The program was created for teaching purposes only. It needs no installation. If you run into problems, leave a message in the forum of my website.</translation>
    </message>
    <message>
        <source> Будет время - помогу.</source>
        <translation> When I have time, I will help.</translation>
    </message>
    <message>
        <source>2005 год.</source>
        <translation>2005.</translation>
    </message>
</context>
<context>
    <name>orvik::frmAllAnswers</name>
    <message>
        <source>Все ответы</source>
        <translation>All answers</translation>
    </message>
    <message>
        <source>только отвеченные (ответы 1–3)</source>
        <translation>answered only (answers 1–3)</translation>
    </message>
    <message>
        <source>Перебрать</source>
        <translation>Explore</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>Значения цели и рекомендации</source>
        <translation>Goal values and recommendations</translation>
    </message>
    <message>
        <source>Значение или рекомендация</source>
        <translation>Value or recommendation</translation>
    </message>
    <message>
        <source>Наборов</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>Например (щёлкните)</source>
        <translation>For example (click)</translation>
    </message>
    <message>
        <source>Правила, которых нет в выводах ни одного набора</source>
        <translation>Rules in the conclusions of no answer set</translation>
    </message>
    <message>
        <source>Перебор случайной выборки из %1 (всего наборов ответов %2)…</source>
        <translation>Exploring a random sample of %1 (answer sets in all: %2)…</translation>
    </message>
    <message>
        <source>больше 18446744073709551615</source>
        <translation>more than 18446744073709551615</translation>
    </message>
    <message>
        <source>Перебор всех наборов ответов: %1…</source>
        <translation>Exploring every answer set: %1…</translation>
    </message>
    <message>
        <source>Перебор прерван: итоги не подведены.</source>
        <translation>Exploring stopped: no totals.</translation>
    </message>
    <message>
        <source> База знаний с тех пор изменена: «Перебрать» подведёт итоги заново.</source>
        <translation> The knowledge base has changed since: “Explore” totals it again.</translation>
    </message>
    <message>
        <source>без ответов</source>
        <translation>no answers</translation>
    </message>
    <message>
        <source>Щёлкните, чтобы ответить так в консультации: </source>
        <translation>Click to answer so in the consultation: </translation>
    </message>
    <message>
        <source> в выборке</source>
        <translation> in the sample</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Наименьшее значение цели</source>
        <translation>Lowest goal value</translation>
    </message>
    <message>
        <source>Наибольшее значение цели</source>
        <translation>Highest goal value</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <extracomment>%1 is a range of goal values, %2 its goal comment</extracomment>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>вне [-10; 10], без рекомендации</source>
        <translation>outside [-10; 10], no recommendation</translation>
    </message>
    <message>
        <source>выводов слишком много, текст не строится</source>
        <translation>too many conclusions, no text is made</translation>
    </message>
    <message>
        <source>нет: каждое правило есть в выводах какого-нибудь набора</source>
        <translation>none: every rule is in the conclusions of some answer set</translation>
    </message>
    <message>
        <source>нет: каждое правило есть в выводах какого-нибудь набора выборки</source>
        <translation>none: every rule is in the conclusions of some answer set of the sample</translation>
    </message>
    <message>
        <source>-наборы.csv</source>
        <translation>-sets.csv</translation>
    </message>
    <message>
        <source>Таблица не сохранена: «%1» — файл сессии, и таблица записалась бы на место базы знаний. Выберите другой файл.</source>
        <translation>The table is not saved: “%1” is the session file, and the table would replace the knowledge base. Choose another file.</translation>
    </message>
    <message>
        <source>Запись таблицы «%1»…</source>
        <translation>Writing the table “%1”…</translation>
    </message>
    <message>
        <source>Таблица не сохранена в файл «%1»: %2.</source>
        <translation>The table is not saved to the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>orvik::frmCases</name>
    <message>
        <source>Тестовые случаи</source>
        <translation>Test cases</translation>
    </message>
    <message>
        <source>Файл случаев не открыт.</source>
        <translation>No cases file is open.</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Случаи</source>
        <translation>Cases</translation>
    </message>
    <message>
        <source>Случай и что в нём разошлось</source>
        <translation>Case and what differed</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Прогнать</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Записать консультацию</source>
        <translation>Record consultation</translation>
    </message>
    <message>
        <source>пройден</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>не пройден</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>проверять в нём нечего: нет ни значения, ни рекомендации, ни выводов</source>
        <translation>nothing to check in it: no value, no recommendation, no conclusions</translation>
    </message>
    <message>
        <source>Пройдено: %1, не пройдено: %2.</source>
        <translation>Passed: %1, failed: %2.</translation>
    </message>
    <message>
        <source>Случай не записан: «%1» — файл сессии, и случаи записались бы на место базы знаний. Выберите другой файл.</source>
        <translation>The case is not recorded: “%1” is the session file, and the cases would replace the knowledge base. Choose another file.</translation>
    </message>
    <message>
        <source> Случай не записан: файл не изменён.</source>
        <translation> The case is not recorded: the file is unchanged.</translation>
    </message>
    <message>
        <source>Введите имя нового случая</source>
        <translation>Enter the name of the new case</translation>
    </message>
    <message>
        <source>случай %1</source>
        <translation>case %1</translation>
    </message>
    <message>
        <source>Случай «%1» в файле уже есть: дайте новому случаю своё имя.</source>
        <translation>The case “%1” is already in the file: give the new case a name of its own.</translation>
    </message>
    <message>
        <source>Случай не записан: %1.</source>
        <translation>The case is not recorded: %1.</translation>
    </message>
    <message>
        <source>Случай не записан в файл «%1»: %2. Файл случаев не изменён.</source>
        <translation>The case is not recorded in the file “%1”: %2. The cases file is unchanged.</translation>
    </message>
</context>
<context>
    <name>orvik::frmCheck</name>
    <message>
        <source>Проверка базы знаний</source>
        <translation>Knowledge base check</translation>
    </message>
    <message>
        <source>Проверка не выполнена: не хватило памяти. Закройте другие программы и измените базу знаний ещё раз.</source>
        <translation>The check is not done: out of memory. Close other programs and change the knowledge base again.</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Проверка…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Номера строк — файла «%1».</source>
        <translation>Line numbers are those of the file “%1”.</translation>
    </message>
    <message>
        <source>Номера строк — те, что будут в файле «%1» после сохранения.</source>
        <translation>Line numbers are those the file “%1” will have once saved.</translation>
    </message>
    <message>
        <source>сессии</source>
        <translation>of the session</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>окно «Все ответы» меню «Сервис»</source>
        <translation>the “All answers” window of the “Tools” menu</translation>
    </message>
</context>
<context>
    <name>orvik::frmFind</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Текст:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Ни одна переменная и ни одно правило не содержат этот текст.</source>
        <translation>No variable and no rule holds this text.</translation>
    </message>
</context>
<context>
    <name>orvik::frmHelp</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Справка: %1</source>
        <translation>Help: %1</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
</context>
<context>
    <name>orvik::frmWhy</name>
    <message>
        <source>Почему такие выводы</source>
        <translation>Why these conclusions</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Правила по порядку</source>
        <translation>Rules in order</translation>
    </message>
    <message>
        <source>Только не выведенные правила</source>
        <translation>Only rules not concluded</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Выведено правил: %1 из %2</source>
        <translation>Rules concluded: %1 of %2</translation>
    </message>
    <message>
        <source>В базе знаний нет правил.</source>
        <translation>The knowledge base has no rules.</translation>
    </message>
    <message>
        <source>Выберите правило в списке, чтобы увидеть, почему оно выведено или не выведено.</source>
        <translation>Choose a rule in the list to see why it is or is not concluded.</translation>
    </message>
    <message>
        <source>-пояснение.txt</source>
        <translation>-explanation.txt</translation>
    </message>
    <message>
        <source>Пояснение не сохранено: «%1» — файл сессии, и пояснение записалось бы на место базы знаний. Выберите другой файл.</source>
        <translation>The explanation is not saved: “%1” is the session file, and the explanation would replace the knowledge base. Choose another file.</translation>
    </message>
    <message>
        <source>Пояснение не сохранено в файл «%1»: %2.</source>
        <translation>The explanation is not saved to the file “%1”: %2.</translation>
    </message>
</context>
</TS>
