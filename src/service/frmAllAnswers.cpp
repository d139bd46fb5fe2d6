// SPDX-License-Identifier: MIT
#include "frmAllAnswers.h"

#include "ServiceLook.h"

#include "analysis/ExploreTable.h"
#include "model/Numbers.h"
#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/PlainText.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Runs a knowledge base through its answer sets on a worker thread and shows the totals, with a
// clickable example set where there is one. explore() and saveTable() both prepare a fresh control
// block and pass their work and its completion to runOnThread(), which has room for one job: a
// non-null m_thread means it is taken. The worker touches no widget; it shares with the window
// only the copied knowledge base, the control block and a result object that the completion reads
// once the thread has ended. A request to explore during a job cancels that job and is carried out
// after it.
constexpr float WidthTwips = 10800;
constexpr float HeightTwips = 8400;

// How often the progress bar looks at the run: often enough to move smoothly, seldom enough
// to cost nothing.
constexpr int PollMs = 100;
// The bar counts in fixed steps rather than sets, because a 64-bit number of sets need not fit the
// bar's int range.
constexpr int ProgressSteps = 1000;

// The example column: a set to click, drawn as a link.
constexpr int AnswersColumn = 2;
// Holds an example's answers as a list of ints. Rows without an example have no data here, which
// is how exampleClicked() tells them apart.
constexpr int AnswersRole = Qt::UserRole + 1;
const QColor LinkColour { 0, 0, 192 };

} // namespace

// The order matters: explore() reads the check box made by buildControls() and starts m_poll
// through setRunning(), so it has to come last.
frmAllAnswers::frmAllAnswers(const ES &es, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_prompts(prompts)
{
    MakeServiceWindow(this, u"frmAllAnswers"_s, tr("Все ответы"), WidthTwips, HeightTwips);
    buildControls();
    FitToScreen(this);
    m_poll = new QTimer(this);
    m_poll->setInterval(PollMs);
    connect(m_poll, &QTimer::timeout, this, &frmAllAnswers::showProgress);
    explore();
}

// The worker holds a raw pointer into m_control, and its completion uses this window, so the
// thread has to be over before the members go.
frmAllAnswers::~frmAllAnswers()
{
    stopThread();
}

void frmAllAnswers::buildControls()
{
    const TwipsPerPixel s = ScreenTwips(this);

    m_answered = MakeControl<QCheckBox>(this, u"chk_answered"_s, 120, 105, 4080, 375, s);
    m_answered->setText(tr("только отвеченные (ответы 1–3)"));
    m_run = MakeServiceButton(this, u"btn_run"_s, tr("Перебрать"), 4320, 90, 2040, 405, s);
    m_cancel = MakeServiceButton(this, u"btn_cancel"_s, tr("Отмена"), 6480, 90, 2040, 405, s);
    m_table
        = MakeServiceButton(this, u"btn_table"_s, tr("Сохранить таблицу…"), 8640, 90, 2040, 405, s);
    m_progress = MakeControl<QProgressBar>(this, u"progress"_s, 120, 600, 10560, 300, s);
    m_progress->setRange(0, ProgressSteps);
    m_progress->setTextVisible(true);

    m_sets = MakeLabel(this, u"l_sets"_s, QString(), 120, 1020, 10560, 600, Silver, s);
    m_sets->setWordWrap(true);
    m_sets->setContentsMargins(6, 2, 6, 2);

    QWidget *results = MakeFrame(this, u"fr_results"_s, tr("Значения цели и рекомендации"), 60,
                                 1740, 10680, 3300, s);
    m_examples = MakeControl<QTreeWidget>(results, u"Examples"_s, 120, 270, 10440, 2910, s);
    m_examples->setAccessibleName(tr("Значения цели и рекомендации"));
    MakeServiceView(m_examples);
    m_examples->setRootIsDecorated(false);
    // Each row is one line high, which lets the view skip measuring every item.
    m_examples->setUniformRowHeights(true);
    m_examples->setColumnCount(3);
    m_examples->setHeaderLabels(
        { tr("Значение или рекомендация"), tr("Наборов"), tr("Например (щёлкните)") });
    SetColumns(m_examples, m_examples->header(), { 5100, 2040 }, s);

    QWidget *never
        = MakeFrame(this, u"fr_never"_s, tr("Правила, которых нет в выводах ни одного набора"), 60,
                    5160, 10680, 2880, s);
    m_never = MakeControl<QListWidget>(never, u"list_never"_s, 120, 270, 10440, 2490, s);
    m_never->setAccessibleName(tr("Правила, которых нет в выводах ни одного набора"));
    MakeServiceView(m_never);
    m_never->setUniformItemSizes(true);

    MakeCloseBar(this, 0, 8160, WidthTwips, 240, s);

    connect(m_run, &QPushButton::clicked, this, &frmAllAnswers::explore);
    connect(m_answered, &QCheckBox::toggled, this, &frmAllAnswers::explore);
    // This only raises the flag. The worker ends by itself when it notices, and the usual
    // completion then updates the window.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_control)
            m_control->cancel = true;
    });
    connect(m_table, &QPushButton::clicked, this, &frmAllAnswers::saveTable);
    connect(m_examples, &QTreeWidget::itemClicked, this, &frmAllAnswers::exampleClicked);
    // Enter or Space on a row chooses its set as a click does; the arrow keys only move.
    m_examples->installEventFilter(this);
}

