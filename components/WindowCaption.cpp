#include "components/WindowCaption.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

struct NameAtoms
{
    xcb_atom_t netWmName;
    xcb_atom_t utf8String;
};

const NameAtoms &nameAtoms(xcb_connection_t *connection)
{
    static const NameAtoms atoms{internAtom(connection, "_NET_WM_NAME"),
                                 internAtom(connection, "UTF8_STRING")};
    return atoms;
}

} // namespace

void WindowCaption::set(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    if (caption.isEmpty())
        clearNativeName(window);
}

void WindowCaption::clearNativeName(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const NameAtoms &atoms = nameAtoms(connection);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.netWmName, atoms.utf8String, 8,
                        0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
}
