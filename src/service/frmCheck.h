// SPDX-License-Identifier: MIT
#pragma once

#include "FindingsModel.h"

#include "analysis/check/Check.h"
#include "model/ES.h"

#include <QWidget>

#include <memory>

class QLabel;
class QModelIndex;
class QTreeView;

namespace orvik {

class LiveRun;

// "Проверка базы знаний": what orvik-kb check finds in the knowledge base held in memory, as a
// list that follows every change: severity, line, rule or variable, message, and the findings
// that only follow from another under it. The lines are the session file's while it holds
// exactly this knowledge base, and otherwise those the file will have once saved. A double
// click asks for the finding's rule or variable in the editor.
class frmCheck : public QWidget
{
    Q_OBJECT
public:
    explicit frmCheck(const ES &es, QWidget *parent = nullptr);

    // The knowledge base was changed in memory: the check follows shortly.
    void follow();
    // A session was loaded or made: the check follows, reading its file.
    void followSession();

    // The findings on show; empty before the first check.
    const FindingsModel &findings() const { return *m_model; }
    // Waiting for or running a check.
    bool updating() const;

signals:
    // The rule (or, when rule is 0, the variable) of a finding, to be shown in the editor;
    // both 0 for a finding about neither.
    void openRecord(qsizetype rule, qsizetype variable);
    // After each check is shown.
    void updated();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // check gives the lines and the sets looked at; its findings come arranged.
    void showCheck(const std::shared_ptr<const ES> &es, const HeldCheck &check,
                   const std::shared_ptr<const FindingsModel::Arranged> &arranged,
                   const QString &error);
    void activated(const QModelIndex &index);

    const ES &m_es;
    bool m_readFile = true; // the next check looks whether the file holds the knowledge base

    QTreeView *m_list = nullptr;
    FindingsModel *m_model = nullptr;
    QLabel *m_lines = nullptr;
    QLabel *m_summary = nullptr;
    LiveRun *m_live = nullptr;
};

} // namespace orvik
