/*
 * Checks that entity members read and written by name behave like the typed members behind them.
 * The fixture builds one entity of each class, using values that keep computed members apart.
 * report() turns every member name any of them has into a line per entity: whether the entity has
 * it, what a read in capitals returns or which error it throws, and which calls the host logged.
 * That report is compared line by line with a stored text file. The other tests write by name and
 * check setters, refusals, locks, erasure and the call log.
 */
#include "CadFixture.h"

#include <QFile>

#include <algorithm>
#include <set>

using namespace cad;

namespace {

// Indexed by the integer value of Variant::type(), so the order of these names must follow that
// enumeration.
const char* const kVariantTypeNames[] = {"Empty",  "Null", "Bool",  "Int16",       "Int32",  "Single",
                                         "Double", "Text", "Point", "DoubleArray", "Objects"};

class EntityMembersByNameTest : public CadFixture {
protected:
    // One entity of every class, with values that tell computed members apart.
    std::vector<std::pair<QString, EntityPtr>> everyClass() {
        std::vector<std::pair<QString, EntityPtr>> out;
        auto block = doc->Blocks()->Add({0, 0, 0}, "MARK");
        auto definition = block->AddAttribute(2.5, 0, "Bar mark", {1, 1, 0}, "TAG", "D13");
        block->AddCircle({0, 0, 0}, 4);
        // Scale 1, 2, 1 and rotation 0.5 make the reference's computed members differ from those
        // of its definition. Its attribute comes from the definition added just before it.
        auto reference = ms->InsertBlock({10, 20, 0}, "MARK", 1, 2, 1, 0.5);
        out.emplace_back("BlockReference", reference);
        out.emplace_back("Attribute", reference->GetAttributes().at(0));
        out.emplace_back("AttributeDefinition", definition);
        out.emplace_back("Line", ms->AddLine({1, 2, 3}, {-4, -6, 5}));
        out.emplace_back("Circle", ms->AddCircle({1, 2, 0}, 3));
        out.emplace_back("Arc", ms->AddArc({1, 2, 0}, 3, 0.25, 2.5));
        // The ellipse is made on its own and then added through AddEntity, so its start and end
        // parameters, 0.5 and 4.0, can be set first.
        auto ellipse = Ellipse::create({1, 1, 0}, {4, 3, 0}, 0.5);
        ellipse->setStartParameter(0.5);
        ellipse->setEndParameter(4.0);
        out.emplace_back("Ellipse", ms->AddEntity(ellipse));
        auto text = ms->AddText("D13@200", {5, 6, 0}, 2.5);
        text->setRotation(0.3);
        out.emplace_back("Text", text);
        auto justified = ms->AddText("X1", {5, 6, 0}, 2.5);
        justified->setHorizontalAlignment(HorizontalCenter);
        justified->setVerticalAlignment(VerticalMiddle);
        out.emplace_back("Text, justified", justified);
        out.emplace_back("MText", ms->AddMText({3, 4, 0}, 20, "\\A1;slab"));
        auto dimension = Dimension::create(Dimension::Kind::Rotated, {0, 0, 0}, {3, 4, 0}, {1, 5, 0}, 0.2);
        dimension->setTextOverride("<> mm");
        out.emplace_back("Dimension", ms->AddEntity(dimension));
        out.emplace_back("Hatch", ms->AddEntity(Hatch::create("ANSI31", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}})));
        auto lw = ms->AddLightWeightPolyline({0, 0, 10, 0, 10, 5});
        lw->SetWidth(0, 1, 1);
        lw->SetWidth(1, 1, 1);
        lw->setElevation(2);
        out.emplace_back("LWPolyline", lw);
        out.emplace_back("Polyline", ms->AddPolyline({0, 0, 1, 3, 4, 1, 3, 0, 1}));
        out.emplace_back("Point", ms->AddPoint({7, 8, 9}));
        out.emplace_back("Solid", ms->AddSolid({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 1}));
        out.emplace_back("RasterImage", ms->AddEntity(RasterImage::create("plan.png", {1, 1, 0}, 40, 30, 0.1)));
        // Thickness is held with setStoredMember; the write test below shows that such a stored
        // member refuses writes by name.
        auto trace = GenericEntity::create("TRACE", "AcDbTrace", {{0, 0, 0}, {1, 0, 0}, {1, 1, 2}});
        trace->setCoordinatesFromOutline();
        trace->setStoredMember("Thickness", 1.5);
        out.emplace_back("GenericEntity", ms->AddEntity(trace));
        return out;
    }

    // Each entity's member order, then every name any class has read by name in capitals: does
    // the entity have it, what it reads (kind and value) or how it fails, and which calls the
    // read made.
    QStringList report() {
        const auto entities = everyClass();
        // Seeding the set with "Nonexistent" gives every entity one read that must fail. The set
        // keeps names sorted and unique, so the report's order does not depend on which class
        // listed a name first.
        std::set<QString> names{"Nonexistent"};
        for (const auto& [label, entity] : entities)
            for (const auto& [name, value] : entity->Properties()) names.insert(name);
        QStringList lines;
        for (const auto& [label, entity] : entities) {
            QStringList order;
            for (const auto& [name, value] : entity->Properties()) order << name;
            lines << QStringLiteral("[%1] %2").arg(label, order.join(QLatin1Char(' ')));
            for (const QString& name : names) {
                // Spelling each name in capitals checks that lookup by name ignores case.
                const QString spelled = name.toUpper();
                QString line = QStringLiteral("  %1 has=%2 ").arg(name).arg(entity->HasMember(spelled));
                // The log restarts before each read, so the calls listed belong to that read
                // alone.
                host->startCallLog();
                try {
                    const Variant value = entity->Property(spelled);
                    line += QStringLiteral("%1 %2").arg(QLatin1String(kVariantTypeNames[int(value.type())]),
                                                        value.describe());
                } catch (const Error& e) {
                    line += QStringLiteral("fails %1").arg(errorKindName(e.kind()));
                }
                QStringList calls;
                for (const QString& call : host->callLog()) calls << call;
                lines << line + QStringLiteral(" calls=") + calls.join(QLatin1Char(','));
            }
        }
        return lines;
    }
};

