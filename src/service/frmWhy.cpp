// SPDX-License-Identifier: MIT
#include "frmWhy.h"

#include "LiveRun.h"
#include "ServiceLook.h"
#include "WhyRulesModel.h"
#include "WrapDelegate.h"

#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/TextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QThreadPool>
#include <QTreeWidget>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Shows why a consultation stands as it does and keeps that view in step with the knowledge base
// it refers to. Two runs, one for the explanation and one for the search for changed answers, each
// take a copy of the base, compute from it, and hand back a function that puts the result into the
// controls. The explanation is held twice: whole, for save() and the accessors, and with long
// texts cut, for display. Each result is stored together with the base it was made on, because the
// two runs finish independently. follow() asks for both again, and closing stops both.
constexpr float WidthTwips = 11400;
constexpr float HeightTwips = 9060;

// Explain's run is a pass over the rules and its lines; far below a blink for a class's
// knowledge bases, and the largest one does it on a thread. So do long texts, which the run and
// their cutting pass over.
constexpr qsizetype SlowRules = 4000;
// This is 1,048,576, compared with TextLength of the copied base; both runs use the same limit.
constexpr qsizetype SlowTextLength = 1 << 20;
// The search for changed answers runs a pass over the rules per set tried, up to two sets per
// answer read by some rule and pairs of them: beyond a class's knowledge bases it goes to a
// thread from the start.
constexpr qsizetype SlowSearch = 1 << 16; // rules times variables

// The explanation with its long texts cut, as the window shows it.
std::shared_ptr<const Explanation> ShownExplanation(const Explanation &explanation)
{
    // The explanation passed in stays whole, since save() writes its report from it; only this
    // copy is cut.
    auto copy = std::make_shared<Explanation>(explanation);
    Explanation &shown = *copy;
    shown.conclusions.text = CutLong(shown.conclusions.text);
    for (ExplainedRule &rule : shown.rules) {
        rule.variableText = CutLong(rule.variableText);
        rule.valueText = CutLong(rule.valueText);
        rule.weightText = CutLong(rule.weightText);
    }
    return copy;
}

} // namespace

