/*
 * Shows a text as lit dots over a grid of unlit ones, inside a double border, and scrolls it by a
 * timer when asked to. The background, borders and unlit dots are painted once into a cached
 * pixmap; each paint copies the exposed part of it and fills the lit dots on top. Changes to what
 * the cache holds must drop it, while changes to the text, the lit colour or the step only repaint
 * the inner area.
 */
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
    : QWidget(parent), m_innerBorder(palette().color(QPalette::Highlight).lighter(160))
{
    // Every pixel comes from the cached background or the lit dots.
    setAttribute(Qt::WA_OpaquePaintEvent);
    restartTimer();
}

void LedDisplay::setText(const QString &text)
{
    if (text == m_shownText)
        return;
    m_shownText = text;
    // UTF-32 gives one element for each code point, so a character that takes two QChars still
    // fills one cell.
    m_characters = text.toStdU32String();
    m_step = 0;
    update(innerRect());
}

void LedDisplay::setBackgroundColor(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    changeLook();
}

void LedDisplay::setLitColor(const QColor &colour)
{
    if (colour == m_lit)
        return;
    // The cache holds no lit dots, so it stays valid here.
    m_lit = colour;
    update(innerRect());
}

void LedDisplay::setUnlitColor(const QColor &colour)
{
    if (colour == m_unlit)
        return;
    m_unlit = colour;
    changeLook();
}

void LedDisplay::setInnerBorderColor(const QColor &colour)
{
    if (colour == m_innerBorder)
        return;
    m_innerBorder = colour;
    changeLook();
}

void LedDisplay::setBorderWidth(int pixels)
{
    // A width of zero is allowed and puts the two borders side by side; a negative one is ignored.
    if (pixels == m_gapWidth || pixels < 0)
        return;
    m_gapWidth = pixels;
    changeLook();
}

void LedDisplay::setScrolling(bool on)
{
    if (on == m_scrolling)
        return;
    m_scrolling = on;
    m_step = 0;
    restartTimer();
    update(innerRect());
}

void LedDisplay::setScrollDelay(int milliseconds)
{
    if (milliseconds == m_delay || milliseconds <= 0)
        return;
    m_delay = milliseconds;
    restartTimer();
}

QRect LedDisplay::innerRect() const
{
    // With a gap of 2 the edge is 1 + 2 + 1 = 4, so a widget of 100 x 20 leaves 92 x 12 for the
    // dots.
    const int edge = outerBorder + m_gapWidth + innerBorderLine;
    return rect().adjusted(edge, edge, -edge, -edge);
}

LedGeometry LedDisplay::dotGrid() const
{
    // Built afresh on each call from the current size and text length, so neither a resize nor a
    // new text leaves it stale.
    return LedGeometry(innerRect().size(), int(m_characters.size()));
}

void LedDisplay::advance()
{
    // Taken before the step changes, since the old place of the text must be repainted as well as
    // the new one.
    const QRect before = textArea(m_step);
    // Wraps at the end of a round: with 40 steps, 39 is followed by 0. The lower bound of 1 keeps
    // the remainder from dividing by zero.
    m_step = (m_step + 1) % qMax(1, dotGrid().stepsPerRound());
    // What the text left and what it reached; nothing when it moves outside the display.
    const QRect changed = (before & innerRect()) | (textArea(m_step) & innerRect());
    if (!changed.isEmpty())
        update(changed);
}

void LedDisplay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // The cached background is in the device's pixels, which a scaled screen has more of.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPixmap &background = unlitBackground(ratio);
    painter.drawPixmap(QRectF(area), background,
                       QRectF(area.topLeft() * ratio, area.size() * ratio));
    paintText(painter, area & innerRect());
}

void LedDisplay::resizeEvent(QResizeEvent *event)
{
    // The cached pixmap has the widget's old size, so it is dropped and rebuilt at the next paint.
    m_backgroundCache = QPixmap();
    QWidget::resizeEvent(event);
}

void LedDisplay::changeEvent(QEvent *event)
{
    // The bevel in the cache is drawn in palette colours.
    if (event->type() == QEvent::PaletteChange)
        m_backgroundCache = QPixmap();
    QWidget::changeEvent(event);
}

void LedDisplay::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        advance();
    else
        QWidget::timerEvent(event);
}

