#include "components/HeaderStrip.h"
#include "HeaderCaption.h"

#include <QTest>

#include <memory>

class HeaderStripTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsCentredOnTheRow_data();
    void controlsCentredOnTheRow();
    void captionPlacedAtTheRowStart();

private:
    std::unique_ptr<HeaderCaption> header;
};

void HeaderStripTest::init()
{
    header = std::make_unique<HeaderCaption>();
}

void HeaderStripTest::cleanup()
{
    header.reset();
}

void HeaderStripTest::controlsCentredOnTheRow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::newRow("caption, 16") << 16 << 6;
    QTest::newRow("full row, 25") << 25 << 2;
    QTest::newRow("odd, 11") << 11 << 9;
    QTest::newRow("taller than the strip, 40") << 40 << -6;
}

void HeaderStripTest::controlsCentredOnTheRow()
{
    QFETCH(int, height);
    QFETCH(int, top);
    HeaderStrip *strip = header->strip();
    QCOMPARE(strip->controlTop(height), top);

    auto *second = new QWidget(strip);
    second->resize(30, height);
    second->show();
    QCOMPARE(second->pos(),
             QPoint(header->caption()->geometry().right() + 1 + HeaderStrip::controlSpacing, top));
}

// The caption keeps its place at the start of the row when its text changes its size.
void HeaderStripTest::captionPlacedAtTheRowStart()
{
    RaisedLabel *caption = header->caption();
    QCOMPARE(caption->pos(), QPoint(4, header->strip()->controlTop(caption->height())));
    caption->setText(QStringLiteral("VELTU"));
    QCOMPARE(caption->pos(), QPoint(4, header->strip()->controlTop(caption->height())));
}

QTEST_MAIN(HeaderStripTest)
#include "HeaderStripTest.moc"
