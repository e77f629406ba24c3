#pragma once

// A desktop with a running built-in host on it, for tests of anything that talks to the
// host: the fake desktop with the host's main window (its title is the host's Caption, both
// ways) and its text window "Headlands" (posted Escapes cancel the host's waiting request;
// keystrokes typed while the host is in front reach its command line after desktop.pump()),
// the message-box recorder, a temporary program folder, and twips fixed at 15 per pixel.
//
//   testsupport::HostWorld world;                 // release 15.0, one drawing
//   world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 2.5);
//   world.script().select({text});
//   ... run ...
//   world.dialogs.messages(), world.desktop.activations(), world.doc()->commandEntries()
//
// Header only: a test binary that includes it links platform and host.

#include "host/HostState.h"
#include "host/PaletteLink.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Block.h"
#include "platform/cad/Entity.h"
#include "platform/cad/Running.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/FakeDesktop.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

struct HostOptions {
    // Release text of the host ("14.0", "14.01", "15.0").
    QString version = QStringLiteral("15.0");
    // Drawings open (0 is possible from 15 on).
    int documents = 1;
    // False: no host runs (connectRunning fails), though its windows are on the desktop.
    bool hostRuns = true;
    // False: the desktop holds no host window at all.
    bool hostWindow = true;
    QSize screen{1920, 1080};
    desktop::WindowPlacement hostPlacement{desktop::ShowState::Normal, desktop::Rect{0, 0, 1200, 800}};
    // A folder of the test's to stand for the program folder, emptied for each world that uses
    // it (a test of thousands of worlds spares making and removing a folder for each); empty:
    // a temporary folder of the world's own.
    QString programFolder = {};
};

class HostWorld {
public:
    explicit HostWorld(HostOptions options = {}) : desktopInstalled_(desktop), dialogsInstalled_(dialogs) {
        ui::setTwipsPerPixel(15, 15);
        desktop.setScreenSize(options.screen);
        host::ResetHost();
        if (options.programFolder.isEmpty()) {
            ownFolder_.emplace();
            folder_ = ownFolder_->path();
        } else {
            folder_ = options.programFolder;
            QDir shared(folder_);
            for (const QFileInfo& entry : shared.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (entry.isDir())
                    QDir(entry.filePath()).removeRecursively();
                else
                    shared.remove(entry.fileName());
            }
        }
        host::OverrideProgramFolder(folder_);
        desktop.setAppPath(QDir::toNativeSeparators(folder_));

        host = cad::memory::MemoryHost::create(options.version, options.documents);
        if (options.hostRuns) {
            host->install();
        } else {
            cad::setRunningHost(nullptr);
        }
        if (!options.hostWindow) return;

        hostWindow = desktop.addWindow(
            {.className = QStringLiteral("AfxMDIFrame"), .title = host->Caption(), .placement = options.hostPlacement});
        auto running = host;
        desktop.setTitleProvider(
            hostWindow, [running] { return running->Caption(); },
            [running](const QString& title) { running->setCaption(title); });
        desktop.setKeystrokeHandler(hostWindow,
                                    [running](const desktop::KeyStroke& stroke) { running->typeKeys(stroke.text); });
        textWindow = desktop.addWindow(
            {.className = QStringLiteral("AfxControlBar"), .title = QStringLiteral("Headlands"), .parent = hostWindow});
        desktop.setCharHandler(textWindow, [running](char16_t code) {
            if (code == 27) running->postEscape();
        });
        desktop.setForeground(hostWindow);
    }

    ~HostWorld() {
        cad::setRunningHost(nullptr);
        host::ResetHost();
        host::OverrideProgramFolder(QString());
        ui::clearTwipsPerPixel();
    }

    HostWorld(const HostWorld&) = delete;
    HostWorld& operator=(const HostWorld&) = delete;

    std::shared_ptr<cad::memory::MemoryDocument> doc() const { return host->activeDocument(); }
    cad::memory::ScriptedInput& script() { return host->script(); }
    QString programFolder() const { return folder_; }
    // A file of the program folder.
    QString programFile(const QString& name) const { return QDir(folder_).filePath(name); }

    // The entities of the active drawing, in drawing order, as a probe set finds them: all of
    // them, or those the crossing window from `corner` to `other` touches. The probe set is
    // deleted again.
    std::vector<cad::EntityPtr> entities() const {
        return probe([](cad::SelectionSet& set) { set.Select(cad::SelectAll); });
    }
    std::vector<cad::EntityPtr> entitiesCrossing(const cad::Point3& corner, const cad::Point3& other) const {
        return probe([&](cad::SelectionSet& set) { set.Select(cad::SelectCrossing, corner, other); });
    }
    int entityCount() const { return static_cast<int>(entities().size()); }

    // What a run added to model space after it held `before` entities, in drawing order, each
    // as a `Kind` (nullptr where it is another kind).
    template <class Kind>
    std::vector<std::shared_ptr<Kind>> addedSince(int before) const {
        const auto space = doc()->ModelSpace();
        std::vector<std::shared_ptr<Kind>> added;
        for (int i = before; i < space->Count(); ++i) added.push_back(cad::entityAs<Kind>(space->Item(i)));
        return added;
    }

    desktop::FakeDesktop desktop;
    ui::DialogRecorder dialogs;
    std::shared_ptr<cad::memory::MemoryHost> host;
    desktop::Handle hostWindow = desktop::NoWindow;
    desktop::Handle textWindow = desktop::NoWindow;

private:
    template <class Select>
    std::vector<cad::EntityPtr> probe(Select select) const {
        const cad::SelectionSetPtr set = doc()->SelectionSets()->Add(QStringLiteral("PROBE"));
        select(*set);
        std::vector<cad::EntityPtr> found;
        for (int i = 0; i < set->Count(); ++i) found.push_back(set->Item(i));
        set->Delete();
        return found;
    }

    desktop::ScopedDesktop desktopInstalled_;
    ui::ScopedDialogs dialogsInstalled_;
    std::optional<QTemporaryDir> ownFolder_;
    QString folder_;
};

// A recording stand-in for the palette's controls that the host link writes.
class RecordingPaletteLink : public host::PaletteLink {
public:
    RecordingPaletteLink() { previous_ = host::SetPalette(this); }
    ~RecordingPaletteLink() override { host::SetPalette(previous_); }

    QString BufferText() const override { return buffer; }
    void SetBufferText(const QString& text) override { buffer = text; }
    void SetReleaseLabel(const QString& text) override { releaseLabel = text; }
    void SetDrawingLabel(const QString& text) override { drawingLabel = text; }
    QString ScaleText() const override { return scale; }
    void SetScaleText(const QString& text) override { scale = text; }
    void SetCompanionLight(const QColor& colour) override { light = colour; }

    QString buffer;
    QString releaseLabel;
    QString drawingLabel;
    QString scale;
    QColor light;

private:
    host::PaletteLink* previous_ = nullptr;
};

class HostTest : public ::testing::Test {
protected:
    HostWorld world;
};

}  // namespace testsupport
