/*
 * Adapts a HandOver to the shared companion sender, whose Run drives the steps. An empty check
 * counts as passing, and an empty writes function writes nothing.
 */
#include "geometry/CompanionHandOver.h"

namespace geometry {

namespace {

class HandOverSender : public forms::CompanionSender {
public:
    HandOverSender(forms::ToolForm* form, HandOver handOver)
        : forms::CompanionSender(form, handOver.call, handOver.options), handOver_(std::move(handOver)) {}

protected:
    bool CheckInputs() override { return !handOver_.check || handOver_.check(); }
    void WriteVariables() override {
        if (handOver_.writes) handOver_.writes();
    }

private:
    HandOver handOver_;
};

}  // namespace

bool SendHandOver(forms::ToolForm* form, HandOver handOver) {
    HandOverSender sender(form, std::move(handOver));
    return sender.Run();
}

}  // namespace geometry
