// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/QuestionWhy.h"
#include "model/ES.h"

#include <QWidget>

#include <memory>

class QLabel;
class QTableView;

namespace orvik {

class LiveRun;
class QuestionAnswersModel;
class QuestionRulesModel;

// "Почему этот вопрос?": why the variable being asked matters. It lists the rules whose
// conditions read it, with the answer each needs, its weight and its parent, and what the
// conclusions would end with for each of its answers, the other answers as they stand. It
// follows the question as the consultation moves, every answer and every edit, and changes
// nothing.
class frmQuestion : public QWidget
{
    Q_OBJECT
public:
    // position is the questioning position (VarPos of the main window).
    frmQuestion(const ES &es, qsizetype position, QWidget *parent = nullptr);
    ~frmQuestion() override;

    // The questioning moved to another position.
    void followPosition(qsizetype position);
    // The answers or the knowledge base changed.
    void follow();

    // What is on show, and the knowledge base it was worked out on; null before the first.
    const QuestionWhy *shown() const { return m_why.get(); }
    const ES *explained() const { return m_explained.get(); }
    bool updating() const;

signals:
    // After each new result is shown.
    void updated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    struct Made
    {
        std::shared_ptr<const ES> es;
        std::shared_ptr<const ES> shownEs; // es with its long texts cut
        std::shared_ptr<const QuestionWhy> why;
    };
    void showResult(const Made &made);

    const ES &m_es;
    qsizetype m_position;
    std::shared_ptr<const ES> m_explained;
    std::shared_ptr<const ES> m_shownEs;
    std::shared_ptr<const QuestionWhy> m_why;

    QLabel *m_heading = nullptr;
    QTableView *m_rules = nullptr;
    QuestionRulesModel *m_rulesModel = nullptr;
    QTableView *m_answers = nullptr;
    QuestionAnswersModel *m_answersModel = nullptr;
    LiveRun *m_live = nullptr;
};

} // namespace orvik
