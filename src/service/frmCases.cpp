// SPDX-License-Identifier: MIT
#include "frmCases.h"

#include "LiveRun.h"
#include "ServiceLook.h"
#include "WrapDelegate.h"
#include "analysis/Coverage.h"

#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/PlainText.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Runs the test cases of a file against the knowledge base being edited and shows which of them
// pass, with the differences under each. A small file is read at once and becomes current through
// takeFile(); a large one is only noted in m_reading, and the LiveRun job reads it and hands it
// over together with its outcome. Each job works on copies taken when it is made, and the function
// it returns brings the results into the widgets. record() goes the other way: it runs the present
// answers as a new case, writes the file and opens it again.
constexpr float WidthTwips = 10800;
constexpr float HeightTwips = 8760;

QString Title()
{
    // A free function has no tr() of its own; going through the class keeps the string in the
    // class's translation context.
    return frmCases::tr("Тестовые случаи");
}

QString NoFile()
{
    return frmCases::tr("Файл случаев не открыт.");
}
const QColor PassedText { 0, 100, 0 };
const QColor FailedText { 160, 0, 0 };

// Each case copies the knowledge base: with many rules that is felt.
constexpr qsizetype SlowRules = 4000;
// Reading a cases file of this many bytes would be felt too (a case that names long texts is
// several megabytes): it is read on the thread that runs the cases.
constexpr qint64 SlowFileBytes = 1 << 20;

} // namespace

