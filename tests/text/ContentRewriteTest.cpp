/*
 * Checks ContentRewrite, which runs a rule on a text and hands back the stored result when the
 * same letters come again straight after. The rule therefore runs once for each run of repeats.
 * Looking for repeats rests after a stretch of misses and then resumes. A null text stays apart
 * from an empty one. A long random run holds every result to what the rule alone gives.
 */
#include "text/ContentRewrite.h"

#include "support/RandomTexts.h"
#include "text/PartialEdit.h"
#include "text/ThousandsSeparators.h"

#include <gtest/gtest.h>

namespace {

using text::ContentRewrite;

TEST(ContentRewrite, MakesTheContentOnceForTextsThatRepeatIt) {
    ContentRewrite rewrite;
    int made = 0;
    const auto rule = [&made](const QString& old) {
        ++made;
        return QStringLiteral("A-") + old;
    };
    const QString first = rewrite(QStringLiteral("D13"), rule);
    // Another text with the same letters, not the same Qt text.
    const QString second = rewrite(QString::fromUtf16(u"D13"), rule);
    EXPECT_EQ(second, QStringLiteral("A-D13"));
    EXPECT_EQ(made, 1);
    // The same data pointer shows that the second call returned the stored string; the rule did
    // not make a new one.
    EXPECT_EQ(first.constData(), second.constData());
    // Only the latest text is remembered. D16 breaks the run, so the D13 after it calls the rule
    // again and made reaches 3.
    EXPECT_EQ(rewrite(QStringLiteral("D16"), rule), QStringLiteral("A-D16"));
    EXPECT_EQ(rewrite(QStringLiteral("D13"), rule), QStringLiteral("A-D13"));
    EXPECT_EQ(made, 3);
}

TEST(ContentRewrite, LooksForRepeatsAgainAfterAStretchOfDifferingTexts) {
    ContentRewrite rewrite;
    int made = 0;
    const auto rule = [&made](const QString& old) {
        ++made;
        return old + QStringLiteral("-A");
    };
    // This is enough differing texts to reach the rest and see it through. The second D13 below
    // then reuses the first one's result, which shows that repeats are caught again.
    for (int i = 0; i < ContentRewrite::MissesBeforeRest + ContentRewrite::RestingTexts; ++i)
        rewrite(QString::number(i), rule);
    // Reset after the warm-up so that only the two D13 calls are counted.
    made = 0;
    rewrite(QStringLiteral("D13"), rule);
    EXPECT_EQ(rewrite(QStringLiteral("D13"), rule), QStringLiteral("D13-A"));
    EXPECT_EQ(made, 1);
}

TEST(ContentRewrite, KeepsANullTextApartFromAnEmptyOne) {
    ContentRewrite rewrite;
    const auto same = [](const QString& old) { return old; };
    // Empty and null are alternated so that a stored empty result is never handed back for a null
    // text, or the reverse, even though QString treats the two as equal.
    EXPECT_FALSE(rewrite(QStringLiteral(""), same).isNull());
    EXPECT_TRUE(rewrite(QString(), same).isNull());
    EXPECT_FALSE(rewrite(QStringLiteral(""), same).isNull());
}

// Every text of a run, in runs of repeats and not, gets what the rule alone gives it.
TEST(ContentRewrite, GivesWhatTheRuleGivesForAnySequenceOfTexts) {
    test_support::RandomTexts texts(11);
    std::vector<QString> pool = test_support::RandomTexts::edges();
    for (int i = 0; i < 40; ++i) pool.push_back(texts.next(8));
    text::PartialEdit middle;
    middle.side = text::PartialEdit::Side::Middle;
    middle.middleStart = 2;
    middle.middleCount = 0;  // hands back the trimmed text, or the text itself
    const std::vector<std::function<QString(const QString&)>> rules = {
        [](const QString& old) { return text::InsertThousandsSeparators(old, text::SeparatorForm::Comma); },
        [&middle](const QString& old) { return text::ApplyPartialEdit(old, middle); },
    };
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    // Mostly short repeats, now and then a long stretch of texts that all differ (the looking
    // for repeats rests then) and a long stretch of one text.
    std::uniform_int_distribution<int> repeat(1, 4);
    // A kind of 0, one time in 20, is a stretch of differing texts. A kind of 1 is 300 repeats of
    // one pool text. Any other kind is 1 to 4 repeats.
    std::uniform_int_distribution<int> stretch(0, 19);
    for (const auto& rule : rules) {
        ContentRewrite rewrite;
        for (int i = 0; i < 6000;) {
            const int kind = stretch(texts.engine());
            if (kind == 0) {
                // Each text T<i> is new because i only grows, so the whole stretch is misses.
                for (int n = 0; n < 3 * ContentRewrite::RestingTexts; ++n, ++i) {
                    const QString old = QStringLiteral("T") + QString::number(i);
                    ASSERT_EQ(rewrite(old, rule), rule(old)) << i;
                }
                continue;
            }
            const QString& old = pool[pick(texts.engine())];
            // i advances inside the inner loops, so the outer bound is only checked between runs
            // and a run may carry i past 6000.
            for (int n = kind == 1 ? 300 : repeat(texts.engine()); n > 0; --n, ++i) {
                const QString made = rewrite(old, rule);
                const QString alone = rule(old);
                ASSERT_EQ(made, alone) << i;
                // isNull is compared on its own because QString's == treats null and empty as
                // equal.
                ASSERT_EQ(made.isNull(), alone.isNull()) << i;
            }
        }
    }
}

}  // namespace
