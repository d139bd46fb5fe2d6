<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AnswerList</name>
    <message>
        <source>ответов%1 %2, а переменных бывает не больше %3</source>
        <extracomment>%1 is empty or where the list was given (&quot; в --answers&quot;), %2 the number of answers, %3 the most variables.</extracomment>
        <translation>%2 answers%1, but a knowledge base has at most %3 variables</translation>
    </message>
    <message>
        <source>ответ %1%2 («%3») должен быть 0, 1, 2 или 3</source>
        <extracomment>%1 is the answer&apos;s position, %2 empty or where the list was given, %3 the text found.</extracomment>
        <translation>answer %1%2 (&quot;%3&quot;) must be 0, 1, 2 or 3</translation>
    </message>
</context>
<context>
    <name>CasesFile</name>
    <message>
        <source>значение «%1» записано не так, как его показывает программа: число с точкой, например 0.75, -1 или 1.192093E-08</source>
        <translation>the value &quot;%1&quot; is not written the way the program shows it: a number with a decimal point, such as 0.75, -1 or 1.192093E-08</translation>
    </message>
    <message>
        <source>значение «%1» больше, чем бывает значение цели (по модулю не больше 3.402823E+38; бесконечность пишется Infinity или -Infinity)</source>
        <translation>the value &quot;%1&quot; is larger than a goal value can be (at most 3.402823E+38 either way; infinity is written Infinity or -Infinity)</translation>
    </message>
    <message>
        <source>Файл случаев «%1», строка %2: %3.</source>
        <translation>Cases file &quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>Файл случаев «%1»: %2.</source>
        <translation>Cases file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>он не в кодировке UTF-8</source>
        <translation>it is not in the UTF-8 encoding</translation>
    </message>
    <message>
        <source>не удалось открыть: </source>
        <translation>could not open it: </translation>
    </message>
    <message>
        <source>не удалось прочитать: </source>
        <translation>could not read it: </translation>
    </message>
    <message>
        <source>«%1»</source>
        <extracomment>A case&apos;s name or a text of a case, quoted in a report.</extracomment>
        <translation>&quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CasesJson</name>
    <message>
        <source>неизвестный ключ «%1»: бывают name, answers, value, comment и explanations</source>
        <translation>unknown key &quot;%1&quot;: the keys are name, answers, value, comment and explanations</translation>
    </message>
    <message>
        <source>нет имени (строка «name»)</source>
        <translation>no name (the string &quot;name&quot;)</translation>
    </message>
    <message>
        <source>«answers» должен быть массивом чисел 0–3</source>
        <translation>&quot;answers&quot; must be an array of numbers 0–3</translation>
    </message>
    <message>
        <source>ответов %1, а переменных бывает не больше %2</source>
        <translation>%1 answers, but a knowledge base has at most %2 variables</translation>
    </message>
    <message>
        <source>ответ %1 должен быть числом 0, 1, 2 или 3</source>
        <translation>answer %1 must be the number 0, 1, 2 or 3</translation>
    </message>
    <message>
        <source>«value» пишется строкой, например &quot;0.75&quot;</source>
        <translation>&quot;value&quot; is written as a string, such as &quot;0.75&quot;</translation>
    </message>
    <message>
        <source>«comment» должен быть строкой</source>
        <translation>&quot;comment&quot; must be a string</translation>
    </message>
    <message>
        <source>«explanations» должен быть массивом строк</source>
        <translation>&quot;explanations&quot; must be an array of strings</translation>
    </message>
    <message>
        <source>в «explanations» каждый вывод должен быть строкой</source>
        <translation>every conclusion in &quot;explanations&quot; must be a string</translation>
    </message>
    <message>
        <source>в JSON ошибка: %1</source>
        <translation>the JSON has an error: %1</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»: ожидался «cases»</source>
        <translation>unknown key &quot;%1&quot;: &quot;cases&quot; was expected</translation>
    </message>
    <message>
        <source>нет массива «cases» со случаями</source>
        <translation>there is no array &quot;cases&quot; holding the cases</translation>
    </message>
    <message>
        <source>в массиве «cases» нет ни одного случая</source>
        <translation>the array &quot;cases&quot; holds no case</translation>
    </message>
    <message>
        <source>случай %1: %2</source>
        <extracomment>%1 is the case&apos;s position in the array, %2 what is wrong.</extracomment>
        <translation>case %1: %2</translation>
    </message>
    <message>
        <source>ожидался объект { &quot;name&quot;: …, &quot;answers&quot;: […], … }</source>
        <translation>an object { &quot;name&quot;: …, &quot;answers&quot;: […], … } was expected</translation>
    </message>
    <message>
        <source>случай «%1» уже есть выше; дайте случаю своё имя</source>
        <translation>the case &quot;%1&quot; already appears above; give the case a name of its own</translation>
    </message>
</context>
<context>
    <name>CasesText</name>
    <message>
        <source>после закрывающей кавычки стоит «%1»; кавычку внутри текста пишите как \&quot;</source>
        <translation>&quot;%1&quot; follows the closing quote; write a quote inside a text as \&quot;</translation>
    </message>
    <message>
        <source>после \u нужны четыре шестнадцатеричные цифры</source>
        <translation>\u must be followed by four hexadecimal digits</translation>
    </message>
    <message>
        <source>неизвестная последовательность «\%1»: в кавычках пишутся \\, \&quot;, \r, \n, \t и \uXXXX</source>
        <translation>unknown sequence &quot;\%1&quot;: inside quotes you can write \\, \&quot;, \r, \n, \t and \uXXXX</translation>
    </message>
    <message>
        <source>кавычка не закрыта до конца строки</source>
        <translation>the quote is not closed before the end of the line</translation>
    </message>
    <message>
        <source>ожидалась строка «поле: значение», а стоит «%1» (выводы после «выводы:» пишутся с отступом)</source>
        <translation>a line &quot;field: value&quot; was expected, but it reads &quot;%1&quot; (the conclusions under &quot;выводы:&quot; are indented)</translation>
    </message>
    <message>
        <source>у случая нет имени</source>
        <translation>the case has no name</translation>
    </message>
    <message>
        <source>неизвестное поле «%1»: бывают поля случай, ответы, значение, рекомендация и выводы</source>
        <translation>unknown field &quot;%1&quot;: the fields are случай, ответы, значение, рекомендация and выводы</translation>
    </message>
    <message>
        <source>поле «%1» стоит до первой строки «случай:»</source>
        <translation>the field &quot;%1&quot; comes before the first line &quot;случай:&quot;</translation>
    </message>
    <message>
        <source>поле «%1» уже задано в строке %2</source>
        <extracomment>%1 is a field&apos;s keyword (left in Russian: the file format&apos;s word), %2 a line.</extracomment>
        <translation>the field &quot;%1&quot; was already given on line %2</translation>
    </message>
    <message>
        <source>выводы пишутся каждый на своей строке с отступом под «выводы:», а не в той же строке</source>
        <translation>each conclusion goes on a line of its own, indented under &quot;выводы:&quot;, not on the same line</translation>
    </message>
    <message>
        <source>случай «%1» уже есть в строке %2; дайте случаю своё имя</source>
        <translation>the case &quot;%1&quot; already appears on line %2; give the case a name of its own</translation>
    </message>
    <message>
        <source>в нём нет ни одного случая (строки «случай: имя»)</source>
        <translation>it holds no case (a line &quot;случай: name&quot;)</translation>
    </message>