frmCases::frmCases(const ES &es, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_prompts(prompts)
{
    // The widgets have to exist before the first job can report, and m_live before
    // openSessionCases(), because openFile() asks it for a run.
    MakeServiceWindow(this, u"frmCases"_s, Title(), WidthTwips, HeightTwips);
    buildControls();
    FitToScreen(this);

    m_live = new LiveRun(this, [this]() -> LiveRun::Job {
        // With no file open and none waiting to be read there is nothing to run, and an empty job
        // says so.
        if (!m_open && m_reading.isEmpty())
            return {};
        auto copy = std::make_shared<const ES>(m_es);
        const QString reading = m_reading;
        std::shared_ptr<const CasesFile> open;
        // While a file waits to be read, the one still open is not copied, since the outcome will
        // be for the new one.
        if (reading.isEmpty())
            open = std::make_shared<const CasesFile>(m_file);
        LiveRun::Job job;
        job.slow = copy->RuleList.count() > SlowRules || !reading.isEmpty();
        // The work uses only what it captured by value: the copies of the knowledge base and the
        // cases, or the path to read. The function it returns may touch the window's members.
        job.work = [this, copy, open, reading]() -> LiveRun::Apply {
            std::shared_ptr<const CasesFile> file = open;
            if (!file) {
                CasesLoad load = ReadCases(reading);
                if (!load.ok) {
                    return [this, reading, error = load.error] {
                        // Another file opened meanwhile: this one is no longer asked for.
                        if (m_reading != reading)
                            return;
                        // Cleared before the message, so a run asked for later does not try the
                        // unreadable file again. The file that was open before, if there is one,
                        // stays current.
                        m_reading.clear();
                        m_prompts.showError(this, error, Title());
                    };
                }
                file = std::make_shared<const CasesFile>(std::move(load.file));
            }
            std::shared_ptr<const Outcome> outcome = runCases(*copy, *file);
            return [this, file, outcome, reading] {
                if (!reading.isEmpty()) {
                    // The path serves as a ticket: if another file was opened, or this one was
                    // closed or read by finishReading() meanwhile, m_reading no longer matches and
                    // the late result is dropped.
                    if (m_reading != reading)
                        return;
                    takeFile(reading, *file);
                }
                // The outcome is shown with the very cases it was made from, since its lists are
                // matched to them by index.
                showOutcome(*file, *outcome);
            };
        };
        return job;
    });
    connect(m_live, &LiveRun::updated, this, &frmCases::updated);

    // A failure to open is of no consequence here: the window then starts without a file.
    openSessionCases();
}

// Returns false when the session has no path, no such file lies beside it, or the file cannot be
// read, and followSession() then closes the old one. completeBaseName() drops only the last
// suffix, so car.v2.exs leads to car.v2.cases.
bool frmCases::openSessionCases()
{
    // The cases kept beside the session under its name (car.cases for car.exs).
    if (m_es.SessionPath.isEmpty())
        return false;
    const QFileInfo session(m_es.SessionPath);
    const QString beside = session.dir().filePath(session.completeBaseName() + u".cases"_s);
    return QFileInfo(beside).isFile() && openFile(beside);
}

// Fills passed, names and lines in step, one entry per case, so that index i means the same case
// in all three and in file.cases. showOutcome() relies on that.
std::shared_ptr<const frmCases::Outcome> frmCases::runCases(const ES &es, const CasesFile &file)
{
    auto outcome = std::make_shared<Outcome>();
    for (const TestCase &testCase : file.cases) {
        const CaseResult result = RunCase(es, testCase);
        const QStringList differences = CompareCase(testCase, result);
        // A run that ended in an error fails the case even when the comparison found no
        // difference.
        const bool ok = differences.isEmpty() && result.error.isEmpty();
        const bool checksNothing = !testCase.value && !testCase.comment && !testCase.explanations;
        QStringList lines;
        for (const QString &line : differences)
            lines << CutLong(line);
        // A case without expectations cannot differ, so it passes; the line tells the user that
        // the pass proves nothing.
        if (ok && checksNothing)
            lines << tr("проверять в нём нечего: нет ни значения, ни рекомендации, ни выводов");
        outcome->passed << ok;
        outcome->names << CutLong(ShownText(testCase.name));
        outcome->lines << lines;
    }
    // What the cases leave untested, as orvik-kb test --coverage says it; a tooltip of a long
    // rule name laid out whole would keep the window from the user for minutes.
    outcome->coverage = PlainToolTip(CutLong(CoverageLines(es, CoverCases(es, file)).join(u'\n')));
    return outcome;
}

// The job is stopped before its file is dropped. m_reading is cleared too, or a large file still
// being read would become current after the window was emptied.
void frmCases::closeFile()
{
    m_live->stop();
    m_reading.clear();
    m_path.clear();
    m_file = CasesFile();
    m_open = false;
    m_fileLabel->setText(NoFile());
    m_fileLabel->setToolTip(QString());
    m_cases->clear();
    m_summary->clear();
    m_run->setEnabled(false);
}

void frmCases::buildControls()
{
    const TwipsPerPixel s = ScreenTwips(this);

    m_openButton = MakeServiceButton(this, u"btn_open"_s, tr("Открыть…"), 120, 90, 1800, 405, s);
    m_fileLabel = MakeLabel(this, u"l_file"_s, NoFile(), 2040, 90, 8640, 405, Silver, s);
    m_fileLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fileLabel->setContentsMargins(6, 0, 6, 0);

    QWidget *frame = MakeFrame(this, u"fr_cases"_s, tr("Случаи"), 60, 600, 10680, 6660, s);
    m_cases = MakeControl<QTreeWidget>(frame, u"Cases"_s, 120, 270, 10440, 6270, s);
    m_cases->setAccessibleName(tr("Случаи"));
    MakeServiceView(m_cases);
    m_cases->setColumnCount(2);
    m_cases->setHeaderLabels({ tr("Случай и что в нём разошлось"), tr("Итог") });
    // A difference takes the lines it needs.
    m_cases->setWordWrap(true);
    // The delegate gives wrapped rows different heights, which uniform rows would override with
    // the height of one of them.
    m_cases->setUniformRowHeights(false);
    m_cases->setItemDelegate(new WrapDelegate(m_cases));
    QHeaderView *header = m_cases->header();
    // With the last section stretching, the result column would take the spare width; switched
    // off, the width goes to the texts in the first column.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, TwipsToPixelsX(1800, s));

    m_summary = MakeLabel(this, u"l_summary"_s, QString(), 60, 7380, 10680, 420, Silver, s);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_summary->setContentsMargins(6, 0, 6, 0);
    m_summary->setFont(DesignFont(u"Arial"_s, 9.75, true));
    m_run = MakeServiceButton(this, u"btn_run"_s, tr("Прогнать"), 120, 7980, 2400, 405, s);
    m_run->setEnabled(false);
    m_record = MakeServiceButton(this, u"btn_record"_s, tr("Записать консультацию"), 2640, 7980,
                                 3600, 405, s);
    MakeCloseBar(this, 0, 8520, WidthTwips, 240, s);

    connect(m_openButton, &QPushButton::clicked, this, &frmCases::chooseFile);
    connect(m_run, &QPushButton::clicked, this, [this] { m_live->runNow(); });
    connect(m_record, &QPushButton::clicked, this, &frmCases::record);
}

void frmCases::follow()
{
    m_live->request();
}

void frmCases::followSession()
{
    // The cases of the session before belong to another knowledge base: a session without
    // cases of its own leaves no file open, and recording asks where to write. Its own file is
    // read again, as it may have changed meanwhile.
    if (!openSessionCases())
        closeFile();
}

bool frmCases::updating() const
{
    return m_live->busy();
}

// The dialog starts in the folder of the open file, or of the proposed path when none is open. An
// empty answer changes nothing.
void frmCases::chooseFile()
{
    const QString folder
        = QFileInfo(m_path.isEmpty() ? ProposedPath(m_es, {}) : m_path).absolutePath();
    const QString path = m_prompts.chooseFile(this, folder, u"*.cases *.json"_s);
    if (!path.isEmpty())
        openFile(path);
}

// For a large file true means only that reading was asked for; an error then shows up later,
// through the job. For a small one it means the cases are loaded.
bool frmCases::openFile(const QString &path)
{
    // The bound is 1 << 20 = 1048576 bytes: a file of exactly that size is still read here, and
    // one byte more sends it to the job. A missing file has size 0 and so fails in ReadCases()
    // below.
    if (QFileInfo(path).size() > SlowFileBytes) {
        m_reading = path;
        m_live->runNow();
        return true;
    }
    CasesLoad load = ReadCases(path);
    if (!load.ok) {
        m_prompts.showError(this, load.error, Title());
        return false;
    }
    takeFile(path, std::move(load.file));
    m_live->runNow();
    return true;
}

// record() must append to the file the user asked for and not to the one open before it, so a
// pending read is done here at once, with the window waiting.
bool frmCases::finishReading()
{
    if (m_reading.isEmpty())
        return true;
    // Taking the path out of m_reading also makes a job still reading the same file drop its
    // result, as the path no longer matches.
    const QString path = std::exchange(m_reading, {});
    CasesLoad load = ReadCases(path);
    if (!load.ok) {
        m_prompts.showError(this, load.error, Title());
        return false;
    }
    takeFile(path, std::move(load.file));
    m_live->runNow();
    return true;
}

// Makes the cases current without running them; the callers see to the run or already have its
// outcome.
void frmCases::takeFile(const QString &path, CasesFile file)
{
    // Also calls off a large file asked for earlier, whose result would otherwise replace this
    // one.
    m_reading.clear();
    m_path = path;
    m_file = std::move(file);
    m_open = true;
    // The name says which file it is; where it lies, the tooltip.
    m_fileLabel->setText(QFileInfo(path).fileName());
    m_fileLabel->setToolTip(PlainToolTip(QDir::toNativeSeparators(path)));
    m_run->setEnabled(true);
}

void frmCases::showOutcome(const CasesFile &file, const Outcome &outcome)
{
    // The open and closed cases stay as they were, by name.
    QSet<QString> collapsed;
    for (int i = 0; i < m_cases->topLevelItemCount(); ++i) {
        if (!m_cases->topLevelItem(i)->isExpanded())
            collapsed.insert(m_cases->topLevelItem(i)->data(0, Qt::UserRole).toString());
    }
    // Clearing the list loses the scroll position, so it is saved here and put back after the rows
    // are filled in and expanded.
    const int scrolled = m_cases->verticalScrollBar()->value();
    m_cases->clear();

    qsizetype passed = 0;
    QList<QTreeWidgetItem *> items;
    for (qsizetype i = 0; i < file.cases.size(); ++i) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, outcome.names.at(i));
        // The full name is kept apart from the shown text, which may be cut: two long names could
        // look alike once cut and would share one open or closed state.
        item->setData(0, Qt::UserRole, file.cases.at(i).name);
        const bool ok = outcome.passed.at(i);
        passed += ok ? 1 : 0;
        item->setText(1, ok ? tr("пройден") : tr("не пройден"));
        const QColor colour = ok ? PassedText : FailedText;
        item->setForeground(0, colour);
        item->setForeground(1, colour);
        QFont bold = item->font(1);
        bold.setBold(true);
        item->setFont(1, bold);
        for (const QString &line : outcome.lines.at(i)) {
            auto *child = new QTreeWidgetItem(item);
            child->setText(0, line);
            child->setToolTip(0, PlainToolTip(line));
            child->setFirstColumnSpanned(true);
        }
        items << item;
    }
    // The items are added in one go, and before the loop below, because setExpanded() has no
    // effect on an item that is in no tree yet. Cases new to the list are not among the collapsed
    // ones and so open expanded.
    m_cases->addTopLevelItems(items);
    for (QTreeWidgetItem *item : items)
        item->setExpanded(!collapsed.contains(item->data(0, Qt::UserRole).toString()));
    // This comes after the expanding, since the range of the scroll bar depends on how many rows
    // are open.
    m_cases->verticalScrollBar()->setValue(scrolled);
    // With 5 cases of which 3 passed this gives 2, and the summary turns red. A file without cases
    // has no failures and shows green.
    const qsizetype failed = file.cases.size() - passed;
    m_summary->setText(tr("Пройдено: %1, не пройдено: %2.").arg(passed).arg(failed));
    m_summary->setToolTip(outcome.coverage);
    QPalette palette = m_summary->palette();
    palette.setColor(QPalette::WindowText, failed == 0 ? PassedText : FailedText);
    m_summary->setPalette(palette);
}

