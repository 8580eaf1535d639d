#include "support/MainWindowParts.h"

#include "shell/main.h"

MainWindowParts::MainWindowParts(const TForm1 &window)
    : client(window.client), Wb(window.Wb), PageControl1(window.PageControl1),
      TabSheet1(window.TabSheet1), TreeView1(window.TreeView1), TabSheet2(window.TabSheet2),
      TreeView2(window.TreeView2), RzSplitter1(window.RzSplitter1), RzToolbar1(window.RzToolbar1),
      RzLabel1(window.RzLabel1), RzSplitter2(window.RzSplitter2), JvClock1(window.JvClock1),
      JvAnimTitle1(window.JvAnimTitle1), MainMenu1(window.MainMenu1), N1(window.N1), N2(window.N2),
      N3(window.N3), N4(window.N4)
{}
