#include "navigation/ArchiveSchemeHandler.h"

#include "navigation/archive/ArchiveLocation.h"
#include "navigation/archive/ArchiveReferenceRewriter.h"
#include "navigation/archive/MhtmlArchive.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// The type as it goes to the engine: a plain token, so that nothing in an archive's header can
// smuggle more into it.
QByteArray contentTypeOf(const QByteArray &mimeType, const QByteArray &charset)
{
    auto isToken = [](const QByteArray &text) {
        for (const char c : text) {
            if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/+-._", c)))
                return false;
        }
        return !text.isEmpty();
    };
    const QByteArray type =
        isToken(mimeType) ? mimeType : QByteArrayLiteral("application/octet-stream");
    if (!isToken(charset))
        return type;
    return type + "; charset=" + charset;
}

} // namespace

QByteArray ArchiveSchemeHandler::schemeName()
{
    return QByteArrayLiteral("zeran-archive");
}

void ArchiveSchemeHandler::registerScheme()
{
    QWebEngineUrlScheme scheme(schemeName());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that pages behave as they did from disk; CORS-enabled, so that fonts and scripts
    // of the archive may be fetched by its pages. Not local: archive pages never reach files.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

ArchiveSchemeHandler::ArchiveSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

QUrl ArchiveSchemeHandler::show(std::shared_ptr<const MhtmlArchive> archive)
{
    m_archive = std::move(archive);
    m_host = QStringLiteral("a%1").arg(++m_archivesShown);
    return QUrl::fromEncoded(ArchiveLocation::urlOf(origin(), m_archive->root().path));
}

void ArchiveSchemeHandler::release()
{
    m_archive.reset();
    m_host.clear();
}

QByteArray ArchiveSchemeHandler::origin() const
{
    return schemeName() + "://" + m_host.toLatin1();
}

void ArchiveSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (!m_archive || url.host() != m_host) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QString pathAndQuery = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        pathAndQuery += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    const ArchivePart *part = m_archive->partAt(pathAndQuery);
    if (!part) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *buffer = new QBuffer(job);
    buffer->setData(ArchiveReferenceRewriter::appliesTo(part->mimeType)
                        ? ArchiveReferenceRewriter::rewrite(part->body(), *m_archive, origin())
                        : part->body());
    buffer->open(QIODevice::ReadOnly);
    job->reply(contentTypeOf(part->mimeType, part->charset), buffer);
}
