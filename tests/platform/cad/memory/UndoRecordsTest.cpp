// The records of the undo history, as they lie in its memory: what each kind keeps, read back
// through its own member, and let go when the record ends.

#include "platform/cad/memory/UndoRecords.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using namespace cad;
using memory::KeptPart;
using memory::UndoChange;
using memory::UndoRecord;
using memory::UndoStep;
using Kind = UndoRecord::Kind;

// Memory for records as the arena hands it out: aligned for a pointer, many records in a row.
struct Room {
    std::vector<std::max_align_t> words = std::vector<std::max_align_t>(4096);
    std::byte* next = reinterpret_cast<std::byte*>(words.data());
    void* take(std::size_t size) {
        void* at = next;
        next += (size + alignof(void*) - 1) / alignof(void*) * alignof(void*);
        return at;
    }
};

class NoteChange : public UndoChange {
public:
    explicit NoteChange(bool& ended) : ended_(ended) {}
    ~NoteChange() override { ended_ = true; }
    void apply(memory::MemoryDocument&, bool) override {}
    bool unchanged(const memory::MemoryDocument&) const override { return false; }
    const char* one() const override { return "note"; }
    const char* many() const override { return "notes"; }

private:
    bool& ended_;
};

TEST(UndoRecords, EachKindKeepsItsOwnAndLetsItGoWhenItEnds) {
    Room room;
    auto text = Text::create(QStringLiteral("A"), {1, 2, 0}, 2.5);
    auto line = Line::create({0, 0, 0}, {1, 0, 0});
    const std::weak_ptr<Entity> watchText = text, watchLine = line;
    bool changeEnded = false;
    {
        UndoStep step(0);
        step.append(UndoRecord::makeAdded(room.take(UndoRecord::sizeOf(Kind::Added)), *line));
        // The state is a copy: what the entity does later does not reach it.
        step.append(UndoRecord::makeState(room.take(UndoRecord::sizeOf(Kind::State, text.get())), *text));
        text->setHeight(9);
        UndoRecord* parts = UndoRecord::makeParts(room.take(UndoRecord::partsSize(EntityPart::Contents)));
        keepPartValue(parts->addPart(*text, EntityPart::Contents), QStringLiteral("A"));
        step.append(parts);
        // The next part goes where the record ends.
        ASSERT_EQ(parts->end(), room.next);
        room.take(KeptPart::sizeFor(EntityPart::Height));
        keepPartValue(parts->addPart(*line, EntityPart::Height), 2.5);
        ++step.count;
        // Each part is as long as its value: the record still ends where its room does.
        ASSERT_EQ(parts->end(), room.next);
        step.append(UndoRecord::makeOther(room.take(UndoRecord::sizeOf(Kind::Other)),
                                          std::make_unique<NoteChange>(changeEnded)));
        step.append(UndoRecord::makeErased(room.take(UndoRecord::sizeOf(Kind::Erased)), *text));

        EXPECT_EQ(step.count, 6u);  // one per record, one per part
        const std::vector<UndoRecord*> records = step.records();
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[0]->kind(), Kind::Added);
        EXPECT_EQ(&records[0]->entity(), line.get());
        EXPECT_EQ(records[1]->kind(), Kind::State);
        EXPECT_EQ(&records[1]->entity(), text.get());
        const auto* kept = dynamic_cast<const Text*>(&records[1]->state());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Height(), 2.5);
        EXPECT_EQ(kept->TextString(), QStringLiteral("A"));
        const std::vector<KeptPart*> kept2 = records[2]->parts();
        ASSERT_EQ(kept2.size(), 2u);
        EXPECT_EQ(kept2[0]->part(), EntityPart::Contents);
        EXPECT_EQ(&kept2[0]->entity(), text.get());
        EXPECT_EQ(std::get<QString>(kept2[0]->value()), QStringLiteral("A"));
        EXPECT_EQ(kept2[1]->part(), EntityPart::Height);
        EXPECT_EQ(&kept2[1]->entity(), line.get());
        EXPECT_EQ(std::get<double>(kept2[1]->value()), 2.5);
        EXPECT_TRUE(records[1]->parts().empty());
        EXPECT_EQ(QLatin1String(records[3]->change().one()), QLatin1String("note"));
        EXPECT_EQ(records[4]->kind(), Kind::Erased);

        // A record taken out of the step ends at once.
        step.dropIf([](const UndoRecord& r) { return r.kind() == Kind::Other; });
        EXPECT_TRUE(changeEnded);
        EXPECT_EQ(step.count, 5u);
        EXPECT_EQ(step.records().size(), 4u);
        EXPECT_EQ(step.last->kind(), Kind::Erased);
    }
    // The step ended its records: nothing holds the entities any more (kept parts never did).
    text.reset();
    line.reset();
    EXPECT_TRUE(watchText.expired());
    EXPECT_TRUE(watchLine.expired());
}

