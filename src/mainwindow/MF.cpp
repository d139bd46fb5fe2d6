// SPDX-License-Identifier: MIT
#include "MF.h"

#include "editor/EditorState.h"
#include "inference/Conclude.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/SlicedText.h"
#include "model/AnswerTable.h"
#include "model/ES.h"
#include "model/Numbers.h"
#include "report/ReportJob.h"
#include "report/ReportPdf.h"
#include "service/ServiceLook.h"
#include "session/Recovery.h"
#include "session/SessionFile.h"
#include "session/SessionFolder.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/OptionButton.h"
#include "toolkit/Placement.h"
#include "toolkit/PlainText.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#ifdef ORVIK_HAVE_PRINT
#include <QPrinter>
#include <QProgressDialog>
#endif
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The designed inner area, in twips; its height is set again by the layouts.
constexpr float InnerWidthTwips = 10110;
constexpr float InnerHeightTwips = 7950;

QString DesignedPrompt()
{
    return MF::tr("В меню \"Файл\" выберите пункт \"Проконсультироваться\".");
}

QString NextCaption()
{
    return MF::tr("Следующая переменная");
}

QString FinishCaption()
{
    return MF::tr("Закончить ввод");
}

QString NewSessionTitle()
{
    //: the title of the questions of a new session
    return MF::tr("Новая ЭС");
}

} // namespace

