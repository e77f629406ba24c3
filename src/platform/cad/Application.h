#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <memory>

namespace cad {

class Document;
class Documents;

// The host's application object (AcadApp). Reached with connectRunning().
//
// Release profile: Version is the host's release text ("14.0", "14.01", "15.0",
// "15.0s (LMS Tech)"); releaseNumber(Version()) gives the number tools switch on. In the
// strict profile (the built-in host's default) members that a release lacks fail
// NotSupported: below 15 ZoomWindow here, Documents().Open, Document::SendCommand,
// Entity::ObjectName and the six-argument Block::InsertBlock.
class Application {
public:
    virtual ~Application() = default;

    virtual QString Version() = 0;
    // Title of the host's main window as the desktop sees it (also after it was retitled).
    virtual QString Caption() = 0;
    // The active drawing. With no drawing open (possible from release 15) it fails
    // KeyNotFound: callers check Documents()->Count() first.
    virtual std::shared_ptr<Document> ActiveDocument() = 0;
    virtual std::shared_ptr<cad::Documents> Documents() = 0;
    virtual bool Visible() = 0;
    virtual void setVisible(bool visible) = 0;
    // Release 15 on: sets the active drawing's view to the window (corners in any order);
    // VSMIN/VSMAX follow. Recorded.
    virtual void ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) = 0;
    // Regenerates the view. Recorded.
    virtual void Update() = 0;

    // Not an automation member: false once the host has closed (connectRunning then fails).
    virtual bool running() const { return true; }
    // Not an automation member: the caller's run of calls has ended (a handler of the program
    // has returned). A host that gathers each run's changes into one undo step ends the open
    // step here, rather than once its event loop falls idle, which a caller without one never
    // lets happen. Never fails.
    virtual void runEnded() noexcept {}
};

using ApplicationPtr = std::shared_ptr<Application>;

}  // namespace cad
