#pragma once

// New contents made from old ones by a fixed rule, for every text of a run. Drawings repeat
// their texts (bar marks, spacings, the same note on every sheet), and picked texts come in
// drawing order, so the content read is often the one read just before: that text gets the
// new content made for it then, shared as a Qt text is, instead of one more made and stored
// letter by letter. The rule must depend on the old content alone.

#include <QString>

#include <utility>

namespace text {

class ContentRewrite {
public:
    template <class Rule>
    QString operator()(const QString& old, Rule&& rule) {
        if (!repeats(old)) {
            made_ = std::forward<Rule>(rule)(old);
            old_ = old;
            any_ = true;
        }
        return made_;
    }

private:
    // A null text and an empty one compare equal as texts, but a rule may hand either back.
    bool repeats(const QString& old) const {
        return any_ && old.isNull() == old_.isNull() && old == old_;
    }

    bool any_ = false;
    QString old_;
    QString made_;
};

}  // namespace text