MF::MF(ES &es, EditorState &editor, Prompts &prompts, QString programFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_es(es)
    , m_editorState(editor)
    , m_prompts(prompts)
    , m_programFolder(std::move(programFolder))
    , m_scale(ScreenTwips(this))
{
    setObjectName(u"MF"_s);
    setWindowTitle(QString::fromUtf16(ProgramTitle));
    setWindowIcon(ProgramIcon());
    setFont(DesignFont(u"MS Sans Serif"_s, 8.25));
    MakeFixedWindow(
        this,
        QSize(TwipsToPixelsX(InnerWidthTwips, m_scale), TwipsToPixelsY(InnerHeightTwips, m_scale)));
    buildControls();
    buildMenus();
    // The analyses stay above the main window, also when a click or a load raises it.
    KeepAbove(this, [this] { return serviceWindows(); });

    // Start-up.
    m_edit->setEnabled(false);
    m_consult->setEnabled(false);
    m_build->setEnabled(false);
    setServiceEnabled(false);
    switchLayout(2);
    m_varPos = 1;
    // A report of the session that was: its file would not be what the screen now shows.
    connect(this, &MF::sessionChanged, this, &MF::cancelReport);
}

MF::~MF()
{
    m_ending = true;
    closeOtherWindows();
}

void MF::buildControls()
{
    auto *inner = new QWidget(this);
    inner->setObjectName(u"inner"_s);
    FillBackground(inner, LightGrey);
    setCentralWidget(inner);
    const TwipsPerPixel s = m_scale;

    m_fr1 = MakeFrame(inner, u"fr_1"_s, tr("Командная строка"), -60, 0, 10095, 975, s);
    MakeLabel(m_fr1, u"Label1"_s,
              tr("Строка запроса. Введите описание ситуации, исходя из которой система "
                 "выдаст решение:"),
              120, 240, 9855, 255, Silver, s);
    m_txtQuer = MakeControl<QLineEdit>(m_fr1, u"txt_quer"_s, 120, 480, 9855, 375, s);
    m_txtQuer->setAccessibleName(tr("Строка запроса"));

    m_fr3 = MakeFrame(inner, u"fr_3"_s, tr("Выводы."), 0, 970, 10095, 3075, s);
    m_answer = MakeControl<QPlainTextEdit>(m_fr3, u"l_answer"_s, 120, 300, 9855, 2535, s);
    m_answer->setAccessibleName(tr("Выводы"));
    m_answer->setFont(DesignFont(u"Arial"_s, 9.75));
    FillBackground(m_answer, Silver);
    m_answer->viewport()->installEventFilter(this);
    m_conclusions = new SlicedText(m_answer);

    m_fr2 = MakeFrame(inner, u"fr_2"_s, tr("Режим Диалог"), 0, 4620, 10095, 3075, s);
    m_fr2->hide();
    m_explain = MakeLabel(m_fr2, u"l_explain"_s, DesignedPrompt(), 120, 240, 9855, 915, Silver, s);
    m_explain->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_explain->setWordWrap(true);
    m_explain->setFont(DesignFont(u"Arial"_s, 12, true));

    m_optionGroup = new QButtonGroup(this);
    const float optionTops[3] = { 1320, 1740, 2160 };
    for (int k = 1; k <= 3; ++k) {
        auto *option = MakeControl<OptionButton>(m_fr2, u"Op%1"_s.arg(k), 120, optionTops[k - 1],
                                                 9855, 315, s);
        FillBackground(option, Silver);
        m_optionGroup->addButton(option, k);
        m_options[k - 1] = option;
        // clicked comes with every click, also on the option already selected, so the answer is
        // stored again at the current position.
        connect(option, &QRadioButton::clicked, this, [this, k] { optionClicked(k); });
    }

    m_count = MakeLabel(m_fr2, u"l_count"_s, QString(), 120, 2640, 975, 315, Silver, s);
    m_count->setAlignment(Qt::AlignCenter);
    m_countWidth = m_count->width();
    m_prev = MakeControl<QPushButton>(m_fr2, u"btn_prev"_s, 5220, 2580, 2355, 375, s);
    m_prev->setText(tr("Предыдущая переманная"));
    m_next = MakeControl<QPushButton>(m_fr2, u"btn_next"_s, 7620, 2580, 2355, 375, s);
    m_next->setText(NextCaption());
    PressOnEnter(m_prev);
    PressOnEnter(m_next);
    // Between the counter and the buttons the design leaves room for a link to why the question
    // is asked: a label drawn as a link and clicked as one. It takes no focus, so Tab still goes
    // round the options and the buttons; the keyboard has Ctrl+Shift+W.
    m_whyQuestion = MakeControl<QLabel>(m_fr2, u"l_whyquestion"_s, 2520, 2640, 2580, 315, s);
    m_whyQuestion->setTextFormat(Qt::PlainText);
    m_whyQuestion->setText(tr("Почему этот вопрос?"));
    m_whyQuestion->setAlignment(Qt::AlignCenter);
    QFont linkFont = m_whyQuestion->font();
    linkFont.setUnderline(true);
    m_whyQuestion->setFont(linkFont);
    QPalette linkColours = m_whyQuestion->palette();
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    m_whyQuestion->setPalette(linkColours);
    m_whyQuestion->setCursor(Qt::PointingHandCursor);
    m_whyQuestion->hide();
    m_whyQuestion->installEventFilter(this);
    connect(m_prev, &QPushButton::clicked, this, &MF::prevClicked);
    connect(m_next, &QPushButton::clicked, this, &MF::nextClicked);

    // Tab goes round the options, the two buttons and the conclusions (the query box and the
    // conclusions in the other layout); in the conclusions box it moves on instead of typing.
    m_answer->setTabChangesFocus(true);

    // The menu shortcuts win over the text boxes' own keys (Ctrl+C, Ctrl+X).
    m_answer->installEventFilter(this);
    m_txtQuer->installEventFilter(this);
}

void MF::buildMenus()
{
    struct Item
    {
        QMenu *menu;
        QString name;
        QString caption;
        QKeySequence key;
        void (MF::*command)();
    };
    auto add = [this](const Item &item) {
        auto *action = item.menu->addAction(item.caption);
        action->setObjectName(item.name);
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, this, item.command);
        return action;
    };
    auto separator
        = [](QMenu *menu, const QString &name) { menu->addSeparator()->setObjectName(name); };

    // Every title and item has a letter of its own within its menu, underlined: Alt with a
    // title's letter opens its menu, an item's letter chooses it there.
    QMenu *file = menuBar()->addMenu(tr("&Файл"));
    file->setObjectName(u"Mfile"_s);
    add({ file, u"Mcreatesession"_s, tr("&Создать сессию (Новая ЭС)"), Qt::CTRL | Qt::Key_N,
          &MF::createSession });
    add({ file, u"MloadSession"_s, tr("&Загрузить сессию из текущей директории"),
          Qt::CTRL | Qt::Key_O, &MF::loadFromProgramFolder });
    add({ file, u"Mloadelse"_s, tr("Загрузить сессию из &другого места"), Qt::CTRL | Qt::Key_L,
          &MF::loadFromElsewhere });
    separator(file, u"Msep1"_s);
    m_build = add(
        { file, u"Mbuild"_s, tr("&Построить дерево целей"), Qt::CTRL | Qt::Key_B, &MF::openTree });
    m_edit
        = add({ file, u"Medit"_s, tr("&Редактировать..."), Qt::CTRL | Qt::Key_E, &MF::openEditor });
    separator(file, u"Msep2"_s);
    m_consult = add(
        { file, u"Mconsult"_s, tr("Про&консультироваться"), Qt::CTRL | Qt::Key_C, &MF::consult });
    add({ file, u"Mexit"_s, tr("&Выход"), Qt::CTRL | Qt::Key_X, &MF::closeMainWindow });

    QMenu *mode = menuBar()->addMenu(tr("&Режим"));
    mode->setObjectName(u"Mmode"_s);
    m_strMode = add({ mode, u"Mstrmode"_s, tr("Режим &командной строки"), Qt::CTRL | Qt::Key_F1,
                      &MF::setCommandLineLayout });
    m_diagMode = add({ mode, u"Mdiagmode"_s, tr("Режим &диалога"), Qt::CTRL | Qt::Key_F2,
                       &MF::setDialogLayout });
    m_strMode->setCheckable(true);
    m_diagMode->setCheckable(true);

    // The analyses of the knowledge base held, each in a window of its own.
    m_service = menuBar()->addMenu(tr("&Сервис"));
    m_service->setObjectName(u"Mservice"_s);
    add({ m_service, u"Mcheck"_s, tr("&Проверить базу знаний"), Qt::CTRL | Qt::Key_K,
          &MF::openCheck });
    add({ m_service, u"Mwhy"_s, tr("Почему такие &выводы?"), Qt::CTRL | Qt::Key_W, &MF::openWhy });
    add({ m_service, u"Mquestion"_s, tr("Почему &этот вопрос?"), Qt::CTRL | Qt::SHIFT | Qt::Key_W,
          &MF::openQuestion });
    add({ m_service, u"Manswers"_s, tr("Все &ответы"), Qt::CTRL | Qt::Key_R, &MF::openAllAnswers });
    add({ m_service, u"Mcases"_s, tr("&Тестовые случаи…"), Qt::CTRL | Qt::Key_T, &MF::openCases });
    separator(m_service, u"Msep3"_s);
    add({ m_service, u"Mreport"_s, tr("От&чёт…"), QKeySequence(), &MF::saveReport });
#ifdef ORVIK_HAVE_PRINT
    add({ m_service, u"Mprint"_s, tr("П&ечать…"), Qt::CTRL | Qt::Key_P, &MF::printReport });
#endif

    QMenu *help = menuBar()->addMenu(tr("&Помощь"));
    help->setObjectName(u"Mhelp"_s);
    // F1 works in every window of the program, not only here.
    add({ help, u"Mcontents"_s, tr("&Справка"), Qt::Key_F1, &MF::openHelp })
        ->setShortcutContext(Qt::ApplicationShortcut);
    add({ help, u"Mabout"_s, tr("&О программе"), QKeySequence(), &MF::openAbout });

    // F10 opens the first menu with its first item chosen, as Windows programs do; the arrow keys
    // then go through the items and on to the other menus.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this, file] {
        menuBar()->setActiveAction(file->menuAction());
        if (!file->actions().isEmpty())
            file->setActiveAction(file->actions().front());
    });
}

