// SPDX-License-Identifier: MIT
#include "frmCheck.h"

#include "FindingsModel.h"
#include "LiveRun.h"
#include "ServiceLook.h"
#include "WrapDelegate.h"

#include "analysis/Explore.h"
#include "model/AnswerTable.h"
#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/ScreenFit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QThreadPool>
#include <QTreeView>

#include <new>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr float WidthTwips = 11400;
constexpr float HeightTwips = 7800;

// About the work after which a check is felt on the user-interface thread: a rule's reading
// and its findings count as one, every answer set of a run over all of them as one per rule.
// The run happens up to 2^20 sets and 3e8 such steps.
constexpr quint64 SlowWork = 4'000'000;

quint64 ExpectedWork(const ES &es)
{
    const auto rules = quint64(es.RuleList.count());
    const int positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    const quint64 sets = AnswerSetCount(positions, false);
    quint64 work = rules * 40 + quint64(es.VarList.count()) * 10;
    if (sets <= (quint64(1) << 20) && sets * std::max<quint64>(rules, 1) <= 300'000'000)
        work += sets * std::max<quint64>(rules, 1);
    return work;
}

} // namespace

frmCheck::frmCheck(const ES &es, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
{
    MakeServiceWindow(this, u"frmCheck"_s, tr("Проверка базы знаний"), WidthTwips, HeightTwips);
    buildControls();
    FitToScreen(this);

    m_live = new LiveRun(this, [this] {
        auto copy = std::make_shared<const ES>(m_es);
        const bool readFile = m_readFile;
        m_readFile = false;
        LiveRun::Job job;
        job.slow = ExpectedWork(*copy) > SlowWork;
        job.work = [this, copy, readFile]() -> LiveRun::Apply {
            try {
                // What the check leaves behind is freed here, not on the window's thread (at the
                // limits the freeing takes tens of milliseconds); the findings go to the model.
                HeldCheck held = CheckHeldKnowledgeBase(*copy, readFile);
                auto arranged = FindingsModel::arrange(std::move(held.check.findings));
                auto shown = std::make_shared<HeldCheck>();
                shown->lines = held.lines;
                shown->check.sets = held.check.sets;
                return [this, copy, shown, arranged]() mutable {
                    showCheck(copy, *shown, arranged, {});
                    // The sets may name variables of millions of characters.
                    QThreadPool::globalInstance()->start(
                        [shown = std::move(shown)]() mutable { shown.reset(); });
                };
            } catch (const std::bad_alloc &) {
                return [this, copy] {
                    showCheck(copy, {}, FindingsModel::arrange({}),
                              tr("Проверка не выполнена: не хватило памяти. Закройте другие "
                                 "программы и измените базу знаний ещё раз."));
                };
            }
        };
        return job;
    });
    connect(m_live, &LiveRun::updated, this, &frmCheck::updated);
    m_live->runNow();
}

void frmCheck::buildControls()
{
    const TwipsPerPixel s = ScreenTwips(this);

    QGroupBox *frame = MakeFrame(this, u"fr_findings"_s, tr("Замечания"), 60, 0, 11280, 6420, s);
    m_list = MakeControl<QTreeView>(frame, u"list_findings"_s, 120, 270, 11040, 6030, s);
    m_list->setAccessibleName(tr("Замечания"));
    m_model = new FindingsModel(m_list);
    m_list->setModel(m_model);
    // The next findings come when the list is scrolled to its end, with their consequences open
    // like the rest.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, m_model, [this](int value) {
        if (value == m_list->verticalScrollBar()->maximum() && m_model->hasMoreRows())
            m_model->fetchMoreRows();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, m_list,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                std::vector<QModelIndex> open;
                for (int row = first; row <= last; ++row)
                    open.push_back(m_model->index(row, 0));
                while (!open.empty()) {
                    const QModelIndex index = open.back();
                    open.pop_back();
                    const int children = m_model->rowCount(index);
                    if (children == 0)
                        continue;
                    m_list->expand(index);
                    for (int row = 0; row < children; ++row)
                        open.push_back(m_model->index(row, 0, index));
                }
            });
    MakeServiceView(m_list);
    // A message takes as many lines as it needs in its column: nothing to scroll to sideways.
    m_list->setWordWrap(true);
    m_list->setUniformRowHeights(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setExpandsOnDoubleClick(false);
    m_list->setItemDelegate(new WrapDelegate(m_list));
    // The message wraps at the width its column has from the start.
    SetColumns(m_list, m_list->header(), { 900, 720, 2700 }, s);

    m_lines = MakeLabel(this, u"l_lines"_s, QString(), 60, 6480, 11280, 300, LightGrey, s);
    m_lines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_summary = MakeLabel(this, u"l_summary"_s, tr("Проверка…"), 60, 6810, 11280, 660, Silver, s);
    m_summary->setWordWrap(true);
    m_summary->setContentsMargins(6, 2, 6, 2);
    MakeCloseBar(this, 0, 7560, WidthTwips, 240, s);

    // A double click or Enter; not QTreeView::activated, which some styles send on a single click.
    connect(m_list, &QTreeView::doubleClicked, this, &frmCheck::activated);
    m_list->installEventFilter(this);
}

