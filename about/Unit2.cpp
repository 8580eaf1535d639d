#include "about/Unit2.h"

#include "components/DesktopCentre.h"
#include "components/LedDisplay.h"
#include "components/Memo.h"
#include "components/PixelFont.h"
#include "components/WorkAreaFit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(PixelFont::of(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    createImage();
    createLedDisplay();
    createMemo();
    // No larger than the work area of a small or scaled screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The design's frame is the usual one (outerSizeAtCreation).
    const QMargins frame = WorkAreaFit::usualFrame;
    resize(screen ? WorkAreaFit::size(clientSizeAtCreation, screen->availableGeometry(), frame)
                  : clientSizeAtCreation);
    DesktopCentre::place(this, screen, size().grownBy(frame));
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TForm2::createImage()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/about.jpg")));
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, 429, 417);
}

void TForm2::createLedDisplay()
{
    RzLEDDisplay1 = new LedDisplay(this);
    RzLEDDisplay1->setObjectName(QStringLiteral("RzLEDDisplay1"));
    RzLEDDisplay1->setGeometry(7, 7, 418, 26);
    RzLEDDisplay1->setText(QStringLiteral("ZERAN, V1.1"));
    RzLEDDisplay1->setBackgroundColor(QColor(0x00, 0x80, 0x80));
    RzLEDDisplay1->setLitColor(QColor(0xFF, 0xFF, 0x00));
    RzLEDDisplay1->setUnlitColor(QColor(0x00, 0x33, 0x00));
    RzLEDDisplay1->setBorderWidth(2);
    RzLEDDisplay1->setScrolling(true);
    RzLEDDisplay1->setScrollDelay(100);
}

void TForm2::createMemo()
{
    RzMemo1 = new Memo(this);
    RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
    RzMemo1->setFont(PixelFont::of(QStringLiteral("Arial"), 20));
    QPalette colours = RzMemo1->palette();
    colours.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    RzMemo1->setPalette(colours);
    RzMemo1->setLines({
        QStringLiteral("Программа "),
        QStringLiteral("предназначена для "),
        QStringLiteral("самостоятельного "),
        QStringLiteral("изучения "),
        QStringLiteral("дисциплины \"ЗЕРАН\" "),
        QStringLiteral("в помощь "),
        QStringLiteral("студентам. "),
        QString(),
        QStringLiteral("май 2012, Тарвенск."),
        QStringLiteral("Разработчик д.т.н., "),
        QStringLiteral("доцент Велдарова "),
        QStringLiteral("Е.Н."),
    });
    RzMemo1->setGeometry(429, 0, memoWidth, 417);
}

void TForm2::arrange()
{
    const int memoLeft = width() - memoWidth;
    RzMemo1->setGeometry(memoLeft, 0, memoWidth, height());
    Image1->setGeometry(0, 0, qMax(0, memoLeft), height());
}
