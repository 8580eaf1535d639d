#pragma once

#include <QByteArray>
#include <QString>

// A Flash movie shown as a document of its own: named as a document, or followed by a link of
// a page. The Flash control showed it filling the window; here it fills the document pane, in a
// page the program makes for it.
class FlashMovie
{
public:
    // Whether the file at path (a path, or the path of a URL) is a movie, by its name.
    static bool isMovie(const QString &path);
    // Whether content of that type is a movie.
    static bool isMovieType(const QByteArray &mimeType);

    // The page that shows the movie of that file name, which lies beside the page.
    static QByteArray pageFor(const QString &fileName, const QString &scriptPath);
};