// The by-name reads of every class, held to what they gave before the members were declared
// once: the inspector shows these values. A read by name is one call, named as the caller
// spelled it, whatever the typed member it goes through checks in turn.
TEST_F(EntityMembersByNameTest, EveryClassReadsItsMembersByNameAsBefore) {
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/entity-members.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the file's last newline, as well as any blank
    // lines.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = report();
    // The sizes are asserted first so the loop below never indexes past the expected list.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

// A write by name is the typed setter's call: its checks, its refusals and its one logged call.
TEST_F(EntityMembersByNameTest, WritesByNameGoThroughTheTypedSetters) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    host->startCallLog();
    // The log then holds the setter's call followed by the test's own EndPoint read, so the write
    // by name counts as one call.
    line->PutProperty("ENDPOINT", Variant(std::vector<double>{4, 5, 6}));
    EXPECT_EQ(line->EndPoint(), Point3(4, 5, 6));
    EXPECT_EQ(host->callLog(), (std::vector<QString>{"setEndPoint", "EndPoint"}));
    line->PutProperty("color", Variant(1));
    EXPECT_EQ(line->Color(), 1);
    auto point = ms->AddPoint({0, 0, 0});
    // A Point3 written by name reads back as a three-number DoubleArray.
    point->PutProperty("Coordinates", Point3(7, 8, 9));
    EXPECT_EQ(point->Property("Coordinates"), Variant(std::vector<double>{7, 8, 9}));
    auto text = ms->AddText("A", {0, 0, 0}, 1);
    text->PutProperty("TextString", "B");
    EXPECT_EQ(text->TextString(), "B");
}

TEST_F(EntityMembersByNameTest, BadWritesByNameFailAndChangeNothing) {
    auto circle = ms->AddCircle({0, 0, 0}, 2);
    auto text = ms->AddText("A", {0, 0, 0}, 1);
    auto mtext = ms->AddMText({0, 0, 0}, 10, "A");
    auto trace = GenericEntity::create("TRACE", "AcDbTrace", {{0, 0, 0}, {1, 0, 0}});
    trace->setStoredMember("Thickness", 1.5);
    ms->AddEntity(trace);
    const struct {
        EntityPtr entity;
        const char* member;
        Variant value;
        ErrorKind kind;
    } cases[] = {
        {circle, "TextString", "x", ErrorKind::NotSupported},        // the class lacks it
        {circle, "Diameter", 4.0, ErrorKind::InvalidInput},          // read-only
        {circle, "Area", 4.0, ErrorKind::InvalidInput},              // read-only, typed getter
        {trace, "thickness", 2.0, ErrorKind::InvalidInput},          // a stored member: read-only
        {circle, "Radius", 0.0, ErrorKind::InvalidInput},            // the setter refuses it
        {circle, "Radius", "wide", ErrorKind::InvalidInput},         // a value of the wrong kind
        {text, "Height", Variant::null(), ErrorKind::InvalidInput},  // no value at all
        {mtext, "AttachmentPoint", 70000, ErrorKind::InvalidInput},  // beyond a 16-bit integer
        {circle, "Layer", "NoSuchLayer", ErrorKind::InvalidInput},   // not in the layer table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // Each refused write is compared with a snapshot of all members taken just before it,
        // which shows that the refusal changed nothing.
        const auto before = c.entity->Properties();
        EXPECT_CAD_ERROR(c.entity->PutProperty(c.member, c.value), c.kind);
        EXPECT_EQ(c.entity->Properties(), before);
    }
    host->startCallLog();
    // Even a refused write to a read-only member is logged, under the name as the caller spelled
    // it.
    EXPECT_CAD_ERROR(circle->PutProperty("Diameter", 4.0), ErrorKind::InvalidInput);
    EXPECT_EQ(host->callLog(), (std::vector<QString>{"Diameter"})) << "a refused write is still a call";
}

TEST_F(EntityMembersByNameTest, WritesByNameKeepTheLockAndErasureRules) {
    auto layer = doc->Layers()->Add("LOCKED");
    auto text = ms->AddText("A", {0, 0, 0}, 1);
    text->setLayer("LOCKED");
    // The layer is locked only after the text is on it, so the refusal below comes from the lock,
    // and the text keeps "A".
    layer->setLock(true);
    EXPECT_CAD_ERROR(text->PutProperty("TextString", "B"), ErrorKind::InvalidInput);
    EXPECT_EQ(text->TextString(), "A");
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    line->Erase();
    // The value is not a point either, yet the error is ObjectErased, so erasure is checked before
    // the value's kind.
    EXPECT_CAD_ERROR(line->PutProperty("StartPoint", "not a point"), ErrorKind::ObjectErased);
}

}  // namespace
