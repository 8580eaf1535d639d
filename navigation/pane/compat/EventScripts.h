#pragma once

#include <QString>

// Script blocks the old engine ran as the handler of an event (<script for="window"
// event="onload">, <script for="quiz" event="onclick">): the block is the handler's body, so it
// may return, and it runs when the event comes. Today's engine runs a block for the window's
// load at once, as a plain script, and no other; so each such block of JavaScript gets a type no
// engine runs, put first so that it stands for the block's own (the parser keeps the first of
// two), and the layer attaches it as the old engine did. VBScript blocks, which no engine runs,
// are left as they are.
class EventScripts
{
public:
    static QLatin1String keptType() { return QLatin1String("text/x-zeran-event"); }

    static QString keepForTheLayer(const QString &page);
};