QString MF::conclusionsText() const
{
    m_conclusions->finish();
    return BoxText(m_answer);
}

// --- the two layouts -----------------------------------------------------------------------

void MF::switchLayout(quint8 mode)
{
    const bool commandLine = mode == 1;
    m_es.InputMode = mode;
    m_strMode->setChecked(commandLine);
    m_diagMode->setChecked(!commandLine);
    m_fr1->setVisible(commandLine);
    m_fr2->setVisible(!commandLine);
    QGroupBox *shown = commandLine ? m_fr1 : m_fr2;
    const MainLayout layout = ComputeMainLayout(shown->height(), m_fr3->height(), m_scale.y);
    shown->move(shown->x(), layout.shownFrameTop);
    m_fr3->move(m_fr3->x(), layout.answerFrameTop);
    m_heightTwips = layout.windowHeightTwips;
    applyWindowHeight();
}

void MF::applyWindowHeight()
{
    // The height is the outer one; what the window system adds around the window (title bar,
    // borders) is known once the window is shown, and is 0 before.
    const int outer = TwipsToPixelsY(m_heightTwips, m_scale);
    m_decoration = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    // On a screen lower than the window (a large scale on a small screen) the window shows its
    // layout in a scrolling area instead.
    FitToScreen(this,
                QSize(TwipsToPixelsX(InnerWidthTwips, m_scale), std::max(outer - m_decoration, 1)));
}

