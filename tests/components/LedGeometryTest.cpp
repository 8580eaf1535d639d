#include "components/LedGeometry.h"
#include "components/LedFont.h"

#include <QSet>
#include <QTest>

class LedGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void dots_data();
    void dots();
    void rowsCentredAndGridCoversTheWidth_data();
    void rowsCentredAndGridCoversTheWidth();
    void textStartsBeyondTheRightEdgeAndWrapsOnlyWhenGone_data();
    void textStartsBeyondTheRightEdgeAndWrapsOnlyWhenGone();
    void everyPrintableCharacterHasItsOwnPattern();
};

void LedGeometryTest::dots_data()
{
    QTest::addColumn<int>("innerHeight");
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<int>("gap");

    QTest::newRow("About display, 18") << 18 << 2 << 0;
    QTest::newRow("26") << 26 << 3 << 0;
    QTest::newRow("38: gap rounds up") << 38 << 5 << 1;
    QTest::newRow("76") << 76 << 10 << 1;
    QTest::newRow("114") << 114 << 15 << 2;
    QTest::newRow("tiny: at least one pixel") << 3 << 1 << 0;
}

void LedGeometryTest::dots()
{
    QFETCH(int, innerHeight);
    QFETCH(int, dotSize);
    QFETCH(int, gap);

    const LedGeometry grid(QSize(400, innerHeight), 11);
    QCOMPARE(grid.dotSize(), dotSize);
    QCOMPARE(grid.gap(), gap);
    QCOMPARE(grid.pitch(), dotSize + gap);
    QCOMPARE(grid.dotRect(1, 1).topLeft() - grid.dotRect(0, 0).topLeft(),
             QPoint(dotSize + gap, dotSize + gap));
}

void LedGeometryTest::rowsCentredAndGridCoversTheWidth_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::newRow("410 x 18") << QSize(410, 18);
    QTest::newRow("101 x 38") << QSize(101, 38);
    QTest::newRow("60 x 77") << QSize(60, 77);
}

void LedGeometryTest::rowsCentredAndGridCoversTheWidth()
{
    QFETCH(QSize, inner);
    const LedGeometry grid(inner, 3);
    const int above = grid.dotRect(0, 0).top();
    const int below = inner.height() - 1 - grid.dotRect(0, LedGeometry::cellRows - 1).bottom();
    QVERIFY2(qAbs(above - below) <= 1, qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));
    const QRect last = grid.dotRect(grid.columnsAcross() - 1, 0);
    QVERIFY(last.left() < inner.width());
    QVERIFY(last.left() + grid.pitch() >= inner.width());
}

void LedGeometryTest::textStartsBeyondTheRightEdgeAndWrapsOnlyWhenGone_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stepsPerRound");

    // 205 columns of 2 px across; 11 characters of 6 columns.
    QTest::newRow("About display") << QSize(410, 18) << "ZERAN, V1.1" << 205 + 66;
    // Pitch 6 (dot 5, gap 1): 17 columns, the last cut by the edge.
    QTest::newRow("width not a multiple of the pitch") << QSize(100, 38) << "AB" << 17 + 12;
}

// The text enters at the right edge one column per step, and starts again only after it has
// moved by its own width plus the display's width, when no lit dot of it is left.
void LedGeometryTest::textStartsBeyondTheRightEdgeAndWrapsOnlyWhenGone()
{
    QFETCH(QSize, inner);
    QFETCH(QString, text);
    QFETCH(int, stepsPerRound);

    const LedGeometry grid(inner, int(text.size()));
    QCOMPARE(grid.stepsPerRound(), stepsPerRound);
    QVERIFY(grid.stepsPerRound() * grid.pitch() >= grid.textWidth() + inner.width());

    const auto litColumnsInside = [&](int step) {
        int count = 0;
        for (int index = 0; index < text.size(); ++index) {
            for (int column = 0; column < LedFont::columns; ++column) {
                const int gridColumn =
                    grid.textColumnAt(step) + index * LedGeometry::cellColumns + column;
                const QRect dot = grid.dotRect(gridColumn, 0);
                bool lit = false;
                for (int row = 0; row < LedFont::rows; ++row)
                    lit = lit || LedFont::isLit(text.at(index).unicode(), column, row);
                if (lit && dot.right() >= 0 && dot.left() < inner.width())
                    ++count;
            }
        }
        return count;
    };
    QCOMPARE(litColumnsInside(0), 0);
    QVERIFY(grid.textRect(0).left() >= inner.width());
    QVERIFY(litColumnsInside(1) > 0);
    QVERIFY(litColumnsInside(grid.stepsPerRound() - grid.textColumns()) > 0);
    QCOMPARE(litColumnsInside(grid.stepsPerRound() - 1), 0);
    QCOMPARE(grid.textRect(grid.stepsPerRound()).left(), -grid.textWidth());
}

void LedGeometryTest::everyPrintableCharacterHasItsOwnPattern()
{
    QSet<QByteArray> patterns;
    for (char32_t character = 0x21; character <= 0x7E; ++character) {
        const LedFont::Glyph &glyph = LedFont::glyph(character);
        const QByteArray pattern(reinterpret_cast<const char *>(glyph.data()), int(glyph.size()));
        QVERIFY2(pattern.count('\0') < LedFont::rows, "a printable character without dots");
        for (std::uint8_t row : glyph)
            QVERIFY((row & ~0x1F) == 0);
        patterns.insert(pattern);
    }
    QCOMPARE(patterns.size(), 0x7E - 0x21 + 1);
    const LedFont::Glyph &blank = LedFont::glyph(U' ');
    QVERIFY(std::all_of(blank.begin(), blank.end(), [](std::uint8_t row) { return row == 0; }));
    QCOMPARE(LedFont::glyph(U'Ж'), blank);
}

QTEST_APPLESS_MAIN(LedGeometryTest)
#include "LedGeometryTest.moc"
