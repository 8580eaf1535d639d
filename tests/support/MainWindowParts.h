#pragma once

class ClockBar;
class CourseTree;
class DockPanel;
class DocumentPane;
class HeaderStrip;
class QAction;
class QMenuBar;
class QTabWidget;
class RaisedLabel;
class SplitterBar;
class TForm1;
class TitleAnimator;

// The elements of a main window, for tests and benchmarks that look into it or drive it the way
// a user does. The window keeps them to itself; this class alone may hand them out. They live
// as long as the window.
class MainWindowParts
{
public:
    explicit MainWindowParts(const TForm1 &window);

    DockPanel *const client;
    DocumentPane *const Wb;
    QTabWidget *const PageControl1;
    DockPanel *const TabSheet1;
    CourseTree *const TreeView1;
    DockPanel *const TabSheet2;
    CourseTree *const TreeView2;
    SplitterBar *const RzSplitter1;
    HeaderStrip *const RzToolbar1;
    RaisedLabel *const RzLabel1;
    SplitterBar *const RzSplitter2;
    ClockBar *const JvClock1;
    TitleAnimator *const JvAnimTitle1;
    QMenuBar *const MainMenu1;
    QAction *const N1;
    QAction *const N2;
    QAction *const N3;
    QAction *const N4;
};
