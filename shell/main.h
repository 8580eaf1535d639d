#pragma once

#include <QMainWindow>

#include <memory>

class ClockBar;
class CourseTree;
class DockPanel;
class DocumentPane;
class HeaderStrip;
class ImageList;
class MainWindowParts;
class QAction;
class QMenuBar;
class QTabWidget;
class QWebEngineProfile;
class RaisedLabel;
class SplitterBar;
class TitleAnimator;
class WindowSizeGuard;

// The main window: the course trees on the left, the document pane on the right, the menu bar
// above, the header strip and the clock bar around them. Its class, elements and handlers keep
// the names the course book's design gives them; the comment beside each says what it is.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize clientSizeAtCreation{985, 653};

    static const QString title;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The About window, shown by "О программе"; it lives as long as this window.
    void setAboutWindow(QWidget *form2);

public slots:
    void TreeView1Click(int row); // a lesson chosen: opens it
    void TreeView2Click(int row); // a laboratory work chosen: opens it
    void N1Click();               // "Выход": ends the program at once
    void N2Click();               // "Билеты": opens the exam tickets
    void N3Click();               // "Тесты": opens the tests
    void N4Click();               // "О программе": shows the About window
    // Before a size change, with the outer width: moves the pane and sets its width.
    void FormCanResize(int newWidth, int newHeight);
    void FormResize(); // after a size change: docks the pane at the right edge

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Hands the elements to tests and benchmarks; nothing else reaches them.
    friend class MainWindowParts;

    void createWindow();
    void createDocumentPane();
    void createPageControl();
    CourseTree *createTree(DockPanel *page, const QStringList &texts, int firstSelectedImage);
    void createStrips();
    void createTitleAnimation();
    void createMenu();
    void centreOnDesktop();
    void openFromTree(int row, QString (*document)(int));

    // The one profile of the document pane; off the record, so nothing reaches the disk. The
    // destructor lets the pane and its pages go before the profile they were made on.
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<ImageList> JvImageList1; // the trees' pictures

    DockPanel *client = nullptr;           // the window's client area, holding all below
    DocumentPane *Wb = nullptr;            // the document pane
    QTabWidget *PageControl1 = nullptr;    // the tabs "Теория" and "Практика"
    DockPanel *TabSheet1 = nullptr;        // the "Теория" tab
    CourseTree *TreeView1 = nullptr;       // the lessons
    DockPanel *TabSheet2 = nullptr;        // the "Практика" tab
    CourseTree *TreeView2 = nullptr;       // the laboratory works
    SplitterBar *RzSplitter1 = nullptr;    // the strip along the left edge
    HeaderStrip *RzToolbar1 = nullptr;     // the header strip across the top
    RaisedLabel *RzLabel1 = nullptr;       // the blinking caption in the header strip
    SplitterBar *RzSplitter2 = nullptr;    // the strip between the tabs and the pane
    ClockBar *JvClock1 = nullptr;          // the clock along the bottom
    TitleAnimator *JvAnimTitle1 = nullptr; // the animated window title
    QMenuBar *MainMenu1 = nullptr;         // the menu bar
    QAction *N1 = nullptr;                 // "Выход"
    QAction *N2 = nullptr;                 // "Билеты"
    QAction *N3 = nullptr;                 // "Тесты"
    QAction *N4 = nullptr;                 // "О программе"
    QWidget *Form2 = nullptr;              // the About window, not owned

    // Keeps the fixed border's size and calls FormCanResize and FormResize around each change.
    WindowSizeGuard *m_sizeGuard = nullptr;
    // A document has been asked for since the window was made.
    bool m_documentRequested = false;
};
