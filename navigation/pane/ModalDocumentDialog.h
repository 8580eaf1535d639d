#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

class DocumentConsole;
class DocumentPage;
class DocumentRequestFilter;
class QWebEngineProfile;
class QWebEngineUrlRequestJob;
class QWebEngineView;

// The window a page's showModalDialog opens: a page of the same course or archive, with the
// arguments it was given as window.dialogArguments. The calling script waits on a request that
// is answered when the dialog closes, with the dialog's window.returnValue. The dialog stays
// above the main window but does not block it: choosing another document ends it. Escape closes
// it as its close button does, even while its page does not answer. The dialog goes only once
// the calling script has its answer, and its page goes before it.
class ModalDocumentDialog : public QDialog
{
    Q_OBJECT

public:
    ModalDocumentDialog(QWebEngineProfile *profile, const DocumentRequestFilter *filter,
                        const DocumentConsole *console, QWebEngineUrlRequestJob *job,
                        QWidget *parent);
    ~ModalDocumentDialog() override;

    // Shows page with its arguments (JSON, as the calling page gave them) at geometry.
    void open(const QUrl &page, const QString &arguments, const QRect &geometry);
    // Ends the dialog at once; the calling script gets no return value.
    void end();

    DocumentPage *page() const { return m_page; }

    void reject() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    void answer(const QByteArray &body);

    QPointer<QWebEngineUrlRequestJob> m_job;
    QWebEngineView *m_view;
    DocumentPage *m_page;
    QTimer m_lastWord;
    bool m_finishing = false;
};
