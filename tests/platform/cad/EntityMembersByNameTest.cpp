#include "CadFixture.h"

#include <QFile>

#include <algorithm>
#include <set>

using namespace cad;

namespace {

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
        auto reference = ms->InsertBlock({10, 20, 0}, "MARK", 1, 2, 1, 0.5);
        out.emplace_back("BlockReference", reference);
        out.emplace_back("Attribute", reference->GetAttributes().at(0));
        out.emplace_back("AttributeDefinition", definition);
        out.emplace_back("Line", ms->AddLine({1, 2, 3}, {-4, -6, 5}));
        out.emplace_back("Circle", ms->AddCircle({1, 2, 0}, 3));
        out.emplace_back("Arc", ms->AddArc({1, 2, 0}, 3, 0.25, 2.5));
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
        std::set<QString> names{"Nonexistent"};
        for (const auto& [label, entity] : entities)
            for (const auto& [name, value] : entity->Properties()) names.insert(name);
        QStringList lines;
        for (const auto& [label, entity] : entities) {
            QStringList order;
            for (const auto& [name, value] : entity->Properties()) order << name;
            lines << QStringLiteral("[%1] %2").arg(label, order.join(QLatin1Char(' ')));
            for (const QString& name : names) {
                const QString spelled = name.toUpper();
                QString line = QStringLiteral("  %1 has=%2 ").arg(name).arg(entity->HasMember(spelled));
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
// once: the fault matrix counts these calls and the inspector shows these values.
TEST_F(EntityMembersByNameTest, EveryClassReadsItsMembersByNameAsBefore) {
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/entity-members.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = report();
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

}  // namespace
