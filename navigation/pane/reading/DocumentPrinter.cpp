#include "navigation/pane/reading/DocumentPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWebEngineView>

DocumentPrinter::DocumentPrinter(QWebEngineView *view) : QObject(view), m_view(view)
{
    connect(view, &QWebEngineView::printFinished, this, &DocumentPrinter::finish);
    new QShortcut(QKeySequence::Print, view, this, &DocumentPrinter::print);
}

DocumentPrinter::~DocumentPrinter() = default;

void DocumentPrinter::follow(QWebEnginePage *page)
{
    connect(page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool success) { finish(success); });
}

void DocumentPrinter::print()
{
    if (m_printer)
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), m_view);
    if (dialog.exec() != QDialog::Accepted) {
        m_printer.reset();
        return;
    }
    printTo(m_printer.get());
}

void DocumentPrinter::printTo(QPrinter *target)
{
    if (target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty())
        m_view->page()->printToPdf(target->outputFileName(), target->pageLayout());
    else
        m_view->print(target);
}

void DocumentPrinter::finish(bool success)
{
    m_printer.reset();
    emit printed(success);
}