void MF::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    applyWindowHeight();
}

void MF::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window after it is shown and moves it to make room; the
    // outer height then needs the frame's real size.
    if (isVisible() && frameGeometry().height() - geometry().height() != m_decoration)
        applyWindowHeight();
}

// --- the questioning -----------------------------------------------------------------------

void MF::consult()
{
    // Variables deleted in the editor can leave the position behind the list; the question on
    // screen would then belong to a variable that is gone. The last variable is asked instead,
    // with the caption a walk to it gives.
    const qsizetype n = m_es.VarList.count();
    if (n > 0 && m_varPos > n) {
        m_varPos = qint16(n);
        m_next->setText(n > 1 ? FinishCaption() : NextCaption());
    }
    ShowVar();
    updateCounter();
    focusOptions();
}

void MF::beginConsultation()
{
    m_es.Answers = AnswerTable();
    m_varPos = 1;
    m_next->setText(NextCaption());
    // Nothing of the previous session's question stays on screen.
    m_explain->setText(DesignedPrompt());
    m_optionGroup->setExclusive(false);
    for (QRadioButton *option : m_options) {
        option->setText(QString());
        option->setChecked(false);
    }
    m_optionGroup->setExclusive(true);
    m_count->clear();
    fitCounter();
    // The conclusions of the old answers would otherwise stand under the new questions, and a
    // case recorded now would not be what the screen shows.
    m_conclusions->stop();
    m_answer->clear();
    emit questionMoved(m_varPos);
}

void MF::focusOptions()
{
    if (m_es.InputMode != 2)
        return;
    const qint16 answer = m_es.Answers.at(m_varPos);
    m_options[answer >= 1 && answer <= 3 ? answer - 1 : 0]->setFocus(Qt::OtherFocusReason);
}

void MF::ShowVar()
{
    const qsizetype n = m_es.VarList.count();
    if (m_varPos > n || m_es.InputMode != 2)
        return;
    const ORVvar &var = m_es.VarList.at(m_varPos);
    // Long texts are cut, and a word wider than its control elided to it, so that it shows
    // where it begins and that it goes on; an option that does not show whole shows it in its
    // tooltip.
    const QString question = tr("Выберите параметр для переменной: %1").arg(CutLong(var.VarName()));
    m_explain->setText(
        ElideWords(question, m_explain->fontMetrics(), m_explain->contentsRect().width()));
    for (int k = 1; k <= 3; ++k) {
        QRadioButton *option = m_options[k - 1];
        const QString value = CutLong(var.value(k));
        const int room = option->width()
            - option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option)
            - 2 * option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        const QString shown = ElideLine(value, option->fontMetrics(), room);
        // A value's "&" is a letter of it, not the mark of a shortcut.
        option->setText(PlainCaption(shown));
        option->setToolTip(shown != var.value(k) ? PlainToolTip(value) : QString());
        // A screen reader reads the option as its whole value, and the question with it.
        option->setAccessibleName(value);
        option->setAccessibleDescription(question);
    }

    // The options show the answer stored for this position, and none when there is none, so
    // the window never shows an answer that the consultation would not use.
    const qint16 answer = m_es.Answers.at(m_varPos);
    m_optionGroup->setExclusive(false);
    for (int k = 1; k <= 3; ++k)
        m_options[k - 1]->setChecked(answer == k);
    m_optionGroup->setExclusive(true);
}

void MF::updateCounter()
{
    //: the counter of the questions: %1 is the position, %2 the number of variables
    m_count->setText(
        tr("%1 из %2").arg(NumToText(qint64(m_varPos)), NumToText(qint64(m_es.VarList.count()))));
    fitCounter();
    emit questionMoved(m_varPos);
}

void MF::fitCounter()
{
    // From five-digit counts on the text is wider than the designed label: it keeps its left
    // edge and grows to the right, never over the link beside it.
    constexpr int gap = 4;
    const int room = m_whyQuestion->x() - gap - m_count->x();
    const int needed = m_count->sizeHint().width();
    m_count->resize(std::max(m_countWidth, std::min(needed, room)), m_count->height());
}