bool frmAllAnswers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_examples && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        // Enter on the numeric keypad carries the keypad modifier, so it is masked out before the
        // test that no modifier is held.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QTreeWidgetItem *item = m_examples->currentItem())
                exampleClicked(item);
            // The key is consumed even with no current row, so the tree never handles it in its
            // own way as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A table can be saved only from a finished result without an error, so the button depends on
// m_result as well as on the running state. Whoever sets m_result after this call has to call it
// again, as showResult() does.
void frmAllAnswers::setRunning(bool running)
{
    m_cancel->setEnabled(running);
    m_table->setEnabled(!running && m_result && m_result->error.isEmpty());
    if (running)
        m_poll->start();
    else
        m_poll->stop();
}

// The caller must have checked that m_thread is null and set m_control, which stopThread()
// dereferences whenever a thread exists. work runs on the new thread and must not touch widgets;
// done runs here after the thread has been joined.
void frmAllAnswers::runOnThread(std::function<void()> work, std::function<void()> done)
{
    m_done = std::move(done);
    m_thread = QThread::create(std::move(work));
    connect(m_thread, &QThread::finished, this, [this] {
        // A thread that stopThread() waited for may have posted its end before.
        if (!m_thread || !m_thread->isFinished())
            return;
        // finished is emitted from the thread while it is still winding down, so it is joined
        // before the object is deleted.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        // The completion is moved out, and m_thread is already null, before anything is called.
        // Code reached from done() or from a finished() handler can therefore start new work
        // without overwriting the function being run.
        const std::function<void()> done = std::move(m_done);
        m_done = nullptr;
        setRunning(false);
        done();
        emit finished();
        // However many requests came during the job, one new run serves them all, with the options
        // as they are now. The flag is cleared first, as explore() would otherwise be repeated
        // after the next job too.
        if (m_restart) {
            m_restart = false;
            explore();
        }
    });
    m_progress->setValue(0);
    setRunning(true);
    m_thread->start();
}

