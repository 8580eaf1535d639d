#include "shell/PaneWidthRule.h"

#include <QTest>

class PaneWidthRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void paneWidth_data();
    void paneWidth();
};

void PaneWidthRuleTest::paneWidth_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("creation size") << 985 << 773;
    QTest::newRow("full hd") << 1920 << 1708;
    QTest::newRow("narrower than the left column") << 100 << 0;
}

void PaneWidthRuleTest::paneWidth()
{
    QFETCH(int, outerWidth);
    QFETCH(int, expected);
    QCOMPARE(PaneWidthRule::width(outerWidth, 12, 15, 185), expected);
}

QTEST_APPLESS_MAIN(PaneWidthRuleTest)
#include "PaneWidthRuleTest.moc"
