// SPDX-License-Identifier: MIT
#include <QTest>

// A test class without test functions, run without a GUI application.
class tst_CheckConditions : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_CheckConditions)
#include "tst_checkconditions.moc"
