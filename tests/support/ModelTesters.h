// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTreeWidget>

namespace orvik {

// While it lives, every item model that an item view shows gets a QAbstractItemModelTester: the
// window's own models and the ones inside Qt's list and tree widgets alike. The tester checks the
// model at once and again at each change it reports, so a model that breaks the rules of item
// models (wrong parents, rows it does not have, changes it does not announce) fails the test that
// drove it, in the test function that made the change.
//
// Not the model inside a QTreeWidget (shown by the tree and its header): it is Qt's own code, and
// it gives every column of a row the children of the first, which the tester takes for the fault
// it would be in a model of one's own.
//
// A view's tester lives while the view is shown. The windows make their controls anew at each
// opening, and a view being destroyed takes its model with it, whose last reset would reach a
// tester that asks the half-destroyed view's items; hiding comes first, also when a shown window
// is destroyed.
class ModelTesters final : public QObject
{
public:
    ModelTesters() { qApp->installEventFilter(this); }
    ~ModelTesters() override { qApp->removeEventFilter(this); }
    ModelTesters(const ModelTesters &) = delete;
    ModelTesters &operator=(const ModelTesters &) = delete;

    // Whether view's model has a tester now, for the window tests to make sure theirs are
    // watched.
    bool watches(const QAbstractItemView *view) const
    {
        const auto found = m_testers.constFind(view);
        return found != m_testers.constEnd() && *found;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return QObject::eventFilter(watched, event);
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (!view)
            return QObject::eventFilter(watched, event);
        delete m_testers.take(view);
        QAbstractItemModel *model = view->model();
        if (event->type() == QEvent::Show && model
            && !qobject_cast<QTreeWidget *>(model->QObject::parent())) {
            m_testers.insert(
                view,
                new QAbstractItemModelTester(
                    view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, this));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<const QAbstractItemView *, QPointer<QAbstractItemModelTester>> m_testers;
};

} // namespace orvik
