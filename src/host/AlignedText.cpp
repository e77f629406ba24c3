#include "host/AlignedText.h"

#include "host/HostState.h"
#include "host/NewEntity.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/entities/Text.h"

namespace host {

namespace {

void AddAligned(const QString& text, const cad::Point3& point, float height, std::int16_t horizontal) {
    Finished(Doc().ModelSpace()->AddText(text, point, static_cast<double>(height)), [&](cad::Text& added) {
        added.setHorizontalAlignment(horizontal);
        added.setVerticalAlignment(cad::VerticalMiddle);
        added.setTextAlignmentPoint(point);
        added.Update();
    });
}

}  // namespace

void AddTextMiddleCenter(const QString& text, const cad::Point3& point, float height) {
    AddAligned(text, point, height, cad::HorizontalCenter);
}

void AddTextMiddleRight(const QString& text, const cad::Point3& point, float height) {
    AddAligned(text, point, height, cad::HorizontalRight);
}

void AddTextMiddleLeft(const QString& text, const cad::Point3& point, float height) {
    AddAligned(text, point, height, cad::HorizontalLeft);
}

}  // namespace host
