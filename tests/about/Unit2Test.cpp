#include "about/Unit2.h"
#include "components/LedDisplay.h"
#include "components/Memo.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

class Unit2Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createdHiddenWithItsDesign();
    void memoHoldsTheTwelveLinesExactly();
    void closingOnlyHides();
    void resizeKeepsMemoAtTheRightAndLedInPlace_data();
    void resizeKeepsMemoAtTheRightAndLedInPlace();

private:
    void showAndRaise();

    TForm2 *form = nullptr;
};

void Unit2Test::initTestCase()
{
    // The picture lives in the program's static resource library, kept only when asked for.
    Q_INIT_RESOURCE(assets);
}

void Unit2Test::init()
{
    form = new TForm2;
}

void Unit2Test::cleanup()
{
    delete form;
}

void Unit2Test::showAndRaise()
{
    form->show();
    form->raise();
    form->activateWindow();
}

void Unit2Test::createdHiddenWithItsDesign()
{
    QVERIFY(!form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("О программе"));
    // The picture is the bundled one, whole; the caption scrolls from the start.
    QCOMPARE(form->Image1->pixmap().size(), QSize(1291, 1200));
    QCOMPARE(form->RzLEDDisplay1->text(), QStringLiteral("ZERAN, V1.1"));
    QVERIFY(form->RzLEDDisplay1->isScrolling());
    // Created in this order, so the LED display lies over the picture.
    const QObjectList children = form->children();
    QVERIFY(children.indexOf(form->Image1) < children.indexOf(form->RzLEDDisplay1));
    QVERIFY(children.indexOf(form->RzLEDDisplay1) < children.indexOf(form->RzMemo1));
}

// The lines are written out on purpose: they pin the window's fixed design, spaces at the ends
// and the empty line included.
void Unit2Test::memoHoldsTheTwelveLinesExactly()
{
    const QStringList expected{"Программа ",
                               "предназначена для ",
                               "самостоятельного ",
                               "изучения ",
                               "дисциплины \"ЗЕРАН\" ",
                               "в помощь ",
                               "студентам. ",
                               "",
                               "май 2012, Тарвенск.",
                               "Разработчик д.т.н., ",
                               "доцент Велдарова ",
                               "Е.Н."};
    QCOMPARE(form->RzMemo1->lines(), expected);
}

void Unit2Test::closingOnlyHides()
{
    showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(form, Wait::windowTimeoutMs));
    QPointer<TForm2> guard(form);
    QVERIFY(form->close());
    QCoreApplication::processEvents();
    QVERIFY(guard);
    QVERIFY(!form->isVisible());
    const int stepBefore = form->RzLEDDisplay1->scrollStep();
    form->RzLEDDisplay1->advance();
    QVERIFY(form->RzLEDDisplay1->scrollStep() != stepBefore);
    showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(form, Wait::windowTimeoutMs));
    QCOMPARE(form->RzMemo1->lines().size(), 12);
}

void Unit2Test::resizeKeepsMemoAtTheRightAndLedInPlace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(1000, 700);
    QTest::newRow("smaller") << QSize(500, 300);
    QTest::newRow("narrower than the LED") << QSize(300, 417);
}

void Unit2Test::resizeKeepsMemoAtTheRightAndLedInPlace()
{
    QFETCH(QSize, size);
    showAndRaise();
    QVERIFY(QTest::qWaitForWindowExposed(form, Wait::windowTimeoutMs));
    form->resize(size);
    QTRY_COMPARE(form->size(), size);
    QCOMPARE(form->RzMemo1->geometry(), QRect(size.width() - 216, 0, 216, size.height()));
    QCOMPARE(form->Image1->geometry(), QRect(0, 0, size.width() - 216, size.height()));
    QCOMPARE(form->RzLEDDisplay1->geometry(), QRect(7, 7, 418, 26));
}

QTEST_MAIN(Unit2Test)
#include "Unit2Test.moc"
