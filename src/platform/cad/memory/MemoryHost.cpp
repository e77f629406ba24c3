#include "platform/cad/memory/MemoryHost.h"

#include "platform/cad/HostFileFormat.h"
#include "platform/cad/Running.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryDocuments.h"
#include "platform/cad/memory/ProcessMemory.h"
#include "platform/cad/memory/ScriptedInput.h"

namespace cad::memory {

std::shared_ptr<MemoryHost> MemoryHost::create(const HostSettings& settings) {
    keepFreedMemory();
    std::shared_ptr<MemoryHost> host(new MemoryHost);
    host->state_ = std::make_shared<HostState>(settings);
    host->documents_ = std::make_shared<MemoryDocuments>(host->state_);
    host->state_->documents = host->documents_.get();
    // Releases before 15 always have a drawing open.
    int count = settings.documentCount;
    if (host->state_->release < 15.0) count = std::max(count, 1);
    for (int i = 0; i < count; ++i) host->documents_->add({});
    if (count > 0) host->documents_->activate(host->documents_->at(0).get());
    return host;
}

std::shared_ptr<MemoryHost> MemoryHost::create(const QString& version, int documentCount) {
    HostSettings settings;
    settings.version = version;
    settings.documentCount = documentCount;
    return create(settings);
}

MemoryHost::~MemoryHost() {
    if (state_) state_->documents = nullptr;
}

QString MemoryHost::Version() {
    state_->guard("Version");
    return state_->settings.version;
}

QString MemoryHost::Caption() {
    state_->guard("Caption");
    if (!state_->caption.isEmpty()) return state_->caption;
    auto active = documents_->active();
    return active ? QStringLiteral("AutoCAD - [%1]").arg(active->Name()) : QStringLiteral("AutoCAD");
}

std::shared_ptr<Document> MemoryHost::ActiveDocument() {
    state_->guard("ActiveDocument");
    auto active = documents_->active();
    if (!active) fail(ErrorKind::KeyNotFound, QStringLiteral("No drawing is open"));
    return active;
}

std::shared_ptr<cad::Documents> MemoryHost::Documents() {
    state_->guard("Documents");
    return documents_;
}

bool MemoryHost::Visible() {
    state_->guard("Visible");
    return state_->visible;
}

void MemoryHost::setVisible(bool visible) {
    state_->guard("Visible");
    state_->visible = visible;
}

void MemoryHost::ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) {
    state_->guard("ZoomWindow");
    state_->requireRelease(15.0, "ZoomWindow");
    if (auto active = documents_->active()) active->setView(lowerLeft, upperRight);
    state_->record(QStringLiteral("Application"), QStringLiteral("ZoomWindow"), {lowerLeft, upperRight});
}

void MemoryHost::Update() {
    state_->guard("Update");
    state_->record(QStringLiteral("Application"), QStringLiteral("Update"));
}

bool MemoryHost::running() const { return !state_->closed; }

void MemoryHost::runEnded() noexcept {
    if (state_->closed || state_->waiting > 0) return;
    try {
        for (int i = 0; i < documentCount(); ++i) document(i)->changeSummary().report();
    } catch (...) {
        // A line that cannot be written leaves the step open until the event loop settles it.
    }
}

void MemoryHost::install() {
    setRunningHost(shared_from_this());
    setHostDrawingExtension(DrawingExtension);
}

void MemoryHost::close() { state_->closed = true; }

bool MemoryHost::isClosed() const { return state_->closed; }

std::shared_ptr<MemoryDocument> MemoryHost::document(int index) const { return documents_->at(index); }

std::shared_ptr<MemoryDocument> MemoryHost::activeDocument() const { return documents_->active(); }

int MemoryHost::documentCount() const { return documents_->count(); }

std::shared_ptr<MemoryDocument> MemoryHost::addDocument(const QString& name) { return documents_->add(name); }

void MemoryHost::closeDocument(int index) { documents_->close(index); }

ScriptedInput& MemoryHost::script() { return *state_->script; }

void MemoryHost::setInputSource(std::shared_ptr<InputSource> source) { state_->input = std::move(source); }

std::shared_ptr<InputSource> MemoryHost::inputSource() const { return state_->input; }

void MemoryHost::postEscape() {
    if (state_->input) state_->input->cancelPending();
    if (auto active = documents_->active()) active->commandLine().cancel();
}

void MemoryHost::typeKeys(const QString& characters) {
    if (state_->closed) return;
    if (auto active = documents_->active()) active->commandLine().receive(CommandRecord::Source::Keys, characters);
}

void MemoryHost::setCaption(const QString& caption) { state_->caption = caption; }

CompanionSwitches& MemoryHost::companion() { return state_->companion; }

void MemoryHost::setDrawingFiles(std::shared_ptr<DrawingFiles> files) { state_->files = std::move(files); }

const std::vector<CallRecord>& MemoryHost::calls() const { return state_->calls; }

void MemoryHost::clearCalls() { state_->calls.clear(); }

void MemoryHost::failCall(int index, ErrorKind kind) { state_->callFaults.failAt(index, kind); }

void MemoryHost::startCallLog() { state_->callFaults.start(); }

const std::vector<QString>& MemoryHost::callLog() const { return state_->callFaults.log(); }

void MemoryHost::injectFault(const QString& member, ErrorKind kind, int skip, const QString& description) {
    state_->faults.push_back({member, kind, skip, description});
}

}  // namespace cad::memory
