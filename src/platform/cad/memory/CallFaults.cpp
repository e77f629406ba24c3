#include "platform/cad/memory/CallFaults.h"

namespace cad::memory {

void CallFaults::failAt(int index, ErrorKind kind) {
    failAt_ = index;
    kind_ = kind;
}

void CallFaults::start() {
    started_ = true;
    log_.clear();
    failAt_.reset();
}

std::optional<ErrorKind> CallFaults::next(const char* member) {
    if (!started_) return std::nullopt;
    const int index = count();
    log_.push_back(QString::fromLatin1(member));
    if (!failAt_ || *failAt_ != index) return std::nullopt;
    failAt_.reset();
    return kind_;
}

}  // namespace cad::memory
