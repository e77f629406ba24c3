#pragma once

#include "platform/cad/Document.h"
#include "platform/cad/EntityOwner.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/LinetypeTable.h"
#include "platform/cad/memory/MultilineStyles.h"
#include "platform/cad/memory/Records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <memory>
#include <vector>

namespace cad::memory {

class ChangeSummary;
class CommandLine;
class DocumentTables;
class EntityContainer;
class MemoryBlocks;
class MemoryLayers;
class MemorySelectionSets;
class MemoryTextStyles;
class MemoryUtility;
class MemoryViewport;
class RunPicks;
class SystemVariables;
class UndoHistory;

// One drawing of the built-in host. Besides the automation members it gives tests what the
// host recorded: the command line, the companion calls, the previous selection, the view.
class MemoryDocument : public Document, public std::enable_shared_from_this<MemoryDocument> {
public:
    static std::shared_ptr<MemoryDocument> create(std::shared_ptr<HostState> host, const QString& name);
    ~MemoryDocument() override;

    // --- automation
    QString Name() override;
    Variant GetVariable(const QString& name) override;
    void SetVariable(const QString& name, const Variant& value) override;
    void SendCommand(const QString& text) override;
    std::shared_ptr<cad::SelectionSets> SelectionSets() override;
    std::shared_ptr<cad::Block> ModelSpace() override;
    std::shared_ptr<cad::Block> PaperSpace() override;
    std::shared_ptr<cad::Utility> Utility() override;
    std::shared_ptr<cad::Layers> Layers() override;
    std::shared_ptr<cad::Blocks> Blocks() override;
    std::shared_ptr<cad::TextStyles> TextStyles() override;
    std::shared_ptr<cad::Viewport> ActiveViewport() override;
    EntityPtr HandleToObject(const QString& handle) override;
    void Activate() override;
    void Open(const QString& path) override;
    std::vector<double> Limits() override;
    void setLimits(const std::vector<double>& limits) override;
    const std::vector<double>& limits() const { return limits_; }
    void putLimits(const std::vector<double>& limits) { limits_ = limits; }  // undo and redo
    void Wblock(const QString& path, const std::shared_ptr<SelectionSet>& set) override;
    void Regen(int which = 1) override;
    int startPassingShow(const std::function<void()>& show, std::function<void()> putBack) override;
    void endPassingShow(int show) override;
    // Ends every passing show (before an undo, a redo, a save).
    void endPassingShows();

    // --- what tests read
    // Everything that reached the command line, in order (SendCommand texts, typed keys,
    // prompts of Utility::Prompt and of interactive requests).
    const std::vector<CommandRecord>& commandRecords() const;
    // The command line's completed entries (text up to each CR / Enter), in order.
    QStringList commandEntries() const;
    const std::vector<CompanionCall>& companionCalls() const;
    int companionLoads() const;  // load expressions seen
    std::vector<EntityPtr> previousSelection() const;
    // The same as drawing orders of model space, erased ones included.
    const std::vector<std::uint32_t>& previousOrders() const { return previous_; }
    void viewWindow(Point3& lowerLeft, Point3& upperRight) const;
    // Entities of model space in drawing order (erased ones left out), without host checks.
    std::vector<EntityPtr> modelSpaceEntities() const;

    // --- inside the host
    // Asked by every part of the drawing at nearly every call.
    HostState& host() const { return *host_; }
    const std::shared_ptr<HostState>& hostPtr() const { return host_; }
    void guard(const char* member) const { host_->guard(member); }  // host gone / busy / injected faults
    SystemVariables& variables() const { return *variables_; }
    EntityContainer& modelSpace() const { return *modelSpace_; }
    // For what must keep model space's entities alive without holding each of them.
    std::shared_ptr<const EntityContainer> sharedModelSpace() const { return modelSpace_; }
    MemoryLayers& layerTable() const { return *layers_; }
    // Dash patterns of the drawing's linetypes and its layers' linetypes, as read from its file.
    LinetypeTable& linetypes() { return linetypes_; }
    const LinetypeTable& linetypes() const { return linetypes_; }
    // The multiline styles of its file, which the window draws multilines after.
    MultilineStyles& multilineStyles() { return multilineStyles_; }
    const MultilineStyles& multilineStyles() const { return multilineStyles_; }
    MemoryTextStyles& styleTable() const { return *styles_; }
    MemoryBlocks& blockTable() const { return *blocks_; }
    CommandLine& commandLine() const { return *commandLine_; }
    // What the automation callers added, changed and erased in the layouts since the command
    // line last said so.
    ChangeSummary& changeSummary() const { return *changes_; }
    // The steps of the automation callers' changes a user can take back and make again.
    UndoHistory& undoHistory() const { return *undo_; }
    MemorySelectionSets& selectionSetTable() const { return *sets_; }
    // What the running tool has picked on screen, drawn highlighted until its run ends.
    RunPicks& runPicks() const { return *picks_; }
    std::uint64_t nextHandle() const { return nextHandle_; }
    // New entities get handles from `seed` on at least (a file's $HANDSEED).
    void raiseHandleSeed(std::uint64_t seed);
    // The handles the drawing's file gives its records (entities, tables, blocks, objects),
    // given before its entities are taken in: an entity keeps its own, and every handle given
    // anew (a new entity's, or one for an entity whose handle an earlier one took) lies above
    // all of them and is none of them.
    void reserveHandles(std::vector<std::uint64_t> handles);
    // Room for `count` more entities, so that a drawing being loaded grows its lists once.
    void reserveEntities(std::size_t count) { handles_.reserve(handles_.size() + count); }
    std::int64_t nextObjectId();
    // Gives the entity its handle and id and attaches it to its container. An entity read from
    // a file keeps the handle it had there (Entity::presetHandle) unless another took it.
    void registerEntity(const EntityPtr& entity, EntityOwner* owner);
    // Attribute references answer GetEntity with their block reference.
    void noteAttribute(const Entity* attribute, const EntityPtr& reference);
    // Asked at every change of every entity: a drawing without attributes answers at once.
    EntityPtr referenceOf(const Entity* attribute) const {
        return attributeOwners_.empty() ? nullptr : findReference(attribute);
    }
    // Entity by handle without host checks; null when unknown (erased ones are found).
    EntityPtr findHandle(const QString& handle) const;
    // The top-level model-space entity a pick of this entity selects (a block reference for its
    // attributes); null when it is not in model space or erased.
    EntityPtr pickable(const EntityPtr& entity) const;
    // Records a prompt on the command line (empty prompts show nothing).
    void showPrompt(const QString& prompt);
    // What a selection on screen took, as drawing orders of model space (every pick is of it).
    void setPreviousSelection(std::vector<std::uint32_t> orders);
    // The view is exactly the zoom window (corners sorted, Z 0); it is not widened to a screen's
    // aspect, so VSMIN/VSMAX read back the corners passed. At start: (0, 0) - (420, 297).
    void setView(const Point3& a, const Point3& b);
    double pickAperture() const;  // half size of the pick box: 1/200 of the larger view side
    void setName(const QString& name);
    // The file the drawing was read from or last saved to ("" for a new drawing).
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    // Whether callers changed the drawing (a step of its undo history recorded, taken back
    // or made again) since it was made, read or last marked saved.
    bool changedSinceSaved() const;
    void markSaved();
    // What reading the file assumed and the user should know ("" when nothing).
    const QString& fileNote() const { return fileNote_; }
    void setFileNote(const QString& note) { fileNote_ = note; }