void frmCheck::follow()
{
    m_live->request();
}

void frmCheck::followSession()
{
    m_readFile = true;
    m_live->request();
}

bool frmCheck::updating() const
{
    return m_live->busy();
}

void frmCheck::showCheck(const std::shared_ptr<const ES> &es, const HeldCheck &check,
                         const std::shared_ptr<const FindingsModel::Arranged> &arranged,
                         const QString &error)
{
    // The list stays where it was: the same finding selected and at the top, when it is still
    // there, and otherwise the same place.
    const auto placeOf = [this](const QModelIndex &index) {
        const Finding *f = m_model->findingAt(index);
        return f ? std::optional<FindingRef>(f->ref()) : std::nullopt;
    };
    const std::optional<FindingRef> top = placeOf(m_list->indexAt(QPoint(1, 1)));
    const std::optional<FindingRef> current = placeOf(m_list->currentIndex());
    const int scrolled = m_list->verticalScrollBar()->value();
    const int rows = m_model->rowCount();
    const bool sameKnowledgeBase = rows > 0;

    m_model->show(es, arranged, rows);
    m_list->expandAll();
    if (const QModelIndex again = current ? m_model->reveal(*current) : QModelIndex();
        again.isValid())
        m_list->setCurrentIndex(again);
    if (const QModelIndex again = top ? m_model->reveal(*top) : QModelIndex(); again.isValid())
        m_list->scrollTo(again, QAbstractItemView::PositionAtTop);
    else if (sameKnowledgeBase)
        m_list->verticalScrollBar()->setValue(scrolled);

    if (!error.isEmpty()) {
        m_lines->clear();
        m_summary->setText(error);
        return;
    }
    const QString file = QFileInfo(es->SessionPath).fileName();
    m_lines->setText(check.lines == CheckedLines::File
                         ? tr("Номера строк — файла «%1».").arg(file)
                         : tr("Номера строк — те, что будут в файле «%1» после сохранения.")
                               .arg(file.isEmpty() ? tr("сессии") : file));
    const QList<Finding> &findings = m_model->findings();
    QString summary
        = findings.isEmpty() ? tr("Замечаний нет.") : CountsText(CountFindings(findings));
    if (!check.check.sets.explored)
        summary += u' ' + UnexploredNote(check.check.sets, tr("окно «Все ответы» меню «Сервис»"));
    m_summary->setText(summary);
}

bool frmCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activated(m_list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCheck::activated(const QModelIndex &index)
{
    const Finding *f = m_model->findingAt(index);
    if (f)
        emit openRecord(f->rule, f->rule > 0 ? 0 : f->variable);
}

void frmCheck::closeEvent(QCloseEvent *event)
{
    m_live->stop();
    QWidget::closeEvent(event);
}

} // namespace orvik
