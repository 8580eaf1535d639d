#include "shell/main.h"

#include "components/ClockBar.h"
#include "components/DesktopCentre.h"
#include "components/DockPanel.h"
#include "components/HeaderStrip.h"
#include "components/ImageList.h"
#include "components/MenuBar.h"
#include "components/PixelFont.h"
#include "components/RaisedLabel.h"
#include "components/SplitterBar.h"
#include "components/TitleAnimator.h"
#include "components/WorkAreaFit.h"
#include "navigation/CourseLibrary.h"
#include "navigation/CourseTree.h"
#include "navigation/DocumentPath.h"
#include "navigation/pane/DocumentPane.h"
#include "shell/AfterFirstPaint.h"
#include "shell/OwnedWindow.h"
#include "shell/PaneWidthRule.h"
#include "shell/WindowSizeGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QWebEngineProfile>

namespace {
const QColor navy(0x00, 0x00, 0x80);
const QColor blue(0x00, 0x00, 0xFF);
const QColor red(0xFF, 0x00, 0x00);
} // namespace

const QString TForm1::title = QStringLiteral("Зеранистика. Велдарова Е.Н. Тарвенск-2012");

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), profile(std::make_unique<QWebEngineProfile>()),
      JvImageList1(std::make_unique<ImageList>(QStringLiteral(":/tree/")))
{
    createWindow();
    createDocumentPane();
    createPageControl();
    createStrips();
    createTitleAnimation();
    createMenu();
    setTabOrder(PageControl1, RzSplitter1);
    setTabOrder(RzSplitter1, RzToolbar1);
    setTabOrder(RzToolbar1, RzSplitter2);
    setTabOrder(RzSplitter2, Wb);
    centreOnDesktop();
}

TForm1::~TForm1()
{
    // The pane's page must go before the profile it was made on.
    delete Wb;
}

void TForm1::createWindow()
{
    setWindowIcon(QIcon(QStringLiteral(":/zeran.png")));
    setFont(PixelFont::of(QStringLiteral("MS Sans Serif"), 11));
    client = new DockPanel(this);
    client->resize(clientSizeAtCreation);
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    client->setPalette(background);
    setCentralWidget(client);
}

void TForm1::createDocumentPane()
{
    Wb = new DocumentPane(profile.get(), DocumentPath::programFolder(), client);
    Wb->setGeometry(324, 72, 181, 241);
    // The renderer for the first lesson is started once the window is on the screen: started
    // sooner, it holds the window back on a busy machine. A document asked for by then needs
    // no empty one before it.
    connect(Wb, &DocumentPane::documentRequested, this, [this] { m_documentRequested = true; });
    AfterFirstPaint::run(this, [this] {
        if (!m_documentRequested)
            Wb->prepareFor(DocumentPath::of(CourseLibrary::lesson(0)));
    });
}

