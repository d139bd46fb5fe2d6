// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/Explain.h"
#include "analysis/WhatIf.h"
#include "model/ES.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace orvik {

class LiveRun;
class Prompts;
class WhyRulesModel;

// "Почему такие выводы": the consultation as it stands (the answers given so far and the
// knowledge base now) explained rule by rule, by the inference's own run: the answers, every
// rule with whether it held and why not, how often it was listed, its weight and the goal value
// after it, and the recommendation reached; beside the answers, the fewest changed answers that
// would give each other recommendation. It follows every change of the answers and of the
// knowledge base, and changes neither.
class frmWhy : public QWidget
{
    Q_OBJECT
public:
    frmWhy(const ES &es, Prompts &prompts, QWidget *parent = nullptr);
    ~frmWhy() override;

    // The answers or the knowledge base changed: the explanation follows shortly.
    void follow();

    // The explanation on show, and the knowledge base it was made on; null before the first.
    const Explanation *explanation() const { return m_explanation.get(); }
    const ES *explained() const { return m_explained.get(); }
    // The changes that would give another outcome, and the knowledge base they were found on;
    // null before the first search ends.
    const WhatIfResult *whatIf() const { return m_whatIf.get(); }
    const ES *whatIfBase() const { return m_whatIfEs.get(); }
    // Waiting for or making a new explanation or search.
    bool updating() const;
    // Waiting for or making a new explanation; the search may still go on.
    bool explaining() const;

signals:
    // After each new explanation is shown.
    void updated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    // made is the explanation of es; shown and shownEs the same with their long texts cut, as
    // the window shows them.
    struct Made
    {
        std::shared_ptr<const ES> es;
        std::shared_ptr<const Explanation> explanation;
        std::shared_ptr<const ES> shownEs;
        std::shared_ptr<const Explanation> shown;
        QStringList answers; // the lines of the answers' list
    };
    void showExplanation(const Made &made);
    void showSelectedRule();
    void showWhatIf(std::shared_ptr<const ES> es, const std::shared_ptr<const ES> &shownEs,
                    std::shared_ptr<const WhatIfResult> whatIf);
    void save();

    const ES &m_es;
    Prompts &m_prompts;
    std::shared_ptr<const ES> m_explained;
    std::shared_ptr<const Explanation> m_explanation;
    std::shared_ptr<const ES> m_shownEs;
    std::shared_ptr<const Explanation> m_shown;
    std::shared_ptr<const ES> m_whatIfEs;
    std::shared_ptr<const WhatIfResult> m_whatIf;

    QListWidget *m_answers = nullptr;
    QTreeWidget *m_changes = nullptr;
    QTableView *m_rules = nullptr;
    WhyRulesModel *m_model = nullptr;
    QPlainTextEdit *m_ruleText = nullptr;
    QLabel *m_outcome = nullptr;
    QCheckBox *m_notListed = nullptr;
    QLabel *m_counts = nullptr;
    QPushButton *m_save = nullptr;
    LiveRun *m_live = nullptr;
    LiveRun *m_whatIfLive = nullptr;
};

} // namespace orvik
