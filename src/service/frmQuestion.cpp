// SPDX-License-Identifier: MIT
#include "frmQuestion.h"

#include "LiveRun.h"
#include "QuestionModels.h"
#include "ServiceLook.h"

#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <array>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Shows why the question at one position is asked, as a table of rules and a table of answers. An
// explanation is worked out on a private copy of the knowledge base, and showResult puts it into
// the heading and both models. A new position or a change in the knowledge base only asks LiveRun
// for another run, which reads the position and the knowledge base afresh. The copy, its shortened
// twin and the explanation are held by shared pointers and replaced together, so what the window
// shows belongs to one state.
constexpr float WidthTwips = 9600;
constexpr float HeightTwips = 6330;

// A plan of the largest knowledge base takes a few tens of milliseconds; that, and long texts,
// go to a thread.
constexpr qsizetype SlowRules = 4000;
constexpr qsizetype SlowTextLength = 1 << 20;

void MakeTable(QTableView *table)
{
    MakeServiceView(table);
    LeaveByTab(table);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 4 pixels, for example 19 for a font 15 high, whatever its
    // text.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->horizontalHeader()->setHighlightSections(false);
}

} // namespace

frmQuestion::frmQuestion(const ES &es, qsizetype position, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_position(position)
{
    MakeServiceWindow(this, u"frmQuestion"_s, tr("Почему этот вопрос?"), WidthTwips, HeightTwips);
    buildControls();

    m_live = new LiveRun(this, [this] {
        // The work reads this copy and the position captured beside it, so edits to m_es during a
        // run do not reach it.
        auto copy = std::make_shared<ES>(m_es);
        LiveRun::Job job;
        // Either limit alone is enough: 4000 rules with short texts is not slow, 4001 is.
        job.slow = copy->RuleList.count() > SlowRules || TextLength(*copy) > SlowTextLength;
        job.work = [this, copy, position = m_position]() -> LiveRun::Apply {
            Made made;
            made.why = std::make_shared<const QuestionWhy>(ExplainQuestion(*copy, position));
            made.es = copy;
            made.shownEs = ShownCopy(*copy);
            // With no separate copy for show, both pointers share one object, so shownEs is never
            // null.
            if (!made.shownEs)
                made.shownEs = copy;
            return [this, made] { showResult(made); };
        };
        return job;
    });
    connect(m_live, &LiveRun::updated, this, &frmQuestion::updated);
    m_live->runNow();
}

frmQuestion::~frmQuestion() = default;

void frmQuestion::followPosition(qsizetype position)
{
    if (position == m_position)
        return;
    // Set before the request, because the job takes m_position when it is made.
    m_position = position;
    m_live->request();
}

void frmQuestion::follow()
{
    m_live->request();
}

bool frmQuestion::updating() const
{
    return m_live->busy();
}

void frmQuestion::buildControls()
{
    const TwipsPerPixel s = ScreenTwips(this);

    m_heading = MakeLabel(this, u"l_question"_s, QString(), 60, 60, 9480, 600, Silver, s);
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_heading->setFont(DesignFont(u"Arial"_s, 9.75, true));
    m_heading->setContentsMargins(6, 0, 6, 0);

    QWidget *rules
        = MakeFrame(this, u"fr_rules"_s, tr("Правила, условия которых читают эту переменную"), 60,
                    720, 9480, 3000, s);
    m_rules = MakeControl<QTableView>(rules, u"Rules"_s, 120, 270, 9240, 2610, s);
    m_rulesModel = new QuestionRulesModel(m_rules);
    m_rules->setModel(m_rulesModel);
    MakeTable(m_rules);
    SetColumns(m_rules, m_rules->horizontalHeader(), { 540, 1700, 2500, 600, 1500 }, s);

    QWidget *answers = MakeFrame(this, u"fr_outcomes"_s,
                                 tr("Что даст каждый ответ (остальные ответы — как сейчас)"), 60,
                                 3780, 9480, 2250, s);
    m_answers = MakeControl<QTableView>(answers, u"list_outcomes"_s, 120, 270, 9240, 1860, s);
    m_answersModel = new QuestionAnswersModel(m_answers);
    m_answers->setModel(m_answersModel);
    MakeTable(m_answers);
    SetColumns(m_answers, m_answers->horizontalHeader(), { 3600, 1500 }, s);

    // The bar ends at 6090 + 240 = 6330, the window's HeightTwips; a taller frame above needs both
    // moved.
    MakeCloseBar(this, 0, 6090, WidthTwips, 240, s);
    // The keyboard goes to the rules, which the window is about.
    m_rules->setFocus(Qt::OtherFocusReason);
}

void frmQuestion::showResult(const Made &made)
{
    const int scrolled = m_rules->verticalScrollBar()->value();
    const int row = m_rules->currentIndex().row();
    // What was shown before goes in an event of its own: freeing a knowledge base at the limits
    // takes a few milliseconds.
    QTimer::singleShot(0, this, [old = std::array { m_explained, m_shownEs }, why = m_why] {});
    // Compared before m_why is replaced below; false for the first result, when m_why is still
    // null.
    const bool samePlace = m_why && m_why->position == made.why->position;
    m_explained = made.es;
    m_shownEs = made.shownEs;
    m_why = made.why;

    // The contents rectangle leaves out the label's side margins, so the text is fitted to the
    // width really free.
    m_heading->setText(ElideWords(CutLong(QuestionHeading(*m_shownEs, *m_why)),
                                  m_heading->fontMetrics(), m_heading->contentsRect().width()));
    m_rulesModel->show(m_shownEs, m_why);
    m_answersModel->show(m_shownEs, m_why);
    // The same question keeps its place in the list; another one starts at its top.
    if (samePlace) {
        // The row is -1 when nothing was current, and an edit may have shortened the list: old row
        // 7 of a list now 5 long is not restored.
        if (row >= 0 && row < m_rulesModel->rowCount())
            m_rules->setCurrentIndex(m_rulesModel->index(row, 0));
        // Comes after setCurrentIndex, which may itself scroll the table to the current row.
        m_rules->verticalScrollBar()->setValue(scrolled);
    }
}

void frmQuestion::closeEvent(QCloseEvent *event)
{
    m_live->stop();
    QWidget::closeEvent(event);
}

} // namespace orvik
