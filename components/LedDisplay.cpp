#include "components/LedDisplay.h"

#include "components/Bevel.h"
#include "components/LedFont.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {
constexpr int outerBorder = 1;
constexpr int innerBorderLine = 1;
} // namespace

LedDisplay::LedDisplay(QWidget *parent)
    : QWidget(parent), innerBorder(palette().color(QPalette::Highlight).lighter(160))
{
    // Every pixel comes from the cached background or the lit dots.
    setAttribute(Qt::WA_OpaquePaintEvent);
    restartTimer();
}

void LedDisplay::setText(const QString &text)
{
    if (text == shownText)
        return;
    shownText = text;
    characters = text.toStdU32String();
    step = 0;
    update(innerRect());
}

void LedDisplay::setBackgroundColor(const QColor &colour)
{
    if (colour == background)
        return;
    background = colour;
    changeLook();
}

void LedDisplay::setLitColor(const QColor &colour)
{
    if (colour == lit)
        return;
    lit = colour;
    update(innerRect());
}

void LedDisplay::setUnlitColor(const QColor &colour)
{
    if (colour == unlit)
        return;
    unlit = colour;
    changeLook();
}

void LedDisplay::setInnerBorderColor(const QColor &colour)
{
    if (colour == innerBorder)
        return;
    innerBorder = colour;
    changeLook();
}

void LedDisplay::setBorderWidth(int pixels)
{
    if (pixels == gapWidth || pixels < 0)
        return;
    gapWidth = pixels;
    changeLook();
}

void LedDisplay::setScrolling(bool on)
{
    if (on == scrolling)
        return;
    scrolling = on;
    step = 0;
    restartTimer();
    update(innerRect());
}

void LedDisplay::setScrollDelay(int milliseconds)
{
    if (milliseconds == delay || milliseconds <= 0)
        return;
    delay = milliseconds;
    restartTimer();
}

QRect LedDisplay::innerRect() const
{
    const int edge = outerBorder + gapWidth + innerBorderLine;
    return rect().adjusted(edge, edge, -edge, -edge);
}

LedGeometry LedDisplay::dotGrid() const
{
    return LedGeometry(innerRect().size(), int(characters.size()));
}

void LedDisplay::advance()
{
    const QRect before = textArea(step);
    step = (step + 1) % qMax(1, dotGrid().stepsPerRound());
    // What the text left and what it reached; nothing when it moves outside the display.
    const QRect changed = (before & innerRect()) | (textArea(step) & innerRect());
    if (!changed.isEmpty())
        update(changed);
}

void LedDisplay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawPixmap(area, unlitBackground(), area);
    paintText(painter, area & innerRect());
}

void LedDisplay::resizeEvent(QResizeEvent *event)
{
    backgroundCache = QPixmap();
    QWidget::resizeEvent(event);
}

void LedDisplay::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        backgroundCache = QPixmap();
    QWidget::changeEvent(event);
}

void LedDisplay::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timer.timerId())
        advance();
    else
        QWidget::timerEvent(event);
}

void LedDisplay::restartTimer()
{
    if (scrolling)
        timer.start(delay, Qt::CoarseTimer, this);
    else
        timer.stop();
}

void LedDisplay::changeLook()
{
    backgroundCache = QPixmap();
    update();
}

int LedDisplay::textColumnAt(int atStep) const
{
    return scrolling ? dotGrid().textColumnAt(atStep) : 0;
}

QRect LedDisplay::textArea(int atStep) const
{
    QRect area = dotGrid().textRect(atStep);
    if (!scrolling)
        area.moveLeft(0);
    return area.translated(innerRect().topLeft());
}

const QPixmap &LedDisplay::unlitBackground()
{
    const qreal ratio = devicePixelRatioF();
    if (backgroundCache.isNull() || backgroundCache.devicePixelRatioF() != ratio) {
        backgroundCache = QPixmap(size() * ratio);
        backgroundCache.setDevicePixelRatio(ratio);
        QPainter painter(&backgroundCache);
        paintBorders(painter);
        paintUnlitGrid(painter);
    }
    return backgroundCache;
}

void LedDisplay::paintBorders(QPainter &painter) const
{
    painter.fillRect(rect(), background);
    // The status style: a single sunken line.
    Bevel::draw(painter, rect(), Bevel::Style::Lowered, palette());
    const int edge = outerBorder + gapWidth;
    const QRect line = rect().adjusted(edge, edge, -edge - 1, -edge - 1);
    painter.setPen(innerBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, 2, 2);
}

void LedDisplay::paintUnlitGrid(QPainter &painter) const
{
    const LedGeometry grid = dotGrid();
    const QRect inner = innerRect();
    painter.save();
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    for (int row = 0; row < LedGeometry::cellRows; ++row) {
        for (int column = 0; column < grid.columnsAcross(); ++column)
            painter.fillRect(grid.dotRect(column, row), unlit);
    }
    painter.restore();
}

void LedDisplay::paintText(QPainter &painter, const QRect &area) const
{
    if (area.isEmpty())
        return;
    const LedGeometry grid = dotGrid();
    const QRect inner = innerRect();
    const int firstColumn = textColumnAt(step);
    painter.save();
    painter.setClipRect(area);
    painter.translate(inner.topLeft());
    const QRect visible = area.translated(-inner.topLeft());
    for (int index = 0; index < int(characters.size()); ++index) {
        const int cellColumn = firstColumn + index * LedGeometry::cellColumns;
        const QRect cell(cellColumn * grid.pitch(), 0, LedGeometry::cellColumns * grid.pitch(),
                         inner.height());
        if (!cell.intersects(visible))
            continue;
        for (int row = 0; row < LedFont::rows; ++row) {
            for (int column = 0; column < LedFont::columns; ++column) {
                if (LedFont::isLit(characters[index], column, row))
                    painter.fillRect(grid.dotRect(cellColumn + column, row), lit);
            }
        }
    }
    painter.restore();
}
