#pragma once

#include <QLabel>

// A line of the program's own along the top of the document pane, telling the reader something
// about the document shown (that parts of it do not run here). It stands above the document,
// which moves down while it shows, so that it hides nothing of it. A click puts it away; the
// next document does too.
class DocumentNotice : public QLabel
{
    Q_OBJECT

public:
    explicit DocumentNotice(QWidget *parent);

    void tell(const QString &text);
    // Keeps the line along the top of its parent.
    void place();

signals:
    // The room the line takes along the top of its parent: its height while it shows, else 0.
    void roomChanged(int height);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tellRoom(int height);

    int m_room = 0;
};
