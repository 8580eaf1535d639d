#pragma once

#include <QLabel>

// A line of the program's own along the top of the document pane, telling the reader something
// about the document shown (that parts of it do not run here). A click puts it away; the next
// document does too.
class DocumentNotice : public QLabel
{
    Q_OBJECT

public:
    explicit DocumentNotice(QWidget *parent);

    void tell(const QString &text);
    // Keeps the line along the top of its parent.
    void place();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
