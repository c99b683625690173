/*
 * Checks version handling by tables: validation is strict, comparison accepts malformed text, and
 * the newer-than test combines the two by validating only its candidate.
 */
#include "update/Versions.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

TEST(Versions, Validity)
{
    // Valid means one to four parts of one to six digits each: "999999.0" passes, while the seven
    // digits of "1234567" do not.
    const std::pair<const char*, bool> table[] = {
        {"1.2.0", true},
        {"10", true},
        {"1.2.3.4", true},
        {"999999.0", true},
        {"", false},
        {"1..2", false},
        {".1", false},
        {"1.", false},
        {"1.2.3.4.5", false},
        {"1234567", false},
        {"1.2.a", false},
        {"1.2 ", false},
        {"-1.2", false},
        {"1.2.3.123456", true},
        {"123456.123456.123456.123456", true},
    };
    for (const auto& [text, valid] : table)
        EXPECT_EQ(isValidVersion(text), valid) << text;
}

TEST(Versions, ComparisonAndNewer)
{
    struct Row
    {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 1.10 beats 1.9, and absent parts count as zero. The long row of
    // nines does not fit in 64 bits and must still come out larger.
    const Row table[] = {
        {"1.2", "1.2.0", 0},   {"1.2.1", "1.2.0", 1},
        {"1.2.0.0", "1.2", 0}, {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},   {"2", "1.99.99", 1},
        {"1.2x", "1.2", 0},    {"", "0", 0},
        {"0.0.1", "", 1},      {"99999999999999999999999", "1", 1},
    };
    for (const auto& r : table)
        EXPECT_EQ(compareVersions(r.a, r.b), r.order) << r.a << " vs " << r.b;

    EXPECT_TRUE(isNewerVersion("1.2.1", "1.2.0"));
    EXPECT_FALSE(isNewerVersion("1.2.0.0", "1.2"));
    // As a plain comparison 1.2.a would beat 1.0, so this shows that an invalid candidate is
    // turned down first.
    EXPECT_FALSE(isNewerVersion("1.2.a", "1.0"));
    EXPECT_FALSE(isNewerVersion("1.3", "1.3.0"));
    EXPECT_TRUE(isNewerVersion("1.3", "not a version")); // only the candidate is validated
}

} // namespace
} // namespace voskar::test
