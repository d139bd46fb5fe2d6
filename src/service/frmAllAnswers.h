// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/Explore.h"
#include "model/ES.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvik {

class Prompts;

// "Все ответы": the consultation run for every answer set at once, on worker threads, with a
// progress bar and "Отмена" while the window stays usable: how many sets there are (a seeded
// sample above the limit, said so), the least and the greatest goal value each with a set that
// gives it, per recommendation how many sets get it and one of them, and the rules that no set
// lists. A click on a set (or Enter or Space on its row) hands its answers to the consultation;
// "Сохранить таблицу…" writes every set's row as orvik-kb explore --table does. The knowledge base
// is copied for each run, so the editor may change it meanwhile; the window then says that the
// figures are older.
class frmAllAnswers : public QWidget
{
    Q_OBJECT
public:
    frmAllAnswers(const ES &es, Prompts &prompts, QWidget *parent = nullptr);
    ~frmAllAnswers() override;

    // Starts a new run over the knowledge base as it is now, dropping one that is going on.
    void explore();
    // The knowledge base changed: the figures on show belong to an older one.
    void follow();
    // Another session was loaded or made: its sets are run at once, as at the opening.
    void followSession() { explore(); }

    // A run or a table's writing is going on.
    bool running() const { return m_thread != nullptr; }
    // The result on show, when a run finished; null before.
    const ExploreResult *result() const { return m_result.get(); }

    // Above this many sets a run takes a sample of this many.
    void setLimit(quint64 limit) { m_options.limit = limit; }

signals:
    // A set's answers for positions 1, 2, …, to be consulted.
    void answersChosen(const std::vector<qint16> &answers);
    // A run or a table's writing ended, finished or not.
    void finished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Runs work on a thread of its own; done follows on this thread when it ends.
    void runOnThread(std::function<void()> work, std::function<void()> done);
    void stopThread();
    void showProgress();
    void showResult(const ExploreOptions &options);
    void addExample(const QString &what, const QString &figure,
                    const std::optional<std::vector<qint16>> &answers);
    void exampleClicked(QTreeWidgetItem *item);
    void saveTable();
    void setRunning(bool running);

    const ES &m_es;
    Prompts &m_prompts;
    ExploreOptions m_options;
    std::shared_ptr<const ES> m_explored; // what the result on show was run on
    std::shared_ptr<const ExploreResult> m_result;
    ExploreOptions m_resultOptions;
    bool m_stale = false;

    QThread *m_thread = nullptr;
    std::function<void()> m_done;
    std::shared_ptr<ExploreControl> m_control;
    quint64 m_expected = 0; // sets the running work will do
    bool m_restart = false; // explore again once the running work has stopped
    QTimer *m_poll = nullptr;

    QCheckBox *m_answered = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_sets = nullptr;
    QTreeWidget *m_examples = nullptr;
    QListWidget *m_never = nullptr;
    QPushButton *m_table = nullptr;
};

} // namespace orvik
