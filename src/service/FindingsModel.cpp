// SPDX-License-Identifier: MIT
#include "FindingsModel.h"

#include "toolkit/LongText.h"
#include "toolkit/PlainText.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QStyle>
#include <QThreadPool>

#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The severity's own cell in a pale red or yellow behind its icon; a finding that only follows
// from another in grey, so the eye goes to the ones to mend.
const QColor ErrorBack { 255, 214, 214 };
const QColor WarningBack { 255, 240, 190 };
const QColor FollowingText { 100, 100, 100 };

// One finding's place in the tree. Links are indices, not pointers, and the same number serves as
// the position in findings, in nodes and as the internalId of the model's indexes.
struct Node
{
    int parent = -1; // index into the nodes, -1 at the top
    int row = 0; // among its parent's children
    std::vector<int> children;
};

} // namespace

// Hashing a finding's place, not a text made of it: 30000 findings are arranged in a moment.
// It stands beside FindingRef, where QHash looks for it, and is this file's own.
static size_t qHash(const FindingRef &ref, size_t seed = 0)
{
    // Findings equal as places must hash alike, so a field that the comparison of FindingRef
    // ignores must not be added here.
    return qHashMulti(seed, ref.line, ref.code, ref.rule, ref.variable);
}

// It is filled by arrange() and held as const afterwards, so the indices in it stay right for as
// long as a model shows it.
struct FindingsModel::Arranged
{
    QList<Finding> findings; // nodes[i] is findings[i]
    std::vector<Node> nodes;
    std::vector<int> top;
    // reveal() looks places up here. Consequences are hung by the last finding of a place instead,
    // which arrange() keeps in a map of its own.
    QHash<FindingRef, int> first; // the first finding of each place
};

// Starting with an empty arrangement rather than a null one lets the other methods read m_arranged
// without a test before the first show().
FindingsModel::FindingsModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_arranged(std::make_shared<const Arranged>())
{ }

FindingsModel::~FindingsModel()
{
    // A window closing at the limits would wait for its findings to be freed.
    if (m_arranged.use_count() == 1 && m_arranged->findings.size() > 1000) {
        // The lambda takes over the last reference, so the memory is freed on a pool thread. With
        // another owner left there is nothing to free here, and a short list is freed in place.
        QThreadPool::globalInstance()->start(
            [old = std::move(m_arranged)]() mutable { old.reset(); });
    }
}

// The reference is into the arrangement shown now; do not keep it past the next show().
const QList<Finding> &FindingsModel::findings() const
{
    return m_arranged->findings;
}

// Joins the four fields that also make up a FindingRef's hash. Findings that agree in all of them
// share one key, so it names a place and not a single finding.
QString FindingsModel::keyOf(const Finding &f)
{
    return u"%1|%2|%3|%4"_s.arg(f.code).arg(f.line).arg(f.rule).arg(f.variable);
}

// Works in three passes: the places, the parents, the rows. The first must be complete before the
// second, as a consequence may name a finding further down the list. For findings A, B (following
// A) and A again, first holds 0 and last holds 2 for A, so B hangs under the second A; the top
// rows are 0 and 2, and finding 2 has the child 1.
std::shared_ptr<const FindingsModel::Arranged> FindingsModel::arrange(QList<Finding> findings)
{
    auto made = std::make_shared<Arranged>();
    made->findings = std::move(findings);
    const QList<Finding> &all = made->findings;
    std::vector<Node> &nodes = made->nodes;
    // Every parent starts as -1, which the walk up in the second pass relies on: a finding not yet
    // placed ends it.
    nodes.assign(size_t(all.size()), Node());

    // A consequence hangs under the last finding of the place it names.
    QHash<FindingRef, int> last;
    last.reserve(all.size());
    made->first.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const FindingRef ref = all.at(i).ref();
        if (!made->first.contains(ref))
            made->first.insert(ref, int(i));
        last.insert(ref, int(i));
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Finding &f = all.at(i);
        int parent = -1;
        if (f.follows) {
            parent = last.value(*f.follows, -1);
            // A finding never hangs under itself or under one that hangs under it.
            for (int above = parent; above >= 0; above = nodes[size_t(above)].parent) {
                // The walk has come back to the finding being placed, so linking it would close a
                // ring and later walks up would not end. If 0 follows 1 and 1 follows 0, finding 0
                // is hung under 1 first, and 1 then stays at the top.
                if (above == int(i)) {
                    parent = -1;
                    break;
                }
            }
        }
        nodes[size_t(i)].parent = parent;
    }
    // Going through the findings in order keeps siblings in the order of the list. The row is the
    // number of siblings already there, taken before this one is added.
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::vector<int> &siblings
            = nodes[i].parent < 0 ? made->top : nodes[size_t(nodes[i].parent)].children;
        nodes[i].row = int(siblings.size());
        siblings.push_back(int(i));
    }
    return made;
}

