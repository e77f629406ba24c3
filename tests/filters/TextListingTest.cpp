// The order of the text filter's listing.

#include "filters/TextListing.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using filters::TextRecord;

// Checks that filters::SortByYDescending puts records with the highest first value first and keeps
// records with equal values in their input order. handles() reduces each result to its handle
// strings for comparison.
QStringList handles(const std::vector<TextRecord>& records) {
    QStringList out;
    for (const TextRecord& r : records) out << r.handle;
    return out;
}

TEST(TextListingTest, HighestFirstAndEqualRowsKeepTheirOrder) {
    struct Case {
        std::vector<TextRecord> in;
        QStringList out;
    };
    const Case cases[] = {
        {{}, {}},
        {{{1, "a"}}, {"a"}},
        {{{100, "a"}, {250, "b"}}, {"b", "a"}},
        {{{5, "a"}, {5, "b"}, {9, "c"}, {5, "d"}}, {"c", "a", "b", "d"}},
        {{{-1, "a"}, {0, "b"}, {-1, "c"}, {3, "d"}}, {"d", "b", "a", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<TextRecord> records = c.in;
        filters::SortByYDescending(records);
        EXPECT_EQ(handles(records), c.out);
    }
}

}  // namespace
