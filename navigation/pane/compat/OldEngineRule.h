#pragma once

#include <QByteArray>

// Tells the pages written for the old engine (Internet Explorer 6 to 9, whose control showed
// pages in its IE 7 mode) from those that declare themselves modern. A page is modern when it
// has the HTML5 doctype ("<!DOCTYPE html>" without a public identifier) or asks for the newest
// engine with an X-UA-Compatible meta ("IE=edge"); a meta that names IE 5 to 9 makes it old
// whatever its doctype. Everything else is old: pages of that time had an older doctype or none.
class OldEngineRule
{
public:
    // The doctype and the metas that matter lie in the head, well within this.
    static constexpr qsizetype headBytes = 4096;

    // Looks at the head of the document only; html holds its bytes as they lie on disk.
    static bool isOldEngine(const QByteArray &html);

private:
    enum class Request { None, OldMode, Newest };

    static bool hasHtml5Doctype(const QByteArray &head);
    static Request compatibilityRequest(const QByteArray &head);
};
