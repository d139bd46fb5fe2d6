// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/TestCases.h"
#include "model/ES.h"

#include <QWidget>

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

    // Reads the cases file at path and runs it; on failure says why and keeps what was open.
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
    struct Outcome
    {
        QList<CaseResult> results;
        QList<QStringList> differences;
        QStringList coverage; // CoverageLines of the cases
    };

    void buildControls();
    // Opens the session's own cases file, NAME.cases beside NAME.exs; false when there is none.
    bool openSessionCases();
    // Shows no file: no cases, nothing run, and recording asks where to write.
    void closeFile();
    void chooseFile();
    void showOutcome(const CasesFile &file, const Outcome &outcome);
    void record();

    const ES &m_es;
    Prompts &m_prompts;
    QString m_path;
    CasesFile m_file;
    bool m_open = false;

    QPushButton *m_openButton = nullptr;
    QLabel *m_fileLabel = nullptr;
    QTreeWidget *m_cases = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_record = nullptr;
    LiveRun *m_live = nullptr;
};

} // namespace orvik