// Arranges on the calling thread; the overload below takes an arrangement that is already made.
void FindingsModel::show(std::shared_ptr<const ES> es, QList<Finding> findings)
{
    show(std::move(es), arrange(std::move(findings)));
}

void FindingsModel::show(std::shared_ptr<const ES> es, std::shared_ptr<const Arranged> arranged,
                         int keptRows)
{
    // The internalIds of old indexes are positions in the old arrangement, so everything they lead
    // to is exchanged inside one reset, which makes views drop them. The old data is held in
    // locals until the reset is over.
    beginResetModel();
    std::shared_ptr<const Arranged> old = std::exchange(m_arranged, std::move(arranged));
    std::shared_ptr<const ES> oldEs = std::exchange(m_es, std::move(es));
    // At least FetchRows top rows are shown at once, more if keptRows asks for more, but never
    // more than there are.
    m_fetched = std::min(int(m_arranged->top.size()), std::max(keptRows, FetchRows));
    // The cut texts are keyed by a finding's position, which now means another finding.
    m_cut.clear();
    endResetModel();
    // Freeing the findings of a large check takes a while: not on the window's thread.
    if (old.use_count() == 1 && old->findings.size() > 1000) {
        QThreadPool::globalInstance()->start(
            [old = std::move(old), oldEs = std::move(oldEs)]() mutable {
                old.reset();
                oldEs.reset();
            });
    }
}

// An index of another model, such as a proxy, is refused, as its internalId would mean something
// else. The pointer lasts only as long as the arrangement shown.
const Finding *FindingsModel::findingAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return &m_arranged->findings.at(qsizetype(index.internalId()));
}

// Finds the first finding of the place and climbs to its top-level ancestor. That row must be
// fetched before the index is handed out, since a view does not know rows past m_fetched. Only top
// rows are held back, so nothing needs fetching on the way down. The index is invalid when no
// finding has the place.
QModelIndex FindingsModel::reveal(const FindingRef &ref)
{
    const auto found = m_arranged->first.constFind(ref);
    if (found == m_arranged->first.cend())
        return {};
    const int i = *found;
    int top = i;
    while (m_arranged->nodes[size_t(top)].parent >= 0)
        top = m_arranged->nodes[size_t(top)].parent;
    // fetchTo() takes a number of rows, not a row, hence the one added: top row 250 needs 251
    // rows. It does nothing if they are already there.
    fetchTo(m_arranged->nodes[size_t(top)].row + 1);
    return createIndex(m_arranged->nodes[size_t(i)].row, 0, quintptr(i));
}

bool FindingsModel::hasMoreRows() const
{
    return m_fetched < int(m_arranged->top.size());
}

void FindingsModel::fetchMoreRows()
{
    fetchTo(m_fetched + FetchRows);
}

void FindingsModel::fetchTo(int rows)
{
    rows = std::min(rows, int(m_arranged->top.size()));
    if (rows <= m_fetched)
        return;
    // The last row is inclusive: growing from 200 to 400 announces rows 200 to 399. The count
    // changes between the two calls, as the model must not show the rows before they are
    // announced.
    beginInsertRows({}, m_fetched, rows - 1);
    m_fetched = rows;
    endInsertRows();
}

// Each index carries the finding's place in the report.
QModelIndex FindingsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    const std::vector<int> &rows = parent.isValid()
        ? m_arranged->nodes[size_t(parent.internalId())].children
        : m_arranged->top;
    // Only the first column has children; rowCount() keeps the same rule.
    if (parent.isValid() && parent.column() != 0)
        return {};
    // A top row not yet fetched is treated as absent even though the arrangement has it, so that
    // index() agrees with rowCount().
    if (size_t(row) >= rows.size() || (!parent.isValid() && row >= m_fetched))
        return {};
    return createIndex(row, column, quintptr(rows[size_t(row)]));
}

