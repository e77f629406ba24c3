#pragma once

// New contents made from old ones by a fixed rule, for every text of a run. Drawings repeat
// their texts (bar marks, spacings, the same note on every sheet), and picked texts come in
// drawing order, so the content read is often the one read just before: that text gets the
// new content made for it then, shared as a Qt text is, instead of one more made and stored
// letter by letter. The rule must depend on the old content alone.
//
// Looking for a repeat costs a little for each text that is not one. After a stretch of texts
// that all differ, the next ones are rewritten without looking, then it looks again: a run
// over texts that never repeat pays for a few looks in every few hundred texts.

#include <QString>

#include <utility>

namespace text {

class ContentRewrite {
public:
    // Differing texts in a row after which looking rests, and for how many texts.
    static constexpr int MissesBeforeRest = 16;
    static constexpr int RestingTexts = 240;

    // `old` is taken as the host hands it over, and kept without one more count of its owners.
    template <class Rule>
    QString operator()(QString old, Rule&& rule) {
        if (resting_ > 0) {
            --resting_;
            return std::forward<Rule>(rule)(std::as_const(old));
        }
        if (repeats(old)) {
            misses_ = 0;
            return made_;
        }
        made_ = std::forward<Rule>(rule)(std::as_const(old));
        old_ = std::move(old);
        any_ = true;
        if (++misses_ == MissesBeforeRest) {
            misses_ = 0;
            resting_ = RestingTexts;
            any_ = false;
        }
        return made_;
    }

private:
    // Compared here rather than by QString's equality, which is a call for every text: most
    // texts that differ differ in length or in their last letters (numbered texts), and a
    // repeat often shares its letters outright. A null text and an empty one are equal as
    // texts, but a rule may hand either back.
    bool repeats(const QString& old) const {
        if (!any_ || old.size() != old_.size() || old.isNull() != old_.isNull()) return false;
        const QChar* a = old.constData();
        const QChar* b = old_.constData();
        if (a == b) return true;
        for (qsizetype i = old.size() - 1; i >= 0; --i)
            if (a[i] != b[i]) return false;
        return true;
    }

    bool any_ = false;
    int misses_ = 0;
    int resting_ = 0;
    QString old_;
    QString made_;
};

}  // namespace text
