#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>

class ClockBar;
class CourseTree;
class DockPanel;
class DocumentPane;
class HeaderStrip;
class ImageList;
class QAction;
class QMenuBar;
class QTabWidget;
class QWebEngineProfile;
class RaisedLabel;
class SplitterBar;
class TitleAnimator;

// The main window: the course trees on the left, the document pane on the right, the menu bar
// above, the header strip and the clock bar around them.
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

    // The one profile of the document pane; off the record, so nothing reaches the disk. The
    // destructor lets the pane and its pages go before the profile they were made on.
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<ImageList> JvImageList1;

    DockPanel *client = nullptr;
    DocumentPane *Wb = nullptr;
    QTabWidget *PageControl1 = nullptr;
    DockPanel *TabSheet1 = nullptr;
    CourseTree *TreeView1 = nullptr;
    DockPanel *TabSheet2 = nullptr;
    CourseTree *TreeView2 = nullptr;
    SplitterBar *RzSplitter1 = nullptr;
    HeaderStrip *RzToolbar1 = nullptr;
    RaisedLabel *RzLabel1 = nullptr;
    SplitterBar *RzSplitter2 = nullptr;
    ClockBar *JvClock1 = nullptr;
    TitleAnimator *JvAnimTitle1 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr;

private:
    // The border is fixed: in the normal state the window keeps the size it was created with.
    // Window managers that allow maximizing only resizable windows get a resizable window, and
    // a size left by dragging its border is taken back once the drag has settled. The pane is
    // placed once more then, when the window manager has told everything about the change.
    QSize m_normalSize;
    QWidget *Form2 = nullptr;
    QTimer *m_borderGuard = nullptr;

public slots:
    void TreeView1Click(int row);
    void TreeView2Click(int row);
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void FormCanResize(int newWidth, int newHeight);
    void FormResize();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createWindow();
    void createDocumentPane();
    void createPageControl();
    CourseTree *createTree(DockPanel *page, const QStringList &texts, int firstSelectedImage);
    void createStrips();
    void createTitleAnimation();
    void createMenu();
    void centreOnDesktop();
    void settleSize();
    bool inNormalState() const;
    // The width of the window's border, left and right together.
    int frameWidth() const;
    void openFromTree(int row, QString (*document)(int));
};
