#include "navigation/pane/serving/ArchiveSchemeHandler.h"

#include "navigation/pane/archive/ArchiveLocation.h"
#include "navigation/pane/archive/ArchivePartDevice.h"
#include "navigation/pane/archive/ArchiveReferenceRewriter.h"
#include "navigation/pane/archive/MhtmlArchive.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/oldengine/OldEnginePage.h"
#include "navigation/pane/oldengine/OldEngineRule.h"
#include "navigation/pane/oldengine/OldMovieText.h"
#include "navigation/pane/oldengine/OldStyleSheet.h"
#include "navigation/pane/oldengine/PageEncoding.h"
#include "navigation/pane/oldengine/PluginPage.h"
#include "navigation/pane/oldengine/RewriteBudget.h"
#include "navigation/pane/oldengine/RewriteLimits.h"
#include "navigation/pane/serving/ProgramEndpoint.h"
#include "navigation/pane/serving/RequestPurpose.h"
#include "navigation/pane/serving/RequestReply.h"
#include "navigation/pane/serving/ServedScheme.h"

#include <QUrl>
#include <QWebEngineUrlRequestJob>

namespace {

// The type as it goes to the engine: a plain token, so that nothing in an archive's header can
// smuggle more into it.
QByteArray plainContentType(const QByteArray &mimeType, const QByteArray &charset)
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

// Where a page too large to be rewritten names its character set, if it names one.
constexpr qint64 headBytes = 64 * 1024;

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
    : QWebEngineUrlSchemeHandler(parent), m_endpoint(endpoint)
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
    if (ProgramEndpoint::isFor(url)) {
        m_endpoint->answer(job);
        return;
    }
    const ArchivePart *part = partOf(url);
    if (!part) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // A movie of the archive followed by a link shows in a page that plays it.
    if (RequestPurpose::isFrame(job) && isMovie(*part)) {
        RequestReply::send(job, "text/html; charset=utf-8",
                           FlashMovie::pageFor(url.fileName(), PluginPage::scriptPath()));
        return;
    }
    // The part belongs to the archive, which the making holds on to. What a script reads goes
    // as the archive holds it; what a page links as its style sheet goes as one, whatever type
    // the archive gave it, as the browsers of those archives used it.
    const Served served{m_archive, origin(), m_oldEngine, RequestPurpose::isShown(job)};
    const ArchivePart asked = RequestPurpose::isStyleSheet(job) ? asStyleSheet(*part) : *part;
    RequestReply::sendWhenMade(job, [served, asked] { return contentOf(asked, served); });
}

RequestReply::Content ArchiveSchemeHandler::contentOf(const ArchivePart &part, const Served &served)
{
    if (isMovie(part))
        return movieOf(part);
    const qint64 largest =
        part.mimeType == "text/css" ? RewriteLimits::largestStyleSheet : RewriteLimits::largestPage;
    // What a script reads, what is no page or style sheet, and a page larger than any of that
    // time go as the archive holds them.
    if (!served.shown || !ArchiveReferenceRewriter::appliesTo(part.mimeType) ||
        part.contentLength > largest)
        return asItLies(part, contentTypeOf(part, part.bodyStart(headBytes), served.oldEngine));
    const RewriteBudget::Share share(RewriteBudget::program(),
                                     part.mimeType == "text/css"
                                         ? RewriteLimits::styleSheetCost(part.contentLength)
                                         : RewriteLimits::pageCost(part.contentLength));
    const QByteArray content =
        ArchiveReferenceRewriter::rewrite(part.body(), *served.archive, served.origin);
    return {contentTypeOf(part, content, served.oldEngine), madeReady(part, content, served)};
}

QByteArray ArchiveSchemeHandler::madeReady(const ArchivePart &part, const QByteArray &content,
                                           const Served &served)
{
    if (part.mimeType == "text/html") {
        if (served.oldEngine && OldEngineRule::isOldEngine(content))
            return OldEnginePage::rewrite(content);
        return PluginPage::holdsPlugins(content) ? PluginPage::withScript(content) : content;
    }
    if (served.oldEngine && part.mimeType == "text/css")
        return OldStyleSheet::rewrite(QString::fromLatin1(content)).toLatin1();
    return content;
}

RequestReply::Content ArchiveSchemeHandler::movieOf(const ArchivePart &part)
{
    const QByteArray type = plainContentType(part.mimeType, part.charset);
    const QByteArray header = part.bodyStart(8);
    // Only a movie that may come back rewritten is decoded whole; the rest go as they lie.
    if (!OldMovieText::mayBeRewritten(header))
        return asItLies(part, type);
    const RewriteBudget::Share share(RewriteBudget::program(),
                                     RewriteLimits::movieCost(OldMovieText::inflatedSize(header)) +
                                         part.contentLength);
    return {type, OldMovieText::inUnicode(part.body())};
}

RequestReply::Content ArchiveSchemeHandler::asItLies(const ArchivePart &part,
                                                     const QByteArray &type)
{
    // Where the part's bytes lie is found here, apart from the window's thread; the engine then
    // reads them in pieces.
    std::shared_ptr<const PartDecoding> decoding = PartDecoding::of(part);
    return {type, {}, [decoding] {
                auto device = std::make_unique<ArchivePartDevice>(decoding);
                device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                return std::unique_ptr<QIODevice>(std::move(device));
            }};
}

bool ArchiveSchemeHandler::isMovie(const ArchivePart &part)
{
    return FlashMovie::isMovieType(part.mimeType) || FlashMovie::isMovie(part.path);
}

QByteArray ArchiveSchemeHandler::contentTypeOf(const ArchivePart &part, const QByteArray &content,
                                               bool oldEngine)
{
    // An old-engine page that names no character set is read as the old engine read it.
    if (oldEngine && part.charset.isEmpty() && part.mimeType == "text/html")
        return plainContentType(part.mimeType, PageEncoding::of(content));
    return plainContentType(part.mimeType, part.charset);
}
