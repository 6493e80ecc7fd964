/*
 * Checks that ParseJson limits nesting depth and says why it refused a text. A table of inputs,
 * mostly built by Nested, tests both sides of the limit, and two exact messages tell excess depth
 * from broken syntax.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/serial/Json.h"

namespace {

// A depth of 3 gives "[[[]]]" with the default brackets.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonTest, NestingIsBoundedBeforeATreeIsBuilt) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // The two cases with brackets inside a text have a real depth of 1. Cutting Nested(100000) to
    // 100000 characters keeps just the opening brackets.
    const Case cases[] = {
        {"at the limit", Nested(engine::kMaxJsonDepth), true},
        {"one past the limit", Nested(engine::kMaxJsonDepth + 1), false},
        {"a hundred thousand deep", Nested(100000), false},
        {"objects count as arrays do", "{\"a\":" + Nested(engine::kMaxJsonDepth, "{\"b\":", "}") + "}",
         false},
        {"brackets inside texts do not count", "[\"" + Nested(200) + "\"]", true},
        {"an escaped quote does not end a text", "[\"\\\"" + Nested(200) + "\"]", true},
        {"deep but unterminated", Nested(100000).substr(0, 100000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto parsed = engine::ParseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    EXPECT_FALSE(engine::ParseJson(Nested(100000), &error));
    EXPECT_EQ(error, "JSON nests deeper than 64 levels");
    EXPECT_FALSE(engine::ParseJson("{\"a\":", &error));
    EXPECT_EQ(error, "not valid JSON");
}

}  // namespace
