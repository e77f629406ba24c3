// The count of a file's handles that repeat an earlier one: by their text as the file gave it,
// whether they are kept as numbers (the plain spelling) or as text.

#include "platform/cad/memory/SharedHandles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cad::memory::SharedHandles;

struct Case {
    const char* what;
    std::vector<QString> handles;
    std::size_t repeated;
};

TEST(SharedHandles, CountsEachTextAfterItsFirstOnly) {
    const Case cases[] = {
        {"none", {}, 0},
        {"all different", {"1F", "20", "2A0", "FFFFFFFFFFFFFFFF"}, 0},
        {"one handle three times among others", {"2A", "1F", "2A", "30", "2A"}, 2},
        {"two handles twice each", {"1F", "A0", "A0", "1F"}, 2},
        {"empty handles count for nothing", {"", "1F", "", ""}, 0},
        // Spellings other than the plain one are other texts, never the plain handle.
        {"lower case", {"2a", "2A", "2a"}, 1},
        {"leading zeros", {"02A", "2A", "002A", "02A"}, 1},
        {"zero itself", {"0", "0", "00"}, 1},
        {"spaces", {" 2A", "2A", "2A "}, 0},
        {"more than 16 digits", {"10000000000000000", "10000000000000000", "1"}, 1},
        {"not hexadecimal", {"G1", "G1", "Ω"}, 1},
    };
    for (const Case& c : cases) {
        SharedHandles handles;
        for (const QString& h : c.handles) handles.add(h);
        EXPECT_EQ(handles.repeated(), c.repeated) << c.what;
    }
}

}  // namespace
