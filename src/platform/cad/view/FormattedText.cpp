#include "platform/cad/view/FormattedText.h"

#include <algorithm>

namespace cad::view {

double runWidth(const TextRun& run) {
    if (!run.stack) return run.text.size();
    const double parts = run.stack == '#' ? run.text.size() + run.lower.size() + 0.5
                                          : std::max(run.text.size(), run.lower.size());
    return parts * kStackScale;
}

}  // namespace cad::view