// A parent index is made in column 0, the one column that has children.
QModelIndex FindingsModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int up = m_arranged->nodes[size_t(child.internalId())].parent;
    if (up < 0)
        return {};
    return createIndex(m_arranged->nodes[size_t(up)].row, 0, quintptr(up));
}

// At the top it gives the rows fetched so far; below a finding it gives all its consequences at
// once.
int FindingsModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_fetched;
    if (parent.column() != 0)
        return 0;
    return int(m_arranged->nodes[size_t(parent.internalId())].children.size());
}

int FindingsModel::columnCount(const QModelIndex & /*parent*/) const
{
    return ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    const Finding *f = findingAt(index);
    if (!f)
        return {};
    const bool error = f->severity == Finding::Severity::Error;
    switch (role) {
    case RuleRole:
        return qlonglong(f->rule);
    case VariableRole:
        return qlonglong(f->variable);
    case KeyRole:
        return keyOf(*f);
    case Qt::ForegroundRole:
        return f->follows ? QVariant(QBrush(FollowingText)) : QVariant();
    case Qt::BackgroundRole:
        if (index.column() != Severity)
            return {};
        return QBrush(error ? ErrorBack : WarningBack);
    case Qt::DecorationRole:
        if (index.column() != Severity)
            return {};
        return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                         : QStyle::SP_MessageBoxWarning);
    case Qt::ToolTipRole:
        if (index.column() == Severity || index.column() == Message) {
            // The message is asked for through data(), so the severity cell, which shows only an
            // icon, explains itself with the same shortened text as the message cell.
            return PlainToolTip(SeverityTitle(f->severity) + u": "_s
                                + data(index.siblingAtColumn(Message), Qt::DisplayRole).toString());
        }
        return PlainToolTip(data(index, Qt::DisplayRole).toString());
    case Qt::TextAlignmentRole:
        return int((index.column() == Line ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (Column(index.column())) {
    case Severity:
        return {};
    case Line:
        return f->line > 0 ? QString::number(f->line) : QString();
    case Subject:
        // Rules and variables are numbered from 1, so 0 means none and the count itself is a valid
        // number. The check against the list keeps a number outside it from being looked up. A
        // finding with both is named by its rule.
        if (f->rule > 0 && f->rule <= m_es->RuleList.count()) {
            return tr("правило %1 «%2»")
                .arg(f->rule)
                .arg(shown(qsizetype(index.internalId()), Subject,
                           m_es->RuleList.at(f->rule).RuleName()));
        }
        if (f->variable > 0 && f->variable <= m_es->VarList.count()) {
            return tr("переменная %1 «%2»")
                .arg(f->variable)
                .arg(shown(qsizetype(index.internalId()), Subject,
                           m_es->VarList.at(f->variable).VarName()));
        }
        return {};
    case Message:
        // Only the message itself is shortened. The consequence text is added after the cut, so it
        // stays visible behind a very long message.
        return QString(shown(qsizetype(index.internalId()), Message, f->message)
                       + (f->follows ? u' ' + ConsequenceText(*f->follows) : QString()));
    case ColumnCount:
        break;
    }
    return {};
}

// Views ask for the same cells again and again, so a long text is cut once and kept until show()
// clears the cache. Short texts are returned as they are and take no room in it.
QString FindingsModel::shown(qsizetype finding, int column, const QString &text) const
{
    if (text.size() <= LongTextCut)
        return text;
    // As column is below ColumnCount, each cell has a key of its own: with four columns, finding 5
    // in column 2 gives 22.
    const qsizetype key = finding * ColumnCount + column;
    if (const auto cut = m_cut.constFind(key); cut != m_cut.cend())
        return *cut;
    return *m_cut.insert(key, CutLong(text));
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Severity:
        return tr("Вид");
    case Line:
        return tr("Строка");
    case Subject:
        return tr("Правило или переменная");
    case Message:
        return tr("Замечание");
    case ColumnCount:
        break;
    }
    return {};
}

} // namespace orvik
