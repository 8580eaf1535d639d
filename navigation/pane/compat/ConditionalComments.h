#pragma once

#include <QString>

// Conditional comments as the old engine in its IE 7 mode evaluated them, applied to a page's
// text before the engine's parser sees it: a comment whose condition holds gives its content to
// the page (style sheets and scripts run in place), one whose condition fails is left out.
// Both forms are read: the hidden one ("<!--[if IE]>...<![endif]-->", with its revealed variant
// "<!--[if IE]><!-->...<!--<![endif]-->") and the revealed one ("<![if !vml]>...<![endif]>").
//
// The engine is IE 7.0. Office's features ("mso", "vml") are absent, as in a browser without
// VML, so the pictures Word saved for such browsers show; so are all other features.
class ConditionalComments
{
public:
    // The page with every conditional comment resolved; the text is the page's bytes read as
    // Latin-1, so that any single-byte or UTF-8 page keeps its bytes.
    static QString resolve(const QString &page);

    // Whether a condition such as "lt IE 8", "!(IE 6)", "(gte IE 6)&(lt IE 8)" or "gte mso 9"
    // holds. A condition that cannot be read does not hold.
    static bool holds(const QString &condition);
};