void TForm1::createPageControl()
{
    PageControl1 = new QTabWidget(client);
    PageControl1->setGeometry(8, 29, 193, 783);
    TabSheet1 = new DockPanel;
    TabSheet2 = new DockPanel;
    PageControl1->addTab(TabSheet1, QStringLiteral("Теория"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Практика"));

    QStringList lessons;
    QStringList laboratoryWorks;
    for (int k = 1; k <= CourseLibrary::entriesPerTree; ++k) {
        lessons << QStringLiteral("Урок %1").arg(k);
        laboratoryWorks << QStringLiteral("Лабораторная работа №%1").arg(k);
    }
    // The first lesson has a picture of its own for its selected state; all others show the
    // first picture.
    TreeView1 = createTree(TabSheet1, lessons, 1);
    TreeView2 = createTree(TabSheet2, laboratoryWorks, 0);
    PageControl1->setAccessibleName(QStringLiteral("Разделы курса"));
    TreeView1->setAccessibleName(QStringLiteral("Уроки"));
    TreeView2->setAccessibleName(QStringLiteral("Лабораторные работы"));
    connect(TreeView1, &CourseTree::entryChosen, this, &TForm1::TreeView1Click);
    connect(TreeView2, &CourseTree::entryChosen, this, &TForm1::TreeView2Click);
}

CourseTree *TForm1::createTree(DockPanel *page, const QStringList &texts, int firstSelectedImage)
{
    auto *tree = new CourseTree(page);
    page->setDock(tree, DockPanel::Dock::Fill);
    tree->setFont(PixelFont::of(QStringLiteral("Verdana"), 9));
    QPalette text = tree->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        text.setColor(group, QPalette::Text, blue);
    tree->setPalette(text);
    tree->setIndentation(19);
    for (int k = 0; k < texts.size(); ++k)
        tree->addEntry(texts[k], JvImageList1->icon(2 * k, k == 0 ? firstSelectedImage : 0));
    return tree;
}

void TForm1::createStrips()
{
    RzSplitter1 = new SplitterBar(client);
    RzSplitter1->setGeometry(0, 29, 12, 588);
    RzSplitter1->setColor(navy);
    RzSplitter1->setBarColor(navy);
    RzSplitter1->setBorder(SplitterBar::Border::Sunken);
    RzSplitter1->setBarPosition(0);
    RzSplitter1->setBarWidth(4);

    RzToolbar1 = new HeaderStrip(client);
    RzToolbar1->setGeometry(0, 0, 985, 29);
    RzLabel1 = new RaisedLabel(RzToolbar1);
    RzLabel1->setFont(PixelFont::of(QStringLiteral("Verdana"), 13, true));
    RzLabel1->setText(QStringLiteral("VELTU, Tarvensk 2012 "));
    RzLabel1->setTextColor(red);
    RzLabel1->setBlinkColor(blue);
    RzLabel1->setBlinking(true);

    RzSplitter2 = new SplitterBar(client);
    RzSplitter2->setGeometry(200, 28, 15, 753);
    RzSplitter2->setColor(navy);
    RzSplitter2->setBorder(SplitterBar::Border::Raised);
    RzSplitter2->setBarPosition(1);
    RzSplitter2->setBarWidth(6);

    JvClock1 = new ClockBar(client);
    JvClock1->setGeometry(0, 617, 985, 36);
    JvClock1->setFont(PixelFont::of(QStringLiteral("Verdana"), 15, true));
    JvClock1->setTextColor(red);
    JvClock1->setRefreshInterval(450);

    client->setDock(RzToolbar1, DockPanel::Dock::Top);
    client->setDock(JvClock1, DockPanel::Dock::Bottom);
    client->setDock(RzSplitter1, DockPanel::Dock::Left);
}

void TForm1::createTitleAnimation()
{
    setWindowTitle(title.left(2));
    JvAnimTitle1 = new TitleAnimator(this);
    JvAnimTitle1->setTitle(title);
    JvAnimTitle1->setDelay(100);
    JvAnimTitle1->setBlink(0);
    JvAnimTitle1->setEnabled(true);
}

void TForm1::createMenu()
{
    MainMenu1 = new MenuBar(this);
    setMenuBar(MainMenu1);
    MainMenu1->setAccessibleName(QStringLiteral("Главное меню"));
    N1 = MainMenu1->addAction(QStringLiteral("Выход"), this, &TForm1::N1Click);
    N2 = MainMenu1->addAction(QStringLiteral("Билеты"), this, &TForm1::N2Click);
    N3 = MainMenu1->addAction(QStringLiteral("Тесты"), this, &TForm1::N3Click);
    N4 = MainMenu1->addAction(QStringLiteral("О программе"), this, &TForm1::N4Click);
}

void TForm1::centreOnDesktop()
{
    // A screen smaller than the design (a scaled laptop screen) gets a smaller window; the
    // frame is not known until the window is on the screen, so a usual one is allowed for.
    const QSize design = clientSizeAtCreation + QSize(0, MainMenu1->sizeHint().height());
    const QMargins frame = WorkAreaFit::usualFrame;
    if (screen())
        resize(WorkAreaFit::size(design, screen()->availableGeometry(), frame));
    DesktopCentre::place(this, screen(), size().grownBy(frame));
    m_sizeGuard = new WindowSizeGuard(this, design);
    connect(m_sizeGuard, &WindowSizeGuard::sizeChanging, this, &TForm1::FormCanResize);
    connect(m_sizeGuard, &WindowSizeGuard::sizeChanged, this, &TForm1::FormResize);
}

void TForm1::TreeView1Click(int row)
{
    openFromTree(row, &CourseLibrary::lesson);
}

void TForm1::TreeView2Click(int row)
{
    openFromTree(row, &CourseLibrary::laboratoryWork);
}

void TForm1::openFromTree(int row, QString (*document)(int))
{
    if (row >= 0)
        Wb->openDocument(DocumentPath::of(document(row)));
}

void TForm1::N1Click()
{
    // Ends the program at once: no question, no close query of any window.
    QCoreApplication::exit(0);
}

void TForm1::N2Click()
{
    Wb->openDocument(DocumentPath::of(CourseLibrary::tickets()));
}

void TForm1::N3Click()
{
    Wb->openDocument(DocumentPath::of(CourseLibrary::tests()));
}

void TForm1::setAboutWindow(QWidget *form2)
{
    Form2 = form2;
}

void TForm1::N4Click()
{
    if (!Form2)
        return;
    OwnedWindow::showInFront(Form2, this);
}

void TForm1::FormCanResize(int newWidth, int)
{
    Wb->move(PaneWidthRule::leftBeforeResize(RzSplitter2->x()), Wb->y());
    Wb->resize(PaneWidthRule::width(newWidth, RzSplitter1->width(), RzSplitter2->width(),
                                    TreeView1->width()),
               Wb->height());
}

void TForm1::FormResize()
{
    Wb->move(PaneWidthRule::leftAfterResize(RzSplitter2->x()), Wb->y());
    client->setDock(Wb, DockPanel::Dock::Right);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the run even while the About window is shown.
    event->accept();
    QCoreApplication::exit(0);
}
