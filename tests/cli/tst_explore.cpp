// SPDX-License-Identifier: MIT
#include <QTest>

class tst_Explore : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_Explore)
#include "tst_explore.moc"
