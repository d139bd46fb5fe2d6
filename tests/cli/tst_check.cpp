// SPDX-License-Identifier: MIT
#include <QTest>

class tst_Check : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_Check)
#include "tst_check.moc"
