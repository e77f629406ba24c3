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
    QString old_;
    QString made_;
};

}  // namespace text