void LedDisplay::restartTimer()
{
    // Starting a running QBasicTimer replaces its interval, so a new delay takes effect at once.
    if (m_scrolling)
        m_timer.start(m_delay, Qt::CoarseTimer, this);
    else
        m_timer.stop();
}

void LedDisplay::changeLook()
{
    m_backgroundCache = QPixmap();
    update();
}

int LedDisplay::textColumnAt(int atStep) const
{
    return m_scrolling ? dotGrid().textColumnAt(atStep) : 0;
}

QRect LedDisplay::textArea(int atStep) const
{
    QRect area = dotGrid().textRect(atStep);
    // Text at rest starts in column 0, which must agree with textColumnAt().
    if (!m_scrolling)
        area.moveLeft(0);
    return area.translated(innerRect().topLeft());
}

const QPixmap &LedDisplay::unlitBackground(qreal ratio)
{
    // The ratio is compared too, so moving the window to a screen of another scale rebuilds the
    // cache.
    if (m_backgroundCache.isNull() || m_backgroundCache.devicePixelRatioF() != ratio) {
        m_backgroundCache = QPixmap(size() * ratio);
        // Set before the painter opens, so that the painting below can use widget coordinates at
        // every scale.
        m_backgroundCache.setDevicePixelRatio(ratio);
        QPainter painter(&m_backgroundCache);
        paintBorders(painter);
        paintUnlitGrid(painter);
    }
    return m_backgroundCache;
}

void LedDisplay::paintBorders(QPainter &painter) const
{
    painter.fillRect(rect(), m_background);
    // The status style: a single sunken line.
    Bevel::draw(painter, rect(), Bevel::Style::Lowered, palette());
    const int edge = outerBorder + m_gapWidth;
    // An outline reaches one pixel beyond its rectangle on the right and bottom, hence the extra
    // 1. With a width of 100 and an edge of 3, the rectangle spans 3 to 95 and its line covers
    // pixels 3 and 96, just outside the inner area of 4 to 95.
    const QRect line = rect().adjusted(edge, edge, -edge - 1, -edge - 1);
    painter.setPen(m_innerBorder);
    painter.setBrush(Qt::NoBrush);
    // A pen one device pixel wide covers the pixels right of and below its line; a wider one,
    // as on a scaled screen, straddles the line, and is drawn through the pixels' middle.
    const qreal shift = painter.device()->devicePixelRatioF() > 1 ? 0.5 : 0;
    painter.drawRoundedRect(QRectF(line).translated(shift, shift), 2, 2);
}

void LedDisplay::paintUnlitGrid(QPainter &painter) const
{
    const LedGeometry grid = dotGrid();
    const QRect inner = innerRect();
    painter.save();
    // The clip is set before the origin moves, because inner is in widget coordinates. It cuts off
    // dots that reach past the inner area.
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    for (int row = 0; row < LedGeometry::cellRows; ++row) {
        for (int column = 0; column < grid.columnsAcross(); ++column)
            painter.fillRect(grid.dotRect(column, row), m_unlit);
    }
    painter.restore();
}

void LedDisplay::paintText(QPainter &painter, const QRect &area) const
{
    if (area.isEmpty())
        return;
    const LedGeometry grid = dotGrid();
    const QRect inner = innerRect();
    const int firstColumn = textColumnAt(m_step);
    painter.save();
    painter.setClipRect(area);
    painter.translate(inner.topLeft());
    // Moved to the same origin as the cells, so the two can be compared below.
    const QRect visible = area.translated(-inner.topLeft());
    for (int index = 0; index < int(m_characters.size()); ++index) {
        const int cellColumn = firstColumn + index * LedGeometry::cellColumns;
        const QRect cell(cellColumn * grid.pitch(), 0, LedGeometry::cellColumns * grid.pitch(),
                         inner.height());
        // Cells outside the exposed area are skipped, so a scroll step or partial repaint costs no
        // dot lookups for them.
        if (!cell.intersects(visible))
            continue;
        for (int row = 0; row < LedFont::rows; ++row) {
            for (int column = 0; column < LedFont::columns; ++column) {
                if (LedFont::isLit(m_characters[index], column, row))
                    painter.fillRect(grid.dotRect(cellColumn + column, row), m_lit);
            }
        }
    }
    painter.restore();
}
