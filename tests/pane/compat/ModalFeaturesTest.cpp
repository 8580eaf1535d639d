// The size of a modal dialog from the features a page gives showModalDialog.
#include "navigation/pane/compat/ModalFeatures.h"

#include <QTest>

// Checks how ModalFeatures::sizeOf turns a feature string into a dialog size, one row per spelling
// or mistake. Width and height are read independently: one that is missing or unreadable takes its
// part of the default, 400 by 300, and leaves the other alone.
class ModalFeaturesTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSize_data();
    void readsTheSize();
};

void ModalFeaturesTest::readsTheSize_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<QSize>("size");
    QTest::newRow("pixels") << "dialogWidth:300px; dialogHeight:200px; center:yes"
                            << QSize(300, 200);
    QTest::newRow("plain numbers, = and commas")
        << "dialogheight=250,DIALOGWIDTH = 320" << QSize(320, 250);
    // 300.6 rounds to 301, and the unreadable height falls back to 300.
    QTest::newRow("fraction, white space before px")
        << "dialogWidth: 300.6 PX ;dialogHeight:x" << QSize(301, 300);
    QTest::newRow("nothing given") << "" << ModalFeatures::defaultSize;
    QTest::newRow("units the old engine read otherwise")
        << "dialogWidth:30em;dialogHeight:5.px" << ModalFeatures::defaultSize;
    // Sizes are held between 100 and 4096, also when the number has more digits than an integer
    // type can take.
    QTest::newRow("too small and too large")
        << "dialogWidth:1px;dialogHeight:99999999999999999999px" << QSize(100, 4096);
    QTest::newRow("name inside a longer word")
        << "xdialogWidth:300;dialogWidthx:300" << ModalFeatures::defaultSize;
    // A name without a value must not swallow the name after it: the width stays 400 and the
    // height is still read as 200.
    QTest::newRow("name without a value, then one with")
        << "dialogWidth dialogHeight:200" << QSize(400, 200);
    QTest::newRow("long word without a separator")
        << QString(5000, QLatin1Char('a')) + QStringLiteral(";dialogWidth:500") << QSize(500, 300);
    QTest::newRow("long white space before a stray letter")
        << QStringLiteral("dialogWidth:300") + QString(5000, QLatin1Char(' ')) + QStringLiteral("x")
        << ModalFeatures::defaultSize;
}

void ModalFeaturesTest::readsTheSize()
{
    QFETCH(QString, features);
    QFETCH(QSize, size);
    QCOMPARE(ModalFeatures::sizeOf(features), size);
}

QTEST_APPLESS_MAIN(ModalFeaturesTest)
#include "ModalFeaturesTest.moc"