frmWhy::frmWhy(const ES &es, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_prompts(prompts)
{
    // The controls are built before the runs are made and started, because the functions the runs
    // hand back use the control pointers without checking them.
    MakeServiceWindow(this, u"frmWhy"_s, tr("Почему такие выводы"), WidthTwips, HeightTwips);
    buildControls();
    FitToScreen(this);

    m_live = new LiveRun(this, [this] {
        // The run sets the fired flags and works on the answers: it gets a copy of its own.
        auto copy = std::make_shared<ES>(m_es);
        LiveRun::Job job;
        // Either limit is enough by itself: a base of ten rules is slow if its texts are long
        // enough. Exactly 4000 rules is not yet slow, 4001 is.
        job.slow = copy->RuleList.count() > SlowRules || TextLength(*copy) > SlowTextLength;
        // The work touches only its copy and its own results. Members and controls change in the
        // returned function, which holds the results by value.
        job.work = [this, copy]() -> LiveRun::Apply {
            Made made;
            auto explanation = std::make_shared<Explanation>(Explain(*copy));
            explanation->commaSplits = CommaSplitsOfFile(*copy);
            made.explanation = std::move(explanation);
            made.es = copy;
            // ShownCopy may give null, and then the whole base and the whole explanation serve for
            // display too. Either way es, explanation, shownEs and shown are all set and belong to
            // the same run.
            made.shownEs = ShownCopy(*copy);
            made.shown = made.explanation;
            if (made.shownEs)
                made.shown = ShownExplanation(*made.explanation);
            else
                made.shownEs = copy;
            // Empty lines go first, then the first line that is left: "A", an empty line, "B", "C"
            // gives the entries "B" and "C".
            made.answers = AnswersText(*made.shownEs).split(u'\n', Qt::SkipEmptyParts).mid(1);
            return [this, made] { showExplanation(made); };
        };
        return job;
    });
    connect(m_live, &LiveRun::updated, this, &frmWhy::updated);

    // This run takes its own copy at its own time, so its result may belong to another state of
    // the base than the explanation on show. That is why showWhatIf() stores a base of its own.
    m_whatIfLive = new LiveRun(this, [this] {
        auto copy = std::make_shared<ES>(m_es);
        LiveRun::Job job;
        // The product decides, not either count: 300 rules with 200 variables give 60,000 and stay
        // under the limit of 65,536, while 300 with 220 give 66,000 and exceed it.
        job.slow = copy->RuleList.count() * copy->VarList.count() > SlowSearch
            || TextLength(*copy) > SlowTextLength;
        job.work = [this, copy]() -> LiveRun::Apply {
            auto whatIf = std::make_shared<const WhatIfResult>(WhatIf(*copy));
            std::shared_ptr<const ES> shownEs = ShownCopy(*copy);
            if (!shownEs)
                shownEs = copy;
            // The cut base is needed only while the lines are being written; the whole one is kept
            // beside the result.
            return [this, copy, shownEs, whatIf] { showWhatIf(copy, shownEs, whatIf); };
        };
        return job;
    });
    connect(m_whatIfLive, &LiveRun::updated, this, &frmWhy::updated);
    m_live->runNow();
    m_whatIfLive->runNow();
}

frmWhy::~frmWhy() = default;

void frmWhy::follow()
{
    // A change may alter both results, so both are asked for. Neither waits for the other.
    m_live->request();
    m_whatIfLive->request();
}

bool frmWhy::updating() const
{
    return m_live->busy() || m_whatIfLive->busy();
}

bool frmWhy::explaining() const
{
    return m_live->busy();
}

void frmWhy::buildControls()
{
    // Positions and sizes below are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15
    // twips, so the window's 11400 by 9060 is 760 by 604 pixels.
    const TwipsPerPixel s = ScreenTwips(this);

    // The answers on the left, what other answers would give on the right.
    QWidget *answers = MakeFrame(this, u"fr_answers"_s, tr("Ответы"), 60, 0, 4200, 2700, s);
    m_answers = MakeControl<QListWidget>(answers, u"list_answers"_s, 120, 270, 3960, 2310, s);
    m_answers->setAccessibleName(tr("Ответы"));
    MakeServiceView(m_answers);
    LeaveByTab(m_answers);
    m_answers->setUniformItemSizes(true);

    QWidget *changes = MakeFrame(this, u"fr_whatif"_s, tr("Что изменило бы рекомендацию"), 4320, 0,
                                 7020, 2700, s);
    m_changes = MakeControl<QTreeWidget>(changes, u"list_whatif"_s, 120, 270, 6780, 2310, s);
    MakeServiceView(m_changes);
    LeaveByTab(m_changes);
    m_changes->setHeaderHidden(true);
    m_changes->setColumnCount(1);
    m_changes->setRootIsDecorated(false);
    // This only keeps the user from folding the examples away; expandAll() in showWhatIf() still
    // opens them.
    m_changes->setItemsExpandable(false);
    m_changes->setIndentation(12);
    m_changes->setWordWrap(true);
    // Wrapped lines differ in height, and uniform rows would all get the height of the first.
    m_changes->setUniformRowHeights(false);
    // A wrapped row can be tall, so scrolling by whole rows would jump.
    m_changes->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_changes->setItemDelegate(new WrapDelegate(m_changes));
    m_changes->setAccessibleName(tr("Что изменило бы рекомендацию"));
    // Stands in until the first search ends; showWhatIf() clears it with the rest.
    m_changes->addTopLevelItem(new QTreeWidgetItem(QStringList { tr("Поиск…") }));

    QWidget *rules
        = MakeFrame(this, u"fr_rules"_s, tr("Правила по порядку"), 60, 2760, 11280, 4860, s);
    m_rules = MakeControl<QTableView>(rules, u"Rules"_s, 120, 270, 11040, 3180, s);
    m_rules->setAccessibleName(tr("Правила по порядку"));
    // The table view is the model's parent and deletes it.
    m_model = new WhyRulesModel(m_rules);
    m_rules->setModel(m_model);
    MakeServiceView(m_rules);
    LeaveByTab(m_rules);
    m_rules->verticalHeader()->hide();
    // Fixed rows of one text line spare the view from measuring the contents of each row.
    m_rules->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_rules->verticalHeader()->setDefaultSectionSize(m_rules->fontMetrics().height() + 4);
    m_rules->setWordWrap(false);
    m_rules->setShowGrid(false);
    m_rules->setAlternatingRowColors(false);
    m_rules->horizontalHeader()->setHighlightSections(false);
    // The condition's reason has the most room, the rest fits its longest text.
    SetColumns(m_rules, m_rules->horizontalHeader(), { 540, 1500, 4800, 2100, 700 }, s);

    m_ruleText = MakeControl<QPlainTextEdit>(rules, u"txt_rule"_s, 120, 3510, 11040, 1230, s);
    m_ruleText->setReadOnly(true);
    m_ruleText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_ruleText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ruleText->setTabChangesFocus(true);
    FillBackground(m_ruleText, Silver);

    m_outcome = MakeLabel(this, u"l_outcome"_s, QString(), 60, 7680, 11280, 540, Silver, s);
    m_outcome->setWordWrap(true);
    m_outcome->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_outcome->setFont(DesignFont(u"Arial"_s, 9.75, true));
    m_outcome->setContentsMargins(6, 0, 6, 0);

    m_notListed = MakeControl<QCheckBox>(this, u"chk_notlisted"_s, 120, 8340, 4200, 375, s);
    m_notListed->setText(tr("Только не выведенные правила"));
    m_counts = MakeLabel(this, u"l_counts"_s, QString(), 4440, 8340, 4200, 375, LightGrey, s);
    m_counts->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_save = MakeServiceButton(this, u"btn_save"_s, tr("Сохранить…"), 8760, 8310, 2580, 405, s);
    MakeCloseBar(this, 0, 8820, WidthTwips, 240, s);

    // The filter changes which row a rule stands in, so the rule's position is taken before the
    // switch and turned back into a row after it. A negative row means the filter now hides that
    // rule.
    connect(m_notListed, &QCheckBox::toggled, this, [this](bool only) {
        const qsizetype p = m_model->positionAt(m_rules->currentIndex().row());
        m_model->setOnlyNotListed(only);
        if (const int row = m_model->rowOf(p); row >= 0)
            m_rules->setCurrentIndex(m_model->index(row, 0));
        // Called directly, because currentRowChanged does not come when the current row stays the
        // same.
        showSelectedRule();
    });
    // Connected after setModel(), which gives the view a new selection model.
    connect(m_rules->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmWhy::showSelectedRule);
    connect(m_save, &QPushButton::clicked, this, &frmWhy::save);
    // The keyboard goes to the rules, which the window is about.
    m_rules->setFocus(Qt::OtherFocusReason);
}

void frmWhy::showExplanation(const Made &made)
{
    // The place in the list stays: the same rule selected, the view scrolled as it was.
    const qsizetype selected = m_model->positionAt(m_rules->currentIndex().row());
    // Scroll positions are read before the lists are refilled, since clearing them loses the
    // place.
    const int scrolled = m_rules->verticalScrollBar()->value();
    const int answersScrolled = m_answers->verticalScrollBar()->value();

    // The explanation shown before is freed off the window's thread once the rules' list has
    // let go of it too: freeing a knowledge base and the explanation of its rules at the limits
    // takes several milliseconds.
    auto old = std::array { std::exchange(m_explained, {}), std::exchange(m_shownEs, {}) };
    auto oldMade = std::array { std::exchange(m_explanation, {}), std::exchange(m_shown, {}) };
    // These four change together: a rule's position has meaning only in the base and the
    // explanation of one run.
    m_explained = made.es;
    m_explanation = made.explanation;
    m_shownEs = made.shownEs;
    m_shown = made.shown;
    const ES &base = *m_shownEs;

    m_answers->clear();
    m_answers->addItems(made.answers);
    // Set after the lines are in, because the bar's range follows the contents and a larger value
    // would be clamped.
    m_answers->verticalScrollBar()->setValue(answersScrolled);

    m_model->show(m_shownEs, m_shown);
    QThreadPool::globalInstance()->start(
        [old = std::move(old), oldMade = std::move(oldMade)]() mutable {
            // Emptied in the body so that the release happens on the pool's thread; the lambda is
            // mutable for this.
            old = {};
            oldMade = {};
        });
    // At first the first rule, so that the box below explains something at once.
    const int row = selected > 0 ? m_model->rowOf(selected) : (m_model->rowCount() > 0 ? 0 : -1);
    // With rule 5 selected, this is the row of rule 5; with none selected, row 0 if there are
    // rows. It is negative when the list is empty or the selected rule has no row now, and then no
    // row is chosen here.
    if (row >= 0) {
        m_rules->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
    }
    // Restored after the selection, because making a row current may scroll the view to it.
    m_rules->verticalScrollBar()->setValue(scrolled);
    // The same row may stay current while its explanation has changed, and then no signal would
    // refresh the text.
    showSelectedRule();

    m_outcome->setText(OutcomeText(base, *m_shown));
    // Counts rules, not listings: a rule listed three times adds one. The filter has no effect, as
    // the whole explanation is counted.
    qsizetype listed = 0;
    for (const ExplainedRule &rule : m_explanation->rules)
        listed += rule.listings > 0 ? 1 : 0;
    m_counts->setText(
        tr("Выведено правил: %1 из %2")
            .arg(QString::number(listed), QString::number(m_explanation->rules.size())));
}

void frmWhy::showWhatIf(std::shared_ptr<const ES> es, const std::shared_ptr<const ES> &shownEs,
                        std::shared_ptr<const WhatIfResult> whatIf)
{
    // The tree holds only finished texts, so the previous search can be released before the tree
    // is refilled.
    QThreadPool::globalInstance()->start(
        [old = std::exchange(m_whatIfEs, {}), oldResult = std::exchange(m_whatIf, {})]() mutable {
            old = {};
            oldResult = {};
        });
    m_whatIfEs = std::move(es);
    m_whatIf = std::move(whatIf);
    const ES &base = *shownEs;
    // Read through the member, since the parameter has been moved from and is null by now.
    const WhatIfResult &result = *m_whatIf;
    const int scrolled = m_changes->verticalScrollBar()->value();

    // Makes an item without a parent. Ownership passes to the title at addChild() or to the tree
    // at addTopLevelItems().
    const auto line = [](const QString &text) {
        const QString shown = CutLong(text);
        auto *item = new QTreeWidgetItem(QStringList { shown });
        item->setToolTip(0, shown);
        return item;
    };
    QList<QTreeWidgetItem *> items;
    items << line(WhatIfCurrentText(base, result));
    QFont bold = m_changes->font();
    bold.setBold(true);
    for (const WhatIfTarget &target : result.targets) {
        QTreeWidgetItem *title
            = line(WhatIfTargetTitle(base, target.kind) + u": "_s + WhatIfNeedText(result, target));
        title->setFont(0, bold);
        for (const WhatIfExample &example : target.examples)
            title->addChild(line(WhatIfExampleText(base, example)));
        items << title;
    }
    // The closing line appears only when WhatIfIncompleteText() has something to say.
    if (const QString incomplete = WhatIfIncompleteText(result); !incomplete.isEmpty())
        items << line(incomplete);
    m_changes->clear();
    m_changes->addTopLevelItems(items);
    // New items start folded. They are opened before the scroll position is restored, so that the
    // bar's range includes the examples.
    m_changes->expandAll();
    m_changes->verticalScrollBar()->setValue(scrolled);
}

void frmWhy::showSelectedRule()
{
    const qsizetype p = m_model->positionAt(m_rules->currentIndex().row());
    // Positions count from 1, and 0 means no rule is selected. An explanation without rules gets
    // its own message; a list emptied by the filter still gets the request to select a rule.
    if (p == 0 || !m_explanation) {
        m_ruleText->setPlainText(m_explanation && m_explanation->rules.empty()
                                     ? tr("В базе знаний нет правил.")
                                     : tr("Выберите правило в списке, чтобы увидеть, почему оно "
                                          "выведено или не выведено."));
        return;
    }
    // The file's reading goes first: it is why every rule below it reads as it does.
    QString text = FileReadingText(*m_shown);
    // The line break is added only after a non-empty reading text, so otherwise the rule's text
    // starts at the top.
    if (!text.isEmpty())
        text += u'\n';
    // The parts were cut one by one, but joined they can be long again, so the whole is cut once
    // more.
    m_ruleText->setPlainText(CutLong(text + RuleText(*m_shownEs, *m_shown, p).trimmed()));
}

// Writes the explanation on show in its whole form, even if a newer one is still being made.
// Before the first explanation it does nothing.
void frmWhy::save()
{
    if (!m_explanation)
        return;
    const ES &base = *m_explained;
    const QString path = ChooseSaveTarget(
        m_prompts, this, base, tr("-пояснение.txt"), u"*.txt"_s,
        tr("Пояснение не сохранено: «%1» — файл сессии, и пояснение записалось бы на место базы "
           "знаний. Выберите другой файл."));
    // An empty path ends the save without a message from here.
    if (path.isEmpty())
        return;
    // Only the message uses the system's separators; the file is written to the path as chosen.
    const QString shown = QDir::toNativeSeparators(path);
    // An empty reason means success; otherwise it becomes part of the error shown.
    const QString reason = WriteWholeFile(path, ConsultationReport(base, *m_explanation).toUtf8());
    if (!reason.isEmpty()) {
        m_prompts.showError(this, tr("Пояснение не сохранено в файл «%1»: %2.").arg(shown, reason),
                            {});
    }
}

void frmWhy::closeEvent(QCloseEvent *event)
{
    // Both runs hold this window in their functions, so they are stopped before the base class
    // handles the close.
    m_live->stop();
    m_whatIfLive->stop();
    QWidget::closeEvent(event);
}

} // namespace orvik
