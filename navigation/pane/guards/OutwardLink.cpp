/*
 * Sorts out links by scheme and opens one through the desktop only after a modal question is
 * answered with Yes. The question shows the address through shownAddress, with the longer form in
 * the details when that had to be cut.
 */
#include "navigation/pane/guards/OutwardLink.h"

#include <QDesktopServices>
#include <QMessageBox>

bool OutwardLink::isOutward(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

void OutwardLink::offer(QWidget *parent, const QUrl &url)
{
    const bool mail = url.scheme() == QLatin1String("mailto");
    const QString ask = mail ? QStringLiteral("Написать письмо в почтовой программе?")
                             : QStringLiteral("Открыть страницу в браузере?");
    QMessageBox question(QMessageBox::Question, QStringLiteral("Ссылка за пределы учебника"),
                         ask + QStringLiteral("\n\n") + shownAddress(url),
                         QMessageBox::Yes | QMessageBox::No, parent);
    // The address is the page's to choose: shown as plain text, never as markup.
    question.setTextFormat(Qt::PlainText);
    const QString whole = url.toDisplayString();
    if (whole.size() > shownLength)
        question.setDetailedText(whole);
    // Pressing Enter without reading declines, so opening takes a deliberate choice.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes)
        QDesktopServices::openUrl(url);
}

QString OutwardLink::shownAddress(const QUrl &url)
{
    const QString whole = url.toDisplayString();
    if (whole.size() <= shownLength)
        return whole;
    // Both ends stay visible, the host at the front and the tail of the path: 1000 characters
    // become 150 + 3 + 150 = 303.
    const int half = shownLength / 2;
    return whole.left(half) + QStringLiteral(" … ") + whole.right(half);
}
