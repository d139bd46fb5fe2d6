// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"

#include "analysis/GoalTree.h"

#include <QCoreApplication>
#include <QIODevice>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command, its options and their values stay, the words in capitals
//: stand for what the user gives
constexpr const char *Usage
    = QT_TRANSLATE_NOOP("orvik-kb tree", "orvik-kb tree ФАЙЛ.exs [--format text|dot]");

constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb tree",
    "Дерево целей базы знаний — те же узлы, тексты и порядок, что в окне «Дерево\n"
    "целей»: цель, под ней правила под своими родителями, под каждым правилом строка\n"
    "с переменной его условия. Правила, которые нельзя повесить под их родителя,\n"
    "стоят под целью с пометкой «(!)» и причиной, как в окне. Пустой последний узел\n"
    "окна не выводится.\n"
    "\n"
    "  --format text  (по умолчанию) узел на строку, по два пробела отступа на\n"
    "                 уровень; глубже 32 уровней отступ не растёт, а перед узлом\n"
    "                 стоит номер его уровня в скобках, например «[33] »; тексты\n"
    "                 как в окне, с пробелами в конце; управляющие знаки внутри\n"
    "                 текста (переводы строк, табуляция) показаны значками ␍, ␊, ␉.\n"
    "  --format dot   граф для Graphviz (dot -Tsvg); цвета как в окне: цель\n"
    "                 тёмно-красная, переменные тёмно-зелёные, правила не на\n"
    "                 своём месте красные.\n");

enum class TreeFormat { Text, Dot };

struct TreeArguments
{
    QString file;
    TreeFormat format = TreeFormat::Text;
};

std::optional<QString> parseFormat(const QString &name, TreeFormat &format)
{
    if (name == u"text")
        format = TreeFormat::Text;
    else if (name == u"dot")
        format = TreeFormat::Dot;
    else
        //: %1 is the format given
        return QCoreApplication::translate("orvik-kb tree",
                                           "неизвестный формат «%1»: бывают text и dot.")
            .arg(name);
    return std::nullopt;
}

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, TreeArguments &parsed)
{
    const KbOption options[] = {
        //: What has to follow --format, in «после --format нет %1.»
        { u"--format", QCoreApplication::translate("orvik-kb tree", "формата (text или dot)") },
    };
    const QString files[] = { knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line))
        return error;
    parsed.file = line.files.front();
    if (const std::optional<QString> format = line.value(u"--format"))
        return parseFormat(*format, parsed.format);
    return std::nullopt;
}

// One node per line keeps the outline readable by line tools, so a control character inside a
// text (a rule name may hold a line end) is shown as its picture from the Control Pictures block.
QString outlineText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return out;
}

// A DOT string's contents: quotes and backslashes escaped (so "\N" and friends stay literal),
// each line end as the centred break "\n"; other control characters as their pictures, since
// Graphviz has no escape for them.
QString dotText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\r') {
            out += u"\\n"_s;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\\n"_s;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QChar(char16_t(c.unicode() == 0x7F ? 0x2421 : 0x2400 + c.unicode()));
        } else {
            out += c;
        }
    }
    return out;
}

QString hexColour(const Rgb &rgb)
{
    return u"#%1%2%3"_s.arg(rgb.red, 2, 16, QChar(u'0'))
        .arg(rgb.green, 2, 16, QChar(u'0'))
        .arg(rgb.blue, 2, 16, QChar(u'0'))
        .toUpper();
}

bool isShown(const GoalTreeNode &node)
{
    return node.kind != GoalTreeNode::Kind::End;
}

// Deeper than this, a line's indentation stops growing and the depth is written as a number:
// a chain of rules, each the parent of the next, may be 32766 levels deep, and indenting each
// line by its depth would mean gigabytes of blanks.
constexpr int MaxIndentedDepth = 32;

// The output goes out in pieces of about this many characters, so that a large tree is never
// held whole as text.
constexpr qsizetype ChunkSize = 1 << 16;

