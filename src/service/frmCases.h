// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/TestCases.h"
#include "model/ES.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvik {

class LiveRun;
class Prompts;

// "Тестовые случаи": a cases file run against the knowledge base, each case passed or failed
// with what differed, as orvik-kb test reports it. The session's own cases file (car.cases
// beside car.exs) opens with the window; "Открыть…" chooses another. The cases run again at every
// change of the knowledge base. "Записать консультацию" adds the answers of the consultation and
// what they give now as a new case and saves the file whole or not at all.
class frmCases : public QWidget
{
    Q_OBJECT
public:
    frmCases(const ES &es, Prompts &prompts, QWidget *parent = nullptr);

    // The knowledge base changed: the cases run again shortly.
    void follow();
    // Another session was loaded or made: its own cases file opens when it has one, and the
    // cases run again; otherwise no file stays open.
    void followSession();

    // Reads the cases file at path and runs it; on failure says why and keeps what was open. A
    // large file is read on the thread that runs the cases, so the window stays with the user:
    // true then, and a failure is told when the reading ends.
    bool openFile(const QString &path);
    const QString &filePath() const { return m_path; }
    // Waiting for or running the cases.
    bool updating() const;

signals:
    // After each run of the cases is shown.
    void updated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A run of the cases with its texts as the window shows them, made on the run's thread: a
    // case's name and differences may quote texts of millions of characters.
    struct Outcome
    {
        QList<bool> passed;
        QStringList names; // cut, quoted
        QList<QStringList> lines; // what differed, cut
        QString coverage; // the summary's tooltip: CoverageLines of the cases, cut
    };
    static std::shared_ptr<const Outcome> runCases(const ES &es, const CasesFile &file);

    void buildControls();
    // Opens the session's own cases file, NAME.cases beside NAME.exs; false when there is none.
    bool openSessionCases();
    // Shows no file: no cases, nothing run, and recording asks where to write.
    void closeFile();
    // The file read from path is the one open.
    void takeFile(const QString &path, CasesFile file);
    // A large file still being read on the run's thread is read here at once.
    bool finishReading();
    void chooseFile();
    void showOutcome(const CasesFile &file, const Outcome &outcome);
    void record();

    const ES &m_es;
    Prompts &m_prompts;
    QString m_path;
    CasesFile m_file;
    bool m_open = false;
    // A file to be read by the next run of the cases, on its thread; empty when none.
    QString m_reading;

    QPushButton *m_openButton = nullptr;
    QLabel *m_fileLabel = nullptr;
    QTreeWidget *m_cases = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_record = nullptr;
    LiveRun *m_live = nullptr;
};

} // namespace orvik
