#include "navigation/pane/serving/ServedContent.h"

#include "navigation/pane/compat/OldEnginePage.h"
#include "navigation/pane/compat/OldEngineRule.h"
#include "navigation/pane/compat/OldStyleSheet.h"
#include "navigation/pane/compat/PageEncoding.h"
#include "navigation/pane/compat/PluginPage.h"
#include "navigation/pane/flash/FlashMovie.h"
#include "navigation/pane/flash/movies/OldMovieText.h"
#include "navigation/pane/serving/RewriteBudget.h"
#include "navigation/pane/serving/RewriteLimits.h"

#include <cstring>

namespace {

// Where a page too large to be rewritten names its character set, if it names one.
constexpr qint64 headBytes = 64 * 1024;
constexpr qint64 movieHeaderBytes = 8;

// The type as it goes to the engine: a plain token, so that nothing a source declares can
// smuggle more into it.
QByteArray plainType(const QByteArray &mimeType, const QByteArray &charset)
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

ServedContent::Answer asItLies(const QByteArray &type)
{
    return {ServedContent::Answer::Kind::AsItLies, type, {}};
}

ServedContent::Answer made(const QByteArray &type, const QByteArray &body)
{
    return {ServedContent::Answer::Kind::Made, type, body};
}

} // namespace

ServedContent::Answer ServedContent::of(const File &file, Purpose purpose, const Source &source)
{
    if (FlashMovie::isMovieType(file.mimeType) || FlashMovie::isMovie(file.name))
        return movie(file, purpose);
    if (file.mimeType == "text/html")
        return page(file, purpose, source);
    if (file.mimeType == "text/css")
        return styleSheet(file, purpose, source);
    if (file.mimeType == "application/xhtml+xml" && source.archive)
        return archivesDocument(file, purpose, source);
    return asItLies(plainType(file.mimeType, file.charset));
}

ServedContent::Answer ServedContent::archivesDocument(const File &file, Purpose purpose,
                                                      const Source &source)
{
    const QByteArray type = plainType(file.mimeType, file.charset);
    if (purpose == Purpose::Read || file.size > RewriteLimits::largestPage)
        return asItLies(type);
    const RewriteBudget::Share share(RewriteBudget::program(), RewriteLimits::pageCost(file.size));
    return made(type, source.intoArchive(file.whole()));
}

ServedContent::Answer ServedContent::movie(const File &file, Purpose purpose)
{
    // A movie followed by a link, or named as a document, shows in a page that plays it.
    if (purpose == Purpose::Frame)
        return made("text/html; charset=utf-8",
                    FlashMovie::pageFor(file.name, PluginPage::scriptPath()));
    const QByteArray type = plainType(file.mimeType, file.charset);
    // Only a movie that may come back rewritten is read whole; the rest go as they lie.
    const QByteArray header = file.start(movieHeaderBytes);
    if (!OldMovieText::mayBeRewritten(header))
        return asItLies(type);
    const RewriteBudget::Share share(RewriteBudget::program(),
                                     RewriteLimits::movieCost(OldMovieText::inflatedSize(header)) +
                                         file.size);
    return made(type, OldMovieText::inUnicode(file.whole()));
}

ServedContent::Answer ServedContent::page(const File &file, Purpose purpose, const Source &source)
{
    // Larger than any page of that time: it goes as it lies, in the character set its head
    // names or shows.
    if (file.size > RewriteLimits::largestPage)
        return asItLies(pageType(file, file.start(headBytes), source));
    const RewriteBudget::Share share(RewriteBudget::program(), RewriteLimits::pageCost(file.size));
    const QByteArray bytes = file.whole();
    // What a script reads it gets as it is stored.
    if (purpose == Purpose::Read)
        return made(pageType(file, bytes, source), bytes);
    const QByteArray content = source.archive ? source.intoArchive(bytes) : bytes;
    return made(pageType(file, content, source), madeReady(content, source));
}

QByteArray ServedContent::madeReady(const QByteArray &page, const Source &source)
{
    if ((!source.archive || source.oldEngine) && OldEngineRule::isOldEngine(page))
        return OldEnginePage::rewrite(page);
    return PluginPage::holdsPlugins(page) ? PluginPage::withScript(page) : page;
}

ServedContent::Answer ServedContent::styleSheet(const File &file, Purpose purpose,
                                                const Source &source)
{
    const QByteArray type = plainType(file.mimeType, file.charset);
    if (purpose == Purpose::Read || file.size > RewriteLimits::largestStyleSheet)
        return asItLies(type);
    const RewriteBudget::Share share(RewriteBudget::program(),
                                     RewriteLimits::styleSheetCost(file.size));
    if (!source.archive)
        return made(type, OldStyleSheet::rewrite(QString::fromLatin1(file.whole())).toLatin1());
    const QByteArray content = source.intoArchive(file.whole());
    if (!source.oldEngine)
        return made(type, content);
    return made(type, OldStyleSheet::rewrite(QString::fromLatin1(content)).toLatin1());
}

QByteArray ServedContent::pageType(const File &file, const QByteArray &bytes, const Source &source)
{
    // A course page, or an archive's old-engine page that names no character set, is read as
    // the old engine read it; any other page as its source declares.
    if (!source.archive || (source.oldEngine && file.charset.isEmpty()))
        return plainType(file.mimeType, PageEncoding::of(bytes));
    return plainType(file.mimeType, file.charset);
}
