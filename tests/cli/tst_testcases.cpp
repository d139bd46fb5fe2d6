// SPDX-License-Identifier: MIT
#include <QTest>

class tst_Testcases : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_Testcases)
#include "tst_testcases.moc"
