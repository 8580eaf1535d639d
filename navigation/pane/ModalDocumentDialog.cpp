#include "navigation/pane/ModalDocumentDialog.h"

#include "navigation/pane/DocumentPage.h"
#include "navigation/pane/ScriptDialogs.h"
#include "navigation/pane/serving/RequestReply.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineView>

namespace {

// How long a closing dialog's page may take to give its return value.
constexpr int lastWordMs = 1000;

} // namespace

ModalDocumentDialog::ModalDocumentDialog(QWebEngineProfile *profile,
                                         const DocumentRequestFilter *filter,
                                         const DocumentConsole *console,
                                         QWebEngineUrlRequestJob *job, QWidget *parent)
    : QDialog(parent), m_job(job), m_view(new QWebEngineView(this)),
      m_page(new DocumentPage(profile, filter, console, m_view))
{
    setWindowTitle(ScriptDialogs::title());
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The engine's own widget takes the keys; Escape is the dialog's before the page sees it.
    m_view->installEventFilter(this);
    m_view->setPage(m_page);
    if (m_view->focusProxy())
        m_view->focusProxy()->installEventFilter(this);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &ModalDocumentDialog::finish);
    connect(m_page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
        setWindowTitle(title.isEmpty() ? ScriptDialogs::title() : title);
    });
    m_lastWord.setSingleShot(true);
    m_lastWord.setInterval(lastWordMs);
    connect(&m_lastWord, &QTimer::timeout, this, [this] { answer("{}"); });
}

ModalDocumentDialog::~ModalDocumentDialog()
{
    // Ended with the pane, the calling script still gets its answer. The page goes first, while
    // the dialog is whole: nothing it tells on its way reaches the dialog.
    if (m_job)
        RequestReply::send(m_job, "application/json", QByteArrayLiteral("{}"));
    m_page->disconnect(this);
    delete m_view;
}

void ModalDocumentDialog::open(const QUrl &page, const QString &arguments, const QRect &geometry)
{
    // The arguments reach the page as a string that it parses itself: nothing the calling page
    // wrote runs as script here.
    const QByteArray quoted = QJsonDocument(QJsonArray{arguments}).toJson(QJsonDocument::Compact);
    QWebEngineScript script;
    script.setName(QStringLiteral("dialogArguments"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QStringLiteral("try { window.dialogArguments = JSON.parse(%1[0]); } "
                                        "catch (e) {}")
                             .arg(QString::fromUtf8(quoted)));
    m_page->scripts().insert(script);
    setGeometry(geometry);
    m_page->show(page);
    show();
}

void ModalDocumentDialog::end()
{
    answer("{}");
}

void ModalDocumentDialog::reject()
{
    // Closing the window rejects it too, once the page's return value has gone back.
    if (m_job)
        finish();
    else
        QDialog::reject();
}

bool ModalDocumentDialog::event(QEvent *event)
{
    // A page asking its reader goes once the reader has answered (DocumentPage), and the dialog
    // that holds it with it.
    if (event->type() == QEvent::DeferredDelete && m_page->isAskingReader()) {
        connect(m_page, &DocumentPage::readerAnswered, this, &QObject::deleteLater,
                Qt::SingleShotConnection);
        m_page->dismissQuestion();
        return true;
    }
    return QDialog::event(event);
}

bool ModalDocumentDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finish();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ModalDocumentDialog::closeEvent(QCloseEvent *event)
{
    // The reader closes the window, once or many times: the page's return value still goes
    // back, and the window closes when it has.
    if (m_job) {
        event->ignore();
        finish();
        return;
    }
    QDialog::closeEvent(event);
}

void ModalDocumentDialog::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_lastWord.start();
    m_page->evaluate(QStringLiteral("JSON.stringify({returnValue: window.returnValue})"), this,
                     [this](const QVariant &result) { answer(result.toString().toUtf8()); });
}

void ModalDocumentDialog::answer(const QByteArray &body)
{
    m_lastWord.stop();
    if (m_job) {
        RequestReply::send(m_job, "application/json",
                           body.isEmpty() ? QByteArrayLiteral("{}") : body);
        m_job.clear();
    }
    close();
}
