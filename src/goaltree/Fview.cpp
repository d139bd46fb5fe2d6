// SPDX-License-Identifier: MIT
#include "Fview.h"

#include "TreePicture.h"

#include "analysis/AnswerOutcome.h"
#include "analysis/GoalTree.h"
#include "inference/Conclude.h"
#include "service/LiveRun.h"
#include "service/ServiceLook.h"
#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The node's index in the goal tree, kept in its item.
constexpr int NodeRole = Qt::UserRole + 1;

// The rows around those on show that the column's width is measured on.
constexpr int MeasuredRows = 100;

// The rules listed in the consultation stand out as the why window shows them.
const QColor ListedBack { 222, 242, 222 };

// Building the tree and the consultation's listings of a large knowledge base takes a few tens
// of milliseconds: on a thread, while the window stays with the user.
constexpr qsizetype SlowRules = 4000;
constexpr qsizetype SlowTextLength = 1 << 20;

// One step of a path down the tree: a node by its text (a rule's whole text, or its kind) and,
// for a text that several siblings share, which of them. The steps are made for the nodes that
// were open and found again among their new siblings by one pass over them, so a rebuild never
// names the whole tree.
} // namespace

struct TreeStep
{
    QString text;
    int occurrence = 0;
};

namespace {

QString StepText(const GoalTreeNode &node)
{
    switch (node.kind) {
    case GoalTreeNode::Kind::Goal:
        return u"\u0001G"_s;
    case GoalTreeNode::Kind::Condition:
        return u"\u0001C"_s;
    case GoalTreeNode::Kind::End:
        return u"\u0001E"_s;
    case GoalTreeNode::Kind::Rule:
        break;
    }
    return node.text;
}

QString PathKey(const std::vector<TreeStep> &path, size_t length)
{
    QString key;
    for (size_t i = 0; i < length; ++i)
        key += path[i].text + QChar(0x1f) + QString::number(path[i].occurrence) + QChar(0x1e);
    return key;
}

bool SameTree(const GoalTree &a, const GoalTree &b)
{
    if (a.nodes.size() != b.nodes.size() || a.selected != b.selected)
        return false;
    for (qsizetype i = 0; i < a.nodes.size(); ++i) {
        const GoalTreeNode &x = a.nodes.at(i);
        const GoalTreeNode &y = b.nodes.at(i);
        if (x.kind != y.kind || x.parent != y.parent || x.rule != y.rule || x.text != y.text
            || x.colour != y.colour || x.hint != y.hint)
            return false;
    }
    return true;
}

// Where each node's children lie in the tree's order: children[start[n]..start[n + 1]].
void ChildLists(const GoalTree &tree, std::vector<qsizetype> &start,
                std::vector<qsizetype> &children)
{
    const qsizetype count = tree.nodes.size();
    start.assign(size_t(count) + 1, 0);
    for (const GoalTreeNode &node : tree.nodes) {
        if (node.parent >= 0)
            ++start[size_t(node.parent) + 1];
    }
    for (size_t n = 1; n <= size_t(count); ++n)
        start[n] += start[n - 1];
    children.assign(size_t(count), 0);
    std::vector<qsizetype> next(start.begin(), start.end() - 1);
    for (qsizetype n = 0; n < count; ++n) {
        if (const qsizetype parent = tree.nodes.at(n).parent; parent >= 0)
            children[size_t(next[size_t(parent)]++)] = n;
    }
}

void MarkItem(QTreeWidgetItem *item, const GoalTreeNode &made, const std::vector<qint64> &listed,
              const QString &markText)
{
    QString tip = CutLong(made.hint);
    const bool isListed = made.kind == GoalTreeNode::Kind::Rule && made.rule >= 1
        && size_t(made.rule) <= listed.size() && listed[size_t(made.rule - 1)] > 0;
    if (isListed) {
        item->setBackground(0, ListedBack);
        const QString mark = markText.arg(listed[size_t(made.rule - 1)]);
        tip = tip.isEmpty() ? mark : tip + u'\n' + mark;
    } else if (item->data(0, Qt::BackgroundRole).isValid()) {
        item->setData(0, Qt::BackgroundRole, QVariant());
    }
    if (item->toolTip(0) != tip)
        item->setToolTip(0, tip);
}

// The node's item, without its children; those come when it is first opened.
QTreeWidgetItem *NewItem(const GoalTree &tree, const std::vector<qsizetype> &childStart,
                         const std::vector<qint64> &listed, const QString &markText, qsizetype node)
{
    const GoalTreeNode &made = tree.nodes.at(node);
    // A long name is shown cut: the column would otherwise be measured and drawn at millions of
    // characters' width.
    auto *item = new QTreeWidgetItem(QStringList { CutLong(made.text) });
    item->setData(0, NodeRole, qlonglong(node));
    if (made.colour)
        item->setForeground(0, QColor(made.colour->red, made.colour->green, made.colour->blue));
    if (childStart[size_t(node) + 1] > childStart[size_t(node)])
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    MarkItem(item, made, listed, markText);
    return item;
}

} // namespace

