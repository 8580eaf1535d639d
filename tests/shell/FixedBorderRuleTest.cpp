#include "shell/FixedBorderRule.h"

#include <QTest>

namespace {
const QSize normal(985, 671);
const QSize maximized(1920, 1050);
const QSize dragged(1200, 800);

// What happens to the window before the rule judges it: the program asks for states, or the
// window gets a size.
struct Step
{
    Qt::WindowStates asked;
    QSize given;
    // The window's states when it gets the size.
    Qt::WindowStates states;
};

Step ask(Qt::WindowStates states)
{
    return {states, QSize(), Qt::WindowNoState};
}

Step give(QSize size, Qt::WindowStates states = Qt::WindowNoState)
{
    return {Qt::WindowNoState, size, states};
}
} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class FixedBorderRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void takesBack_data();
    void takesBack();
};

void FixedBorderRuleTest::takesBack_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<bool>("expected");
    const Qt::WindowStates none = Qt::WindowNoState;
    const Qt::WindowStates max = Qt::WindowMaximized;
    const Qt::WindowStates full = Qt::WindowFullScreen;
    const Qt::WindowStates min = Qt::WindowMinimized;

    QTest::newRow("normal size") << QList<Step>{give(normal)} << none << false;
    QTest::newRow("dragged border") << QList<Step>{give(dragged)} << none << true;
    QTest::newRow("maximized by the window manager")
        << QList<Step>{give(maximized)} << max << false;
    QTest::newRow("minimized at a dragged size") << QList<Step>{give(dragged)} << min << false;
    // The window manager reports the state the program asked for late, or the normal one first.
    QTest::newRow("asked maximized, state not reported yet")
        << QList<Step>{ask(max), give(maximized)} << none << false;
    QTest::newRow("asked full screen, state not reported yet")
        << QList<Step>{ask(full), give(QSize(1920, 1080))} << none << false;
    QTest::newRow("asked maximized, then normal size, then maximized size")
        << QList<Step>{ask(max), give(normal), give(maximized)} << none << false;
    QTest::newRow("asked maximized, the size given in steps, the state reported late")
        << QList<Step>{ask(max), give(QSize(1920, 1030), max), give(maximized, max)} << none
        << false;
    QTest::newRow("asked maximized, then minimized")
        << QList<Step>{ask(max), give(maximized), ask(max | min)} << none << false;
    // Only the window manager's answer to the ask is kept; a drag is taken back.
    QTest::newRow("asked maximized, then dragged")
        << QList<Step>{ask(max), give(maximized), give(dragged)} << none << true;
    QTest::newRow("asked normal after maximized, then dragged")
        << QList<Step>{ask(max), give(maximized), ask(none), give(dragged)} << none << true;
    QTest::newRow("asked normal after maximized, left at the maximized size")
        << QList<Step>{ask(max), give(maximized), ask(none)} << none << true;
    QTest::newRow("asked maximized, window manager maximized without asking first")
        << QList<Step>{give(maximized), ask(max)} << none << true;
}

void FixedBorderRuleTest::takesBack()
{
    QFETCH(QList<Step>, steps);
    QFETCH(Qt::WindowStates, states);
    QFETCH(bool, expected);
    FixedBorderRule rule(normal);
    QSize size = normal;
    for (const Step &step : steps) {
        if (step.given.isValid()) {
            rule.sizeGiven(step.given, step.states);
            size = step.given;
        } else {
            rule.programAsked(step.asked);
        }
    }
    QCOMPARE(rule.takesBack(size, states), expected);
}

QTEST_APPLESS_MAIN(FixedBorderRuleTest)
#include "FixedBorderRuleTest.moc"