void MF::nextClicked()
{
    const qsizetype n = m_es.VarList.count();
    if (m_varPos < std::numeric_limits<qint16>::max())
        ++m_varPos;
    if (m_varPos < n) {
        ShowVar();
    } else if (m_varPos == n) {
        m_next->setText(FinishCaption());
        ShowVar();
    } else {
        runConclude();
        --m_varPos;
    }
    updateCounter();
    focusOptions();
}

void MF::prevClicked()
{
    if (m_varPos > 1) {
        --m_varPos;
        if (m_varPos != m_es.VarList.count())
            m_next->setText(NextCaption());
        ShowVar();
    }
    updateCounter();
    focusOptions();
}

void MF::optionClicked(int k)
{
    // Positions beyond the answers table store nothing.
    if (m_es.Answers.set(m_varPos, qint16(k)))
        emit answersChanged();
}

void MF::takeAnswers(const std::vector<qint16> &answers)
{
    const qsizetype n = m_es.VarList.count();
    m_es.Answers = AnswerTable();
    for (size_t p = 0; p < answers.size() && qsizetype(p) < n; ++p)
        m_es.Answers.set(qsizetype(p) + 1, answers[p]);
    emit answersChanged();
    if (n == 0)
        return;
    // As at the end of a questioning: the last variable asked, the conclusions below it.
    m_varPos = qint16(std::min<qsizetype>(n, std::numeric_limits<qint16>::max()));
    m_next->setText(n > 1 ? FinishCaption() : NextCaption());
    ShowVar();
    updateCounter();
    runConclude();
}

void MF::runConclude()
{
    const Conclusions conclusions = Conclude(m_es, m_plans.plan(m_es));
    m_conclusions->set(CutLong(conclusions.text));
    if (!conclusions.error.isEmpty())
        m_prompts.showError(this, conclusions.error, {});
}

// --- sessions ------------------------------------------------------------------------------

void MF::setSessionCaption()
{
    setWindowTitle(QString::fromUtf16(ProgramTitle) + u" ("_s
                   + PlainWindowTitle(CutLong(m_es.SessionName)) + u")."_s);
}

void MF::sessionStarted(bool gotInfo)
{
    m_edit->setEnabled(true);
    m_consult->setEnabled(true);
    m_build->setEnabled(true);
    setServiceEnabled(true);
    m_editorState.GotInfo = gotInfo;
    m_editorState.beginSession();
    emit sessionChanged();
}

void MF::setServiceEnabled(bool enabled)
{
    // The items too: a shortcut works whatever the state of its menu.
    m_service->menuAction()->setEnabled(enabled);
    for (QAction *item : m_service->actions())
        item->setEnabled(enabled);
    m_whyQuestion->setVisible(enabled);
}

void MF::createSession()
{
    const QString name = m_prompts.askText(this, tr("Введите имя новой экспертной системы"),
                                           NewSessionTitle(), tr("ЭС1"));
    // Everything that can refuse the name or the folder is asked before anything changes.
    const NewSessionTarget target = CheckNewSession(m_programFolder, name);
    if (!target.error.isEmpty()) {
        m_prompts.showError(this, target.error, NewSessionTitle());
        return;
    }
    if (target.exists
        && !m_prompts.askYesNo(this,
                               tr("Файл «%1» уже есть в папке сессий. Заменить его пустым файлом "
                                  "новой экспертной системы? Всё, что в нём сохранено, будет "
                                  "потеряно.")
                                   .arg(name + u".exs"_s),
                               NewSessionTitle())) {
        return;
    }
    // Make sure the file can be made before the editor is closed, so a refusal changes nothing.
    // A new file is made at once; an existing one is only opened now and emptied later, since
    // the open editor may be about to write into it.
    QString error
        = target.exists ? CheckFileWritable(target.path) : CreateEmptySessionFile(target.path);
    if (!error.isEmpty()) {
        m_prompts.showError(this, error, NewSessionTitle());
        return;
    }
    // An open editor writes what it shows into the session it belongs to before the knowledge
    // base is emptied under it; when that fails, the knowledge base is all that is left of the
    // work, so it stays.
    if (!closeEditor()) {
        if (!target.exists)
            QFile::remove(target.path);
        return;
    }
    if (target.exists) {
        error = CreateEmptySessionFile(target.path);
        if (!error.isEmpty()) {
            m_prompts.showError(this, error, NewSessionTitle());
            return;
        }
    }

    beginConsultation();
    m_es.SessionName = name;
    setSessionCaption();
    m_es.SessionPath = target.path;
    // The editor opens with empty lists, so the knowledge base starts empty as well.
    m_es.VarList.clear();
    m_es.RuleList.clear();
    m_es.GoalText.assign(u"");
    m_es.GoalPlus.assign(u"");
    m_es.GoalZero.assign(u"");
    m_es.GoalMinus.assign(u"");
    sessionStarted(false);
    openEditor();
}

