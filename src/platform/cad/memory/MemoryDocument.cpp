/*
 * Holds one drawing in memory and answers the automation calls made on it. create constructs the
 * document and runs build, which makes every part and resets the handle tables. Open runs build
 * again after filling a scratch drawing first. Handles come from a list indexed by handle minus
 * one, a map for values far above it, and a sorted list reserved from the file. freshHandle counts
 * upward from the highest handle given and, once the top value has been given, takes the lowest
 * free handle. Parts are orphaned before each rebuild and when the document is destroyed.
 */
#include "platform/cad/memory/MemoryDocument.h"

#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocuments.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemorySelectionSet.h"
#include "platform/cad/memory/MemorySelectionSets.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/MemoryUtility.h"
#include "platform/cad/memory/MemoryViewport.h"
#include "platform/cad/memory/RunPicks.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/UndoHistory.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <limits>

namespace cad::memory {

// build runs after construction, and the same build serves Open's rebuild of this object.
std::shared_ptr<MemoryDocument> MemoryDocument::create(std::shared_ptr<HostState> host, const QString& name) {
    std::shared_ptr<MemoryDocument> document(new MemoryDocument(std::move(host), name));
    document->build();
    return document;
}

MemoryDocument::MemoryDocument(std::shared_ptr<HostState> host, const QString& name)
    : host_(std::move(host)), name_(name) {}

// orphanParts checks each part, so it can run even if build made none of them.
MemoryDocument::~MemoryDocument() { orphanParts(); }

void MemoryDocument::orphanParts() {
    if (blocks_) blocks_->orphanAll();
    if (layers_) layers_->orphanAll();
    if (styles_) styles_->orphanAll();
    if (sets_) sets_->orphanAll();
    if (utility_) utility_->orphan();
    if (viewport_) viewport_->orphan();
}

void MemoryDocument::build() {
    variables_ = std::make_unique<SystemVariables>();
    // The change summary holds a reference to the command line, and the command line holds one to
    // the undo history, so each is destroyed before what it refers to is replaced.
    changes_.reset();
    commandLine_.reset();
    // A drawing read anew has a history of its own.
    undo_ = std::make_unique<UndoHistory>(*this);
    // A fresh history is the saved state, so changedSinceSaved is false right after build.
    savedState_ = undo_->state();
    commandLine_ = std::make_unique<CommandLine>(*host_, *variables_, *undo_);
    changes_ = std::make_unique<ChangeSummary>(*host_, *commandLine_);
    // Each line the change summary reports closes an undo step under that line.
    changes_->setOnReport([this](const QString& line) { undo_->endStep(line); });
    modelSpace_ = std::make_shared<EntityContainer>(this, QStringLiteral("*Model_Space"), Point3{}, true, true);
    paperSpace_ = std::make_shared<EntityContainer>(this, QStringLiteral("*Paper_Space"), Point3{}, true, false);
    layers_ = std::make_shared<MemoryLayers>(this);
    styles_ = std::make_shared<MemoryTextStyles>(this);
    // The block table gets model space and paper space first, in that order.
    blocks_ = std::make_shared<MemoryBlocks>(this, modelSpace_, paperSpace_);
    layouts_ = {{QStringLiteral("Model"), modelSpace_}, {QStringLiteral("Layout1"), paperSpace_}};
    sets_ = std::make_shared<MemorySelectionSets>(this);
    utility_ = std::make_shared<MemoryUtility>(this);
    viewport_ = std::make_shared<MemoryViewport>(this);
    handles_.clear();
    farHandles_.clear();
    fileHandles_.clear();
    attributeOwners_.clear();
    previous_.clear();
    picks_ = std::make_unique<RunPicks>(*host_, modelSpace_);

    variables_->store(QStringLiteral("ACADVER"), host_->settings.acadver);
    // Computed variables read the fields each time they are asked, so VSMIN and VSMAX follow
    // setView, and LIMMIN and LIMMAX follow limits_, with nothing stored.
    variables_->defineComputed(QStringLiteral("VSMIN"), SystemVariables::Kind::Point,
                               [this] { return Variant(viewMin_); });
    variables_->defineComputed(QStringLiteral("VSMAX"), SystemVariables::Kind::Point,
                               [this] { return Variant(viewMax_); });
    variables_->defineComputed(QStringLiteral("DWGNAME"), SystemVariables::Kind::Text,
                               [this] { return Variant(name_); });
    variables_->defineComputed(QStringLiteral("DWGPREFIX"), SystemVariables::Kind::Text,
                               [this] { return Variant(folder_); });
    variables_->defineComputed(QStringLiteral("LIMMIN"), SystemVariables::Kind::Point, [this] {
        return Variant(Point3{limits_[0], limits_[1], 0.0});
    });
    variables_->defineComputed(QStringLiteral("LIMMAX"), SystemVariables::Kind::Point, [this] {
        return Variant(Point3{limits_[2], limits_[3], 0.0});
    });
    // Values given to TEXTSTYLE and CLAYER go through the canonical of the text style and layer
    // tables.
    variables_->setValidator(QStringLiteral("TEXTSTYLE"),
                             [this](const Variant& v) { return Variant(styles_->canonical(v.toText())); });
    variables_->setValidator(QStringLiteral("CLAYER"),
                             [this](const Variant& v) { return Variant(layers_->canonical(v.toText())); });
}

// ------------------------------------------------------------------------- automation

QString MemoryDocument::Name() {
    guard("Name");
    return name_;
}

Variant MemoryDocument::GetVariable(const QString& name) {
    guard("GetVariable");
    return variables_->get(name);
}

void MemoryDocument::SetVariable(const QString& name, const Variant& value) {
    guard("SetVariable");
    // Only variables that belong to the drawing go into undo, and they do so before the set, while
    // the old value still stands.
    if (variables_->belongsToDrawing(name)) undo_->variableChanging(name);
    variables_->set(name, value);
}

void MemoryDocument::SendCommand(const QString& text) {
    guard("SendCommand");
    host_->requireRelease(15.0, "SendCommand");
    // Keys already typed are taken from the input before the command text is received.
    if (host_->input) host_->input->takeTypedKeys();
    commandLine_->receive(CommandRecord::Source::SendCommand, text);
}

std::shared_ptr<cad::SelectionSets> MemoryDocument::SelectionSets() {
    guard("SelectionSets");
    return sets_;
}

std::shared_ptr<cad::Block> MemoryDocument::ModelSpace() {
    guard("ModelSpace");
    return modelSpace_;
}

std::shared_ptr<cad::Block> MemoryDocument::PaperSpace() {
    guard("PaperSpace");
    return paperSpace_;
}

std::shared_ptr<cad::Utility> MemoryDocument::Utility() {
    guard("Utility");
    return utility_;
}

std::shared_ptr<cad::Layers> MemoryDocument::Layers() {
    guard("Layers");
    return layers_;
}

std::shared_ptr<cad::Blocks> MemoryDocument::Blocks() {
    guard("Blocks");
    return blocks_;
}

std::shared_ptr<cad::TextStyles> MemoryDocument::TextStyles() {
    guard("TextStyles");
    return styles_;
}

std::shared_ptr<cad::Viewport> MemoryDocument::ActiveViewport() {
    guard("ActiveViewport");
    return viewport_;
}

EntityPtr MemoryDocument::HandleToObject(const QString& handle) {
    guard("HandleToObject");
    EntityPtr e = findHandle(handle);
    // An unknown handle fails with KeyNotFound, and a known but erased entity fails with
    // ObjectErased.
    if (!e) fail(ErrorKind::KeyNotFound, QStringLiteral("No object with handle %1").arg(handle));
    if (e->isErased()) fail(ErrorKind::ObjectErased, QStringLiteral("Object was erased"));
    return e;
}

// Compares the history's current state with the one kept by build or by markSaved.
bool MemoryDocument::changedSinceSaved() const { return undo_->state() != savedState_; }

void MemoryDocument::markSaved() { savedState_ = undo_->state(); }

void MemoryDocument::Activate() {
    guard("Activate");
    if (host_->documents) host_->documents->activate(this);
}

void MemoryDocument::Open(const QString& path) {
    guard("Open");
    // The drawing read is the file's, not a change a caller made.
    const OwnWork reading(*host_);
    if (!host_->files) fail(ErrorKind::FileError, QStringLiteral("Cannot open %1").arg(path));
    // What was read fills a drawing aside first, so a file that cannot be read or taken in
    // leaves this drawing as it was. The file is read once for both, so the second fill cannot
    // meet a file changed since the first.
    const auto fill = host_->files->read(path, 2);
    auto probe = MemoryDocument::create(host_, QFileInfo(path).fileName());
    fill(*probe);
    // Only reached when the scratch fill did not fail, so a bad file leaves this drawing's parts
    // untouched.
    orphanParts();
    name_ = QFileInfo(path).fileName();
    setFileFolder(QFileInfo(path).absolutePath());
    build();
    // The same reader fills the rebuilt drawing, now under the file's name and folder.
    fill(*this);
}

EntityContainer& MemoryDocument::addLayout(const QString& name) {
    // Takes the first *Paper_SpaceN that the table, which ignores case, does not yet hold: with
    // *Paper_Space0 present, the new block is *Paper_Space1.
    int number = 0;
    QString block;
    do {
        block = QStringLiteral("*Paper_Space%1").arg(number++);
    } while (blocks_->find(block));
    auto space = blocks_->addLayout(block);
    layouts_.push_back({name, space});
    return *space;
}

void MemoryDocument::renameLayout(std::size_t index, const QString& name) {
    // An index past the end is ignored.
    if (index < layouts_.size()) layouts_[index].name = name;
}

std::vector<double> MemoryDocument::Limits() {
    guard("Limits");
    return limits_;
}

void MemoryDocument::setLimits(const std::vector<double>& limits) {
    guard("Limits");
    // The order is lower-left x and y, then upper-right x and y, as LIMMIN and LIMMAX read them.
    if (limits.size() != 4) fail(ErrorKind::InvalidInput, QStringLiteral("Limits take four numbers"));
    undo_->limitsChanging();
    limits_ = limits;
    host_->record(QStringLiteral("Document"), QStringLiteral("Limits"),
                  {Point3{limits[0], limits[1], 0.0}, Point3{limits[2], limits[3], 0.0}});
}

void MemoryDocument::Wblock(const QString& path, const std::shared_ptr<SelectionSet>& set) {
    guard("Wblock");
    // Only this host's own selection sets are taken; any other kind fails as invalid input.
    auto memorySet = std::dynamic_pointer_cast<MemorySelectionSet>(set);
    if (!memorySet) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid selection set"));
    if (memorySet->isDeleted()) fail(ErrorKind::SetDeleted, QStringLiteral("The selection set was deleted"));
    // The built-in host's drawings are DXF files; a name that ends otherwise (also "S-1.2")
    // gets the extension, so every drawing written can be opened again.
    QString target = path;
    if (!target.endsWith(DrawingExtension, Qt::CaseInsensitive)) target += DrawingExtension;
    if (!host_->files) fail(ErrorKind::FileError, QStringLiteral("Cannot write %1").arg(target));
    std::vector<EntityPtr> entities;
    // Erased members are left out of what is written.
    for (const auto& e : memorySet->members())
        if (!e->isErased()) entities.push_back(e);
    host_->files->save(target, *this, entities);
}

void MemoryDocument::Regen(int which) {
    guard("Regen");
    // Only records the call; nothing is redrawn here.
    host_->record(QStringLiteral("Document"), QStringLiteral("Regen"), {}, QString::number(which));
}

// ------------------------------------------------------------------------- records

const std::vector<CommandRecord>& MemoryDocument::commandRecords() const { return commandLine_->records(); }

QStringList MemoryDocument::commandEntries() const { return commandLine_->entries(); }

const std::vector<CompanionCall>& MemoryDocument::companionCalls() const { return commandLine_->companionCalls(); }

int MemoryDocument::companionLoads() const { return commandLine_->loads(); }

// previous_ keeps model-space orders, and entities erased since then are dropped.
std::vector<EntityPtr> MemoryDocument::previousSelection() const {
    std::vector<EntityPtr> live;
    for (const std::uint32_t order : previous_)
        if (const EntityPtr& e = modelSpace_->at(order); !e->isErased()) live.push_back(e);
    return live;
}

void MemoryDocument::viewWindow(Point3& lowerLeft, Point3& upperRight) const {
    lowerLeft = viewMin_;
    upperRight = viewMax_;
}

std::vector<EntityPtr> MemoryDocument::modelSpaceEntities() const { return modelSpace_->entities(); }

// ------------------------------------------------------------------------- inside the host

namespace {
// Handles are kept in a list by number while they stay near the drawing's size; handles far
// above it (a long-edited drawing, 16-digit handles of some programs) are kept by value.
constexpr std::uint64_t kHandleGapAllowed = 1u << 20;
}  // namespace

// Handle 0 is never in reach. With 1,000 entries, handles up to 1,049,577 are in reach (1,000 plus
// 2^20 above them). With 1,000,000 entries the gap grows to 4,000,000.
bool MemoryDocument::handleWithinReach(std::uint64_t handle) const {
    return handle >= 1 && handle - 1 <= handles_.size() + std::max<std::uint64_t>(kHandleGapAllowed, 4 * handles_.size());
}

// A handle of 0 wraps to the top value here and fails the list test.
bool MemoryDocument::entityHolds(std::uint64_t handle) const {
    if (handle - 1 < handles_.size()) {
        // A place never taken holds an empty entry; one whose entity is gone still knows its owner.
        const std::weak_ptr<Entity>& entry = handles_[handle - 1];
        const std::weak_ptr<Entity> none;
        // owner_before tells an entry never assigned from one whose entity has died, which
        // expired() cannot do. So a dead entity's handle stays taken and is never given again.
        if (entry.owner_before(none) || none.owner_before(entry)) return true;
    }
    // A handle kept by value when it was far above the list, which may have grown past it since.
    return !farHandles_.empty() && farHandles_.count(handle) != 0;
}

bool MemoryDocument::handleTaken(std::uint64_t handle) const {
    // fileHandles_ is kept sorted and without repeats by reserveHandles, which binary_search
    // needs.
    return entityHolds(handle) || std::binary_search(fileHandles_.begin(), fileHandles_.end(), handle);
}

void MemoryDocument::noteGiven(std::uint64_t handle) {
    // handle + 1 would wrap to 0 at the top value, so that value is marked instead.
    if (handle == std::numeric_limits<std::uint64_t>::max())
        noneAbove_ = true;
    else
        nextHandle_ = std::max(nextHandle_, handle + 1);
}

// Does not move nextHandle_ itself; registerEntity's noteGiven does that after the handle is used.
std::uint64_t MemoryDocument::freshHandle() {
    if (!noneAbove_) {
        for (std::uint64_t handle = nextHandle_;; ++handle) {
            if (!handleTaken(handle)) return handle;
            // Stops at the top value before ++ would wrap the count to 0.
            if (handle == std::numeric_limits<std::uint64_t>::max()) break;
        }
        noneAbove_ = true;
    }
    // The highest handle there is was given (a file may hold FFFFFFFFFFFFFFFF): counting on
    // would start again at 0, which names no object, and then at handles in use. The lowest
    // free one is taken instead; handles once given are never freed, so the search goes on
    // from the last one found.
    while (handleTaken(lowestFree_)) ++lowestFree_;
    return lowestFree_;
}

void MemoryDocument::raiseHandleSeed(std::uint64_t seed) {
    // Only raises the seed, and has no effect once the top value has been given.
    if (seed > nextHandle_ && !noneAbove_) nextHandle_ = seed;
}

// Repeats are removed and the union keeps the list sorted: reserving {5, 3, 5} adds 3 and 5, and
// fresh handles then start at 6 or higher.
void MemoryDocument::reserveHandles(std::vector<std::uint64_t> handles) {
    std::sort(handles.begin(), handles.end());
    handles.erase(std::unique(handles.begin(), handles.end()), handles.end());
    if (handles.empty()) return;
    std::vector<std::uint64_t> merged;
    merged.reserve(fileHandles_.size() + handles.size());
    std::set_union(fileHandles_.begin(), fileHandles_.end(), handles.begin(), handles.end(), std::back_inserter(merged));
    fileHandles_ = std::move(merged);
    noteGiven(fileHandles_.back());
}

std::int64_t MemoryDocument::nextObjectId() { return nextObjectId_++; }

void MemoryDocument::registerEntity(const EntityPtr& entity, EntityOwner* owner) {
    // An entity keeps the handle its file gave it unless an earlier one took it (a careless
    // writer may give one handle twice): then it gets a new one, never another record's.
    std::uint64_t handle = entity->presetHandle();
    // A preset handle of 0 means the file gave none.
    if (handle == 0 || entityHolds(handle)) handle = freshHandle();
    noteGiven(handle);
    if (handleWithinReach(handle)) {
        // Grows the list to exactly handle entries: handle 10 on a 4-entry list makes 10 entries,
        // with 5 to 9 left empty.
        if (handle - 1 >= handles_.size()) handles_.resize(handle);
        handles_[handle - 1] = entity;
    } else {
        // Far above the others (16-digit handles of some programs): kept by value.
        farHandles_[handle] = entity;
    }
    // The entity is attached only after its handle is recorded, together with a new object id.
    entity->attach(owner, handle, nextObjectId());
}

void MemoryDocument::noteAttribute(const Entity* attribute, const EntityPtr& reference) {
    // The reference is kept as a weak_ptr, so findReference gives null once the reference is gone.
    attributeOwners_[attribute] = reference;
}

EntityPtr MemoryDocument::findReference(const Entity* attribute) const {
    auto it = attributeOwners_.find(attribute);
    return it == attributeOwners_.end() ? nullptr : it->second.lock();
}

EntityPtr MemoryDocument::findHandle(const QString& handle) const {
    bool ok = false;
    // A view of the trimmed text: a tool looking up thousands of handles makes no copy of each.
    const std::uint64_t value = QStringView(handle).trimmed().toULongLong(&ok, 16);
    if (!ok || value < 1) return nullptr;
    // A dead entry in the list falls through to the far map.
    if (value - 1 < handles_.size())
        if (EntityPtr entity = handles_[value - 1].lock()) return entity;
    if (farHandles_.empty()) return nullptr;
    const auto far = farHandles_.find(value);
    return far == farHandles_.end() ? nullptr : far->second.lock();
}

EntityPtr MemoryDocument::pickable(const EntityPtr& entity) const {
    if (!entity || entity->isErased()) return nullptr;
    // An entity with a reference is pickable exactly when that reference is; otherwise only live
    // model-space entities are pickable.
    if (EntityPtr reference = referenceOf(entity.get())) return pickable(reference);
    return modelSpace_->holds(*entity) ? entity : nullptr;
}

void MemoryDocument::showPrompt(const QString& prompt) {
    // An empty prompt is not passed to the command line.
    if (!prompt.isEmpty()) commandLine_->prompt(prompt);
}

// Both show and putBack run as the host's own work. Ids count up from 1, and the id returned is
// what ends that show.
int MemoryDocument::startPassingShow(const std::function<void()>& show, std::function<void()> putBack) {
    {
        const OwnWork passing(*host_);
        show();
    }
    passingShows_.emplace_back(++lastPassingShow_, std::move(putBack));
    return lastPassingShow_;
}

void MemoryDocument::endPassingShow(int show) {
    const auto found = std::find_if(passingShows_.begin(), passingShows_.end(),
                                    [show](const auto& kept) { return kept.first == show; });
    if (found == passingShows_.end()) return;
    // putBack is moved out and its entry erased before it runs, so a putBack that starts or ends
    // other shows meets no stale iterator.
    const std::function<void()> putBack = std::move(found->second);
    passingShows_.erase(found);
    const OwnWork passing(*host_);
    putBack();
}

// Ends the remaining shows oldest first, in the order they were started.
void MemoryDocument::endPassingShows() {
    while (!passingShows_.empty()) endPassingShow(passingShows_.front().first);
}

void MemoryDocument::setPreviousSelection(std::vector<std::uint32_t> orders) { previous_ = std::move(orders); }

void MemoryDocument::setView(const Point3& a, const Point3& b) {
    // The corners are put in order and z is set to 0, so the two points can be given in either
    // order.
    viewMin_ = {std::min(a.x, b.x), std::min(a.y, b.y), 0.0};
    viewMax_ = {std::max(a.x, b.x), std::max(a.y, b.y), 0.0};
}

double MemoryDocument::pickAperture() const {
    // A 200th of the view's larger side: a 400 by 100 view gives 2.
    return std::max(viewMax_.x - viewMin_.x, viewMax_.y - viewMin_.y) / 200.0;
}

void MemoryDocument::setName(const QString& name) { name_ = name; }

void MemoryDocument::setFileFolder(const QString& folder) {
    // A non-empty folder gets a trailing slash: "C:/plans" becomes "C:/plans/".
    folder_ = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace cad::memory
