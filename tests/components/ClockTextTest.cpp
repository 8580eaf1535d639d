#include "components/ClockText.h"

#include <QRegularExpression>
#include <QTest>

class ClockTextTest : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void everySecondOfTheDayIsEightCharactersWithoutADate();
};

void ClockTextTest::text_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("morning") << QTime(9, 5, 7) << "09:05:07";
    QTest::newRow("evening") << QTime(21, 0, 0) << "21:00:00";
    QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00";
    QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00";
    QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59";
    QTest::newRow("milliseconds dropped") << QTime(13, 14, 15, 999) << "13:14:15";
}

void ClockTextTest::text()
{
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(ClockText::of(time), expected);
}

void ClockTextTest::everySecondOfTheDayIsEightCharactersWithoutADate()
{
    const QRegularExpression shape(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    for (int second = 0; second < 24 * 60 * 60; ++second) {
        const QTime time = QTime(0, 0).addSecs(second);
        const QString text = ClockText::of(time);
        QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(QTime::fromString(text, QStringLiteral("HH:mm:ss")), time);
    }
}

QTEST_APPLESS_MAIN(ClockTextTest)
#include "ClockTextTest.moc"