// The goal's item with the first level under it, and where each node's children lie. At the
// limits that level is thousands of rules: the thread that makes the tree makes them too, and
// the window takes them in one step. An item in no view belongs to no thread.
struct FirstLevel
{
    std::vector<qsizetype> childStart;
    std::vector<qsizetype> children;
    std::unique_ptr<QTreeWidgetItem> goal;
};

namespace {

std::unique_ptr<FirstLevel> MakeFirstLevel(const GoalTree &tree, const std::vector<qint64> &listed,
                                           const QString &markText)
{
    auto level = std::make_unique<FirstLevel>();
    ChildLists(tree, level->childStart, level->children);
    level->goal.reset(NewItem(tree, level->childStart, listed, markText, 0));
    QList<QTreeWidgetItem *> first;
    first.reserve(qsizetype(level->childStart[1] - level->childStart[0]));
    for (auto c = level->childStart[0]; c < level->childStart[1]; ++c)
        first << NewItem(tree, level->childStart, listed, markText, level->children[size_t(c)]);
    level->goal->addChildren(first);
    level->goal->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return level;
}

} // namespace

Fview::Fview(const ES &es, Prompts *prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_prompts(prompts)
    , m_shape(std::make_shared<const GoalTree>())
{
    setObjectName(u"Fview"_s);
    setWindowTitle(tr("Дерево целей"));
    const TwipsPerPixel scale = ScreenTwips(this);
    // A fixed single border with the close button only; where it opens is the window system's
    // choice.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixelsX(7245, scale), TwipsToPixelsY(5580, scale));

    m_tree = MakeControl<QTreeWidget>(this, u"Tree"_s, 60, 60, 7095, 5175, scale);
    m_tree->setAccessibleName(tr("Дерево целей"));
    m_tree->setFont(DesignFont(u"Arial"_s, 8.25, true));
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    // The column grows with the texts on show, so a long rule name or a fault's reason is
    // reached by scrolling instead of being cut short (up to the length CutLong keeps).
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Measuring the rows for the column's width lays their texts out: the rows on show and a
    // hundred around them, not the thousand of Qt's default (25 ms at the limits), and again
    // wherever the user scrolls to, so that a long line further down is not cut either.
    m_tree->header()->setResizeContentsPrecision(MeasuredRows);
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { m_tree->header()->resizeSections(QHeaderView::ResizeToContents); });
    // Every row is one line of the same font; with this the view need not measure 60000 rows.
    m_tree->setUniformRowHeights(true);
    m_tree->setRootIsDecorated(true);
    // A double click opens the editor at the rule; the boxes and the arrow keys open nodes.
    m_tree->setExpandsOnDoubleClick(false);
    // The lines between the nodes, with plus and minus boxes: the Windows style draws them,
    // the usual Fusion style draws none.
    if (QStyle *lines = QStyleFactory::create(u"Windows"_s)) {
        lines->setParent(m_tree);
        m_tree->setStyle(lines);
    }
    // A node's children are made when it is first opened: at the limits the first level alone
    // is thousands of rules, and the levels below would double what goes into the view.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        fillChildren(item);
        m_open[size_t(nodeOf(item))] = true;
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { m_open[size_t(nodeOf(item))] = false; });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &Fview::activated);
    m_tree->installEventFilter(this);

    // The window's design has no room for a button: the picture is in the tree's context menu
    // and on Ctrl+S.
    if (m_prompts) {
        auto *picture = new QAction(tr("Сохранить рисунок…"), m_tree);
        picture->setObjectName(u"Mpicture"_s);
        picture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        picture->setShortcutContext(Qt::WindowShortcut);
        connect(picture, &QAction::triggered, this, &Fview::askPicture);
        m_tree->addAction(picture);
        m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    m_finish = MakeControl<QPushButton>(this, u"btn_fin"_s, 60, 5280, 7095, 255, scale);
    m_finish->setText(tr("Закрыть"));
    MakeRedFace(m_finish);
    PressOnEnter(m_finish);
    connect(m_finish, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape(this);

    // A small tree at once, the consultation's marks a moment later. A large one takes longer to
    // make than a user would wait for a window: it is made on a thread with the marks, and the
    // window shows it as soon as it is there.
    const auto large = [](const ES &base) {
        return base.RuleList.count() > SlowRules || TextLength(base) > SlowTextLength;
    };
    const bool madeLater = large(es);
    if (!madeLater)
        showTree(std::make_shared<const GoalTree>(BuildGoalTree(es)), {}, nullptr);
    FitToScreen(this);

    m_live = new LiveRun(this, [this, large] {
        auto copy = std::make_shared<ES>(m_es);
        LiveRun::Job job;
        job.slow = large(*copy);
        job.work = [this, copy, shown = m_shape, marks = markText()]() mutable -> LiveRun::Apply {
            auto tree = std::make_shared<const GoalTree>(BuildGoalTree(*copy));
            const InferencePlan plan = PlanInference(*copy);
            OutcomeRunner runner(*copy, plan);
            auto listed
                = std::make_shared<std::vector<qint64>>(runner.listings(HeldAnswers(*copy)));
            // What is no longer needed goes here, not on the window's thread. The tree on show
            // stays as it is while this runs: only the result of this work replaces it.
            copy.reset();
            if (!shown->nodes.isEmpty() && SameTree(*tree, *shown)) {
                tree.reset();
                return [this, listed] { updateMarks(std::move(*listed)); };
            }
            shown.reset();
            std::shared_ptr<FirstLevel> level = MakeFirstLevel(*tree, *listed, marks);
            return [this, tree, listed, level] {
                showTree(tree, std::move(*listed), std::make_unique<FirstLevel>(std::move(*level)));
            };
        };
        return job;
    });
    connect(m_live, &LiveRun::updated, this, &Fview::updated);
    if (madeLater) {
        m_live->runNow();
    } else {
        // After a quiet moment, so that the window is drawn first and no thread makes the tree
        // again while it is.
        m_live->request();
    }
}

Fview::~Fview() = default;

void Fview::follow()
{
    m_live->request();
}

bool Fview::updating() const
{
    return m_live->busy();
}

qsizetype Fview::nodeOf(const QTreeWidgetItem *item) const
{
    return item ? qsizetype(item->data(0, NodeRole).toLongLong()) : -1;
}

QTreeWidgetItem *Fview::makeItem(qsizetype node)
{
    QTreeWidgetItem *item = NewItem(*m_shape, m_childStart, m_listed, m_markText, node);
    m_items[size_t(node)] = item;
    return item;
}

void Fview::markItem(QTreeWidgetItem *item, qsizetype node) const
{
    MarkItem(item, m_shape->nodes.at(node), m_listed, m_markText);
}

void Fview::fillChildren(QTreeWidgetItem *item)
{
    const qsizetype node = nodeOf(item);
    if (node < 0 || m_filled[size_t(node)])
        return;
    m_filled[size_t(node)] = true;
    QList<QTreeWidgetItem *> children;
    const auto first = size_t(m_childStart[size_t(node)]);
    const auto end = size_t(m_childStart[size_t(node) + 1]);
    children.reserve(qsizetype(end - first));
    for (size_t c = first; c < end; ++c)
        children << makeItem(m_children[c]);
    item->addChildren(children);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void Fview::updateMarks(std::vector<qint64> listed)
{
    // Only the rules whose listings changed are marked anew, and the view is told of them
    // by one repaint: a change of data per item would cost it a pass each.
    const std::vector<qint64> old = std::exchange(m_listed, std::move(listed));
    QAbstractItemModel *model = m_tree->model();
    const bool blocked = model->blockSignals(true);
    for (size_t n = 0; n < m_items.size(); ++n) {
        const qsizetype rule = m_shape->nodes.at(qsizetype(n)).rule;
        if (!m_items[n] || rule < 1
            || m_shape->nodes.at(qsizetype(n)).kind != GoalTreeNode::Kind::Rule)
            continue;
        const auto r = size_t(rule - 1);
        const qint64 was = r < old.size() ? old[r] : 0;
        const qint64 now = r < m_listed.size() ? m_listed[r] : 0;
        if (was != now)
            markItem(m_items[n], qsizetype(n));
    }
    model->blockSignals(blocked);
    m_tree->viewport()->update();
}

QString Fview::markText()
{
    //: The tooltip of a rule the conclusions list: %1 is how many of their lines it has
    return tr("Выведено в консультации при нынешних ответах (строк в выводах: %1).");
}

// The rebuild keeps the user's place in one pass: what was open and selected named, the tree
// made anew, the same nodes opened and selected again.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void Fview::showTree(std::shared_ptr<const GoalTree> tree, std::vector<qint64> listed,
                     std::unique_ptr<FirstLevel> made)
{
    m_markText = markText();

    // What the user opened and selected, named so that the new tree finds it again: by the texts
    // of the rules on the way down.
    const bool first = m_items.empty();
    QHash<QString, std::vector<TreeStep>> openedUnder; // by the path above: the steps opened there
    bool goalOpen = true;
    std::vector<TreeStep> current;
    int scrolled = 0;
    int across = 0;
    if (!first) {
        // QTreeWidgetItem::isExpanded looks the item up among its siblings: on the first level
        // of a large tree that would be quadratic.
        for (size_t n = 0; n < m_items.size(); ++n) {
            if (!m_items[n] || !m_open[n])
                continue;
            const std::vector<TreeStep> path = stepsTo(qsizetype(n));
            if (path.size() == 1)
                continue;
            openedUnder[PathKey(path, path.size() - 1)].push_back(path.back());
        }
        goalOpen = m_open[0];
        if (QTreeWidgetItem *item = m_tree->currentItem())
            current = stepsTo(nodeOf(item));
        scrolled = m_tree->verticalScrollBar()->value();
        across = m_tree->horizontalScrollBar()->value();
    }

    std::shared_ptr<const GoalTree> old = std::exchange(m_shape, std::move(tree));
    // Freeing the nodes of a large tree takes a while: not on the window's thread.
    if (old.use_count() == 1 && old->nodes.size() > 2 * SlowRules)
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
    m_listed = std::move(listed);
    if (!made)
        made = MakeFirstLevel(*m_shape, m_listed, m_markText);
    const qsizetype count = m_shape->nodes.size();
    m_childStart = std::move(made->childStart);
    m_children = std::move(made->children);

    m_tree->setUpdatesEnabled(false);
    // The old items are freed off the window's thread: taken out of the view, they belong to
    // no thread, and deleting thousands of them takes a while.
    if (QTreeWidgetItem *old = m_tree->takeTopLevelItem(0))
        QThreadPool::globalInstance()->start([old] { delete old; });
    m_tree->clear();
    m_items.assign(size_t(count), nullptr);
    m_filled.assign(size_t(count), false);
    m_open.assign(size_t(count), false);
    // The first level goes in with the goal at once: the view then takes one insertion.
    QTreeWidgetItem *goal = made->goal.release();
    m_items[0] = goal;
    m_filled[0] = true;
    for (int c = 0; c < goal->childCount(); ++c)
        m_items[size_t(m_children[size_t(m_childStart[0]) + size_t(c)])] = goal->child(c);
    m_tree->addTopLevelItem(goal);

    // The design's start: the end node selected, which opens the goal; the tree at its top.
    if (first) {
        QTreeWidgetItem *selected = m_items[size_t(m_shape->selected)];
        for (QTreeWidgetItem *above = selected->parent(); above; above = above->parent())
            above->setExpanded(true);
        m_tree->setUpdatesEnabled(true);
        // The view would scroll down to the selected node when the window shows, and with many
        // rules the goal would be out of sight. The tree opens at its top instead.
        m_tree->setAutoScroll(false);
        m_tree->setCurrentItem(selected);
        m_tree->setAutoScroll(true);
        m_tree->scrollToTop();
        // The column is sized to the rows near the ones on show; far below the goal they can
        // all be shorter than it, and the goal would be cut when the user scrolls back up.
        m_tree->header()->setMinimumSectionSize(
            m_tree->sizeHintForIndex(m_tree->indexFromItem(goal)).width() + m_tree->indentation());
        return;
    }

    // The nodes that were open open again, from the goal down; a node whose path is gone stays
    // closed, as a new one starts.
    std::vector<TreeStep> path { TreeStep { StepText(m_shape->nodes.at(0)), 0 } };
    const std::function<void(QTreeWidgetItem *)> reopen = [&](QTreeWidgetItem *item) {
        fillChildren(item);
        item->setExpanded(true);
        const auto under = openedUnder.constFind(PathKey(path, path.size()));
        if (under == openedUnder.constEnd())
            return;
        for (const TreeStep &step : *under) {
            const qsizetype child = childByStep(nodeOf(item), step);
            if (child < 0)
                continue;
            path.push_back(step);
            reopen(m_items[size_t(child)]);
            path.pop_back();
        }
    };
    if (goalOpen)
        reopen(goal);

    // The node selected is found again by its path. A rule that moved (its parent changed) is
    // found where it went, and shown there; anything else falls back to the nearest node above
    // it that is still there.
    QTreeWidgetItem *selected = goal;
    size_t level = 1;
    for (; level < current.size(); ++level) {
        fillChildren(selected);
        const qsizetype found = childByStep(nodeOf(selected), current[level]);
        if (found < 0)
            break;
        selected = m_items[size_t(found)];
    }
    if (level < current.size() && current.back().occurrence == 0) {
        const QString &text = current.back().text;
        for (qsizetype n = 1; n < m_shape->nodes.size(); ++n) {
            const GoalTreeNode &made = m_shape->nodes.at(n);
            if (made.kind != GoalTreeNode::Kind::Rule || made.text != text)
                continue;
            std::vector<qsizetype> above;
            for (qsizetype up = made.parent; up >= 0; up = m_shape->nodes.at(up).parent)
                above.insert(above.begin(), up);
            for (const qsizetype up : above) {
                fillChildren(m_items[size_t(up)]);
                m_items[size_t(up)]->setExpanded(true);
            }
            selected = m_items[size_t(n)];
            break;
        }
    }
    m_tree->setUpdatesEnabled(true);
    m_tree->setAutoScroll(false);
    m_tree->setCurrentItem(selected);
    m_tree->setAutoScroll(true);
    m_tree->verticalScrollBar()->setValue(scrolled);
    m_tree->horizontalScrollBar()->setValue(across);
}

std::vector<TreeStep> Fview::stepsTo(qsizetype node) const
{
    std::vector<TreeStep> path;
    for (qsizetype n = node; n >= 0; n = m_shape->nodes.at(n).parent) {
        const GoalTreeNode &made = m_shape->nodes.at(n);
        TreeStep step { StepText(made), 0 };
        if (made.kind == GoalTreeNode::Kind::Rule) {
            const qsizetype parent = made.parent;
            for (auto c = m_childStart[size_t(parent)]; c < m_childStart[size_t(parent) + 1]; ++c) {
                const qsizetype sibling = m_children[size_t(c)];
                if (sibling == n)
                    break;
                if (m_shape->nodes.at(sibling).text == made.text)
                    ++step.occurrence;
            }
        }
        path.insert(path.begin(), std::move(step));
    }
    return path;
}

qsizetype Fview::childByStep(qsizetype node, const TreeStep &step) const
{
    int seen = 0;
    for (auto c = m_childStart[size_t(node)]; c < m_childStart[size_t(node) + 1]; ++c) {
        const qsizetype child = m_children[size_t(c)];
        const GoalTreeNode &made = m_shape->nodes.at(child);
        const bool same = made.kind == GoalTreeNode::Kind::Rule ? made.text == step.text
                                                                : StepText(made) == step.text;
        if (same && seen++ == step.occurrence)
            return child;
    }
    return -1;
}

void Fview::activated(QTreeWidgetItem *item)
{
    const qsizetype node = nodeOf(item);
    if (node < 0)
        return;
    if (const qsizetype rule = m_shape->nodes.at(node).rule; rule > 0)
        emit openRule(rule);
}

bool Fview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activated(m_tree->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Fview::askPicture()
{
    if (!m_prompts)
        return;
    QString path = ChooseSaveTarget(
        *m_prompts, this, m_es, tr("-дерево.png"), u"*.png *.svg"_s,
        //: %1 is the session file's path
        tr("Рисунок не сохранён: «%1» — файл сессии, и рисунок записался бы на место базы "
           "знаний. Выберите другой файл."));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += u".png"_s;
    if (const QString error = savePicture(path); !error.isEmpty())
        m_prompts->showError(this, error, {});
}

QString Fview::savePicture(const QString &path) const
{
    // The rows on show: every node whose nodes above are all open, in the view's order.
    QList<PictureRow> rows;
    const std::function<void(const QTreeWidgetItem *, int, int)> walk =
        [&](const QTreeWidgetItem *item, int depth, int parent) {
            PictureRow row;
            row.depth = depth;
            row.parent = parent;
            row.text = item->text(0);
            if (const QVariant foreground = item->data(0, Qt::ForegroundRole); foreground.isValid())
                row.foreground = foreground.value<QBrush>().color();
            row.marked = item->data(0, Qt::BackgroundRole).isValid();
            const int at = int(rows.size());
            rows << row;
            if (!m_open[size_t(nodeOf(item))])
                return;
            for (int c = 0; c < item->childCount(); ++c)
                walk(item->child(c), depth + 1, at);
        };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i), 0, -1);

    QString error;
    const QByteArray bytes = TreePicture(rows, m_tree->font(), path, windowTitle(), &error);
    if (!error.isEmpty())
        return error;
    if (const QString reason = WriteWholeFile(path, bytes); !reason.isEmpty()) {
        //: %1 is the picture's file, %2 why it could not be written
        return tr("Рисунок не сохранён в файл «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    }
    return {};
}

void Fview::closeEvent(QCloseEvent *event)
{
    m_live->stop();
    QWidget::closeEvent(event);
}

} // namespace orvik
