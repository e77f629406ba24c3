#pragma once

#include "platform/cad/Application.h"
#include "platform/cad/Error.h"
#include "platform/cad/InputSource.h"
#include "platform/cad/memory/HostSettings.h"
#include "platform/cad/memory/Records.h"

#include <QString>

#include <memory>
#include <vector>

namespace cad::memory {

class DrawingFiles;
class HostState;
class MemoryDocument;
class MemoryDocuments;
class ScriptedInput;

// The built-in host: a real in-memory drawing database behind the automation interface. Made
// by the program's start (with the drawing window as input source) or by a test (with the
// scripted user it makes by default).
//
//   auto host = MemoryHost::create("14.01");           // or create(settings)
//   host->install();                                  // connectRunning() now returns it
//   auto doc = host->document(0);                     // or host->ActiveDocument()
//   doc->ModelSpace()->AddText("D13", {0, 0, 0}, 2.5);
//   host->script().select({text}).point({10, 10});    // the user's answers
//   ... run the tool ...
//   host->document(0)->commandRecords(), companionCalls(), host->calls()
class MemoryHost : public Application, public std::enable_shared_from_this<MemoryHost> {
public:
    static std::shared_ptr<MemoryHost> create(const HostSettings& settings = {});
    // Release text and number of open drawings; the other settings at their defaults.
    static std::shared_ptr<MemoryHost> create(const QString& version, int documentCount = 1);
    ~MemoryHost() override;

    // --- automation
    QString Version() override;
    QString Caption() override;
    std::shared_ptr<Document> ActiveDocument() override;
    std::shared_ptr<cad::Documents> Documents() override;
    bool Visible() override;
    void setVisible(bool visible) override;
    void ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) override;
    void Update() override;
    bool running() const override;
    // Each drawing's change summary reports and its undo step ends (see UndoHistory), unless a
    // request waits for the user: then the run goes on after the answer.
    void runEnded() noexcept override;

    // --- running host
    void install();  // setRunningHost(this host)
    // The host closes: connectRunning fails NotRunning, every object of it fails HostGone.
    void close();
    bool isClosed() const;

    // --- drawings
    std::shared_ptr<MemoryDocument> document(int index) const;  // 0-based; out of range: KeyNotFound
    std::shared_ptr<MemoryDocument> activeDocument() const;     // null when none is open
    int documentCount() const;
    std::shared_ptr<MemoryDocument> addDocument(const QString& name = {});  // becomes active
    void closeDocument(int index);

    // --- the user
    ScriptedInput& script();  // the default input source of a new host
    void setInputSource(std::shared_ptr<InputSource> source);
    std::shared_ptr<InputSource> inputSource() const;
    // Escape characters posted to the host's text window: cancels a waiting request; the
    // command line's partial entry is dropped.
    void postEscape();
    // Keystrokes typed into the host while it is in front (below release 15 the companion
    // channel): characters go to the active drawing's command line, "\r" or "\n" = Enter.
    void typeKeys(const QString& characters);

    // --- window title (the desktop layer keeps it in step with the host window's title)
    void setCaption(const QString& caption);

    // --- companion simulator
    CompanionSwitches& companion();

    // --- the host's own drawing file format (the DXF reader and writer)
    void setDrawingFiles(std::shared_ptr<DrawingFiles> files);

    // --- records
    const std::vector<CallRecord>& calls() const;
    void clearCalls();

    // --- fault injection: the next call of the named member (any object, case-insensitive,
    // after `skip` successful calls) fails with kind, described as the host would describe it
    // (by default, a description naming the injection). One injection fires once.
    void injectFault(const QString& member, ErrorKind kind, int skip = 0, const QString& description = {});
    // The Nth guarded call (0-based, counted from startCallLog, which must come first) fails with kind,
    // once; callLog() names the members called since then, in order.
    void failCall(int index, ErrorKind kind);
    void startCallLog();
    const std::vector<QString>& callLog() const;

    // Internal: shared state of the host's objects.
    std::shared_ptr<HostState> state() const { return state_; }

private:
    MemoryHost() = default;
    std::shared_ptr<HostState> state_;
    std::shared_ptr<MemoryDocuments> documents_;
};

}  // namespace cad::memory
