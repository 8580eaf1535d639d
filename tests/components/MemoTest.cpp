#include "components/Memo.h"
#include "support/Wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keepsItsLinesExactlyAndCentred();
    void readOnlyButSelectableAndCopyable();
    void creamWithoutFocusWhiteWithIt();
    void longLinesWrap();

private:
    QWidget *window = nullptr;
    QLineEdit *elsewhere = nullptr;
    Memo *memo = nullptr;
    const QStringList lines{"Программа ", "дисциплины \"ЗЕРАН\" ", "", "Е.Н."};
};

void MemoTest::init()
{
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    elsewhere = new QLineEdit(window);
    memo = new Memo(window);
    layout->addWidget(elsewhere);
    layout->addWidget(memo);
    memo->setLines(lines);
    window->resize(216, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window, Wait::windowTimeoutMs));
}

void MemoTest::cleanup()
{
    delete window;
}

void MemoTest::keepsItsLinesExactlyAndCentred()
{
    QCOMPARE(memo->lines(), lines);
    QCOMPARE(memo->toPlainText(), lines.join('\n'));
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void MemoTest::readOnlyButSelectableAndCopyable()
{
    QVERIFY(memo->isReadOnly());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_X);
    QCOMPARE(memo->lines(), lines);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n'));
}

void MemoTest::creamWithoutFocusWhiteWithIt()
{
    elsewhere->setFocus();
    QTRY_VERIFY(!memo->hasFocus());
    QCOMPARE(memo->viewport()->palette().color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0));
    QCOMPARE(memo->viewport()->grab().toImage().pixelColor(2, 2), QColor(0xFF, 0xFB, 0xF0));
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    QCOMPARE(memo->viewport()->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
}

void MemoTest::longLinesWrap()
{
    memo->setLines({QStringLiteral("самостоятельного изучения дисциплины в помощь студентам")});
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
}

QTEST_MAIN(MemoTest)
#include "MemoTest.moc"
