#pragma once

#include <QString>

// Style sheet declarations only the old engine understood, turned into what today's engine
// keeps, before its parser drops them:
// - "filter: alpha(opacity=N)" (and the progid form) gets "opacity: N/100" beside it;
// - every old "filter:" value is kept for the layer's script as "--zeran-filter: "<value>"", and
//   its static visual filters are drawn by what today's engine draws (VisualFilters);
// - "P: expression(E)" becomes "--zeran-expression-P: "E"", evaluated once by the layer;
// - "behavior: url(U)" becomes "--zeran-behavior: "U"", which the layer attaches.
// Everything else is left as it is.
class OldStyleSheet
{
public:
    // Rewrites the text of a style sheet or of a style attribute.
    static QString rewrite(const QString &css);

    // Whether the text has anything to rewrite at all.
    static bool needsRewrite(const QString &css);

    // The text as a CSS string, quotes included.
    static QString quoted(const QString &text);

private:
    static QString rewriteExpressions(const QString &css);
    static QString rewriteFilters(const QString &css);
    static QString rewriteBehaviors(const QString &css);
};