// Collects text and writes it to the device as UTF-8 whenever a piece is full. The texts here
// hold no line ends of their own (they are pictured or escaped), so nothing is translated.
class ChunkedOutput
{
public:
    explicit ChunkedOutput(QIODevice &device)
        : m_device(device)
    {
        m_buffer.reserve(ChunkSize + 256);
    }
    ~ChunkedOutput() { flush(); }
    ChunkedOutput(const ChunkedOutput &) = delete;
    ChunkedOutput &operator=(const ChunkedOutput &) = delete;

    ChunkedOutput &operator<<(QStringView text)
    {
        m_buffer += text;
        if (m_buffer.size() >= ChunkSize)
            flush();
        return *this;
    }
    ChunkedOutput &operator<<(QChar c)
    {
        m_buffer += c;
        return *this;
    }

    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        m_device.write(m_buffer.toUtf8());
        m_buffer.clear();
    }

private:
    QIODevice &m_device;
    QString m_buffer;
};

// The nodes in the order the window shows them, each with its depth: a node goes in as the last
// child of its parent, so a later node can come before an earlier one in the display (a rule
// below the first of two rules of the same name shows up under that first one).
QList<std::pair<qsizetype, int>> displayOrder(const GoalTree &tree)
{
    QList<QList<qsizetype>> children(tree.nodes.size());
    for (qsizetype i = 0; i < tree.nodes.size(); ++i) {
        if (tree.nodes.at(i).parent >= 0)
            children[tree.nodes.at(i).parent].append(i);
    }
    QList<std::pair<qsizetype, int>> order;
    order.reserve(tree.nodes.size());
    // Depth-first without recursion: a chain of rules, each the parent of the next, can be
    // thousands of levels deep.
    QList<std::pair<qsizetype, int>> stack;
    for (qsizetype i = tree.nodes.size() - 1; i >= 0; --i) {
        if (tree.nodes.at(i).parent < 0)
            stack.append({ i, 0 });
    }
    while (!stack.isEmpty()) {
        const auto [node, depth] = stack.takeLast();
        order.append({ node, depth });
        const QList<qsizetype> &below = children.at(node);
        for (qsizetype k = below.size() - 1; k >= 0; --k)
            stack.append({ below.at(k), depth + 1 });
    }
    return order;
}

void writeOutline(const GoalTree &tree, QIODevice &device)
{
    const QString deepest(qsizetype(2) * MaxIndentedDepth, u' ');
    ChunkedOutput out(device);
    for (const auto &[index, depth] : displayOrder(tree)) {
        const GoalTreeNode &node = tree.nodes.at(index);
        if (!isShown(node))
            continue;
        if (depth <= MaxIndentedDepth)
            out << QStringView(deepest).first(2 * qsizetype(depth));
        else
            out << deepest << u'[' << QString::number(depth) << u"] ";
        out << outlineText(node.text) << u'\n';
    }
}

void writeDot(const GoalTree &tree, QIODevice &device)
{
    ChunkedOutput out(device);
    out << u"digraph GoalTree {\n"
           u"    rankdir=LR;\n"
           u"    node [shape=box, fontname=\"Arial\"];\n";
    // Graphviz orders siblings by the order of their edges, so the nodes go out as the window
    // shows them.
    for (const auto &[i, depth] : displayOrder(tree)) {
        const GoalTreeNode &node = tree.nodes.at(i);
        if (!isShown(node))
            continue;
        out << u"    n" << QString::number(i) << u" [label=\"" << dotText(node.text) << u'"';
        if (node.colour) {
            const QString colour = hexColour(*node.colour);
            out << u", color=\"" << colour << u"\", fontcolor=\"" << colour << u'"';
        }
        out << u"];\n";
        if (node.parent >= 0) {
            out << u"    n" << QString::number(node.parent) << u" -> n" << QString::number(i)
                << u";\n";
        }
    }
    out << u"}\n";
}

int runTree(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    TreeArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.file);
    if (!es)
        return KbFailed;

    const GoalTree tree = BuildGoalTree(*es);
    if (parsed.format == TreeFormat::Dot)
        writeDot(tree, io.out);
    else
        writeOutline(tree, io.out);
    return KbOk;
}

} // namespace

KbCommand treeCommand()
{
    return KbCommand { u"tree", "orvik-kb tree",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP(
                           "orvik-kb tree",
                           "дерево целей: отступами, как в окне, или в формате Graphviz"),
                       Usage, Help, &runTree };
}

} // namespace orvik
