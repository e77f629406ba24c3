#pragma once

// The palette's progress strip as a loop over n items drives it: width 0 and shown at the
// start, one n-th of the frame's width added per item (a single-precision running total, so
// the strip reaches the whole frame at the last item), hidden at the end.

namespace forms {

class ProgressStrip {
public:
    // Shows the strip at width 0 for `count` items.
    explicit ProgressStrip(int count);
    // Hides the strip.
    ~ProgressStrip();
    ProgressStrip(const ProgressStrip&) = delete;
    ProgressStrip& operator=(const ProgressStrip&) = delete;

    // One more item: the strip grows by the frame's width divided by the count.
    void Step();
    void Hide();

private:
    float increment_ = 0;
    float width_ = 0;
    bool shown_ = false;
};

}  // namespace forms