// Nothing is written until all checks have passed, and each early return leaves both the file and
// the window's cases as they were.
void frmCases::record()
{
    if (!finishReading())
        return;
    QString path = m_path;
    // A working copy: m_file changes only when openFile() has read the written file back.
    CasesFile file = m_file;
    if (!m_open) {
        // No cases file yet: a new one, or one to add to.
        path = m_prompts.chooseSaveFile(this, ProposedPath(m_es, u".cases"_s), u"*.cases"_s);
        if (path.isEmpty())
            return;
        // The dialog lets the user pick the session itself, and writing there would replace the
        // knowledge base with cases.
        if (!m_es.SessionPath.isEmpty() && SameFile(path, m_es.SessionPath)) {
            m_prompts.showError(
                this,
                tr("Случай не записан: «%1» — файл сессии, и случаи записались бы на "
                   "место базы знаний. Выберите другой файл.")
                    .arg(QDir::toNativeSeparators(path)),
                Title());
            return;
        }
        // A file that exists is added to and not replaced, so it has to be readable first.
        if (QFileInfo::exists(path)) {
            CasesLoad load = ReadCases(path);
            if (!load.ok) {
                m_prompts.showError(this, load.error + tr(" Случай не записан: файл не изменён."),
                                    Title());
                return;
            }
            file = std::move(load.file);
        } else {
            file = CasesFile();
        }
    }
    const QString shown = QDir::toNativeSeparators(path);
    // The proposed name counts on from the cases present: with 4 in the file it offers number 5. A
    // cancelled or blank answer ends the recording without a message.
    const QString name = m_prompts
                             .askText(this, tr("Введите имя нового случая"), Title(),
                                      tr("случай %1").arg(file.cases.size() + 1))
                             .trimmed();
    if (name.isEmpty())
        return;
    // Names have to be unique because showOutcome() tells the cases apart by them when it restores
    // which are open.
    for (const TestCase &testCase : file.cases) {
        if (testCase.name == name) {
            m_prompts.showError(this,
                                tr("Случай «%1» в файле уже есть: дайте новому случаю своё "
                                   "имя.")
                                    .arg(name),
                                Title());
            return;
        }
    }

    TestCase answered;
    answered.name = name;
    // Answers are taken for the variables that exist, and for no more than the answer table can
    // hold.
    const qsizetype positions = std::min<qsizetype>(m_es.VarList.count(), AnswerTable::Size);
    for (qsizetype p = 1; p <= positions; ++p)
        answered.answers << m_es.Answers.at(p);
    // The case has no expectations yet; it is run to learn the value and texts that RecordedCase()
    // then stores as the expected ones.
    const CaseResult result = RunCase(m_es, answered);
    if (!result.error.isEmpty()) {
        m_prompts.showError(this, tr("Случай не записан: %1.").arg(result.error), Title());
        return;
    }
    const QByteArray bytes = AppendCase(file, RecordedCase(name, answered.answers, result));
    // The reason for a failure comes back as text, and an empty one means the file was written.
    if (const QString reason = WriteWholeFile(path, bytes); !reason.isEmpty()) {
        m_prompts.showError(
            this,
            tr("Случай не записан в файл «%1»: %2. Файл случаев не изменён.").arg(shown, reason),
            Title());
        return;
    }
    // Reading the file back shows what is really on disk, makes a newly chosen path current and
    // runs the new case with the others.
    openFile(path);
}

// A closed window has no use for results, so the job is stopped before the event goes on.
void frmCases::closeEvent(QCloseEvent *event)
{
    m_live->stop();
    QWidget::closeEvent(event);
}

} // namespace orvik
