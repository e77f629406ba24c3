#include "forms/SnapGuard.h"

#include "platform/cad/Error.h"

namespace forms {

namespace {
const QString Osmode = QStringLiteral("OSMODE");
}

SnapGuard::SnapGuard(cad::DocumentPtr document) : document_(std::move(document)) {
    if (!document_) cad::fail(cad::ErrorKind::KeyNotFound, QStringLiteral("열린 도면이 없습니다."));
    saved_ = static_cast<std::int16_t>(document_->GetVariable(Osmode).toInt());
    document_->SetVariable(Osmode, static_cast<std::int16_t>(saved_ | SnapsOffBit));
}

SnapGuard::~SnapGuard() {
    // Snaps left suspended would stay off in the user's drawing after the tool, so a failed
    // attempt is made once more.
    for (int attempt = 0; attempt < 2 && !restored_; ++attempt) {
        try {
            Restore();
        } catch (...) {}
    }
}

void SnapGuard::Restore() {
    if (restored_) return;
    document_->SetVariable(Osmode, saved_);
    restored_ = true;
}

}  // namespace forms