void MF::loadFromProgramFolder()
{
    const QString name = FirstSessionFile(m_programFolder);
    if (name.isEmpty())
        return;
    QString folder = m_programFolder;
    if (LoadSession(PathWithSlash(folder) + name))
        sessionStarted(true);
}

void MF::loadFromElsewhere()
{
    // The file-open dialog always starts in the sessions folder.
    const QString path = m_prompts.chooseFile(this, m_programFolder, u"*.exs"_s);
    if (path.isEmpty())
        return;
    loadSessionFile(path);
}

bool MF::loadSessionFile(const QString &path)
{
    if (!LoadSession(path))
        return false;
    sessionStarted(true);
    return true;
}

bool MF::LoadSession(const QString &path)
{
    KnowledgeBase content;
    LoadReport report = ReadSession(path, content);
    if (report.ok && m_editor.window()) {
        if (!closeEditor())
            return false;
        // The editor has just written its session, which may be the very file being loaded:
        // what counts is what the file holds now.
        report = ReadSession(path, content);
    }
    if (!report.ok) {
        m_prompts.showError(this, report.error, {});
        return false;
    }
    ApplySession(m_es, std::move(content));
    // While the user answers, the rules are read for the conclusions.
    m_plans.prepare(m_es);
    // The answers and the position belong to the session they were given for.
    beginConsultation();
    m_es.SessionPath = path;
    setSessionCaption();
    consult();
    return true;
}

QString MF::offerRecovery()
{
    const QString folder = m_editorState.RecoveryFolder;
    for (const RecoveryCopy &copy : PendingRecoveryCopies(folder)) {
        KnowledgeBase content;
        if (!ReadSession(copy.path, content).ok) {
            RemoveRecoveryCopy(folder, copy.sessionPath);
            continue;
        }
        //: %1 is the session's name, %2 its file, %3 when the copy was written
        const QString question
            = tr("Восстановить несохранённые изменения базы «%1»?\n\nПрограмма закончила работу, "
                 "не записав их в файл сессии «%2». Копия сделана %3.\n\nДа — открыть базу с "
                 "ними в редакторе (файл запишется, когда редактор закроется); нет — удалить "
                 "копию.")
                  .arg(content.SessionName, QDir::toNativeSeparators(copy.sessionPath),
                       QLocale().toString(copy.written, QLocale::ShortFormat));
        if (!m_prompts.askYesNo(this, question, {})) {
            RemoveRecoveryCopy(folder, copy.sessionPath);
            continue;
        }
        // The copy stays until the editor has saved what it holds.
        if (!closeEditor())
            return {};
        ApplySession(m_es, std::move(content));
        beginConsultation();
        m_es.SessionPath = copy.sessionPath;
        setSessionCaption();
        consult();
        sessionStarted(true);
        m_editorState.Unsaved = true;
        openEditor();
        return copy.sessionPath;
    }
    return {};
}

// --- other windows -------------------------------------------------------------------------

void MF::openEditor()
{
    m_editor.open([this] {
        auto *editor = new EditCB(m_es, m_editorState, m_prompts);
        connect(editor, &EditCB::changed, this, &MF::knowledgeBaseEdited);
        connect(editor, &EditCB::closed, this, [this](bool saved) {
            m_editorSaved = saved;
            if (!m_ending)
                m_plans.prepare(m_es);
            m_consult->setEnabled(true);
            if (saved)
                emit sessionSaved();
        });
        return editor;
    });
}

void MF::openTree()
{
    m_tree.open([this] {
        auto *tree = new Fview(m_es, &m_prompts);
        connect(this, &MF::knowledgeBaseEdited, tree, &Fview::follow);
        connect(this, &MF::sessionChanged, tree, &Fview::follow);
        connect(this, &MF::answersChanged, tree, &Fview::follow);
        connect(tree, &Fview::openRule, this, [this](qsizetype rule) { showRecord(rule, 0); });
        return tree;
    });
}

