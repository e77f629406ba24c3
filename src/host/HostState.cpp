/*
 * Keeps the single HostState in a function-local static and gives checked access to it. App and
 * Doc raise cad::Error instead of dereferencing an empty pointer.
 */
#include "host/HostState.h"

#include "platform/cad/Error.h"
#include "platform/cad/Release.h"

namespace host {

HostState& Host() {
    static HostState state;
    return state;
}

// Replaces the state with a default-constructed one, which empties the pointers, the texts and the
// window handles.
void ResetHost() { Host() = HostState{}; }

cad::Application& App() {
    if (!Host().AcadApp) cad::fail(cad::ErrorKind::NotRunning, QStringLiteral("AutoCAD에 연결되어 있지 않습니다."));
    return *Host().AcadApp;
}

cad::Document& Doc() {
    if (!Host().AcadDoc) cad::fail(cad::ErrorKind::KeyNotFound, QStringLiteral("열린 도면이 없습니다."));
    return *Host().AcadDoc;
}

cad::DocumentPtr RereadAcadDoc() {
    Host().AcadDoc = App().ActiveDocument();
    return Host().AcadDoc;
}

// Throws through App() when the program is not attached.
double ReleaseNumber() { return cad::releaseNumber(App().Version()); }

}  // namespace host