// Blocks the window's thread until the worker has noticed the cancel flag and returned. The signal
// is disconnected first, so an end that comes during the wait does not run the completion on a
// window that is closing.
void frmAllAnswers::stopThread()
{
    if (!m_thread)
        return;
    m_control->cancel = true;
    disconnect(m_thread, nullptr, this, nullptr);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void frmAllAnswers::showProgress()
{
    // Besides the missing control block this keeps the division below from a zero divisor.
    if (!m_control || m_expected == 0)
        return;
    // The counter is written by the worker while it is read here, hence the atomic load; the clamp
    // keeps the bar within its range. With 300 of 1200 sets done the bar stands at 0.25 * 1000 =
    // 250.
    const quint64 done = std::min(m_control->done.load(), m_expected);
    m_progress->setValue(int(double(done) / double(m_expected) * ProgressSteps));
}

void frmAllAnswers::explore()
{
    if (m_thread) {
        // The run going on is for other options or an older knowledge base.
        m_control->cancel = true;
        m_restart = true;
        return;
    }
    // The worker reads this copy and not m_es, which the editor may change during the run.
    auto copy = std::make_shared<const ES>(m_es);
    ExploreOptions options = m_options;
    options.answeredOnly = m_answered->isChecked();
    m_control = std::make_shared<ExploreControl>();
    // The options carry a bare pointer, so m_control has to keep the block alive and must not be
    // replaced until the thread has ended.
    options.control = m_control.get();
    const int positions = int(std::min<qsizetype>(copy->VarList.count(), AnswerTable::Size));
    const quint64 total = AnswerSetCount(positions, options.answeredOnly);
    // With 5000 possible sets and a limit of 1000 the run does 1000, and the text below speaks of
    // a sample. With 800 sets it does all of them.
    m_expected = std::min(total, options.limit);
    m_stale = false;
    // What is on show belongs to the run before; a run stopped half way shows nothing.
    m_result.reset();
    m_explored.reset();
    m_examples->clear();
    m_never->clear();
    // The greatest 64-bit value is taken as a count too large to be held, so it is worded as "more
    // than" instead of being printed as exact.
    m_sets->setText(total > options.limit
                        ? tr("Перебор случайной выборки из %1 (всего наборов ответов %2)…")
                              .arg(SetCountText(m_expected),
                                   total == std::numeric_limits<quint64>::max()
                                       ? tr("больше 18446744073709551615")
                                       : QString::number(total))
                        : tr("Перебор всех наборов ответов: %1…").arg(SetCountText(m_expected)));

    // Written by the worker and read by the completion after the join, so it needs no lock. Both
    // lambdas share its ownership.
    auto made = std::make_shared<ExploreResult>();
    runOnThread([copy, options, made] { *made = Explore(*copy, options); },
                [this, copy, options, made] {
                    // m_result stays null here, so the table button stays disabled. When a restart
                    // is pending the text is left blank, as the next explore() writes its own at
                    // once.
                    if (made->cancelled) {
                        m_sets->setText(m_restart ? QString()
                                                  : tr("Перебор прерван: итоги не подведены."));
                        return;
                    }
                    m_explored = copy;
                    m_result = made;
                    m_resultOptions = options;
                    // The control block lives only until the next job replaces it, so the kept
                    // options must not go on pointing at it. saveTable() puts in a new one.
                    m_resultOptions.control = nullptr;
                    showResult(options);
                });
}

void frmAllAnswers::follow()
{
    if (!m_result || m_stale)
        return;
    // The flag keeps the notice from being appended again at every further edit; explore() clears
    // it together with the result.
    m_stale = true;
    m_sets->setText(m_sets->text()
                    + tr(" База знаний с тех пор изменена: «Перебрать» подведёт итоги заново."));
}

// An absent set and an empty one differ: without a set the row has no link and cannot be chosen,
// while an empty vector is a real set with no answers and gets a link like the others.
void frmAllAnswers::addExample(const QString &what, const QString &figure,
                               const std::optional<std::vector<qint16>> &answers)
{
    auto *item = new QTreeWidgetItem(m_examples);
    item->setText(0, CutLong(what));
    item->setToolTip(0, PlainToolTip(CutLong(what)));
    item->setText(1, figure);
    if (!answers)
        return;
    const QString list = answers->empty() ? tr("без ответов") : AnswerListText(*answers);
    // Ten thousand answers are shown cut; the set itself goes with the item.
    item->setText(AnswersColumn, CutLong(list));
    item->setToolTip(
        AnswersColumn,
        PlainToolTip(tr("Щёлкните, чтобы ответить так в консультации: ") + CutLong(list)));
    item->setForeground(AnswersColumn, LinkColour);
    QFont font = item->font(AnswersColumn);
    font.setUnderline(true);
    item->setFont(AnswersColumn, font);
    QVariantList values;
    values.reserve(qsizetype(answers->size()));
    for (const qint16 a : *answers)
        values << int(a);
    item->setData(AnswersColumn, AnswersRole, values);
}

// Needs m_result and m_explored from the same run, since rule names and goal comments are looked
// up by the result's indexes. options serves only the summary line.
void frmAllAnswers::showResult(const ExploreOptions &options)
{
    const ExploreResult &result = *m_result;
    const ES &es = *m_explored;
    m_examples->clear();
    m_never->clear();
    // An error leaves both lists empty, and setRunning() has already left the table button
    // disabled.
    if (!result.error.isEmpty()) {
        m_sets->setText(result.error);
        return;
    }
    m_progress->setValue(ProgressSteps);
    m_sets->setText(SetsLine(options, result));

    // Shares are taken of the sets actually run, so for a sample they are shares of the sample.
    const auto share = [&](quint64 count) { return SetShareText(count, result.sets); };
    const QString where = result.exhaustive ? QString() : tr(" в выборке");
    // For an extreme the value goes into the label and the count column stays empty, because the
    // result gives one set that reaches the value and not how many do.
    const auto extreme = [&](const QString &label, const std::optional<ExploreSet> &set) {
        if (!set) {
            addExample(label + where, tr("нет"), std::nullopt);
            return;
        }
        addExample(label + where + u": "_s + NumToText(set->value).trimmed(), QString(),
                   set->answers);
    };
    extreme(tr("Наименьшее значение цели"), result.lowest);
    extreme(tr("Наибольшее значение цели"), result.highest);

    for (const GoalKind kind : { GoalKind::Minus, GoalKind::Zero, GoalKind::Plus }) {
        //: %1 is a range of goal values, %2 its goal comment
        addExample(tr("%1 «%2»").arg(GoalKindBounds(kind).toString(),
                                     GoalKindComment(es, kind)->unpadded()),
                   share(result.kinds[size_t(kind)]), result.examples[size_t(kind)]);
    }
    addExample(tr("вне [-10; 10], без рекомендации"), share(result.kinds[size_t(GoalKind::None)]),
               result.examples[size_t(GoalKind::None)]);
    // Unlike the kinds above, this row appears only when at least one set fell into it.
    if (const quint64 tooLarge = result.kinds[size_t(GoalKind::TooLarge)]) {
        addExample(tr("выводов слишком много, текст не строится"), share(tooLarge),
                   result.examples[size_t(GoalKind::TooLarge)]);
    }

    QStringList never;
    // accepted is indexed from 0 and the rule list from 1, so entry 0 belongs to rule 1.
    for (size_t r = 0; r < result.accepted.size(); ++r) {
        if (result.accepted[r] == 0) {
            never << QString::number(r + 1) + u". "_s
                    + CutLong(es.RuleList.at(qsizetype(r) + 1).RuleName());
        }
    }
    if (never.isEmpty())
        never << (result.exhaustive ? tr("нет: каждое правило есть в выводах какого-нибудь набора")
                                    : tr("нет: каждое правило есть в выводах какого-нибудь набора "
                                         "выборки"));
    m_never->addItems(never);
    // The thread's end called this before m_result was set, which left the table button disabled;
    // now the result is there and the button can be enabled.
    setRunning(false);
}

void frmAllAnswers::exampleClicked(QTreeWidgetItem *item)
{
    const QVariant data = item->data(AnswersColumn, AnswersRole);
    if (!data.isValid())
        return;
    std::vector<qint16> answers;
    for (const QVariant &a : data.toList())
        answers.push_back(qint16(a.toInt()));
    emit answersChosen(answers);
}

void frmAllAnswers::saveTable()
{
    // The thread test matters as well as the result: a second job would overwrite m_thread and
    // m_control under the first.
    if (!m_result || !m_result->error.isEmpty() || m_thread)
        return;
    const ES &es = *m_explored;
    const QString path = ChooseSaveTarget(
        m_prompts, this, es, tr("-наборы.csv"), u"*.csv"_s,
        tr("Таблица не сохранена: «%1» — файл сессии, и таблица записалась бы на место базы "
           "знаний. Выберите другой файл."));
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);

    // The same run again, its rows streamed into the table, so the table holds exactly the sets
    // on show and never the whole run in memory.
    ExploreOptions options = m_resultOptions;
    // A fresh block starts with its own counter and cancel flag, so nothing from the earlier run
    // carries over.
    m_control = std::make_shared<ExploreControl>();
    options.control = m_control.get();
    // The number of sets in the result is known, so the progress is measured against it and not
    // against the limit.
    m_expected = m_result->sets;
    struct Outcome
    {
        QString error;
        bool cancelled = false;
    };
    // The struct outlives this function through the shared pointer: the worker fills it and the
    // completion reads it after the join.
    auto outcome = std::make_shared<Outcome>();
    const std::shared_ptr<const ES> copy = m_explored;
    const QString before = m_sets->text();
    m_sets->setText(tr("Запись таблицы «%1»…").arg(shown));
    runOnThread(
        [copy, options, path, outcome] {
            ExploreTable table(*copy, path);
            if (!table.open()) {
                outcome->error = table.error();
                return;
            }
            const ExploreResult run
                = Explore(*copy, options, [&](const ExploreRow &row) { return table.write(row); });
            outcome->cancelled = run.cancelled;
            // A row that could not be written stops the run; a run that ended well is put in
            // place; a run stopped by the user leaves no table and nothing to say.
            const bool written
                = table.error().isEmpty() && (!run.error.isEmpty() || table.commit());
            if (!written)
                outcome->error = table.error();
            else if (!run.cancelled && !run.error.isEmpty())
                outcome->error = run.error;
        },
        [this, outcome, shown, before] {
            // The summary was replaced by the note about writing and comes back whether or not the
            // table was saved.
            m_sets->setText(before);
            m_progress->setValue(ProgressSteps);
            if (!outcome->error.isEmpty()) {
                m_prompts.showError(
                    this, tr("Таблица не сохранена в файл «%1»: %2.").arg(shown, outcome->error),
                    {});
            }
        });
}

void frmAllAnswers::closeEvent(QCloseEvent *event)
{
    // A run would go on for nobody; a table half written is dropped, an old one stays.
    stopThread();
    QWidget::closeEvent(event);
}

} // namespace orvik
