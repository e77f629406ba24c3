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
    void Step() {
        width_ += increment_;
        // A loop over many items moves the strip by less than a pixel per item: the palette
        // hears only of the steps that show, and of the last.
        if (++steps_ < count_ && width_ < unchangedBelow_) return;
        Show();
    }
    void Hide();

private:
    void Show();

    int count_ = 0;
    int steps_ = 0;
    float increment_ = 0;
    float width_ = 0;
    double unchangedBelow_ = 0;
    bool shown_ = false;
};

}  // namespace forms
