#pragma once

#include <QByteArray>

// A lesson of about 60 KB as Word saved lessons for the old engine: its Office namespaces and
// conditional comments, a data island, an alpha filter in the style sheet and in style
// attributes, paragraphs and tables of Russian text in windows-1251. The benchmarks of the
// old-engine pages measure on it.
class WordLesson
{
public:
    static QByteArray page();
};