    // The tabs of the drawing: model space first, then the paper-space layouts in tab order.
    // The first layout is the one PaperSpace answers.
    struct Layout {
        QString name;
        std::shared_ptr<EntityContainer> space;
    };
    const std::vector<Layout>& layouts() const { return layouts_; }
    // A new paper-space layout after the others, with a block of its own ("*Paper_Space0" ...).
    EntityContainer& addLayout(const QString& name);
    void renameLayout(std::size_t index, const QString& name);
    // The folder of the file the drawing came from (DWGPREFIX, ending in a separator); empty
    // for a new drawing.
    void setFileFolder(const QString& folder);

private:
    MemoryDocument(std::shared_ptr<HostState> host, const QString& name);
    void build();
    void orphanParts();
    EntityPtr findReference(const Entity* attribute) const;

    std::shared_ptr<HostState> host_;
    QString name_;
    QString filePath_;
    QString fileNote_;
    std::uint64_t savedState_ = 0;  // the undo history's state when last saved
    std::vector<Layout> layouts_;
    QString folder_;
    std::unique_ptr<SystemVariables> variables_;
    std::unique_ptr<CommandLine> commandLine_;
    std::unique_ptr<UndoHistory> undo_;       // before the command line that undoes
    std::unique_ptr<ChangeSummary> changes_;  // after the command line it writes to
    std::shared_ptr<EntityContainer> modelSpace_;
    std::shared_ptr<EntityContainer> paperSpace_;
    std::shared_ptr<MemoryLayers> layers_;
    LinetypeTable linetypes_;
    MultilineStyles multilineStyles_;
    std::shared_ptr<MemoryTextStyles> styles_;
    std::shared_ptr<MemoryBlocks> blocks_;
    std::shared_ptr<MemorySelectionSets> sets_;
    std::shared_ptr<MemoryUtility> utility_;
    std::shared_ptr<MemoryViewport> viewport_;
    // Entities by handle - 1. A drawing read from a file keeps the file's handles, so the list
    // may have holes; a place once taken keeps its (possibly expired) entry, so that no handle
    // is given twice.
    std::vector<std::weak_ptr<Entity>> handles_;
    std::unordered_map<std::uint64_t, std::weak_ptr<Entity>> farHandles_;
    std::vector<std::uint64_t> fileHandles_;  // sorted (reserveHandles)
    // Above every handle given so far, also those of the drawing read before in this window,
    // while there is one above them (noneAbove_: the highest handle there is was given).
    std::uint64_t nextHandle_ = 0x20;
    bool noneAbove_ = false;
    std::uint64_t lowestFree_ = 1;  // no handle below it is free
    bool entityHolds(std::uint64_t handle) const;
    bool handleTaken(std::uint64_t handle) const;
    bool handleWithinReach(std::uint64_t handle) const;
    void noteGiven(std::uint64_t handle);
    std::uint64_t freshHandle();
    std::int64_t nextObjectId_ = 2000000000;  // 32-bit ids, as the automation gives them
    std::unordered_map<const Entity*, std::weak_ptr<Entity>> attributeOwners_;
    std::vector<std::uint32_t> previous_;
    std::unique_ptr<RunPicks> picks_;
    std::vector<std::pair<int, std::function<void()>>> passingShows_;
    int lastPassingShow_ = 0;
    Point3 viewMin_{0.0, 0.0, 0.0};
    Point3 viewMax_{420.0, 297.0, 0.0};
    std::vector<double> limits_{0.0, 0.0, 420.0, 297.0};
};

inline MemoryDocument& DocumentPart::use(const char* member) const {
    MemoryDocument& doc = document();
    doc.guard(member);
    return doc;
}

}  // namespace cad::memory
