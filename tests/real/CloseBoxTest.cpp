// The host window's close box, pressed through the window manager as a user does: with
// unsaved changes the program asks first, and Cancel keeps the window and its drawing.

#include "RealProgram.h"

#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace realtest {
namespace {

// What a close box does: asks the window manager to close `window` (the EWMH request a
// pager or task bar sends too); the window manager then asks the program to close it.
bool askWindowManagerToClose(WId window) {
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                             xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) return false;
    const char name[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection.get(), xcb_intern_atom(connection.get(), 0, sizeof name - 1, name), nullptr);
    if (atom == nullptr) return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = atom->atom;
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2;  // a request from the user's own tools
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // Checked, so that the server has handled the request before the connection closes: a
    // server that notices the hang-up before it reads what was sent drops it unread.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&event));
    xcb_generic_error_t* error = xcb_request_check(connection.get(), sent);
    if (error == nullptr) return !xcb_connection_has_error(connection.get());
    std::free(error);
    return false;
}

using CloseBoxTest = RealProgramTest;

TEST_F(CloseBoxTest, TheCloseBoxAsksAboutUnsavedChangesAndCancelKeepsTheDrawing) {
    // The fresh drawing is made before any user acts: a run of changes, ended here.
    drawing()->changeSummary().report();
    ASSERT_TRUE(drawing()->changedSinceSaved());
    const auto before = drawing();
    dialogs().queueAnswer(ui::Answer::Cancel);
    ASSERT_TRUE(askWindowManagerToClose(hostWindow().winId()));
    ASSERT_TRUE(waitFor([] { return !dialogs().messages().empty(); })) << "the close box asked nothing";
    const ui::MessageBoxRequest& question = dialogs().messages().front();
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("Save changes to "))) << question.text.toStdString();
    EXPECT_EQ(question.buttons, ui::Buttons::YesNoCancel);
    // Cancel: the window, its host and the drawing stay as they were.
    QTest::qWait(300);
    EXPECT_EQ(dialogs().messages().size(), 1u);
    EXPECT_TRUE(hostWindow().isVisible());
    EXPECT_FALSE(program().host()->isClosed());
    EXPECT_EQ(drawing(), before);
    EXPECT_TRUE(drawing()->changedSinceSaved());
}

}  // namespace
}  // namespace realtest