</context>
<context>
    <name>Check</name>
    <message>
        <source>«%1»</source>
        <extracomment>A text of the knowledge base quoted inside a finding&apos;s message.</extracomment>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Условие пустое, и правило никогда не выполняется: впишите условие вида «(переменная) = (значение) [вес]».</source>
        <translation>The condition is empty, and the rule never holds: write a condition of the form &quot;(variable) = (value) [weight]&quot;.</translation>
    </message>
    <message>
        <source>Скобка «(» имени переменной не закрыта: в имя попадает всё условие до конца, и правило никогда не выполняется; допишите «)» после имени.</source>
        <translation>The bracket &quot;(&quot; of the variable&apos;s name is not closed: the whole rest of the condition goes into the name, and the rule never holds; add &quot;)&quot; after the name.</translation>
    </message>
    <message>
        <source>Скобка «(» значения не закрыта: в значение попадает всё до конца условия, </source>
        <translation>The bracket &quot;(&quot; of the value is not closed: everything up to the end of the condition goes into the value, </translation>
    </message>
    <message>
        <source>; допишите «)» после значения.</source>
        <translation>; add &quot;)&quot; after the value.</translation>
    </message>
    <message>
        <source>Скобка «[» веса не закрыта: в вес попадает всё до конца условия, </source>
        <translation>The bracket &quot;[&quot; of the weight is not closed: everything up to the end of the condition goes into the weight, </translation>
    </message>
    <message>
        <source>; допишите «]» после веса.</source>
        <translation>; add &quot;]&quot; after the weight.</translation>
    </message>
    <message>
        <source>Имя переменной в скобках пустое</source>
        <translation>The variable&apos;s name in the brackets is empty</translation>
    </message>
    <message>
        <source>Условие начинается не с «(», поэтому имя переменной не читается</source>
        <translation>The condition does not start with &quot;(&quot;, so no variable name is read</translation>
    </message>
    <message>
        <source>, а переменных с непустым именем нет, и правило никогда не выполняется</source>
        <translation>, and there is no variable with a non-empty name, so the rule never holds</translation>
    </message>
    <message>
        <source>, поэтому</source>
        <translation>, so</translation>
    </message>
    <message>
        <source> и</source>
        <translation> and</translation>
    </message>
    <message>
        <source> проверяется последняя переменная с непустым именем, </source>
        <translation> the last variable with a non-empty name is tested, </translation>
    </message>
    <message>
        <source>: впишите имя переменной между «(» и «)».</source>
        <translation>: write the variable&apos;s name between &quot;(&quot; and &quot;)&quot;.</translation>
    </message>
    <message>
        <source>: начните условие с «(» и имени переменной.</source>
        <translation>: start the condition with &quot;(&quot; and the variable&apos;s name.</translation>
    </message>
    <message>
        <source>Ни одно имя переменной не содержит </source>
        <translation>No variable&apos;s name contains </translation>
    </message>
    <message>
        <source>, и правило никогда не выполняется: исправьте имя переменной в условии</source>
        <translation>, and the rule never holds: correct the variable&apos;s name in the condition</translation>
    </message>
    <message>
        <source> (у переменной </source>
        <translation> (the variable </translation>
    </message>
    <message>
        <source> оно отличается регистром букв)</source>
        <translation> has it in a different letter case)</translation>
    </message>
    <message>
        <source> (лишний пробел: </source>
        <translation> (an extra blank: </translation>
    </message>
    <message>
        <source>, а переменная называется </source>
        <translation>, but the variable is named </translation>
    </message>
    <message>
        <source> (возможно, имелось в виду </source>
        <translation> (perhaps </translation>
    </message>
    <message>
        <source> (похоже, после имени не хватает «)»)</source>
        <translation> (a &quot;)&quot; seems to be missing after the name)</translation>
    </message>
    <message>
        <source>Имя </source>
        <translation>The name </translation>
    </message>
    <message>
        <source> принадлежит переменной номер </source>
        <translation> belongs to variable number </translation>
    </message>
    <message>
        <source>, но оно входит и в имя более поздней переменной </source>
        <translation>, but it is also part of the name of a later variable, </translation>
    </message>
    <message>
        <source>, и проверяется она: переименуйте одну из них так, чтобы одно имя не содержалось в другом.</source>
        <translation>, and that one is tested: rename one of them so that neither name contains the other.</translation>
    </message>
    <message>
        <source> и ещё </source>
        <translation> plus </translation>
    </message>
    <message>
        <source>Текст </source>
        <translation>The text </translation>
    </message>
    <message>
        <source> входит в имена нескольких переменных (</source>
        <translation> is part of the names of several variables (</translation>
    </message>
    <message>
        <source>), и проверяется последняя, </source>
        <translation>), and the last of them is tested, </translation>
    </message>
    <message>
        <source>: допишите имя так, чтобы оно входило только в одно имя.</source>
        <translation>: complete the name so that it is part of one name only.</translation>
    </message>
    <message>
        <source> («≠» оператором не считается, «не равно» пишется «&lt;&gt;»)</source>
        <translation> (&quot;≠&quot; is not an operator; &quot;not equal&quot; is written &quot;&lt;&gt;&quot;)</translation>
    </message>
    <message>
        <source> (одиночные «&lt;» и «&gt;» оператором не считаются)</source>
        <translation> (a single &quot;&lt;&quot; or &quot;&gt;&quot; is not an operator)</translation>
    </message>
    <message>
        <source>В условии нет оператора «=» или «&lt;&gt;»</source>
        <translation>The condition has no operator &quot;=&quot; or &quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>, и правило никогда не выполняется: поставьте «=» или «&lt;&gt;» между переменной и значением.</source>
        <translation>, and the rule never holds: put &quot;=&quot; or &quot;&lt;&gt;&quot; between the variable and the value.</translation>
    </message>
    <message>
        <source>В условии есть и «=», и «&lt;&gt;», а действует последний найденный, </source>
        <translation>The condition has both &quot;=&quot; and &quot;&lt;&gt;&quot;, and the last one found counts, </translation>
    </message>
    <message>
        <source>«=»</source>
        <translation>&quot;=&quot;</translation>
    </message>
    <message>
        <source>«&lt;&gt;»</source>
        <translation>&quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>: оставьте один оператор.</source>
        <translation>: keep one operator.</translation>
    </message>
    <message>
        <source>Оператор </source>
        <translation>The operator </translation>
    </message>
    <message>
        <source> читается как «=», потому что «не равно» здесь пишется только «&lt;&gt;»: правило выполняется, когда ответ равен значению, то есть наоборот написанному; замените </source>
        <translation> is read as &quot;=&quot;, because &quot;not equal&quot; is written only as &quot;&lt;&gt;&quot; here: the rule holds when the answer equals the value, the opposite of what is written; replace </translation>
    </message>
    <message>
        <source> на «&lt;&gt;».</source>
        <translation> with &quot;&lt;&gt;&quot;.</translation>
    </message>
    <message>
        <source>Знаки «&lt;» и «&gt;» в условии не сравнивают, и «&gt;=» или «&lt;=» читается как «=»: правило выполняется только при ответе, равном значению; пишите «=» или «&lt;&gt;».</source>
        <translation>The signs &quot;&lt;&quot; and &quot;&gt;&quot; do not compare in a condition, and &quot;&gt;=&quot; or &quot;&lt;=&quot; is read as &quot;=&quot;: the rule holds only when the answer equals the value; write &quot;=&quot; or &quot;&lt;&gt;&quot;.</translation>
    </message>
    <message>
        <source>правило выполняется, только пока на вопрос </source>
        <translation>the rule holds only while the question </translation>
    </message>
    <message>
        <source> не ответили</source>
        <translation> is unanswered</translation>
    </message>
    <message>
        <source>правило выполняется при любом ответе на вопрос </source>
        <translation>the rule holds for any answer to the question </translation>
    </message>
    <message>
        <source>ни один ответ ему не равен</source>
        <translation>no answer equals it</translation>
    </message>
    <message>
        <source>Части значения (</source>
        <translation>The parts of the value (</translation>
    </message>
    <message>
        <source>) склеиваются в одно, </source>
        <translation>) are joined into one, </translation>
    </message>
    <message>
        <source>: правило проверяет одно значение одной переменной, оставьте одну часть в «( )».</source>
        <translation>: a rule tests one value of one variable; keep one part in &quot;( )&quot;.</translation>
    </message>
    <message>
        <source>В условии нет значения в «( )», а пустой текст </source>
        <translation>The condition has no value in &quot;( )&quot;, and the empty text </translation>
    </message>
    <message>
        <source>не находит ни одного значения, поэтому ответ сравнивается с 0 и </source>
        <translation>finds no value, so the answer is compared with 0 and </translation>
    </message>
    <message>
        <source>находит последнее непустое значение, </source>
        <translation>finds the last non-empty value, </translation>
    </message>
    <message>
        <source> переменной </source>
        <translation> of the variable </translation>
    </message>
    <message>
        <source>, и ответ сравнивается с номером </source>
        <translation>, and the answer is compared with number </translation>
    </message>
    <message>
        <source>: впишите значение между скобками.</source>
        <translation>: write the value between the brackets.</translation>
    </message>
    <message>
        <source>Ни одно значение не содержит </source>
        <translation>No value contains </translation>
    </message>
    <message>
        <source>, поэтому ответ сравнивается с 0 и </source>
        <translation>, so the answer is compared with 0 and </translation>
    </message>
    <message>
        <source>: впишите одно из значений переменной </source>
        <translation>: write one of the values of the variable </translation>
    </message>
    <message>
        <source>последним его содержит значение </source>
        <translation>the last value that contains it is </translation>
    </message>
    <message>
        <source>: измените значение в условии или сами значения так, чтобы текст входил только в значения </source>
        <translation>: change the value in the condition, or the values themselves, so that the text is part only of the values </translation>
    </message>
    <message>
        <source>Среди значений переменной </source>
        <translation>Among the values of the variable </translation>
    </message>
    <message>
        <source> нет </source>
        <translation> there is no </translation>
    </message>
    <message>
        <source>, а </source>
        <translation>, but </translation>
    </message>
    <message>
        <source>: впишите значение переменной </source>
        <translation>: write a value of the variable </translation>
    </message>
    <message>
        <source> есть в значении </source>
        <translation> is in the value </translation>
    </message>
    <message>
        <source> (номер </source>
        <translation> (number </translation>
    </message>
    <message>
        <source>) переменной </source>
        <translation>) of the variable </translation>
    </message>
    <message>
        <source>, но </source>
        <translation>, but </translation>
    </message>
    <message>
        <source>; номера совпадают (</source>
        <translation>; the numbers match (</translation>
    </message>
    <message>
        <source>), и правило работает лишь случайно</source>
        <translation>), and the rule works only by chance</translation>
    </message>
    <message>
        <source> — значение номер </source>
        <translation> is value number </translation>
    </message>
    <message>
        <source>, но оно входит и в её значение </source>
        <translation>, but it is also part of its value </translation>
    </message>
    <message>
        <source>: измените значения так, чтобы одно не содержалось в другом.</source>
        <translation>: change the values so that neither contains the other.</translation>
    </message>
    <message>
        <source> входит в несколько значений переменной </source>
        <translation> is part of several values of the variable </translation>
    </message>
    <message>
        <source>), и ответ сравнивается с номером последнего, </source>
        <translation>), and the answer is compared with the number of the last one, </translation>
    </message>
    <message>
        <source>: допишите значение так, чтобы оно входило только в одно.</source>
        <translation>: complete the value so that it is part of one only.</translation>
    </message>
    <message>
        <source>В условии нет веса в «[ ]», и правило добавляет к значению цели 0: допишите вес, например «[0.5]», или «[0]», если вес не нужен.</source>
        <translation>The condition has no weight in &quot;[ ]&quot;, and the rule adds 0 to the goal value: add a weight, such as &quot;[0.5]&quot;, or &quot;[0]&quot; if no weight is wanted.</translation>
    </message>
    <message>
        <source>Части веса (</source>
        <translation>The parts of the weight (</translation>
    </message>
    <message>
        <source>) склеиваются в </source>
        <translation>) are joined into </translation>
    </message>
    <message>
        <source>, и правило добавляет </source>
        <translation>, and the rule adds </translation>
    </message>
    <message>
        <source>: оставьте одну часть в «[ ]».</source>
        <translation>: keep one part in &quot;[ ]&quot;.</translation>
    </message>
    <message>
        <source>Вес </source>
        <translation>The weight </translation>
    </message>
    <message>
        <source> не число, и правило добавляет к значению цели 0: впишите число, например «0.5» (дробная часть отделяется точкой).</source>
        <translation> is not a number, and the rule adds 0 to the goal value: write a number, such as &quot;0.5&quot; (a point separates the fraction).</translation>
    </message>
    <message>
        <source>Из веса </source>
        <translation>Of the weight </translation>
    </message>
    <message>
        <source> читается только </source>
        <translation> the program reads only </translation>
    </message>
    <message>
        <source> пропускается: </source>
        <translation> is skipped: </translation>
    </message>
    <message>
        <source>дробную часть отделяйте точкой, например «0.5».</source>
        <translation>separate the fraction with a point, such as &quot;0.5&quot;.</translation>
    </message>
    <message>
        <source>оставьте в «[ ]» только число.</source>
        <translation>keep only the number in &quot;[ ]&quot;.</translation>
    </message>
    <message>
        <source> не помещается в значение цели, оно становится бесконечным, и рекомендации не будет: уменьшите вес.</source>
        <translation> does not fit in the goal value, which becomes infinite, and there will be no recommendation: lower the weight.</translation>
    </message>
    <message>
        <source> выходит за пределы подсказки редактора, от -1 до 1: проверьте, что он такой и задуман.</source>
        <translation> is outside the editor&apos;s hint, -1 to 1: check that it is meant to be.</translation>
    </message>
    <message>
        <source>Переменная </source>
        <translation>The variable </translation>
    </message>
    <message>
        <source> стоит дальше </source>
        <translation> stands beyond position </translation>
    </message>
    <message>
        <source>-й позиции, до которой условия ищут переменные, и ответ на её вопрос ничего не меняет: перенесите её выше или удалите.</source>
        <translation>, up to which conditions look for variables, and the answer to its question changes nothing: move it up or delete it.</translation>
    </message>
    <message>
        <source>У переменной номер </source>
        <translation>Variable number </translation>
    </message>
    <message>
        <source> пустое имя, и ни одно условие её не находит: дайте ей имя или удалите.</source>
        <translation> has an empty name, and no condition finds it: give it a name or delete it.</translation>
    </message>
    <message>
        <source>Условия с именем </source>
        <translation>Conditions with the name </translation>
    </message>
    <message>
        <source> проверяют более позднюю переменную </source>
        <translation> test the later variable </translation>
    </message>
    <message>
        <source>, имя которой его содержит, и ответ на вопрос </source>
        <translation>, whose name contains it, and the answer to the question </translation>
    </message>
    <message>
        <source> ничего не меняет: переименуйте одну из переменных.</source>
        <translation> changes nothing: rename one of the variables.</translation>
    </message>
    <message>
        <source>Переменную </source>
        <translation>The variable </translation>
    </message>
    <message>
        <source> называет условие правила </source>
        <translation> is named by the condition of rule </translation>
    </message>
    <message>
        <source> (строка %1)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>, но проверить её не может, и ответ на её вопрос ничего не меняет: исправьте это условие.</source>
        <translation>, which cannot test it, and the answer to its question changes nothing: correct that condition.</translation>
    </message>
    <message>
        <source>Ни одно условие не проверяет переменную </source>
        <translation>No condition tests the variable </translation>
    </message>
    <message>
        <source>, и ответ на её вопрос ничего не меняет: проверьте её в условии правила или удалите.</source>
        <translation>, and the answer to its question changes nothing: test it in a rule&apos;s condition or delete it.</translation>
    </message>
    <message>
        <source>Файл не загружается: </source>
        <translation>The file does not load: </translation>
    </message>
    <message>
        <source>Файл не удалось прочитать.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>; из-за сдвига программа не загружает файл: </source>
        <translation>; because of the shift the program does not load the file: </translation>
    </message>
    <message>
        <source>метку GOAL</source>
        <translation>the marker GOAL</translation>
    </message>
    <message>
        <source> как </source>
        <translation> as </translation>
    </message>
    <message>
        <source> за закрывающей кавычкой</source>
        <translation> after the closing quote</translation>
    </message>
    <message>
        <source> стоит запятая, а она разделяет поля файла: </source>
        <translation> there is a comma, and a comma separates the file&apos;s fields: </translation>
    </message>
    <message>
        <source>программа читает </source>
        <translation>the program reads </translation>
    </message>
    <message>
        <source>, и каждая следующая запись сдвигается</source>
        <translation>, and every following record shifts</translation>
    </message>
    <message>
        <source>программа читает это поле как несколько и сдвигает все записи после него</source>
        <translation>the program reads this field as several and shifts every record after it</translation>
    </message>
    <message>
        <source>; перенесите текст за кавычкой внутрь кавычек или уберите его.</source>
        <translation>; move the text after the quote inside the quotes or remove it.</translation>
    </message>
    <message>
        <source>; дробную часть веса отделяйте точкой, например «[0.5]».</source>
        <translation>; separate the weight&apos;s fraction with a point, such as &quot;[0.5]&quot;.</translation>
    </message>
    <message>
        <source>; замените запятую, например, точкой с запятой, или возьмите весь текст в двойные кавычки.</source>
        <translation>; replace the comma, with a semicolon for instance, or put the whole text in double quotes.</translation>
    </message>
    <message>
        <source>условие пустое</source>
        <translation>the condition is empty</translation>
    </message>
    <message>
        <source>в условии не читается имя переменной</source>
        <translation>no variable name is read in the condition</translation>
    </message>
    <message>
        <source>ни одно имя переменной не содержит </source>
        <translation>no variable&apos;s name contains </translation>
    </message>
    <message>
        <source>в условии нет оператора «=» или «&lt;&gt;»</source>
        <translation>the condition has no operator &quot;=&quot; or &quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>Правило </source>
        <translation>The rule </translation>
    </message>
    <message>
        <source> не попадает в выводы ни при одном наборе ответов: </source>
        <translation> is not in the conclusions for any answer set: </translation>
    </message>
    <message>
        <source>его условие не выполняется никогда (</source>
        <translation>its condition never holds (</translation>
    </message>
    <message>
        <source>); исправьте условие.</source>
        <translation>); correct the condition.</translation>
    </message>
    <message>
        <source>у него не указан родитель</source>
        <translation>it has no parent given</translation>
    </message>
    <message>
        <source>его родитель </source>
        <translation>its parent </translation>
    </message>
    <message>
        <source> — не имя правила</source>
        <translation> is not a rule&apos;s name</translation>
    </message>
    <message>
        <source>; укажите «нет» или имя правила выше.</source>
        <translation>; give «нет» or the name of a rule above.</translation>
    </message>
    <message>
        <source> не выполняется ни при одном наборе (</source>
        <translation> holds for no answer set (</translation>
    </message>
    <message>
        <source>ни одно из %1 правил с именем его родителя, </source>
        <translation>none of the %1 rules with its parent&apos;s name, </translation>
    </message>
    <message>
        <source>, не выполняется ни при одном наборе (у первого</source>
        <translation>, holds for any answer set (for the first</translation>
    </message>
    <message>
        <source>, в строке %1</source>
        <translation>, on line %1</translation>
    </message>
    <message>
        <source>; исправьте условие родителя.</source>
        <translation>; correct the parent&apos;s condition.</translation>
    </message>
    <message>
        <source>Правило %1 (без имени)</source>
        <translation>Rule %1 (no name)</translation>
    </message>
    <message>
        <source>Файл прочитан в кодировке UTF-8, а не Windows-1251, потому что </source>
        <translation>The file was read in the UTF-8 encoding, not Windows-1251, because </translation>
    </message>
    <message>
        <source>он начинается с метки порядка байтов UTF-8</source>
        <translation>it starts with the UTF-8 byte order mark</translation>
    </message>
    <message>
        <source>его байты — правильный текст UTF-8 с буквами кириллицы</source>
        <translation>its bytes are valid UTF-8 text with Cyrillic letters</translation>
    </message>
    <message>
        <source>: программа его читает, но при первом же сохранении перепишет в Windows-1251, и знаки, которых в ней нет, станут «?».</source>
        <translation>: the program reads it, but the first save rewrites it in Windows-1251, and the characters that encoding lacks become &quot;?&quot;.</translation>
    </message>
    <message>
        <source>Во второй строке стоит </source>
        <translation>The second line holds </translation>
    </message>
    <message>
        <source> вместо метки «GOAL»: программа эту строку не проверяет, но обычно это значит, что записи файла сдвинулись, например из-за запятой в имени экспертной системы; проверьте начало файла.</source>
        <translation> instead of the marker &quot;GOAL&quot;: the program does not check this line, but usually it means the file&apos;s records have shifted, for instance because of a comma in the expert system&apos;s name; check the start of the file.</translation>
    </message>
    <message>
        <source>строке %1 (%2)</source>
        <translation>line %1 (%2)</translation>
    </message>
    <message>
        <source>Файл кончается сразу за последним правилом, без метки «END»: программа читает его и так, но, возможно, конец файла потерян; проверьте, все ли правила на месте, и допишите «END» последней строкой.</source>
        <translation>The file ends right after the last rule, without the marker &quot;END&quot;: the program reads it anyway, but the end of the file may have been lost; check that every rule is there, and add &quot;END&quot; as the last line.</translation>
    </message>
    <message>
        <source>За последним правилом стоит </source>
        <translation>After the last rule comes </translation>
    </message>
    <message>
        <source> вместо метки «END»: программа читает ровно столько правил, сколько указано в </source>
        <translation> instead of the marker &quot;END&quot;: the program reads exactly as many rules as given on </translation>
    </message>
    <message>
        <source>, и дальше не смотрит; если ниже есть ещё правила, исправьте это число.</source>
        <translation>, and looks no further; if more rules follow, correct that number.</translation>
    </message>
    <message>
        <source>За меткой «END» в файле ещё есть текст, но программа его не читает; если это правила, перенесите их выше метки и исправьте число правил в </source>
        <translation>After the marker &quot;END&quot; the file holds more text, which the program does not read; if these are rules, move them above the marker and correct the number of rules on </translation>
    </message>
    <message>
        <source> за закрывающей кавычкой стоит </source>
        <translation> the closing quote is followed by </translation>
    </message>
    <message>
        <source>, и программа отбрасывает это при чтении; перенесите этот текст внутрь кавычек или уберите его.</source>
        <translation>, which the program drops when reading; move that text inside the quotes or remove it.</translation>
    </message>
    <message>
        <source> стоит «”» внутри текста в кавычках: так программа сохраняет прямую кавычку, которую такой текст нести не может, и прочитать её обратно нельзя; если нужна прямая кавычка, уберите из текста запятые, переводы строк и пробелы в начале, тогда кавычки вокруг него не понадобятся.</source>
        <translation> there is &quot;”&quot; inside a quoted text: this is how the program saves a straight quote that such a text cannot carry, and it cannot be read back; if a straight quote is wanted, remove the commas, line breaks and leading blanks from the text, and then it needs no quotes around it.</translation>
    </message>
    <message>
        <source>при чтении они отбрасываются, и текст сдвигается влево</source>
        <translation>reading drops them, and the text shifts to the left</translation>
    </message>
    <message>
        <source>при чтении они отбрасываются</source>
        <translation>reading drops them</translation>
    </message>
    <message>
        <source> перед текстом стоят пробелы: </source>
        <translation> the text is preceded by blanks: </translation>
    </message>
    <message>
        <source>; уберите их или, если они нужны, возьмите текст в двойные кавычки.</source>
        <translation>; remove them or, if they are needed, put the text in double quotes.</translation>
    </message>
    <message>
        <source> длиннее 50 знаков (в файле %1): программа хранит только первые 50, последние %2 теряются; сократите текст до 50 знаков.</source>
        <translation> is longer than 50 characters (%1 in the file): the program keeps only the first 50, and the last %2 are lost; shorten the text to 50 characters.</translation>
    </message>
    <message>
        <source>есть запятая</source>
        <translation>there is a comma</translation>
    </message>
    <message>
        <source>запятая разделяет поля</source>
        <translation>a comma separates fields</translation>
    </message>
    <message>
        <source>замените запятую, например, точкой с запятой</source>
        <translation>replace the comma, with a semicolon for instance</translation>
    </message>
    <message>
        <source>есть перевод строки</source>
        <translation>there is a line break</translation>
    </message>
    <message>
        <source>конец строки разделяет поля</source>
        <translation>a line end separates fields</translation>
    </message>
    <message>
        <source>запишите текст в одну строку</source>
        <translation>write the text on one line</translation>
    </message>
    <message>
        <source>первый знак — пробел</source>
        <translation>the first character is a blank</translation>
    </message>
    <message>
        <source>пробелы в начале поля отбрасываются</source>
        <translation>blanks at the start of a field are dropped</translation>
    </message>
    <message>
        <source>уберите пробелы в начале</source>
        <translation>remove the leading blanks</translation>
    </message>
    <message>
        <source>первый знак — двойная кавычка</source>
        <translation>the first character is a double quote</translation>
    </message>
    <message>
        <source>кавычка в начале поля открывает текст в кавычках</source>
        <translation>a quote at the start of a field opens a quoted text</translation>
    </message>
    <message>
        <source>уберите кавычку в начале</source>
        <translation>remove the leading quote</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>: в файле сессии </source>
        <translation>: in the session file </translation>
    </message>
    <message>
        <source>, поэтому программа пишет такой текст в двойных кавычках, которых сам формат не знает, и другая программа для файлов .exs прочтёт его иначе; </source>
        <translation>, so the program writes such a text in double quotes, which the format itself does not know, and another program for .exs files will read it differently; </translation>
    </message>
    <message>
        <source> есть двойная кавычка, а сам текст пишется в кавычках: при сохранении она станет «”»; замените её «ёлочками» или уберите из текста то, из-за чего он пишется в кавычках.</source>
        <translation> there is a double quote, and the text itself is written in quotes: saving turns it into &quot;”&quot;; replace it with guillemets («») or remove from the text what makes it written in quotes.</translation>
    </message>
    <message>
        <source> есть знаки, которых нет в кодировке Windows-1251 (%1): при сохранении каждый из них станет «?»; замените их русскими или латинскими буквами и обычными знаками.</source>
        <translation> there are characters that the Windows-1251 encoding lacks (%1): saving turns each of them into &quot;?&quot;; replace them with Russian or Latin letters and ordinary signs.</translation>
    </message>
    <message>
        <source>третий знак не точка</source>
        <translation>the third character is not a point</translation>
    </message>
    <message>
        <source> перед точкой — не целое число</source>
        <translation> before the point is not a whole number</translation>
    </message>
    <message>
        <source>после точки нет названия</source>
        <translation>there is no title after the point</translation>
    </message>
    <message>
        <source>название</source>
        <translation>title</translation>
    </message>
    <message>
        <source>Значение </source>
        <translation>The value </translation>
    </message>
    <message>
        <source> записано не в виде «XX.название» (два знака веса, точка, название): </source>
        <translation> is not written as &quot;XX.title&quot; (two characters of weight, a point, a title): </translation>
    </message>
    <message>
        <source>; запишите его, например, как </source>
        <translation>; write it, for instance, as </translation>
    </message>
    <message>
        <source>дерево целей показывает его под целью с пометкой</source>
        <translation>the goal tree shows it under the goal with a mark</translation>
    </message>
    <message>
        <source>дерево целей показывает его прямо под целью</source>
        <translation>the goal tree shows it directly under the goal</translation>
    </message>
    <message>
        <source>дерево целей показывает его под правилом </source>
        <translation>the goal tree shows it under the rule </translation>
    </message>
    <message>
        <source>У правила %1 нет имени: в дереве целей оно стоит под целью с пометкой, и подчинить ему другие правила нельзя; дайте правилу своё имя.</source>
        <translation>Rule %1 has no name: in the goal tree it stands under the goal with a mark, and no other rule can be put under it; give the rule a name of its own.</translation>
    </message>
    <message>
        <source>Правило названо «Goal», а это имя цели в дереве целей: там правило стоит с пометкой, а правила с родителем «Goal» показываются прямо под целью, хотя в выводы попадают вслед за этим правилом; дайте правилу другое имя.</source>
        <translation>The rule is named &quot;Goal&quot;, which is the goal&apos;s name in the goal tree: there the rule stands with a mark, and the rules whose parent is &quot;Goal&quot; are shown directly under the goal, although in the conclusions they follow this rule; give the rule another name.</translation>
    </message>
    <message>
        <source>Правило названо «нет», а это слово помечает правила прямо под целью: правило с родителем «нет» никогда не станет его потомком; дайте правилу другое имя.</source>
        <translation>The rule is named «нет», the word that marks the rules directly under the goal: a rule whose parent is «нет» never becomes its child; give the rule another name.</translation>
    </message>
    <message>
        <source> уже есть у правила </source>
        <translation> is already the name of rule </translation>
    </message>
    <message>
        <source>: правило с таким родителем попадает в выводы за каждое выполненное правило с этим именем, а в дереве целей стоит только под первым; дайте правилу своё имя.</source>
        <translation>: a rule with this parent is listed in the conclusions after every holding rule of this name, but in the goal tree it stands only under the first; give the rule a name of its own.</translation>
    </message>
    <message>
        <source>Объяснение </source>
        <translation>The explanation </translation>
    </message>
    <message>
        <source> пустое: когда правило попадает в выводы, там стоит строка с одним номером; впишите объяснение.</source>
        <translation> is empty: when the rule is in the conclusions, its line holds only a number; write an explanation.</translation>
    </message>
    <message>
        <source>%1 (строка %2)</source>
        <translation>%1 (line %2)</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>в начале и в конце</source>
        <translation>at the start and at the end</translation>
    </message>
    <message>
        <source>в начале</source>
        <translation>at the start</translation>
    </message>
    <message>
        <source>в конце</source>
        <translation>at the end</translation>
    </message>
    <message>
        <source> (в нём лишний пробел </source>
        <translation> (it has an extra blank </translation>
    </message>
    <message>
        <source>, а правило называется </source>
        <translation>, but the rule is named </translation>
    </message>
    <message>
        <source> (у правила </source>
        <translation> (the rule </translation>
    </message>
    <message>
        <source> в имени пробел </source>
        <translation> has a blank in its name </translation>
    </message>
    <message>
        <source>укажите «нет» или имя правила выше</source>
        <extracomment>«нет» is the session file&apos;s word for &quot;no parent&quot; and stays as it is.</extracomment>
        <translation>give «нет» or the name of a rule above</translation>
    </message>
    <message>
        <source>У </source>
        <translation>For </translation>
    </message>
    <message>
        <source> не указан родитель, поэтому оно никогда не попадёт в выводы; </source>
        <translation> no parent is given, so it will never be in the conclusions; </translation>
    </message>
    <message>
        <source> не указан родитель: в выводы оно попадает вслед за правилом без имени, а </source>
        <translation> no parent is given: in the conclusions it follows a rule without a name, but </translation>
    </message>
    <message>
        <source>; дайте тому правилу имя и укажите его здесь.</source>
        <translation>; give that rule a name and give it here.</translation>
    </message>
    <message>
        <source>в выводы оно попадает, только когда выполняется само, как правило с родителем «нет»</source>
        <translation>it is in the conclusions only when it holds itself, like a rule whose parent is «нет»</translation>
    </message>
    <message>
        <source>это имя носят и другие правила, и в выводы оно попадает за каждое выполненное правило с именем </source>
        <translation>other rules bear this name too, and it is listed after every holding rule named </translation>
    </message>
    <message>
        <source>, за себя тоже</source>
        <translation>, itself included</translation>
    </message>
    <message>
        <source> названо родителем самого себя: </source>
        <translation> names itself as its parent: </translation>
    </message>
    <message>
        <source>Родитель </source>
        <translation>The parent of </translation>
    </message>
    <message>
        <source> — «Goal»: дерево целей показывает правило прямо под целью, но выводы ищут правило с именем «Goal», а его нет, и правило никогда не попадёт в выводы; укажите родителем «нет».</source>
        <translation> is &quot;Goal&quot;: the goal tree shows the rule directly under the goal, but the conclusions look for a rule named &quot;Goal&quot;, and there is none, so the rule will never be in the conclusions; give «нет» as the parent.</translation>
    </message>
    <message>
        <source> — «Goal»: в выводы оно попадает вслед за правилом «Goal», а дерево целей показывает его прямо под целью; переименуйте то правило и укажите здесь его новое имя.</source>
        <translation> is &quot;Goal&quot;: in the conclusions it follows the rule &quot;Goal&quot;, but the goal tree shows it directly under the goal; rename that rule and give its new name here.</translation>
    </message>
    <message>
        <source> записан как </source>
        <translation> is written as </translation>
    </message>
    <message>
        <source>, а правила прямо под целью помечает только «нет» — строчными буквами и без пробелов, поэтому правило ждёт родителя с таким именем и никогда не попадёт в выводы; напишите «нет».</source>
        <translation>, but only «нет» marks the rules directly under the goal, in lower case and without blanks, so the rule waits for a parent of that name and will never be in the conclusions; write «нет».</translation>
    </message>
    <message>
        <source> не совпадает с именем ни одного правила</source>
        <translation> matches no rule&apos;s name</translation>
    </message>
    <message>
        <source>, поэтому оно никогда не попадёт в выводы; </source>
        <translation>, so it will never be in the conclusions; </translation>
    </message>
    <message>
        <source>Правила </source>
        <translation>The rules </translation>
    </message>
    <message>
        <source> называют друг друга родителями по кругу: ни одно из них не подчинено цели, в дереве целей круг висит под целью с пометкой, а в выводы каждое попадает лишь вслед за выполненным правилом этого круга; разорвите круг, указав у </source>
        <translation> name each other as parents in a circle: none of them is under the goal, in the goal tree the circle hangs under the goal with a mark, and each is in the conclusions only after a holding rule of the circle; break the circle by giving </translation>
    </message>
    <message>
        <source> родителем «нет» или правило выше.</source>
        <translation> the parent «нет» or a rule above.</translation>
    </message>
    <message>
        <source> стоит ниже него, в правиле </source>
        <translation> stands below it, in rule </translation>
    </message>
    <message>
        <source>: выводы находят его и так, но </source>
        <translation>: the conclusions find it anyway, but </translation>
    </message>
    <message>
        <source>; перенесите правило ниже его родителя.</source>
        <translation>; move the rule below its parent.</translation>
    </message>
    <message>
        <source>правила %1 (без имени)</source>
        <translation>rule %1 (no name)</translation>
    </message>
    <message>
        <source>правила </source>
        <translation>rule </translation>
    </message>
    <message>
        <source>переменной %1 (без имени)</source>
        <translation>variable %1 (no name)</translation>
    </message>
    <message>
        <source>переменной </source>
        <translation>variable </translation>
    </message>
    <message>
        <source>без ответов</source>
        <translation>with no answers</translation>
    </message>
    <message>
        <source>при ответе </source>
        <translation>with the answer </translation>
    </message>
    <message>
        <source>при ответах </source>
        <translation>with the answers </translation>
    </message>
    <message>
        <source>Значение цели выходит за пределы всех рекомендаций, от -10 до 10, и рекомендации нет в %1 из %2 наборов ответов: например, </source>
        <translation>The goal value falls outside every recommendation, -10 to 10, and there is no recommendation in %1 of %2 answer sets: for instance, </translation>
    </message>
    <message>
        <source> значение цели </source>
        <translation> the goal value is </translation>
    </message>
    <message>
        <source>; уменьшите веса правил или проверьте, что так и задумано.</source>
        <translation>; lower the rules&apos; weights or check that this is meant.</translation>
    </message>
    <message>
        <source>больше 0.1, до 10</source>
        <translation>above 0.1, up to 10</translation>
    </message>
    <message>
        <source>больше -0.1, до 0.1</source>
        <translation>above -0.1, up to 0.1</translation>
    </message>
    <message>
        <source>от -10 до -0.1</source>
        <translation>from -10 to -0.1</translation>
    </message>
    <message>
        <source>Рекомендацию «%1» (значение цели %2) не получает ни один набор ответов (проверены все %3): проверьте веса правил.</source>
        <translation>No answer set gets the recommendation &quot;%1&quot; (goal value %2) (all %3 were checked): check the rules&apos; weights.</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Ошибок: %1, предупреждений: %2</source>
        <extracomment>%1 is the number of errors, %2 of warnings.</extracomment>
        <translation>Errors: %1, warnings: %2</translation>
    </message>
    <message>
        <source>; следствий этих замечаний: %1</source>
        <translation>; consequences of these findings: %1</translation>
    </message>
    <message>
        <source>(следствие замечания к строке %1)</source>
        <translation>(consequence of the finding on line %1)</translation>
    </message>
    <message>
        <source>(следствие замечания о правиле %1)</source>
        <translation>(consequence of the finding about rule %1)</translation>
    </message>
    <message>
        <source>(следствие замечания о переменной %1)</source>
        <translation>(consequence of the finding about variable %1)</translation>
    </message>
    <message>
        <source>(следствие замечания о файле)</source>
        <translation>(consequence of the finding about the file)</translation>
    </message>
    <message>
        <source>Наборов ответов %1, и перебирать их все проверка не стала, поэтому не проверено, получает ли каждая рекомендация хоть один набор и есть ли наборы без рекомендации (правила, которые не попадают в выводы, найдены и без перебора; выборку наборов рассмотрит %2).</source>
        <extracomment>%1 is the number of answer sets, %2 the command that explores a sample (orvik-kb explore).</extracomment>
        <translation>There are %1 answer sets, and the check did not explore them all, so it did not check whether every recommendation gets at least one set and whether some sets get no recommendation (the rules that are never in the conclusions were found without exploring; %2 explores a sample of the sets).</translation>
    </message>
    <message>
        <source>Родитель %1 %2</source>
        <extracomment>%1 is the parent&apos;s name as written, %2 the rule (&quot;правила «р3»&quot;).</extracomment>
        <translation>The parent %1 of %2</translation>
    </message>
    <message>
        <source>%1 (без имени)</source>
        <translation>%1 (no name)</translation>
    </message>
    <message>
        <source>оба выполняются, только пока на вопрос %1 нет ответа</source>
        <translation>both hold only while the question %1 has no answer</translation>
    </message>
    <message>
        <source>оба выполняются, как только на вопрос %1 дан любой ответ</source>
        <translation>both hold as soon as the question %1 has any answer</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>оба проверяют, что на вопрос %1 выбран ответ %2</source>
        <translation>both test that the answer to %1 is %2</translation>
    </message>
    <message>
        <source>оба проверяют, что на вопрос %1 выбран не ответ %2</source>
        <translation>both test that the answer to %1 is not %2</translation>
    </message>
    <message>
        <source>Условие правила %1 без изменений повторяет условие правила %2, и родитель у них один, %3: правила всегда попадают в выводы вместе; если правило скопировано, исправьте в его условии переменную или значение, а если так и задумано, объедините правила в одно.</source>
        <extracomment>%1 is the rule, %2 the rule it copies with its line, %3 their parent.</extracomment>
        <translation>The condition of rule %1 repeats the condition of rule %2 unchanged, and both have the same parent, %3: the rules always enter the conclusions together; if the rule was copied, correct the variable or value in its condition, and if this is meant, merge the rules into one.</translation>
    </message>
    <message>
        <source>Условие правила %1 записано иначе, чем условие правила %2, но читается так же (%3), и родитель у них один, %4: правила всегда попадают в выводы вместе, так что одно из них лишнее; проверьте переменную и значение в условии или, если так и задумано, объедините правила в одно.</source>
        <extracomment>%1 is the rule, %2 the other rule with its line, %3 what both test, %4 their parent.</extracomment>
        <translation>The condition of rule %1 is written differently from the condition of rule %2 but reads the same (%3), and both have the same parent, %4: the rules always enter the conclusions together, so one of them is redundant; check the variable and value in the condition or, if this is meant, merge the rules into one.</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>их веса в сумме дают 0: значения цели эти правила не меняют никогда</source>
        <translation>their weights add up to 0: these rules never change the goal value</translation>
    </message>
    <message>
        <source>их веса гасят друг друга</source>
        <translation>their weights cancel each other</translation>
    </message>
    <message>
        <source>Условие правила %1 читается так же, как условие правила %2, и родитель у них один, %3, а веса у них противоположного знака, %4: правила всегда попадают в выводы вместе, и %5; проверьте, какое значение задумано в одном из условий.</source>
        <extracomment>%1 is the rule, %2 the other rule with its line, %3 their parent, %4 the two weights, %5 what the weights do together.</extracomment>
        <translation>The condition of rule %1 reads the same as the condition of rule %2, both have the same parent, %3, and their weights have opposite signs, %4: the rules always enter the conclusions together, and %5; check which value one of the conditions is meant to test.</translation>
    </message>
    <message>
        <source>Объяснение правила %1 то же, что у правила %2: по выводам не понять, какое из двух правил выполнилось; напишите в объяснении, о чём говорит его условие.</source>
        <extracomment>%1 is the rule, %2 the other rule with its line.</extracomment>
        <translation>The explanation of rule %1 is the same as that of rule %2: the conclusions cannot tell which of the two rules held; write in the explanation what its condition says.</translation>
    </message>
    <message>
        <source>Значение %1 переменной %2 пустое, а значение %3, %4, заполнено: в вопросе на месте пустого стоит вариант без текста, который можно выбрать, но ни одно условие его назвать не может; впишите значение %1 или перенесите на его место значение %3.</source>
        <translation>Value %1 of variable %2 is empty while value %3, %4, is filled in: the question shows an option without text in its place, which can be chosen but which no condition can name; fill in value %1 or move value %3 to its place.</translation>
    </message>
    <message>
        <source> (так выходит в %1 из %2 наборов ответов, например %3)</source>
        <translation> (this happens in %1 of %2 answer sets, for example %3)</translation>
    </message>
    <message>
        <source> (сейчас такого значения цели не получает ни один набор ответов, проверены все %1)</source>
        <translation> (no answer set gets such a goal value now, all %1 were checked)</translation>
    </message>
    <message>
        <source>Рекомендация для значения цели %1 пустая: консультация с таким значением цели не рекомендует ничего%2; впишите рекомендацию.</source>
        <translation>The recommendation for a goal value %1 is empty: a consultation with such a goal value recommends nothing%2; write the recommendation.</translation>
    </message>
    <message>
        <source>их веса вместе значения цели не меняют</source>
        <translation>their weights together do not change the goal value</translation>
    </message>
    <message>
        <source>в выводы это правило не попадает никогда</source>
        <translation>this rule never enters the conclusions</translation>
    </message>
    <message>
        <source>в выводы эти правила не попадают никогда</source>
        <translation>these rules never enter the conclusions</translation>
    </message>
    <message>
        <source>вес у них 0 или в выводы они не попадают никогда</source>
        <translation>their weight is 0 or they never enter the conclusions</translation>
    </message>
    <message>
        <source>вес у него 0</source>
        <translation>its weight is 0</translation>
    </message>
    <message>
        <source>вес у них 0</source>
        <translation>their weight is 0</translation>
    </message>
    <message>
        <source> (проверены все %1)</source>
        <translation> (all %1 were checked)</translation>
    </message>
    <message>
        <source>Ответ на вопрос %1 не меняет ни выводов, ни значения цели, ни рекомендации ни в одном наборе ответов%2: переменную проверяют только правила-потомки — %3, а условие потомка решает лишь, прибавится ли его вес, ведь в выводы потомок попадает за каждое выполненное правило своего родителя, каков бы ни был ответ; %4; проверьте переменную в условии правила, от которого выводы зависят (с родителем «нет» или родителя других правил), или исправьте веса.</source>
        <translation>The answer to %1 changes neither the conclusions, nor the goal value, nor the recommendation in any answer set%2: only child rules test the variable — %3, and a child&apos;s condition only decides whether its weight is added, since a child enters the conclusions for every holding rule of its parent whatever the answer; %4; test the variable in the condition of a rule the conclusions depend on (with the parent «нет» or a parent of other rules), or correct the weights.</translation>
    </message>
    <message>
        <source>Скобка «[» веса не закрыта, и веса в ней нет: правило добавляет к значению цели 0; допишите вес и «]», например «[0.5]».</source>
        <translation>The bracket &quot;[&quot; of the weight is not closed and holds no weight: the rule adds 0 to the goal value; write the weight and &quot;]&quot;, for example &quot;[0.5]&quot;.</translation>
    </message>
    <message>
        <source>Скобка «[» веса не закрыта, но вес </source>
        <translation>The bracket &quot;[&quot; of the weight is not closed, but the weight </translation>
    </message>
    <message>
        <source> читается и так: допишите «]» после веса.</source>
        <translation> is read all the same: write &quot;]&quot; after the weight.</translation>
    </message>
    <message>
        <source>: похоже, </source>
        <translation>: it looks as if </translation>
    </message>
    <message>
        <source> — это вес, а вес пишется в «[ ]»; запишите его как </source>
        <translation> is the weight, and a weight is written in &quot;[ ]&quot;; write it as </translation>
    </message>
    <message>
        <source>: похоже, в одно условие записано несколько, а правило проверяет одно значение одной переменной; запишите каждое условие в своё правило.</source>
        <translation>: it looks as if several conditions were written as one, and a rule tests one value of one variable; write each condition in a rule of its own.</translation>
    </message>
    <message>
        <source>: похоже, значение </source>
        <translation>: it looks as if the value </translation>
    </message>
    <message>
        <source> записано в «[ ]», а значение пишется в «( )»; запишите </source>
        <translation> was written in &quot;[ ]&quot;, and a value is written in &quot;( )&quot;; write </translation>
    </message>
    <message>
        <source> (в конце значения лишняя «[», и с неё начинается вес)</source>
        <translation> (a stray &quot;[&quot; ends the value, and the weight begins at it)</translation>
    </message>
    <message>
        <source> (похоже, «)» значения стоит за весом, и вес попал в значение)</source>
        <translation> (the &quot;)&quot; of the value seems to stand behind the weight, and the weight went into the value)</translation>
    </message>
    <message>
        <source>Значение %1 записано у переменной %2 дважды, под номерами %3 и %4, а условие сравнивает ответ только с номером %4, так что ответ %3 ему не равен никогда: удалите повтор или сделайте значения разными.</source>
        <extracomment>%1 is the value&apos;s name, %2 the variable, %3 and %4 the numbers of its two slots that hold it.</extracomment>
        <translation>The value %1 is written twice in the variable %2, as numbers %3 and %4, and the condition compares the answer with number %4 only, so the answer %3 never equals it: remove the repetition or make the values differ.</translation>
    </message>
    <message>
        <source>Правил записано больше, чем указано в </source>
        <translation>More rules are written than stated in </translation>
    </message>
    <message>
        <source>: программа читает только указанные, а следующие (%1, первое — %2) не читает никогда; исправьте это число на %3.</source>
        <translation>: the program reads only those stated and never reads the rest (%1, the first being %2); change this number to %3.</translation>
    </message>
    <message>
        <source>За меткой «END» записаны ещё правила (%1), но программа их не читает никогда; перенесите их выше метки и исправьте число правил в </source>
        <extracomment>%1 is how many rules stand behind the marker.</extracomment>
        <translation>More rules (%1) are written behind the marker &quot;END&quot;, but the program never reads them; move them above the marker and change the number of rules in </translation>
    </message>
    <message>
        <source> на %1.</source>
        <translation> to %1.</translation>
    </message>
    <message>
        <source>обычный пробел</source>
        <translation>an ordinary space</translation>
    </message>
    <message>
        <source>обычного пробела</source>
        <translation>an ordinary space</translation>
    </message>
    <message>
        <source>неразрывный пробел</source>
        <translation>a no-break space</translation>
    </message>
    <message>
        <source>неразрывного пробела</source>
        <translation>a no-break space</translation>
    </message>
    <message>
        <source>цифровой пробел</source>
        <translation>a figure space</translation>
    </message>
    <message>
        <source>цифрового пробела</source>
        <translation>a figure space</translation>
    </message>
    <message>
        <source>узкий неразрывный пробел</source>
        <translation>a narrow no-break space</translation>
    </message>
    <message>
        <source>узкого неразрывного пробела</source>
        <translation>a narrow no-break space</translation>
    </message>
    <message>
        <source>дефис «-»</source>
        <translation>the hyphen &quot;-&quot;</translation>
    </message>
    <message>
        <source>дефиса «-»</source>
        <translation>the hyphen &quot;-&quot;</translation>
    </message>
    <message>
        <source>типографский дефис «‐»</source>
        <translation>the typographic hyphen &quot;‐&quot;</translation>
    </message>
    <message>
        <source>типографского дефиса «‐»</source>
        <translation>the typographic hyphen &quot;‐&quot;</translation>
    </message>
    <message>
        <source>неразрывный дефис «‑»</source>
        <translation>the non-breaking hyphen &quot;‑&quot;</translation>
    </message>
    <message>
        <source>неразрывного дефиса «‑»</source>
        <translation>the non-breaking hyphen &quot;‑&quot;</translation>
    </message>
    <message>
        <source>цифровое тире «‒»</source>
        <translation>the figure dash &quot;‒&quot;</translation>
    </message>
    <message>
        <source>цифрового тире «‒»</source>
        <translation>the figure dash &quot;‒&quot;</translation>
    </message>
    <message>
        <source>короткое тире «–»</source>
        <translation>the en dash &quot;–&quot;</translation>
    </message>
    <message>
        <source>короткого тире «–»</source>
        <translation>the en dash &quot;–&quot;</translation>
    </message>
    <message>
        <source>длинное тире «—»</source>
        <translation>the em dash &quot;—&quot;</translation>
    </message>
    <message>
        <source>длинного тире «—»</source>
        <translation>the em dash &quot;—&quot;</translation>
    </message>
    <message>
        <source>знак минуса «−»</source>
        <translation>the minus sign &quot;−&quot;</translation>
    </message>
    <message>
        <source>знака минуса «−»</source>
        <translation>the minus sign &quot;−&quot;</translation>
    </message>
    <message>
        <source>цифра «0»</source>
        <translation>the digit &quot;0&quot;</translation>
    </message>
    <message>
        <source>цифры «0»</source>
        <translation>the digit &quot;0&quot;</translation>
    </message>
    <message>
        <source>русская «%1»</source>
        <extracomment>%1 is a letter that looks like a letter of the other alphabet</extracomment>
        <translation>a Russian &quot;%1&quot;</translation>
    </message>
    <message>
        <source>русской «%1»</source>
        <extracomment>%1 is a letter, after «вместо»</extracomment>
        <translation>a Russian &quot;%1&quot;</translation>
    </message>
    <message>
        <source>латинская «%1»</source>
        <extracomment>%1 is a letter that looks like a letter of the other alphabet</extracomment>
        <translation>a Latin &quot;%1&quot;</translation>
    </message>
    <message>
        <source>латинской «%1»</source>
        <extracomment>%1 is a letter, after «вместо»</extracomment>
        <translation>a Latin &quot;%1&quot;</translation>
    </message>
    <message>
        <source>в слове %1, %2-я буква</source>
        <extracomment>%1 is the word, %2 the place of the letter in it: «в слове «врeмя», 3-я буква»</extracomment>
        <translation>in the word %1, letter %2</translation>
    </message>
    <message>
        <source>в слове %1, %2-й знак</source>
        <extracomment>%1 is the word, %2 the place of the character in it</extracomment>
        <translation>in the word %1, character %2</translation>
    </message>
    <message>
        <source>после %1</source>
        <extracomment>%1 is the word that the blank or dash follows</extracomment>
        <translation>after %1</translation>
    </message>
    <message>
        <source>; всего таких знаков: %1</source>
        <extracomment>After the first look-alike characters named, how many there are in all</extracomment>
        <translation>; %1 such characters in all</translation>
    </message>
    <message>
        <source>%1 вместо %2 %3</source>
        <extracomment>%1 the character written, %2 the one meant, %3 its place: «латинская «e» вместо русской «е» в слове «врeмя», 3-я буква»</extracomment>
        <translation>%1 instead of %2 %3</translation>
    </message>
    <message>
        <source>нуля</source>
        <translation>a zero</translation>
    </message>
    <message>
        <source>минуса «-»</source>
        <translation>the minus &quot;-&quot;</translation>
    </message>
    <message>
        <source>%1 вместо %2, %3-й знак</source>
        <extracomment>%1 the character written, %2 the one meant, %3 its place in the weight</extracomment>
        <translation>%1 instead of %2, character %3</translation>
    </message>
    <message>
        <source> Не проверено и то, меняет ли что-нибудь ответ на вопросы %1: их проверяют только условия правил-потомков, а такое условие решает лишь, прибавится ли вес.</source>
        <extracomment>%1 lists variables by name.</extracomment>
        <translation> Nor was it checked whether the answers to the questions %1 change anything: only the conditions of child rules test them, and such a condition only decides whether a weight is added.</translation>
    </message>
</context>
<context>
    <name>Conclusions</name>
    <message>
        <source>Выводы: </source>
        <extracomment>Opens the conclusions text; the numbered explanations follow on the next lines.</extracomment>
        <translation>Conclusions: </translation>
    </message>
    <message>
        <source>Значение цели: </source>
        <extracomment>Precedes the goal value (a number) in the conclusions.</extracomment>
        <translation>Goal value: </translation>
    </message>
    <message>
        <source>ORVIK рекоммендует: </source>
        <extracomment>Precedes the goal comment chosen for the goal value. &quot;рекоммендует&quot; (sic) is the designed text.</extracomment>
        <translation>ORVIK recommends: </translation>
    </message>
    <message>
        <source>Выводов слишком много: их текст не поместится в памяти. Проверьте имена правил и их родителей: каждое правило-потомок выводится столько раз, сколько выполненных правил носят имя его родителя.</source>
        <translation>Too many conclusions: their text would not fit in memory. Check the names of the rules and their parents: each child rule is listed as many times as there are holding rules that bear its parent&apos;s name.</translation>
    </message>
</context>
<context>
    <name>Coverage</name>
    <message>
        <source>Покрытие: правил в выводах случаев — %1 из %2.</source>
        <extracomment>%1 how many rules some case lists, %2 how many rules there are</extracomment>
        <translation>Coverage: rules in the cases&apos; conclusions: %1 of %2.</translation>
    </message>
    <message>
        <source>Правило %1 «%2» не попадает в выводы ни одного случая.</source>
        <extracomment>%1 the rule&apos;s number, %2 its name</extracomment>
        <translation>Rule %1 “%2” is in no case&apos;s conclusions.</translation>
    </message>
    <message>
        <source>Рекомендации «%1» (значение цели в %2) не достигает ни один случай.</source>
        <extracomment>%1 the recommendation, %2 the range of goal values it stands for</extracomment>
        <translation>No case reaches the recommendation “%1” (goal value in %2).</translation>
    </message>
</context>
<context>
    <name>Explain</name>
    <message>
        <source>правилом </source>
        <translation>rule </translation>
    </message>
    <message>
        <source>0 (нет ответа)</source>
        <translation>0 (no answer)</translation>
    </message>
    <message>
        <source>%1 раз</source>
        <comment>one</comment>
        <extracomment>How many times a line is listed: exactly once.</extracomment>
        <translation>%1 time</translation>
    </message>
    <message>
        <source>%1 раза</source>
        <extracomment>How many times a line is listed: a count ending in 2, 3 or 4 (not 12 to 14).</extracomment>
        <translation>%1 times</translation>
    </message>
    <message>
        <source>%1 раз</source>
        <extracomment>How many times a line is listed: any other count (0, 5, 11, 21, …).</extracomment>
        <translation>%1 times</translation>
    </message>
    <message>
        <source>не выполнено: условие пустое</source>
        <translation>does not hold: the condition is empty</translation>
    </message>
    <message>
        <source>не выполнено: ни одна переменная не содержит в имени </source>
        <translation>does not hold: no variable&apos;s name contains </translation>
    </message>
    <message>
        <source>переменная </source>
        <translation>variable </translation>
    </message>
    <message>
        <source> (найдена по </source>
        <translation> (found by </translation>
    </message>
    <message>
        <source>ответ </source>
        <translation>answer </translation>
    </message>
    <message>
        <source>ни одно значение не содержит </source>
        <translation>no value contains </translation>
    </message>
    <message>
        <source>, поэтому ответ сравнивается с 0</source>
        <translation>, so the answer is compared with 0</translation>
    </message>
    <message>
        <source> — значение </source>
        <translation> — value </translation>
    </message>
    <message>
        <source>знак «&lt;&gt;» требует ответа, отличного от </source>
        <translation>the sign &quot;&lt;&gt;&quot; requires an answer other than </translation>
    </message>
    <message>
        <source>знак «=» требует ответа </source>
        <translation>the sign &quot;=&quot; requires the answer </translation>
    </message>
    <message>
        <source>выполнено: </source>
        <translation>holds: </translation>
    </message>
    <message>
        <source>не выполнено: вне скобок нет знака «=» или «&lt;&gt;» (</source>
        <translation>does not hold: there is no sign &quot;=&quot; or &quot;&lt;&gt;&quot; outside the brackets (</translation>
    </message>
    <message>
        <source>не выполнено: </source>
        <translation>does not hold: </translation>
    </message>
    <message>
        <source>не выведено: правило верхнего уровня выводится, только когда выполнено его условие</source>
        <translation>not listed: a top-level rule is listed only when its condition holds</translation>
    </message>
    <message>
        <source>не выведено: правила с именем </source>
        <translation>not listed: there is no rule named </translation>
    </message>
    <message>
        <source>, названного родителем, нет</source>
        <translation> (the name given as its parent)</translation>
    </message>
    <message>
        <source>не выведено: ни одно правило с именем </source>
        <translation>not listed: no rule named </translation>
    </message>
    <message>
        <source> не выполнено</source>
        <translation> holds</translation>
    </message>
    <message>
        <source>выведено </source>
        <translation>listed </translation>
    </message>
    <message>
        <source> — по разу под каждым выполненным правилом с именем </source>
        <translation> — once under each holding rule named </translation>
    </message>
    <message>
        <source>; вес не прибавляется, так как его условие не выполнено</source>
        <translation>; its weight is not added, as its condition does not hold</translation>
    </message>
    <message>
        <source> (текст выводов не строится)</source>
        <translation> (the conclusions text is not built)</translation>
    </message>
    <message>
        <source>
     вывод </source>
        <translation>
     conclusion </translation>
    </message>
    <message>
        <source> под </source>
        <translation> under </translation>
    </message>
    <message>
        <source>: вес прибавлен, значение цели </source>
        <translation>: weight added, goal value </translation>
    </message>
    <message>
        <source>: вес не прибавлен, значение цели </source>
        <translation>: weight not added, goal value </translation>
    </message>
    <message>
        <source>, родитель </source>
        <translation>, parent </translation>
    </message>
    <message>
        <source>   условие </source>
        <translation>   condition </translation>
    </message>
    <message>
        <source>   вес </source>
        <translation>   weight </translation>
    </message>
    <message>
        <source> — число </source>
        <translation> — the number </translation>
    </message>
    <message>
        <source>Итог: выводов слишком много, их текст не строится, значения цели и рекомендации нет.</source>
        <translation>Result: too many conclusions, their text is not built; there is no goal value and no recommendation.</translation>
    </message>
    <message>
        <source>Итог: значение цели </source>
        <translation>Result: goal value </translation>
    </message>
    <message>
        <source> вне [-10; 10], рекомендации нет.</source>
        <translation> outside [-10; 10], no recommendation.</translation>
    </message>
    <message>
        <source> в диапазоне </source>
        <translation> in the range </translation>
    </message>
    <message>
        <source>, рекомендация </source>
        <translation>, recommendation </translation>
    </message>
    <message>
        <source>Пояснение: правило за правилом.
</source>
        <translation>Explanation: rule by rule.
</translation>
    </message>
    <message>
        <source>не дан</source>
        <extracomment>The answer to a variable: none was given.</extracomment>
        <translation>not given</translation>
    </message>
    <message>
        <source>№%1 (пустое значение)</source>
        <translation>#%1 (empty value)</translation>
    </message>
    <message>
        <source>выполнено</source>
        <extracomment>A column of the rules&apos; table: the rule&apos;s condition holds.</extracomment>
        <translation>holds</translation>
    </message>
    <message>
        <source>нет: условие пустое</source>
        <translation>no: the condition is empty</translation>
    </message>
    <message>
        <source>нет: нет переменной </source>
        <translation>no: no variable </translation>
    </message>
    <message>
        <source>нет: нет знака «=» или «&lt;&gt;»</source>
        <translation>no: no sign &quot;=&quot; or &quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>нет: нет значения </source>
        <translation>no: no value </translation>
    </message>
    <message>
        <source>нет: ответ </source>
        <translation>no: answer </translation>
    </message>
    <message>
        <source>, нужен любой, кроме </source>
        <translation>, needed: any but </translation>
    </message>
    <message>
        <source>, нужен </source>
        <translation>, needed: </translation>
    </message>
    <message>
        <source>нет</source>
        <extracomment>A column of the rules&apos; table: the top-level rule is not listed (its condition does not hold).</extracomment>
        <translation>no</translation>
    </message>
    <message>
        <source>нет: правила </source>
        <translation>no: no rule </translation>
    </message>
    <message>
        <source> нет</source>
        <translation> exists</translation>
    </message>
    <message>
        <source>нет: </source>
        <translation>no: </translation>
    </message>
    <message>
        <source>, вес не прибавлен</source>
        <translation>, weight not added</translation>
    </message>
    <message>
        <source>Ответы:
</source>
        <translation>Answers:
</translation>
    </message>
    <message>
        <source>   переменных нет
</source>
        <translation>   no variables
</translation>
    </message>
    <message>
        <source>условие начинается не с «(», поэтому имя переменной не читается, и читается ответ последней переменной с непустым именем, %1</source>
        <extracomment>%1 is the variable read: its position and name</extracomment>
        <translation>the condition does not begin with &quot;(&quot;, so no variable name is read, and the answer of the last variable with a non-empty name is read, %1</translation>
    </message>
    <message>
        <source>имя переменной в скобках пустое, и читается ответ последней переменной с непустым именем, %1</source>
        <extracomment>%1 is the variable read: its position and name</extracomment>
        <translation>the variable name in the brackets is empty, and the answer of the last variable with a non-empty name is read, %1</translation>
    </message>
    <message>
        <source>%1 — имя переменной %2, но оно входит и в имя более поздней переменной %3, и читается её ответ, а не ответ переменной %2</source>
        <extracomment>%1 is the name in the condition, %2 the position of the variable of that name, %3 the later variable read (position and name)</extracomment>
        <translation>%1 is the name of variable %2, but it is also contained in the name of the later variable %3, and its answer is read, not that of variable %2</translation>
    </message>
    <message>
        <source>%1 нет среди значений переменной %2; последним его содержит значение %3 переменной %4, и ответ сравнивается с номером этого значения, %5</source>
        <extracomment>%1 is the value text of the condition, %2 the variable read, %3 the value of another variable that contains the text, %4 that variable, %5 the number of that value</extracomment>
        <translation>%1 is not among the values of variable %2; the last value containing it is %3 of variable %4, and the answer is compared with that value&apos;s number, %5</translation>
    </message>
    <message>
        <source>%1 есть в значении %2 (номер %3) переменной %4, но последним его содержит значение %5 переменной %6, и ответ сравнивается с номером этого значения, %7</source>
        <extracomment>%1 is the value text of the condition, %2 the value of the variable read that contains it, %3 its number, %4 the variable read, %5 the value of a later variable that contains the text too, %6 that variable, %7 the number of that value</extracomment>
        <translation>%1 is in value %2 (number %3) of variable %4, but the last value containing it is %5 of variable %6, and the answer is compared with that value&apos;s number, %7</translation>
    </message>
    <message>
        <source>; номера совпадают, и это ничего не меняет лишь случайно</source>
        <translation>; the numbers agree, so this changes nothing, but only by chance</translation>
    </message>
    <message>
        <source>в условии есть и «=», и «&lt;&gt;», а действует последний найденный, %1</source>
        <extracomment>%1 is the operator that counts, «=» or «&lt;&gt;»</extracomment>
        <translation>the condition has both &quot;=&quot; and &quot;&lt;&gt;&quot;, and the last one found counts, %1</translation>
    </message>
    <message>
        <source>%1 читается как «=», потому что «не равно» пишется только «&lt;&gt;»: условие выполняется, когда ответ равен значению</source>
        <extracomment>%1 is the operator as written, such as «!=»</extracomment>
        <translation>%1 is read as &quot;=&quot;, because &quot;not equal&quot; is written only as &quot;&lt;&gt;&quot;: the condition holds when the answer equals the value</translation>
    </message>
    <message>
        <source>знаки «&lt;» и «&gt;» вне скобок не сравнивают и пропускаются, поэтому «&gt;=» или «&lt;=» читается как «=»</source>
        <translation>the signs &quot;&lt;&quot; and &quot;&gt;&quot; outside the brackets do not compare and are passed over, so &quot;&gt;=&quot; or &quot;&lt;=&quot; is read as &quot;=&quot;</translation>
    </message>
    <message>
        <source>«≠» знаком не считается, поэтому знака нет; «не равно» пишется «&lt;&gt;»</source>
        <translation>&quot;≠&quot; does not count as a sign, so there is none; &quot;not equal&quot; is written &quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>одиночные «&lt;» и «&gt;» знаком не считаются, поэтому знака нет</source>
        <translation>a &quot;&lt;&quot; or &quot;&gt;&quot; alone does not count as a sign, so there is none</translation>
    </message>
    <message>
        <source>%1 (строка %2) стоит запятая, а она разделяет поля файла</source>
        <extracomment>%1 is the field the comma stands in («в условии правила «р3»»), %2 its line</extracomment>
        <translation>%1 (line %2) there is a comma, and a comma separates the file&apos;s fields</translation>
    </message>
    <message>
        <source>: программа читает %1</source>
        <extracomment>%1 lists the records the program read on the line, «&quot;…&quot; как условие правила 3»</extracomment>
        <translation>: the program reads %1</translation>
    </message>
    <message>
        <source>чтение условия: </source>
        <extracomment>Begins a line on how the program read a condition, where that differs from its text</extracomment>
        <translation>reading of the condition: </translation>
    </message>
    <message>
        <source>чтение файла: %1, и каждая следующая запись сдвигается; пояснение следует чтению программы</source>
        <extracomment>%1 says where the comma stands and what the program read there</extracomment>
        <translation>reading of the file: %1, and every later record shifts; the explanation follows the program&apos;s reading</translation>
    </message>
    <message>
        <source>чтение файла: поля правила прочитаны со сдвигом: %1 (строка %2) стоит запятая, и каждая запись после неё сдвинута; пояснение следует чтению программы</source>
        <extracomment>%1 is the field the comma stands in («в условии правила «р3»»), %2 its line</extracomment>
        <translation>reading of the file: the rule&apos;s fields are read shifted: %1 (line %2) there is a comma, and every record after it is shifted; the explanation follows the program&apos;s reading</translation>
    </message>
    <message>
        <source>Файл прочитан так, как его читает программа: %1; каждая следующая запись сдвигается. Пояснение следует этому чтению, а не тому, что задумано в файле.</source>
        <extracomment>%1 says, for each comma, where it stands and what the program read there</extracomment>
        <translation>The file is read as the program reads it: %1; every later record shifts. The explanation follows this reading, not what the file means.</translation>
    </message>
    <message>
        <source>«&lt;&gt;»</source>
        <translation>&quot;&lt;&gt;&quot;</translation>
    </message>
    <message>
        <source>«=»</source>
        <translation>&quot;=&quot;</translation>
    </message>
</context>
<context>
    <name>Explore</name>
    <message>
        <source>%1 набор</source>
        <comment>one</comment>
        <extracomment>The count of answer sets is exactly 1.</extracomment>
        <translation>%1 answer set</translation>
    </message>
    <message>
        <source>%1 набор</source>
        <comment>21, 31</comment>
        <extracomment>The count of answer sets is 21, 31, 101, … (ends in 1, but not 11).</extracomment>
        <translation>%1 answer sets</translation>
    </message>
    <message>
        <source>%1 набора</source>
        <extracomment>The count of answer sets ends in 2, 3 or 4 (not 12 to 14).</extracomment>
        <translation>%1 answer sets</translation>
    </message>
    <message>
        <source>%1 наборов</source>
        <extracomment>The count of answer sets ends in 0 or 5 to 9, or in 11 to 14.</extracomment>
        <translation>%1 answer sets</translation>
    </message>
    <message>
        <source>Наборов ответов: %1 (ответы %2), перебраны все.</source>
        <extracomment>%1 is the number of answer sets, %2 the answers each variable may take.</extracomment>
        <translation>Answer sets: %1 (answers %2), all of them explored.</translation>
    </message>
    <message>
        <source>Наборов ответов: %1 (ответы %2), больше предела %3: рассмотрена случайная выборка из %4, зерно %5.</source>
        <extracomment>%1 is the number of answer sets, %2 the answers each variable may take, %3 the limit, %4 the sample&apos;s size, %5 the random seed.</extracomment>
        <translation>Answer sets: %1 (answers %2), more than the limit %3: a random sample of %4 was explored, seed %5.</translation>
    </message>
    <message>
        <source>Предел числа наборов должен быть не меньше 1.</source>
        <translation>The limit on the number of answer sets must be at least 1.</translation>
    </message>
    <message>
        <source>Выборка больше %1 наборов не бывает: уменьшите --limit.</source>
        <translation>A sample cannot be larger than %1 answer sets: lower --limit.</translation>
    </message>
    <message>
        <source>Перебор наборов ответов прерван.</source>
        <translation>Exploring the answer sets was interrupted.</translation>
    </message>
    <message>
        <source>Перебор наборов ответов превысил предел работы.</source>
        <translation>Exploring the answer sets went over its work limit.</translation>
    </message>
</context>
<context>
    <name>ExploreTable</name>
    <message>
        <source>минус</source>
        <extracomment>The range column of the explore table: which goal comment the goal value chose.</extracomment>
        <translation>minus</translation>
    </message>
    <message>
        <source>ноль</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>плюс</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>выводов слишком много</source>
        <translation>too many conclusions</translation>
    </message>
    <message>
        <source>Значение цели</source>
        <translation>Goal value</translation>
    </message>
    <message>
        <source>Диапазон</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Рекомендация</source>
        <translation>Recommendation</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена квота диска</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>слишком много символических ссылок</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>файл нельзя перенести на другой диск</source>
        <translation>the file cannot be moved to another disk</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>ошибка Windows %1</source>
        <translation>Windows error %1</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>файл больше %1, а такие большие файлы программа не читает</source>
        <extracomment>%1 is a size, such as &quot;256 MiB&quot;.</extracomment>
        <translation>the file is larger than %1, and the program does not read files that large</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>it is a device, not a file</translation>
    </message>
    <message>
        <source>это канал (FIFO), а не файл</source>
        <translation>it is a pipe (FIFO), not a file</translation>
    </message>
    <message>
        <source>это сокет, а не файл</source>
        <translation>it is a socket, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>%1 МиБ</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <comment>one</comment>
        <extracomment>A size of exactly 1 byte.</extracomment>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>%1 байта</source>
        <extracomment>A size in bytes ending in 2, 3 or 4 (not 12 to 14).</extracomment>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <extracomment>A size in bytes (other than 1) ending in 0, 1 or 5 to 9, or in 12 to 14.</extracomment>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>FileWrite</name>
    <message>
        <source>на месте файла стоит символическая ссылка, а через ссылку программа не пишет, чтобы не изменить файл в другом месте</source>
        <translation>a symbolic link stands in the file&apos;s place, and the program does not write through a link, so as not to change a file elsewhere</translation>
    </message>
    <message>
        <source>на месте файла стоит не обычный файл, а устройство, канал или сокет</source>
        <translation>not a regular file but a device, a pipe or a socket stands in the file&apos;s place</translation>
    </message>
    <message>
        <source>файл защищён от записи</source>
        <translation>the file is write-protected</translation>
    </message>
    <message>
        <source>папка «%1» не существует</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>«%1» не является папкой</source>
        <translation>&quot;%1&quot; is not a folder</translation>
    </message>
    <message>
        <source>нет доступа к папке «%1»</source>
        <translation>no access to the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>нет права записи в папку «%1»</source>
        <translation>no permission to write into the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не задано имя файла</source>
        <translation>no file name is given</translation>
    </message>
    <message>
        <source>файл не открыт для записи</source>
        <translation>the file is not open for writing</translation>
    </message>
    <message>
        <source>устройство не принимает данные</source>
        <translation>the device does not accept the data</translation>
    </message>
    <message>
        <source>в файл попало %1 байт из %2</source>
        <translation>only %1 of %2 bytes reached the file</translation>
    </message>
    <message>
        <source>новый файл на месте, но его имя не записано на диск: %1</source>
        <translation>the new file is in place, but its name was not written to the disk: %1</translation>
    </message>
</context>
<context>
    <name>GoalTree</name>
    <message>
        <source>пустое имя правила</source>
        <translation>empty rule name</translation>
    </message>
    <message>
        <source>Дайте правилу своё имя, которого нет у других правил.</source>
        <translation>Give the rule a name of its own that no other rule has.</translation>
    </message>
    <message>
        <source>имя уже есть у правила выше</source>
        <translation>a rule above already has this name</translation>
    </message>
    <message>
        <source>Дайте правилу своё имя: правила, выбравшие это имя родителем, стоят под первым правилом с ним.</source>
        <translation>Give the rule a name of its own: the rules that chose this name as their parent stand under the first rule with it.</translation>
    </message>
    <message>
        <source>имя «Goal» занято целью</source>
        <translation>the name &quot;Goal&quot; is taken by the goal</translation>
    </message>
    <message>
        <source>Дайте правилу другое имя: «Goal» — это имя цели.</source>
        <translation>Give the rule another name: &quot;Goal&quot; is the goal&apos;s name.</translation>
    </message>
    <message>
        <source>родитель «%1» не найден среди правил выше</source>
        <extracomment>%1 is the parent&apos;s name as the rule gives it.</extracomment>
        <translation>parent &quot;%1&quot; is not found among the rules above</translation>
    </message>
    <message>
        <source>Выберите родителя из списка правил, стоящих выше, или «нет».</source>
        <extracomment>«нет» is the session file&apos;s word for &quot;no parent&quot; and stays as it is.</extracomment>
        <translation>Choose the parent from the list of the rules above, or «нет» (none).</translation>
    </message>
    <message>
        <source>Цель: </source>
        <translation>Goal: </translation>
    </message>
    <message>
        <source>Правило: </source>
        <translation>Rule: </translation>
    </message>
</context>
<context>
    <name>Grade</name>
    <message>
        <source>Не удалось прочитать файл сессии «%1».</source>
        <translation>Could not read the session file “%1”.</translation>
    </message>
</context>
<context>
    <name>QuestionWhy</name>
    <message>
        <source>никакой: нет знака «=» или «&lt;&gt;»</source>
        <extracomment>What a rule needs of the answer when its condition has no operator: nothing holds it</extracomment>
        <translation>none: there is no &quot;=&quot; or &quot;&lt;&gt;&quot; sign</translation>
    </message>
    <message>
        <source>без ответа (такого значения нет)</source>
        <extracomment>A condition &quot;=&quot; whose value text is in no value: it holds only while unanswered</extracomment>
        <translation>no answer (there is no such value)</translation>
    </message>
    <message>
        <source>любой ответ</source>
        <extracomment>A condition &quot;&lt;&gt;&quot; whose value text is in no value: any answer holds it</extracomment>
        <translation>any answer</translation>
    </message>
    <message>
        <source>любой, кроме %1</source>
        <extracomment>%1 is the value the answer must not be, quoted</extracomment>
        <translation>any but %1</translation>
    </message>
    <message>
        <source>без ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>ни при каком</source>
        <extracomment>A rule whose condition no answer of the question satisfies</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>выводов слишком много, рекомендации нет</source>
        <translation>too many conclusions, no recommendation</translation>
    </message>
    <message>
        <source>значение цели %1, рекомендации нет (вне [-10; 10])</source>
        <extracomment>%1 is the goal value</extracomment>
        <translation>goal value %1, no recommendation (outside [-10; 10])</translation>
    </message>
    <message>
        <source>значение цели %1, рекомендация %2</source>
        <extracomment>%1 is the goal value, %2 the goal comment, quoted</extracomment>
        <translation>goal value %1, recommendation %2</translation>
    </message>
    <message>
        <source>нет: выводов слишком много</source>
        <translation>none: too many conclusions</translation>
    </message>
    <message>
        <source>нет (значение цели вне [-10; 10])</source>
        <translation>none (goal value outside [-10; 10])</translation>
    </message>
    <message>
        <source>Вопроса нет: у базы знаний нет переменной на этом месте. Выберите «Проконсультироваться» в меню «Файл».</source>
        <translation>No question: the knowledge base has no variable at this place. Choose &quot;Consult&quot; in the &quot;File&quot; menu.</translation>
    </message>
    <message>
        <source>Переменная %1 из %2: %3. Ответ сейчас: %4. Правил, условия которых её читают: %5.</source>
        <extracomment>%1 the variable&apos;s position, %2 the number of variables, %3 its name, %4 the answer given («не дан» when none), %5 how many rules read it</extracomment>
        <translation>Variable %1 of %2: %3. Answer now: %4. Rules whose conditions read it: %5.</translation>
    </message>
</context>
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
    <name>Report</name>
    <message>
        <source>Цель</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Значение цели</source>
        <translation>Goal value</translation>
    </message>
    <message>
        <source>Рекомендация</source>
        <translation>Recommendation</translation>
    </message>
    <message>
        <source>Переменные</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Значение 1</source>
        <translation>Value 1</translation>
    </message>
    <message>
        <source>Значение 2</source>
        <translation>Value 2</translation>
    </message>
    <message>
        <source>Значение 3</source>
        <translation>Value 3</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Условие</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Пояснение</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Родитель</source>
        <translation>Parent</translation>
    </message>
    <message>
        <source>Дерево целей</source>
        <translation>Goal tree</translation>
    </message>
    <message>
        <source>Консультация</source>
        <translation>Consultation</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>Объяснение правил</source>
        <translation>Explanation of the rules</translation>
    </message>
    <message>
        <source>База знаний</source>
        <translation>Knowledge base</translation>
    </message>
    <message>
        <source>Тексты длиннее 1000 знаков показаны обрезанными: «…» стоит на месте остального. Целиком они хранятся в файле сессии.</source>
        <translation>Texts longer than 1000 characters are shown cut: «…» stands for the rest. The session file holds them whole.</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <source>нужен файл .pdf или .html</source>
        <translation>it must be a .pdf or an .html file</translation>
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
    <name>SessionFile</name>
    <message>
        <source>имя экспертной системы</source>
        <translation>the expert system&apos;s name</translation>
    </message>
    <message>
        <source>ожидалось</source>
        <translation>expected</translation>
    </message>
    <message>
        <source>в имени экспертной системы</source>
        <translation>in the expert system&apos;s name</translation>
    </message>
    <message>
        <source>цель</source>
        <translation>the goal</translation>
    </message>
    <message>
        <source>ожидалась</source>
        <translation>expected</translation>
    </message>
    <message>
        <source>в цели</source>
        <translation>in the goal</translation>
    </message>
    <message>
        <source>комментарий к положительному результату</source>
        <translation>the goal comment for a positive result</translation>
    </message>
    <message>
        <source>ожидался</source>
        <translation>expected</translation>
    </message>
    <message>
        <source>в комментарии к положительному результату</source>
        <translation>in the goal comment for a positive result</translation>
    </message>
    <message>
        <source>комментарий к нулевому результату</source>
        <translation>the goal comment for a zero result</translation>
    </message>
    <message>
        <source>в комментарии к нулевому результату</source>
        <translation>in the goal comment for a zero result</translation>
    </message>
    <message>
        <source>комментарий к отрицательному результату</source>
        <translation>the goal comment for a negative result</translation>
    </message>
    <message>
        <source>в комментарии к отрицательному результату</source>
        <translation>in the goal comment for a negative result</translation>
    </message>
    <message>
        <source>имя переменной %1</source>
        <translation>the name of variable %1</translation>
    </message>
    <message>
        <source>в имени переменной</source>
        <translation>in the name of variable</translation>
    </message>
    <message>
        <source>первое значение переменной %1</source>
        <translation>the first value of variable %1</translation>
    </message>
    <message>
        <source>в значении 1</source>
        <translation>in value 1 of</translation>
    </message>
    <message>
        <source>второе значение переменной %1</source>
        <translation>the second value of variable %1</translation>
    </message>
    <message>
        <source>в значении 2</source>
        <translation>in value 2 of</translation>
    </message>
    <message>
        <source>третье значение переменной %1</source>
        <translation>the third value of variable %1</translation>
    </message>
    <message>
        <source>в значении 3</source>
        <translation>in value 3 of</translation>
    </message>
    <message>
        <source>имя правила %1</source>
        <translation>the name of rule %1</translation>
    </message>
    <message>
        <source>в имени правила</source>
        <translation>in the name of rule</translation>
    </message>
    <message>
        <source>условие правила %1</source>
        <translation>the condition of rule %1</translation>
    </message>
    <message>
        <source>в условии</source>
        <translation>in the condition of</translation>
    </message>
    <message>
        <source>объяснение правила %1</source>
        <translation>the explanation of rule %1</translation>
    </message>
    <message>
        <source>в объяснении</source>
        <translation>in the explanation of</translation>
    </message>
    <message>
        <source>имя родителя правила %1</source>
        <translation>the parent&apos;s name of rule %1</translation>
    </message>
    <message>
        <source>в имени родителя</source>
        <translation>in the parent&apos;s name of</translation>
    </message>
    <message>
        <source>метка GOAL</source>
        <translation>the marker GOAL</translation>
    </message>
    <message>
        <source>число переменных</source>
        <translation>the number of variables</translation>
    </message>
    <message>
        <source>число правил</source>
        <translation>the number of rules</translation>
    </message>
    <message>
        <source>метка END</source>
        <translation>the marker END</translation>
    </message>
    <message>
        <source>Не удалось сохранить сессию: не задано имя файла.</source>
        <translation>Could not save the session: no file name is given.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Не удалось открыть сессию: не задано имя файла.</source>
        <translation>Could not open the session: no file name is given.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>но файл закончился</source>
        <translation>but the file ended</translation>
    </message>
    <message>
        <source>но поле, начатое кавычкой, не закрыто второй кавычкой</source>
        <translation>but a field opened with a quote is not closed by a second quote</translation>
    </message>
    <message>
        <source> не больше %1</source>
        <extracomment>Follows the record expected, &quot;the number of rules&quot;: %1 is the largest number allowed.</extracomment>
        <translation> of at most %1</translation>
    </message>
    <message>
        <source>а записано «%1»</source>
        <extracomment>Follows &quot;expected …, &quot;: %1 is what the line holds.</extracomment>
        <translation>but it reads &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Файл «%1», строка %2: %3.</source>
        <extracomment>%1 is the file&apos;s name, %2 the line, %3 what was expected and what was found there.</extracomment>
        <translation>File &quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>%1 %2, но файл пуст</source>
        <extracomment>%1 is &quot;ожидалось&quot; (expected) in the gender of %2, the record expected.</extracomment>
        <translation>%1 %2, but the file is empty</translation>
    </message>
    <message>
        <source>Файл «%1», строка 1: %2.</source>
        <translation>File &quot;%1&quot;, line 1: %2.</translation>
    </message>
</context>
<context>
    <name>SessionFolder</name>
    <message>
        <source>Имя «%1» не годится для файла сессии: %2 Выберите другое имя.</source>
        <extracomment>%1 is the name typed; %2 is one of the sentences &quot;в нём …&quot; that say why.</extracomment>
        <translation>The name &quot;%1&quot; cannot be used for a session file: %2 Choose another name.</translation>
    </message>
    <message>
        <source>знаки «/» и «\» в нём не допускаются, файл сессии создаётся только в папке сессий.</source>
        <translation>the characters &quot;/&quot; and &quot;\&quot; are not allowed in it, a session file is made only in the sessions folder.</translation>
    </message>
    <message>
        <source>две точки подряд («..») в нём не допускаются.</source>
        <translation>two dots in a row (&quot;..&quot;) are not allowed in it.</translation>
    </message>
    <message>
        <source>в нём есть управляющий знак.</source>
        <translation>it holds a control character.</translation>
    </message>
    <message>
        <source>в нём есть невидимый знак, меняющий направление текста.</source>
        <translation>it holds an invisible character that changes the direction of the text.</translation>
    </message>
    <message>
        <source>в нём есть половина составного знака (суррогат без пары).</source>
        <translation>it holds half of a composite character (an unpaired surrogate).</translation>
    </message>
    <message>
        <source>знак «%1» не может стоять в имени файла.</source>
        <translation>the character &quot;%1&quot; cannot be part of a file name.</translation>
    </message>
    <message>
        <source>«%1» — имя устройства в Windows.</source>
        <translation>&quot;%1&quot; is a device name in Windows.</translation>
    </message>
    <message>
        <source>Папка сессий «%1» не найдена: новую сессию негде создать.</source>
        <translation>The sessions folder &quot;%1&quot; is not found: there is nowhere to make a new session.</translation>
    </message>
    <message>
        <source>В папку сессий «%1» нельзя записывать: новую сессию нельзя там создать. Загрузите сессию из другого места или запустите программу из папки, в которую можно записывать.</source>
        <translation>The sessions folder &quot;%1&quot; cannot be written to: a new session cannot be made there. Load a session from elsewhere or start the program from a folder that can be written to.</translation>
    </message>
    <message>
        <source>«%1» в папке сессий — ссылка на другой файл: сессию с таким именем создать нельзя.</source>
        <translation>&quot;%1&quot; in the sessions folder is a link to another file: a session of that name cannot be made.</translation>
    </message>
    <message>
        <source>«%1» в папке сессий — не файл: сессию с таким именем создать нельзя.</source>
        <translation>&quot;%1&quot; in the sessions folder is not a file: a session of that name cannot be made.</translation>
    </message>
    <message>
        <source>Не удалось создать файл «%1»: %2.</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Could not create the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Не удалось открыть для записи файл «%1»: %2.</source>
        <translation>Could not open the file &quot;%1&quot; for writing: %2.</translation>
    </message>
</context>
<context>
    <name>TestCases</name>
    <message>
        <source>ответов %1, а переменных в базе %2: случай составлен для другой базы</source>
        <translation>%1 answers, but the knowledge base has %2 variables: the case was made for another knowledge base</translation>
    </message>
    <message>
        <source>значение цели: ожидалось %1, получено %2</source>
        <extracomment>%1 is the goal value the case expects, %2 the one the consultation gave.</extracomment>
        <translation>goal value: expected %1, got %2</translation>
    </message>
    <message>
        <source>рекомендация: ожидалось %1, получено %2</source>
        <translation>recommendation: expected %1, got %2</translation>
    </message>
    <message>
        <source>выводов: ожидалось %1, получено %2</source>
        <translation>conclusions: expected %1, got %2</translation>
    </message>
    <message>
        <source>вывод %1: ожидался %2, получен %3</source>
        <extracomment>%1 is the conclusion&apos;s number, %2 the one expected, %3 the one given.</extracomment>
        <translation>conclusion %1: expected %2, got %3</translation>
    </message>
    <message>
        <source>вывод %1: ожидался %2, его нет</source>
        <translation>conclusion %1: expected %2, there is none</translation>
    </message>
    <message>
        <source>вывод %1: лишний %2</source>
        <translation>conclusion %1: unexpected %2</translation>
    </message>
    <message>
        <source>значение цели: записано %1</source>
        <translation>goal value: recorded %1</translation>
    </message>
    <message>
        <source>рекомендация: записана %1</source>
        <translation>recommendation: recorded %1</translation>
    </message>
    <message>
        <source>выводы: записаны, %1</source>
        <translation>conclusions: recorded, %1</translation>
    </message>
</context>
<context>
    <name>WhatIf</name>
    <message>
        <source>Без рекомендации (значение цели вне [-10; 10])</source>
        <translation>No recommendation (goal value outside [-10; 10])</translation>
    </message>
    <message>
        <source>Выводов слишком много (их текст не строится)</source>
        <translation>Too many conclusions (their text is not built)</translation>
    </message>
    <message>
        <source>Рекомендация %1 (значение цели в %2)</source>
        <extracomment>%1 is the goal comment, quoted; %2 its range of goal values, such as &quot;(0.1; 10]&quot;</extracomment>
        <translation>Recommendation %1 (goal value in %2)</translation>
    </message>
    <message>
        <source>хватит одного изменённого ответа, например:</source>
        <translation>one changed answer is enough, for example:</translation>
    </message>
    <message>
        <source>одного изменённого ответа мало, нужны два, например:</source>
        <translation>one changed answer is not enough, two are needed, for example:</translation>
    </message>
    <message>
        <source>среди проверенных наборов ответов не найдено (проверены не все).</source>
        <translation>none found among the answer sets tried (not all were tried).</translation>
    </message>
    <message>
        <source>не получается ни с одним, ни с двумя изменёнными ответами.</source>
        <translation>not reached with one changed answer, nor with two.</translation>
    </message>
    <message>
        <source>%1. %2: %3, а сейчас ответа нет</source>
        <extracomment>One changed answer: %1 the variable&apos;s position, %2 its name, %3 the answer that would be given, %4 the answer given now (each value quoted) One answer given where none is: %1 the variable&apos;s position, %2 its name, %3 the answer, quoted</extracomment>
        <translation>%1. %2: %3, where there is no answer now</translation>
    </message>
    <message>
        <source>%1. %2: %3 вместо %4</source>
        <translation>%1. %2: %3 instead of %4</translation>
    </message>
    <message>
        <source>выводов слишком много</source>
        <translation>too many conclusions</translation>
    </message>
    <message>
        <source>значение цели %1</source>
        <translation>goal value %1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>An example of changed answers: %1 the changes, %2 what they give</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Сейчас: %1.</source>
        <extracomment>%1 is the outcome as it stands: the goal value and the recommendation</extracomment>
        <translation>Now: %1.</translation>
    </message>
    <message>
        <source>Поиск остановлен: наборов ответов для проверки слишком много, проверено %1.</source>
        <extracomment>%1 is how many answer sets were run before the search gave up</extracomment>
        <translation>The search stopped: there are too many answer sets to try; %1 were tried.</translation>
    </message>
    <message>
        <source>Что изменило бы рекомендацию:</source>
        <translation>What would change the recommendation:</translation>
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
        <extracomment>The heads of the columns of the table of files: the file, whether the program loads it, its errors, its warnings and the findings among them that follow from others</extracomment>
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
                 {&quot;files&quot;: [{&quot;file&quot;: …, &quot;readable&quot;: …, &quot;loads&quot;: …,
                 &quot;findings&quot;: […], &quot;errors&quot;: N, &quot;warnings&quot;: M, …}, …],
                 &quot;errors&quot;: …, &quot;warnings&quot;: …};
  --format csv   таблица для электронной таблицы, строка на замечание (файл,
                 строка, важность, код, правило, переменная, текст, откуда
                 следует, загружается ли файл): UTF-8 с меткой порядка байтов,
                 разделитель «;».

Ошибка: правило не может работать так, как задумано; предупреждение: оно
работает, но, вероятно, не так, как задумано. Замечание, которое лишь следует
из другого (исправив то, исправите и это), помечено «следствие» и считается
отдельно, чтобы одна ошибка не считалась несколько раз. Запятая, разбившая поле
файла, называется один раз, а дальше файл читается так, как его задумал автор;
если из-за неё программа файл не загружает, это сказано отдельно (в JSON
&quot;loads&quot;: false при &quot;readable&quot;: true), чтобы такой файл не путался с файлом,
в котором просто много ошибок.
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
                 {&quot;files&quot;: [{&quot;file&quot;: ..., &quot;readable&quot;: ..., &quot;loads&quot;: ...,
                 &quot;findings&quot;: [...], &quot;errors&quot;: N, &quot;warnings&quot;: M, ...}, ...],
                 &quot;errors&quot;: ..., &quot;warnings&quot;: ...};
  --format csv   a table for a spreadsheet, a line per finding (file, line,
                 severity, code, rule, variable, text, what it follows from,
                 whether the file loads): UTF-8 with a byte order mark,
                 separated by &quot;;&quot;.

Error: the rule cannot work as meant; warning: it works, but probably not as
meant. A finding that only follows from another (mend that one and this one is
mended too) is marked &quot;consequence&quot; and counted apart, so that one error is not
counted several times. A comma that split a field of the file is named once,
and from there on the file is read as its author meant it; where because of it
the program does not load the file, that is said apart (in JSON &quot;loads&quot;: false
with &quot;readable&quot;: true), so that such a file is not taken for one that merely
has many errors. A file that cannot be read gives one finding; the other files
are checked.

Exit code: 0 without errors (warnings are allowed), 1 with errors, 2 for a wrong
command line or when some file could not be read.
</translation>
    </message>
    <message>
        <source>%1: примечание: программа этот файл не загружает; замечания выше — о базе, какой её задумал автор.</source>
        <extracomment>%1 is the file</extracomment>
        <translation>%1: note: the program does not load this file; the findings above are about the knowledge base as its author meant it.</translation>
    </message>
    <message>
        <source>Загружается</source>
        <translation>Loads</translation>
    </message>
    <message>
        <source>да</source>
        <extracomment>Whether the program loads the file, in the table of files</extracomment>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>orvik-kb consult</name>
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
    <message>
        <source>orvik-kb consult ФАЙЛ.exs [--answers СПИСОК] [--why] [--what-if]</source>
        <extracomment>The usage line: the command and its options stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb consult FILE.exs [--answers LIST] [--why] [--what-if]</translation>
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
                    цели после каждого добавления; и итоговую рекомендацию;
                    а где программа читает условие или файл иначе, чем они
                    написаны, — как она их читает.
  --what-if         в конце показать, какие наименьшие изменения ответов дают
                    другую рекомендацию: по одному изменённому ответу, где
                    хватает одного, иначе по два; до трёх примеров на каждую.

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
                  recommendation; and where the program reads a condition or
                  the file otherwise than they are written, how it reads them.
  --what-if       at the end, show the smallest changes of the answers that
                  give another recommendation: one changed answer where one is
                  enough, else two; up to three examples for each.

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
</context>
<context>
    <name>orvik-kb diff</name>
    <message>
        <source>orvik-kb diff А.exs Б.exs [--limit N] [--seed S]</source>
        <extracomment>The usage line: the command, its options and their values stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb diff A.exs B.exs [--limit N] [--seed S]</translation>
    </message>
    <message>
        <source>Проводит консультации обеих баз на каждом наборе ответов: ответы 0–3 для
стольких переменных, сколько их в большей из баз. Сообщает, совпадают ли
выводы, значение цели и рекомендация, а если нет — в скольких наборах они
различаются и для каждого вида расхождения один набор с итогами обеих баз.
Наборов больше предела — рассматривается случайная выборка, о чём сказано.
Затем перечислено, каких переменных, значений и правил (по именам) нет в
другой базе. Код выхода: 0 — поведение одинаково, 1 — различается, 2 — файл
не читается или ошибка в командной строке.

  --limit N  наибольшее число наборов для полного перебора, по умолчанию
             1048576 = 4^10, а больше — выборка из N наборов
  --seed S   зерно выборки (по умолчанию 0)
</source>
        <translation>Runs consultations of both knowledge bases on every answer set: answers 0-3 for
as many variables as the larger of the two has. It says whether the
conclusions, goal value and recommendation agree; if not, in how many sets
they differ, and for each kind of difference one set with both outcomes.
Above the limit a random sample of the sets is run, and the output says so.
Then it lists the variables, values and rules (by name) that the other
knowledge base lacks. Exit code: 0 - same behaviour, 1 - different, 2 - a
file does not load or the command line is wrong.

  --limit N  the largest number of sets run in full, by default
             1048576 = 4^10, above it a sample of N sets
  --seed S   the seed of the sample (by default 0)
</translation>
    </message>
    <message>
        <source>%1: «%2» — не целое неотрицательное число.</source>
        <extracomment>%1 is the option, %2 what was given</extracomment>
        <translation>%1: “%2” is not a non-negative whole number.</translation>
    </message>
    <message>
        <source>числа</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>первый файл базы знаний</source>
        <translation>first knowledge base file</translation>
    </message>
    <message>
        <source>второй файл базы знаний</source>
        <translation>second knowledge base file</translation>
    </message>
    <message>
        <source>--limit: нужен хотя бы один набор.</source>
        <translation>--limit: at least one set is needed.</translation>
    </message>
    <message>
        <source>выводы: %1; значение цели %2; рекомендация %3</source>
        <extracomment>%1 the listed conclusions, %2 the goal value, %3 the recommendation</extracomment>
        <translation>conclusions: %1; goal value %2; recommendation %3</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Выводы различаются</source>
        <translation>Conclusions differ</translation>
    </message>
    <message>
        <source>Значение цели различается</source>
        <translation>Goal value differs</translation>
    </message>
    <message>
        <source>Рекомендация различается</source>
        <translation>Recommendation differs</translation>
    </message>
    <message>
        <source>Только в %1 — %2: %3.
</source>
        <extracomment>%1 the file, %2 what kind of thing (variables, values, rules), %3 the list</extracomment>
        <translation>Only in %1 - %2: %3.
</translation>
    </message>
    <message>
        <source>переменные</source>
        <translation>variables</translation>
    </message>
    <message>
        <source>значения</source>
        <translation>values</translation>
    </message>
    <message>
        <source>правила</source>
        <translation>rules</translation>
    </message>
    <message>
        <source>Поведение одинаково: выводы, значение цели и рекомендация совпадают во всех наборах.
</source>
        <translation>Same behaviour: the conclusions, goal value and recommendation agree in every set.
</translation>
    </message>
    <message>
        <source>Поведение различается: наборов с расхождением %1 из %2.
</source>
        <extracomment>%1 how many sets differ, %2 out of how many were run</extracomment>
        <translation>Different behaviour: %1 of %2 sets differ.
</translation>
    </message>
    <message>
        <source>%1: %2; например, ответы %3:
</source>
        <extracomment>%1 what differs, %2 in how many sets, %3 the example&apos;s answers</extracomment>
        <translation>%1: %2; for example, answers %3:
</translation>
    </message>
    <message>
        <source>сравнение двух баз знаний по поведению на наборах ответов</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>comparing two knowledge bases by their behaviour on the answer sets</translation>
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
    <name>orvik-kb grade</name>
    <message>
        <source>orvik-kb grade СЛУЧАИ ФАЙЛ.exs... [--format text|json|csv]</source>
        <extracomment>The usage line: the command, its options and their values stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb grade CASES FILE.exs... [--format text|json|csv]</translation>
    </message>
    <message>
        <source>Прогоняет случаи из файла СЛУЧАИ (эталон преподавателя, orvik-kb test --help)
на каждом файле ФАЙЛ.exs и выводит одну таблицу: файл, читается ли он, сколько
в нём ошибок и предупреждений проверки (orvik-kb check), сколько случаев
пройдено и не пройдено, а под таблицей для каждого не пройденного случая —
первое расхождение. Код выхода: 0 — все случаи пройдены во всех файлах,
1 — какой-то случай не пройден, 2 — какой-то файл не читается, ошибка в
командной строке или в файле случаев.

  --format text  таблица для человека (по умолчанию)
  --format json  один документ JSON: cases и files, у каждого файла file,
                 loads, errors, warnings, а у читаемого — passed, failed и
                 failures (case, difference), у нечитаемого — error
  --format csv   таблица для электронной таблицы в UTF-8, строка на файл:
                 file, loads, errors, warnings, passed, failed, first_differences
</source>
        <translation>Runs the cases of the file CASES (the teacher&apos;s reference, orvik-kb test --help)
on every FILE.exs and prints one table: the file, whether it loads, how many
errors and warnings the check finds in it (orvik-kb check), how many cases
passed and failed; below the table, for every case that failed, the first
difference. Exit code: 0 - every case passed in every file, 1 - some case
failed, 2 - some file does not load, or the command line or the cases file
is wrong.

  --format text  a table for a person (the default)
  --format json  one JSON document: cases and files, for every file file,
                 loads, errors, warnings, and for a file that loads passed,
                 failed and failures (case, difference), else error
  --format csv   a table for a spreadsheet in UTF-8, a row per file:
                 file, loads, errors, warnings, passed, failed, first_differences
</translation>
    </message>
    <message>
        <source>формата: нужен text, json или csv</source>
        <extracomment>What has to follow --format</extracomment>
        <translation>a format: text, json or csv</translation>
    </message>
    <message>
        <source>файл случаев</source>
        <translation>cases file</translation>
    </message>
    <message>
        <source>неизвестный формат «%1»: нужен text, json или csv.</source>
        <extracomment>%1 is what was given after --format</extracomment>
        <translation>unknown format “%1”: use text, json or csv.</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Загружается</source>
        <translation>Loads</translation>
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
        <source>Пройдено</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Не пройдено</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>случай %1: %2</source>
        <extracomment>%1 is the case&apos;s name in quotes, %2 what differs</extracomment>
        <translation>case %1: %2</translation>
    </message>
    <message>
        <source>%1: не читается: %2
</source>
        <extracomment>%1 is the file, %2 the reader&apos;s message</extracomment>
        <translation>%1: does not load: %2
</translation>
    </message>
    <message>
        <source>Файлов: %1, случаев: %2. Все случаи пройдены: %3, какой-то не пройден: %4, не читается: %5.
</source>
        <extracomment>%1 the number of files, %2 of cases; then of files that pass every case, that fail some, that do not load</extracomment>
        <translation>Files: %1, cases: %2. Every case passed: %3, some case failed: %4, does not load: %5.
</translation>
    </message>
    <message>
        <source>оценка группы: случаи преподавателя на файлах студентов</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>grading a class: the teacher&apos;s cases on the students&apos; files</translation>
    </message>
</context>
<context>
    <name>orvik-kb report</name>
    <message>
        <source>orvik-kb report ФАЙЛ.exs [--answers СПИСОК] -o ОТЧЁТ.pdf|ОТЧЁТ.html</source>
        <extracomment>The usage line: the command, its options and their values stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb report FILE.exs [--answers LIST] -o REPORT.pdf|REPORT.html</translation>
    </message>
    <message>
        <source>Пишет отчёт о базе знаний, который можно сдать или напечатать: цель и
пояснения к ней, переменные со значениями, правила с условием, пояснением,
весом и родителем, дерево целей и консультацию с ответами, выводами и
объяснением каждого правила: PDF на листах A4 с номерами страниц или
документ HTML в UTF-8, по окончанию имени файла. Код выхода: 0 —
отчёт записан, 1 — базу не удалось прочитать или отчёт не записан, 2 — ошибка
в командной строке.

  --answers СПИСОК  ответы консультации по порядку переменных через запятую:
                    1, 2 или 3, 0 — без ответа; без списка все без ответа
  -o ОТЧЁТ.pdf      куда записать отчёт (.pdf или .html)
</source>
        <translation>Writes a report on a knowledge base to hand in or print: the goal and its
goal comments, the variables with their values, the rules with condition,
explanation, weight and parent, the goal tree, and a consultation with its
answers, conclusions and the explanation of every rule: a PDF on numbered A4
pages or an HTML document in UTF-8, by the end of the file&apos;s name. Exit code:
0 - the report is written, 1 - the knowledge base could not be read or the
report not written, 2 - the command line is wrong.

  --answers LIST    the consultation&apos;s answers in the order of the variables,
                    separated by commas: 1, 2 or 3, 0 for none; without a
                    list nothing is answered
  -o REPORT.pdf     where to write the report (.pdf or .html)
</translation>
    </message>
    <message>
        <source>списка ответов</source>
        <translation>a list of answers</translation>
    </message>
    <message>
        <source>файла отчёта</source>
        <translation>a report file</translation>
    </message>
    <message>
        <source>не указан файл отчёта (-o).</source>
        <translation>no report file given (-o).</translation>
    </message>
    <message>
        <source>отчёт «%1»: нужен файл .pdf или .html.</source>
        <extracomment>%1 is the file given after -o</extracomment>
        <translation>report “%1”: a .pdf or .html file is needed.</translation>
    </message>
    <message>
        <source> в --answers</source>
        <translation> in --answers</translation>
    </message>
    <message>
        <source>отчёт в PDF здесь не сделать: нет шрифтов Qt Gui.</source>
        <translation>a PDF report cannot be made here: there are no Qt Gui fonts.</translation>
    </message>
    <message>
        <source>не удалось записать отчёт «%1»: %2.</source>
        <extracomment>%1 is the report&apos;s file, %2 why it could not be written</extracomment>
        <translation>could not write the report “%1”: %2.</translation>
    </message>
    <message>
        <source>отчёт о базе знаний и консультации в PDF или HTML</source>
        <extracomment>One line in the list of «orvik-kb --help»</extracomment>
        <translation>a report on the knowledge base and a consultation, in PDF or HTML</translation>
    </message>
</context>
<context>
    <name>orvik-kb test</name>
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
    <message>
        <source>orvik-kb test [--record] [--coverage] ФАЙЛ.exs СЛУЧАИ</source>
        <extracomment>The usage line: the command and its option stay, the words in capitals stand for what the user gives</extracomment>
        <translation>orvik-kb test [--record] [--coverage] FILE.exs CASES</translation>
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
  --coverage  после итогов назвать правила, которых нет в выводах ни одного
              случая, и рекомендации, которых не достигает ни один случай.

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
  --coverage  after the results, name the rules that no case lists in its
              conclusions and the recommendations that no case reaches.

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
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Выведено в консультации при нынешних ответах (строк в выводах: %1).</source>
        <extracomment>The tooltip of a rule the conclusions list: %1 is how many of their lines it has</extracomment>
        <translation>Listed in the consultation with the answers given now (lines in the conclusions: %1).</translation>
    </message>
    <message>
        <source>-дерево.png</source>
        <translation>-tree.png</translation>
    </message>
    <message>
        <source>Рисунок не сохранён: «%1» — файл сессии, и рисунок записался бы на место базы знаний. Выберите другой файл.</source>
        <extracomment>%1 is the session file&apos;s path</extracomment>
        <translation>The picture was not saved: &quot;%1&quot; is the session file, and the picture would take the place of the knowledge base. Choose another file.</translation>
    </message>
    <message>
        <source>Рисунок не сохранён в файл «%1»: %2.</source>
        <extracomment>%1 is the picture&apos;s file, %2 why it could not be written</extracomment>
        <translation>The picture was not saved to the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Рисунок PNG вышел бы размером %1 × %2 точек — слишком большим. Сверните часть узлов дерева или сохраните рисунок в SVG.</source>
        <extracomment>%1 × %2 are the picture&apos;s width and height in points</extracomment>
        <translation>The PNG picture would be %1 × %2 pixels, which is too large. Close some of the tree&apos;s nodes or save the picture as SVG.</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в PNG или SVG: имя файла должно кончаться на «.png» или «.svg».</source>
        <translation>The picture is saved as PNG or SVG: the file name must end in &quot;.png&quot; or &quot;.svg&quot;.</translation>
    </message>
    <message>
        <source>Эта сборка программы сохраняет рисунок только в PNG.</source>
        <translation>This build of the program saves the picture as PNG only.</translation>
    </message>
</context>
<context>
    <name>orvik::LongText</name>
    <message>
        <source>Показаны первые %1 из %2 знаков текста: остальные стоят за «…» в конце и сохранятся, пока «…» на месте.</source>
        <translation>Only the first %1 of %2 characters are shown: the rest is kept behind the «…» at the end as long as the «…» stays in place.</translation>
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
    <message>
        <source>Почему этот вопрос?</source>
        <translation>Why this question?</translation>
    </message>
    <message>
        <source>Почему &amp;этот вопрос?</source>
        <translation>Why t&amp;his question?</translation>
    </message>
    <message>
        <source>От&amp;чёт…</source>
        <translation>&amp;Report…</translation>
    </message>
    <message>
        <source>П&amp;ечать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <extracomment>The types offered in the file dialog of &quot;Отчёт…&quot;</extracomment>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Страница HTML (*.html *.htm)</source>
        <translation>HTML page (*.html *.htm)</translation>
    </message>
    <message>
        <source>Отчёт не сохранён в файл «%1»: %2. Прежний файл, если он был, не изменён.</source>
        <extracomment>%1 is the report&apos;s file, %2 why it could not be written</extracomment>
        <translation>The report is not saved to the file “%1”: %2. The file that was there, if any, is unchanged.</translation>
    </message>
    <message>
        <source>Отчёт не сохранён: «%1» — файл сессии, и отчёт записался бы на место базы знаний. Выберите другой файл.</source>
        <extracomment>%1 is the session file&apos;s path</extracomment>
        <translation>The report is not saved: “%1” is the session file, and the report would replace the knowledge base. Choose another file.</translation>
    </message>
    <message>
        <source>Отчёт не напечатан: принтер сообщил об ошибке.</source>
        <translation>The report is not printed: the printer reported an error.</translation>
    </message>
    <message>
        <source>Отчёт «%1» готовится…</source>
        <translation>Preparing the report «%1»…</translation>
    </message>
    <message>
        <source>Отчёт печатается…</source>
        <translation>Printing the report…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>orvik::QuestionAnswersModel</name>
    <message>
        <source> (сейчас)</source>
        <extracomment>Put behind the answer given now in &quot;Почему этот вопрос?&quot;</extracomment>
        <translation> (now)</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Значение цели</source>
        <translation>Goal value</translation>
    </message>
    <message>
        <source>Рекомендация</source>
        <translation>Recommendation</translation>
    </message>
</context>
<context>
    <name>orvik::QuestionRulesModel</name>
    <message>
        <source>Условие: %1
Пояснение: %2</source>
        <extracomment>The tooltip of a rule in &quot;Почему этот вопрос?&quot;: %1 its condition, %2 its explanation</extracomment>
        <translation>Condition: %1
Explanation: %2</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Правило</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Нужен ответ</source>
        <extracomment>The column of the answer a rule&apos;s condition needs</extracomment>
        <translation>Answer needed</translation>
    </message>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Родитель</source>
        <translation>Parent</translation>
    </message>
    <message>
        <source>Выполнено при ответе</source>
        <extracomment>The column of the answers for which a rule&apos;s condition holds</extracomment>
        <translation>Holds for the answer</translation>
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
    <name>orvik::frmQuestion</name>
    <message>
        <source>Почему этот вопрос?</source>
        <translation>Why this question?</translation>
    </message>
    <message>
        <source>Правила, условия которых читают эту переменную</source>
        <translation>Rules whose conditions read this variable</translation>
    </message>
    <message>
        <source>Что даст каждый ответ (остальные ответы — как сейчас)</source>
        <translation>What each answer would give (the other answers as they are now)</translation>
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
    <message>
        <source>Что изменило бы рекомендацию</source>
        <translation>What would change the recommendation</translation>
    </message>
    <message>
        <source>Поиск…</source>
        <translation>Searching…</translation>
    </message>
</context>
</TS>
