#pragma once

#include <QWidget>

class LedDisplay;
class Memo;
class QLabel;

// The About window: a picture, the program's name and version scrolling in an LED display, and
// a short text on what the program is for and who wrote it. It lives for the whole run; closing
// it only hides it. Its class and elements keep the names the course book's design gives them.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize outerSizeAtCreation{653, 451};
    static constexpr QSize clientSizeAtCreation{645, 417};
    static constexpr int memoWidth = 216;

    explicit TForm2(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;            // the picture on the left
    LedDisplay *RzLEDDisplay1 = nullptr; // the name and version, scrolling over the picture
    Memo *RzMemo1 = nullptr;             // the text on the program and its author, at the right

protected:
    // Keeps the text at the right edge and lets the picture fill the rest.
    void resizeEvent(QResizeEvent *event) override;

private:
    void createImage();
    void createLedDisplay();
    void createMemo();
    void arrange();
};
