/*
 * Sends the X root window a client message naming the window to close, and returns without waiting
 * for that window to go.
 */
#include "support/CloseButton.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

void CloseButton::press(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        qFatal("CloseButton: the window manager is reached through X11 only");
    xcb_connection_t *connection = x11->connection();
    static const QByteArray name = QByteArrayLiteral("_NET_CLOSE_WINDOW");
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, name.size(), name.constData());
    // xcb allocates the reply with malloc and leaves it to the caller to free; on an error it is
    // null.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The time of the press (now), and the reader as its source.
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = 2;
    // A window manager selects substructure redirection on the root window, so this mask brings
    // the message to it.
    xcb_send_event(connection, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // xcb only queues the event; without the flush it could stay in the client's buffer.
    xcb_flush(connection);
}
