// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace orvik {

class LiveRun;
class Prompts;
// The tree's nodes are kept out of this header: its flags' operators would hide Qt's in the
// files that include it (Qt::CTRL | Qt::Key_N).
struct GoalTree;
struct TreeStep;
struct FirstLevel;

// The goal tree: the goal and the rules under their parents, read-only. It is built at its
// opening from BuildGoalTree and follows every change of the knowledge base while it is open,
// keeping the nodes that were open and the one selected; the rules listed in the consultation as
// it stands are marked on a pale green. A double click or Enter on a rule (or its condition)
// asks for the editor at that rule; the tree as it is shown can be saved as a picture.
class Fview : public QWidget
{
    Q_OBJECT
public:
    // Without prompts the tree cannot be saved as a picture.
    explicit Fview(const ES &es, Prompts *prompts = nullptr, QWidget *parent = nullptr);
    ~Fview() override;

    // The knowledge base or the answers changed: the tree follows shortly.
    void follow();
    // Waiting for or making the tree anew.
    bool updating() const;

    // Saves the tree as the window shows it, every open node with what hangs under it, as a PNG
    // or an SVG picture by the name's ending. Empty on success, else why not, for the user.
    QString savePicture(const QString &path) const;

signals:
    // A double click or Enter on a rule's node or its condition: rule is its position.
    void openRule(qsizetype rule);
    // After each change of the knowledge base or the answers is shown.
    void updated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Shows tree: the first time as the design has it, afterwards keeping what is open and
    // selected. listed gives, per rule, its lines in the consultation.
    // made is the goal's item with the first level, made beforehand; null to make it here.
    void showTree(std::shared_ptr<const GoalTree> tree, std::vector<qint64> listed,
                  std::unique_ptr<FirstLevel> made);
    static QString markText();
    // The same tree with the consultation's listings anew.
    void updateMarks(std::vector<qint64> listed);
    // Makes the node's item, without its children; those come when it is first opened.
    QTreeWidgetItem *makeItem(qsizetype node);
    void markItem(QTreeWidgetItem *item, qsizetype node) const;
    void fillChildren(QTreeWidgetItem *item);
    qsizetype nodeOf(const QTreeWidgetItem *item) const;
    // The steps from the goal down to the node, and the child of a node that a step names (-1
    // for none): a place that outlives a rebuild.
    std::vector<TreeStep> stepsTo(qsizetype node) const;
    qsizetype childByStep(qsizetype node, const TreeStep &step) const;
    void activated(QTreeWidgetItem *item);
    void askPicture();

    const ES &m_es;
    Prompts *m_prompts;
    // The nodes on show; a tree made anew on a thread is compared with them there.
    std::shared_ptr<const GoalTree> m_shape;
    std::vector<qint64> m_listed; // per rule
    QString m_markText; // the tooltip of a listed rule, %1 its lines
    std::vector<qsizetype> m_childStart; // m_children[m_childStart[n]..m_childStart[n + 1]]
    std::vector<qsizetype> m_children;
    std::vector<QTreeWidgetItem *> m_items; // per node; null until made
    std::vector<bool> m_filled; // per node: its children are made
    std::vector<bool> m_open; // per node: expanded

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_finish = nullptr;
    LiveRun *m_live = nullptr;
};

} // namespace orvik
