#include "CadFixture.h"

using namespace cad;

namespace {

class HandlesTest : public CadFixture {};

TEST_F(HandlesTest, HandlesAreUniqueHexadecimalAndFoundWithoutRegardToCase) {
    QStringList seen;
    std::vector<EntityPtr> made;
    for (int i = 0; i < 40; ++i) made.push_back(ms->AddPoint({double(i), 0, 0}));
    for (const auto& e : made) {
        bool ok = false;
        e->Handle().toULongLong(&ok, 16);
        EXPECT_TRUE(ok) << e->Handle().toStdString();
        EXPECT_FALSE(seen.contains(e->Handle()));
        seen << e->Handle();
        EXPECT_EQ(doc->HandleToObject(e->Handle().toLower()), e);
    }
}

TEST_F(HandlesTest, ErasedObjectsFailObjectErasedAndUnknownHandlesKeyNotFound) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    const QString handle = line->Handle();
    line->Erase();
    EXPECT_CAD_ERROR(doc->HandleToObject(handle), ErrorKind::ObjectErased);
    EXPECT_CAD_ERROR(line->StartPoint(), ErrorKind::ObjectErased);
    EXPECT_CAD_ERROR(line->Erase(), ErrorKind::ObjectErased);
    EXPECT_CAD_ERROR(doc->HandleToObject("FFFFFF"), ErrorKind::KeyNotFound);
    EXPECT_CAD_ERROR(doc->HandleToObject("not hex"), ErrorKind::KeyNotFound);
    // Handles are never reused.
    EXPECT_NE(ms->AddLine({0, 0, 0}, {1, 0, 0})->Handle(), handle);
    EXPECT_EQ(ms->Count(), 1);
}

TEST_F(HandlesTest, ObjectIdsAreUniqueNumbers) {
    auto a = ms->AddPoint({0, 0, 0});
    auto b = ms->AddPoint({0, 0, 0});
    EXPECT_NE(a->ObjectID(), b->ObjectID());
}

TEST_F(HandlesTest, HandlesBelongToTheirDrawing) {
    auto other = host->addDocument();
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto otherLine = other->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(other->HandleToObject(otherLine->Handle()), otherLine);
    EXPECT_NE(doc->HandleToObject(line->Handle()), otherLine);
}

TEST_F(HandlesTest, AClosedHostAnswersHostGone) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto sets = doc->SelectionSets();
    host->close();
    EXPECT_CAD_ERROR(line->StartPoint(), ErrorKind::HostGone);
    EXPECT_CAD_ERROR(sets->Add("TEMP"), ErrorKind::HostGone);
    EXPECT_CAD_ERROR(doc->GetVariable("DIMSCALE"), ErrorKind::HostGone);
    EXPECT_CAD_ERROR(host->Version(), ErrorKind::HostGone);
}

TEST_F(HandlesTest, ObjectsOfAClosedDrawingAnswerHostGone) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    auto layers = doc->Layers();
    doc.reset();
    ms.reset();
    host->closeDocument(0);
    EXPECT_CAD_ERROR(line->StartPoint(), ErrorKind::HostGone);
    EXPECT_CAD_ERROR(layers->Count(), ErrorKind::HostGone);
}

}  // namespace