TEST(UndoRecords, ATextTakesBackEachPartItKeptAndGivesUpTheOneItHeld) {
    auto text = Text::create(QStringLiteral("A"), {1, 2, 0}, 2.5);
    struct Case {
        EntityPart part;
        // The value as it stands, made where the part keeps it, as the text's setter does.
        std::function<void(const Text&, void*)> keep;
        std::function<void(Text&)> change;
    };
    const std::vector<Case> cases{
        {EntityPart::Contents, [](const Text& t, void* at) { keepPartValue(at, t.TextString()); },
         [](Text& t) { t.setTextString(QStringLiteral("BB")); }},
        {EntityPart::Style, [](const Text& t, void* at) { keepPartValue(at, t.StyleName()); },
         [](Text& t) { t.setStyleName(QStringLiteral("Narrow")); }},
        {EntityPart::Height, [](const Text& t, void* at) { keepPartValue(at, t.Height()); },
         [](Text& t) { t.setHeight(4); }},
        {EntityPart::WidthFactor, [](const Text& t, void* at) { keepPartValue(at, t.ScaleFactor()); },
         [](Text& t) { t.setScaleFactor(0.5); }},
        {EntityPart::Rotation, [](const Text& t, void* at) { keepPartValue(at, t.Rotation()); },
         [](Text& t) { t.setRotation(1); }},
        {EntityPart::Placement,
         [](const Text& t, void* at) {
             keepPartValue(at, t.InsertionPoint(), t.TextAlignmentPoint(), t.HorizontalAlignment(),
                           t.VerticalAlignment());
         },
         [](Text& t) { t.setHorizontalAlignment(HorizontalRight); }},
    };
    auto look = [&] {
        return std::make_tuple(text->TextString(), text->StyleName(), text->Height(), text->ScaleFactor(),
                               text->Rotation(), text->HorizontalAlignment(), text->InsertionPoint());
    };
    Room room;
    for (const Case& c : cases) {
        const auto original = look();
        // Kept as the history keeps it, in no more room than its value takes.
        KeptPart* kept = KeptPart::make(room.take(KeptPart::sizeFor(c.part)), *text, c.part);
        c.keep(*text, kept->valueAt());
        const EntityPartValue before = kept->value();
        c.change(*text);
        const auto changed = look();
        ASSERT_NE(changed, original) << static_cast<int>(c.part);
        kept->exchange();
        EXPECT_EQ(look(), original) << static_cast<int>(c.part);
        EXPECT_FALSE(kept->value() == before) << static_cast<int>(c.part);
        // Made again the same way.
        kept->exchange();
        EXPECT_EQ(look(), changed) << static_cast<int>(c.part);
        EXPECT_TRUE(kept->value() == before) << static_cast<int>(c.part);
        kept->exchange();
        kept->~KeptPart();
    }
    EXPECT_EQ(text->TextString(), QStringLiteral("A"));
    EXPECT_EQ(text->Height(), 2.5);
    EXPECT_EQ(text->HorizontalAlignment(), HorizontalLeft);
}

}  // namespace
