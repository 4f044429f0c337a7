// Submission rules and the target decoding in front of them.
#include <gtest/gtest.h>

#include "Submission.h"
#include "Target.h"

namespace scores {
namespace {

// Each expected check is the score times 314, wrapped to 32 bits: 1273 × 314 = 399722, and 6839630
// × 314 = 2147643820, which minus 2^32 gives -2147323476.
TEST(CheckValue, WrapsLikeThirtyTwoBitArithmetic)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},
        {1273, 399722},
        {-1, -314},
        {6839630, -2147323476},  // just past the top of the signed range
        {-6839630, 2147323476},
        {2147483647, -314},
    };
    for (auto [score, check] : cases) EXPECT_EQ(checkValue(score), check) << score;
}

// A plus becomes a space, %XX is decoded, and empty pairs are skipped. A short or non-hex escape,
// a decoded NUL or newline, or a bad escape in the path makes the whole target unusable.
TEST(Target, Decoding)
{
    struct Case {
        const char* target;
        bool usable;
        const char* path;
        const char* name;  // the decoded "name" parameter, when there is one
    };
    const Case cases[] = {
        {"/teamweb/wtrq/save.php?name=joe+b&x=1", true, "/teamweb/wtrq/save.php", "joe b"},
        {"/p?name=%41%62c", true, "/p", "Abc"},
        {"/p?a&&name=z&", true, "/p", "z"},
        {"/p?name=", true, "/p", ""},
        {"/p?name=%4", false, "", ""},
        {"/p?name=%zz", false, "", ""},
        {"/p?name=%00", false, "", ""},
        {"/p?name=a%0Ab", false, "", ""},
        {"/a%2", false, "", ""},
    };
    for (const Case& c : cases) {
        auto target = splitTarget(c.target);
        // ASSERT stops the test here, so a target that was wrongly refused is never dereferenced
        // below.
        ASSERT_EQ(target.has_value(), c.usable) << c.target;
        if (!target) continue;
        EXPECT_EQ(target->path, c.path) << c.target;
        // value_or("") makes a missing name and an empty name compare the same here.
        EXPECT_EQ(target->parameter("name").value_or(""), c.name) << c.target;
    }
}

// Names may have 1 to 15 characters and no underscore or angle brackets. Most of the badScore
// cases carry a matching checksum (-5 × 314 = -1570, 12 × 314 = 3768), so those verdicts come from
// the score alone. 23734374 × 314 wraps to -1137341156, so that checksum matches too.
TEST(Submission, Verdicts)
{
    struct Case {
        const char* query;
        SubmissionVerdict verdict;
        const char* name;
        std::int64_t score;
    };
    const Case cases[] = {
        {"name=anna&score=1273&checksum=399722", SubmissionVerdict::accepted, "anna", 1273},
        {"name=unnamed&score=0&checksum=0", SubmissionVerdict::accepted, "unnamed", 0},
        {"name=Joe+B+2&score=1&checksum=314", SubmissionVerdict::accepted, "Joe B 2", 1},
        {"name=abcdefghijklmno&score=1&checksum=314", SubmissionVerdict::accepted, "abcdefghijklmno", 1},
        {"name=a&score=6839630&checksum=-2147323476", SubmissionVerdict::accepted, "a", 6839630},
        {"score=1&checksum=314", SubmissionVerdict::missingField, "", 0},
        {"name=a&checksum=314", SubmissionVerdict::missingField, "", 0},
        {"name=a&score=1", SubmissionVerdict::missingField, "", 0},
        {"name=&score=1&checksum=314", SubmissionVerdict::badName, "", 0},
        {"name=abcdefghijklmnop&score=1&checksum=314", SubmissionVerdict::badName, "", 0},
        {"name=%3Cb%3E&score=1&checksum=314", SubmissionVerdict::badName, "", 0},
        {"name=a_b&score=1&checksum=314", SubmissionVerdict::badName, "", 0},
        {"name=a&score=-5&checksum=-1570", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=%2B5&checksum=1570", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=12x&checksum=3768", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=&checksum=0", SubmissionVerdict::badScore, "", 0},
        // The most a real game can score is stored; one more is not.
        {"name=a&score=23734373&checksum=-1137341470", SubmissionVerdict::accepted, "a", 23734373},
        {"name=a&score=23734374&checksum=-1137341156", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=1000000001&checksum=314000314", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=99999999999999999999&checksum=0", SubmissionVerdict::badScore, "", 0},
        {"name=a&score=1273&checksum=399723", SubmissionVerdict::badCheck, "", 0},
        {"name=a&score=1273&checksum=", SubmissionVerdict::badCheck, "", 0},
        {"name=a&score=1273&checksum=399722x", SubmissionVerdict::badCheck, "", 0},
    };
    for (const Case& c : cases) {
        // Every query is put behind the same path, so only the parameters differ from case to
        // case.
        auto target = splitTarget(std::string("/teamweb/wtrq/save.php?") + c.query);
        ASSERT_TRUE(target) << c.query;
        SubmissionResult result = checkSubmission(*target);
        EXPECT_EQ(result.verdict, c.verdict) << c.query;
        // The entry is only compared for accepted submissions; for the other verdicts its contents
        // are not checked.
        if (c.verdict == SubmissionVerdict::accepted) {
            EXPECT_EQ(result.entry.name, c.name) << c.query;
            EXPECT_EQ(result.entry.score, c.score) << c.query;
        }
    }
}

}  // namespace
}  // namespace scores
