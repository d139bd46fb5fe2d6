// SPDX-License-Identifier: MIT
#include <QTest>

class tst_Tree : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_Tree)
#include "tst_tree.moc"
