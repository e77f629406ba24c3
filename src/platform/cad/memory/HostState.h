#pragma once

#include "platform/cad/Error.h"
#include "platform/cad/InputSource.h"
#include "platform/cad/memory/CallFaults.h"
#include "platform/cad/memory/HostSettings.h"
#include "platform/cad/memory/Records.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace cad::memory {

class DrawingFiles;
class MemoryDocuments;
class ScriptedInput;

// What all objects of one built-in host share: the release profile, the closed and busy
// states, the user, the records and the injected faults.
class HostState {
public:
    explicit HostState(const HostSettings& settings);

    HostSettings settings;
    double release = 15.0;
    bool closed = false;
    int waiting = 0;  // interactive requests waiting for the user
    bool visible = true;
    QString caption;  // empty: "AutoCAD - [<active drawing>]"
    CompanionSwitches companion;
    std::vector<CallRecord> calls;
    std::shared_ptr<ScriptedInput> script;
    std::shared_ptr<InputSource> input;
    std::shared_ptr<DrawingFiles> files;
    MemoryDocuments* documents = nullptr;
    // Counts the automation calls: a window showing the drawings redraws when it moved.
    std::uint64_t revision = 0;
    // Above 0 while the host does its own work (opening, saving, its window's reads): what
    // changes meanwhile is not reported as a tool's change.
    int ownWork = 0;

    struct Fault {
        QString member;
        ErrorKind kind;
        int skip;
        QString description;  // empty: one naming the injection
    };
    std::vector<Fault> faults;
    CallFaults callFaults;

    // Before every automation call: HostGone once closed, HostBusy while a request waits,
    // then an injected fault for the member. A tool changing many entities calls it several
    // times for each: what it finds nearly always is a host open, idle and faultless.
    void guard(const char* member) {
        ++revision;
        if (closed || waiting > 0 || callFaults.started() || !faults.empty()) guardFurther(member);
    }
    // Members a release lacks, in the strict profile.
    void requireRelease(double release, const char* member) const;
    void record(const QString& object, const QString& call, std::vector<Point3> points = {},
                const QString& details = {});
    // Asks the user; the host is busy meanwhile.
    InputAnswer ask(const InputRequest& request);

private:
    void guardFurther(const char* member);
    // A request is on its way and the user has not answered it yet.
    bool stillWaiting() const;
};

// The host's own work for the lifetime of this guard.
class OwnWork {
public:
    explicit OwnWork(HostState& host) : host_(host) { ++host_.ownWork; }
    ~OwnWork() { --host_.ownWork; }
    OwnWork(const OwnWork&) = delete;
    OwnWork& operator=(const OwnWork&) = delete;

private:
    HostState& host_;
};

}  // namespace cad::memory
