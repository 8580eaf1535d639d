#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QWebEnginePage;
class QWebEngineView;

// Printing the document shown, by Ctrl+P or the context menu: the print dialog, then the
// printer chosen. A printer that writes a PDF file gets one with the document's text, not a
// picture of the pages.
class DocumentPrinter : public QObject
{
    Q_OBJECT

public:
    explicit DocumentPrinter(QWebEngineView *view);
    ~DocumentPrinter() override;

    bool isPrinting() const { return m_printer != nullptr; }
    // Reports the PDF files of this page from now on; the pane calls it for every page it makes,
    // and a page may show several documents in turn.
    void follow(QWebEnginePage *page);

public slots:
    // Asks for a printer and prints to it; does nothing while a printing is under way.
    void print();
    void printTo(QPrinter *target);

signals:
    void printed(bool success);

private:
    void finish(bool success);

    QWebEngineView *m_view;
    // The printer must outlive the engine's printing, which ends after print() returns.
    std::unique_ptr<QPrinter> m_printer;
};