void MF::openHelp()
{
    // From the editor, the check or the why window the help opens at the page about them.
    QString page;
    if (const QWidget *active = QApplication::activeWindow()) {
        const QString name = active->objectName();
        if (name == u"EditCB")
            page = u"build.html"_s;
        else if (name == u"frmCheck")
            page = u"mistakes.html"_s;
        else if (name == u"frmWhy")
            page = u"weights.html"_s;
    }
    frmHelp *help = m_help.open([] { return new frmHelp; });
    if (!page.isEmpty())
        help->showPage(page);
}

void MF::openAbout()
{
    m_about.open([this] { return new frmAbout(this); });
}

void MF::openCheck()
{
    m_check.open([this] {
        auto *window = new frmCheck(m_es);
        connect(this, &MF::knowledgeBaseEdited, window, &frmCheck::follow);
        connect(this, &MF::sessionChanged, window, &frmCheck::followSession);
        connect(this, &MF::sessionSaved, window, &frmCheck::followSession);
        connect(window, &frmCheck::openRecord, this, &MF::showRecord);
        prepareServiceWindow(window);
        return window;
    });
}

void MF::openWhy()
{
    m_why.open([this] {
        auto *window = new frmWhy(m_es, m_prompts);
        connect(this, &MF::knowledgeBaseEdited, window, &frmWhy::follow);
        connect(this, &MF::sessionChanged, window, &frmWhy::follow);
        connect(this, &MF::answersChanged, window, &frmWhy::follow);
        prepareServiceWindow(window);
        return window;
    });
}

void MF::openQuestion()
{
    if (!m_service->menuAction()->isEnabled())
        return;
    m_question.open([this] {
        auto *window = new frmQuestion(m_es, m_varPos);
        connect(this, &MF::knowledgeBaseEdited, window, &frmQuestion::follow);
        connect(this, &MF::sessionChanged, window, &frmQuestion::follow);
        connect(this, &MF::answersChanged, window, &frmQuestion::follow);
        connect(this, &MF::questionMoved, window, &frmQuestion::followPosition);
        prepareServiceWindow(window);
        return window;
    });
}

void MF::openAllAnswers()
{
    m_allAnswers.open([this] {
        auto *window = new frmAllAnswers(m_es, m_prompts);
        connect(this, &MF::knowledgeBaseEdited, window, &frmAllAnswers::follow);
        connect(this, &MF::sessionChanged, window, &frmAllAnswers::followSession);
        connect(window, &frmAllAnswers::answersChosen, this, &MF::takeAnswers);
        prepareServiceWindow(window);
        return window;
    });
}

void MF::openCases()
{
    m_cases.open([this] {
        auto *window = new frmCases(m_es, m_prompts);
        connect(this, &MF::knowledgeBaseEdited, window, &frmCases::follow);
        connect(this, &MF::sessionChanged, window, &frmCases::followSession);
        prepareServiceWindow(window);
        return window;
    });
}

void MF::saveReport()
{
    if (m_report) {
        m_reportProgress->show();
        m_reportProgress->raise();
        return;
    }
    // Named after the session, in the sessions folder; by the session file's name where the
    // session's own name cannot name a file.
    const QString name
        = !m_es.SessionName.trimmed().isEmpty() && SessionNameProblem(m_es.SessionName).isEmpty()
        ? m_es.SessionName
        : QFileInfo(ProposedPath(m_es, {})).fileName();
    const QString proposed = QDir(m_programFolder).filePath(name + u".pdf"_s);
    //: The types offered in the file dialog of "Отчёт…"
    const QString filter
        = tr("Документ PDF (*.pdf)") + u";;"_s + tr("Страница HTML (*.html *.htm)");
    QString path = m_prompts.chooseSaveFile(this, proposed, filter);
    if (path.isEmpty())
        return;
    const auto refused = [this](const QString &file, const QString &reason) {
        //: %1 is the report's file, %2 why it could not be written
        m_prompts.showError(this,
                            tr("Отчёт не сохранён в файл «%1»: %2. Прежний файл, если он был, "
                               "не изменён.")
                                .arg(QDir::toNativeSeparators(file), reason),
                            {});
    };
    // Told before the question whether to replace the file, which would be in vain.
    if (const QString problem = ReportFormatProblem(path); !problem.isEmpty()) {
        refused(path, problem);
        return;
    }
    //: %1 is the session file's path
    path = ConfirmSaveTarget(m_prompts, this, m_es, path,
                             tr("Отчёт не сохранён: «%1» — файл сессии, и отчёт записался бы на "
                                "место базы знаний. Выберите другой файл."));
    if (path.isEmpty())
        return;
    startReport(new ReportJob(std::make_unique<ES>(m_es), path, m_reportWrap, this),
                tr("Отчёт «%1» готовится…").arg(QFileInfo(path).fileName()),
                [refused, path](const QString &reason) { refused(path, reason); });
}

