#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class MhtmlArchive;

// What the document pane shows for a document path: a course page by its URL (its file's, or the
// course scheme's for a page the program serves), a web archive read into memory (with the file
// it was read from), or a message of the program's own with its title and text.
struct ShownDocument
{
    enum class Kind { Page, Archive, Message };

    static ShownDocument page(const QUrl &url) { return {Kind::Page, url, nullptr, {}, {}, {}}; }
    static ShownDocument archiveOf(std::shared_ptr<const MhtmlArchive> archive, const QString &file)
    {
        return {Kind::Archive, {}, std::move(archive), file, {}, {}};
    }
    static ShownDocument message(const QString &title, const QString &text)
    {
        return {Kind::Message, {}, nullptr, {}, title, text};
    }

    Kind kind;
    QUrl url;
    std::shared_ptr<const MhtmlArchive> archive;
    QString file;
    QString title;
    QString text;
};
