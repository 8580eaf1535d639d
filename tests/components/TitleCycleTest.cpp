#include "components/TitleCycle.h"

#include <QTest>

class TitleCycleTest : public QObject
{
    Q_OBJECT

private slots:
    void oneCycle_data();
    void oneCycle();
    void blinkingKeepsTheCycleAroundTheFullTitle();
    void settingTheTitleStartsOver();
};

void TitleCycleTest::oneCycle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("characters");

    QTest::newRow("latin") << QStringLiteral("ZERAN") << 5;
    QTest::newRow("cyrillic") << QStringLiteral("Зеранистика. Велдарова Е.Н. Тарвенск-2012") << 41;
    QTest::newRow("surrogate pairs") << QStringLiteral("a\U0001D11Eb\U0001F4D6") << 4;
    QTest::newRow("combining mark") << QStringLiteral("и\u0306ра") << 3;
    QTest::newRow("one character") << QStringLiteral("Ж") << 1;
}

// Over 2N + 2 steps the caption grows one character per step to the whole title, keeps it one
// more step, shrinks to nothing and stays empty one more step; then it starts again.
void TitleCycleTest::oneCycle()
{
    QFETCH(QString, title);
    QFETCH(int, characters);

    TitleCycle cycle;
    cycle.setTitle(title);
    QCOMPARE(cycle.length(), characters);

    QList<int> expected;
    for (int n = 1; n <= characters; ++n)
        expected << n;
    expected << characters;
    for (int n = characters - 1; n >= 0; --n)
        expected << n;
    expected << 0;
    QCOMPARE(expected.size(), 2 * characters + 2);

    for (int i = 0; i < expected.size(); ++i) {
        const QString shown = cycle.step();
        QVERIFY2(title.startsWith(shown), qPrintable(QString::number(i)));
        // Never half a character: the shown text, measured as a title, has the expected length.
        TitleCycle measure;
        measure.setTitle(shown);
        QCOMPARE(measure.length(), expected.at(i));
    }
    TitleCycle first;
    first.setTitle(title);
    QCOMPARE(cycle.step(), first.step());
}

void TitleCycleTest::blinkingKeepsTheCycleAroundTheFullTitle()
{
    TitleCycle cycle;
    cycle.setTitle(QStringLiteral("ab"));
    cycle.setBlinkCount(2);
    QStringList shown;
    for (int i = 0; i < 10; ++i)
        shown << cycle.step();
    const QStringList expected{"a", "ab", "", "ab", "", "ab", "ab", "a", "", ""};
    QCOMPARE(shown, expected);
}

void TitleCycleTest::settingTheTitleStartsOver()
{
    TitleCycle cycle;
    cycle.setTitle(QStringLiteral("Зеран"));
    for (int i = 0; i < 7; ++i)
        cycle.step();
    cycle.setTitle(QStringLiteral("Тарвенск"));
    QCOMPARE(cycle.shown(), QString());
    QCOMPARE(cycle.step(), QStringLiteral("Т"));
}

QTEST_APPLESS_MAIN(TitleCycleTest)
#include "TitleCycleTest.moc"