void MF::printReport()
{
#ifdef ORVIK_HAVE_PRINT
    if (m_report) {
        m_reportProgress->show();
        m_reportProgress->raise();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(m_es.SessionName.isEmpty() ? QString::fromUtf16(ProgramTitle)
                                                  : m_es.SessionName);
    if (!m_prompts.choosePrinter(this, printer))
        return;
    startReport(new ReportJob(std::make_unique<ES>(m_es), printer, this), tr("Отчёт печатается…"),
                [this](const QString &reason) {
                    // The reason is the whole message: "Отчёт не напечатан: принтер сообщил об
                    // ошибке."
                    m_prompts.showError(this, reason, {});
                });
#endif
}

void MF::startReport(ReportJob *job, const QString &label,
                     const std::function<void(const QString &)> &failed)
{
    m_report = job;
    // Not a question: the window goes on working while it shows; its button cancels the report.
    auto *progress = new QProgressDialog(label, tr("Отмена"), 0, 100, this);
    progress->setObjectName(u"reportProgress"_s);
    progress->setWindowTitle(QString::fromUtf16(ProgramTitle));
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // A small report is done before the dialog would show.
    progress->setMinimumDuration(400);
    progress->setValue(0);
    m_reportProgress = progress;
    connect(progress, &QProgressDialog::canceled, this, &MF::cancelReport);
    connect(job, &ReportJob::progress, progress, &QProgressDialog::setValue);
    connect(job, &ReportJob::finished, this,
            [this, job, progress, failed](const QString &error, bool cancelled) {
                m_report = nullptr;
                m_reportProgress = nullptr;
                progress->hide();
                progress->deleteLater();
                job->deleteLater();
                if (!cancelled && !error.isEmpty())
                    failed(error);
            });
    job->start();
}

void MF::cancelReport()
{
    if (!m_report)
        return;
    m_report->cancel();
    // The thread stops at its next step; until then no other report starts.
    disconnect(m_report, &ReportJob::progress, m_reportProgress, nullptr);
    m_reportProgress->cancel();
}

void MF::prepareServiceWindow(QWidget *window)
{
    // The keys of the "Сервис" items open the analyses from each other's windows too.
    window->addActions(m_service->actions());
    // Beside the main window, clear of it and of each other where the screen has room.
    OpenBeside(window, this, serviceWindows());
}

QList<QWidget *> MF::serviceWindows() const
{
    QList<QWidget *> open;
    for (QWidget *window : std::initializer_list<QWidget *> {
             checkWindow(), whyWindow(), questionWindow(), allAnswersWindow(), casesWindow() }) {
        if (window)
            open << window;
    }
    return open;
}

void MF::showRecord(qsizetype rule, qsizetype variable)
{
    openEditor();
    EditCB *editor = m_editor.window();
    if (!editor)
        return;
    if (rule > 0)
        editor->showRule(rule);
    else if (variable > 0)
        editor->showVariable(variable);
}

void MF::closeMainWindow()
{
    close();
}

bool MF::closeEditor()
{
    m_editorSaved = true;
    m_editor.close();
    return m_editorSaved;
}

void MF::closeOtherWindows()
{
    m_editor.close();
    m_tree.close();
    m_about.close();
    m_check.close();
    m_why.close();
    m_question.close();
    m_allAnswers.close();
    m_cases.close();
    m_help.close();
}

void MF::closeEvent(QCloseEvent *event)
{
    // The program ends with its main window: the editor still writes its session on the way.
    m_ending = true;
    cancelReport();
    closeOtherWindows();
    QMainWindow::closeEvent(event);
}

bool MF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_whyQuestion && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openQuestion();
        return true;
    }
    if (watched == m_answer->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Any click into the conclusions clears them.
        m_conclusions->stop();
        m_answer->clear();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Let the text boxes keep a key only when no menu command has it.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : findChildren<QAction *>()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orvik
