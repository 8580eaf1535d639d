#include "navigation/pane/serving/ArchiveSchemeHandler.h"

#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/archive/ArchivePartDevice.h"
#include "navigation/pane/archive/ArchiveReferenceRewriter.h"
#include "navigation/pane/archive/MhtmlArchive.h"
#include "navigation/pane/compat/OldEngineRule.h"
#include "navigation/pane/serving/RequestPurpose.h"
#include "navigation/pane/serving/ServedScheme.h"

#include <QUrl>
#include <QWebEngineUrlRequestJob>

namespace {

// The part as a style sheet: text that no engine runs, so a picture or page becomes nothing more.
ArchivePart asStyleSheet(const ArchivePart &part)
{
    ArchivePart sheet = part;
    sheet.mimeType = QByteArrayLiteral("text/css");
    return sheet;
}

} // namespace

QByteArray ArchiveSchemeHandler::schemeName()
{
    return QByteArrayLiteral("zeran-archive");
}

void ArchiveSchemeHandler::registerScheme()
{
    ServedScheme::registerScheme(schemeName());
}

ArchiveSchemeHandler::ArchiveSchemeHandler(ProgramEndpoint *endpoint, QObject *parent)
    : ServedSchemeHandler(endpoint, parent)
{}

QUrl ArchiveSchemeHandler::show(std::shared_ptr<const MhtmlArchive> archive)
{
    m_archive = std::move(archive);
    m_host = QStringLiteral("a%1").arg(++m_archivesShown);
    const ArchivePart &root = m_archive->root();
    m_oldEngine = root.mimeType == "text/html" && OldEngineRule::isOldEngine(root.body());
    return QUrl::fromEncoded(ArchiveLocation::urlOf(origin(), m_archive->root().path));
}

void ArchiveSchemeHandler::release()
{
    m_archive.reset();
    m_host.clear();
    m_oldEngine = false;
}

QByteArray ArchiveSchemeHandler::origin() const
{
    return schemeName() + "://" + m_host.toLatin1();
}

bool ArchiveSchemeHandler::serves(const QUrl &url) const
{
    return partOf(url) != nullptr;
}

const ArchivePart *ArchiveSchemeHandler::partOf(const QUrl &url) const
{
    if (!m_archive || url.host() != m_host)
        return nullptr;
    QString pathAndQuery = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        pathAndQuery += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return m_archive->partAt(pathAndQuery);
}

bool ArchiveSchemeHandler::servesHost(const QUrl &url) const
{
    return m_archive && url.host() == m_host;
}

void ArchiveSchemeHandler::serveFile(QWebEngineUrlRequestJob *job)
{
    const ArchivePart *part = partOf(job->requestUrl());
    if (!part) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // What a page links as its style sheet goes as one, whatever type the archive gave it, as
    // the browsers of those archives used it. The part belongs to the archive, which the making
    // holds on to while another archive may already be shown.
    const ArchivePart asked = RequestPurpose::isStyleSheet(job) ? asStyleSheet(*part) : *part;
    const std::shared_ptr<const MhtmlArchive> archive = m_archive;
    const QByteArray origin = this->origin();
    ServedContent::File file{job->requestUrl().fileName(),
                             asked.mimeType,
                             asked.charset,
                             asked.contentLength,
                             [asked](qint64 length) { return asked.bodyStart(length); },
                             [asked] {
                                 return asked.body();
                             }};
    ServedContent::Source source{true, m_oldEngine, [archive, origin](const QByteArray &bytes) {
                                     return ArchiveReferenceRewriter::rewrite(bytes, *archive,
                                                                              origin);
                                 }};
    answer(job, std::move(file), std::move(source), [asked] {
        // Where the part's bytes lie is found here, apart from the window's thread; the engine
        // then reads them in pieces.
        std::shared_ptr<const PartDecoding> decoding = PartDecoding::of(asked);
        return [decoding]() -> std::unique_ptr<QIODevice> {
            auto device = std::make_unique<ArchivePartDevice>(decoding);
            device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            return device;
        };
    });
}
