/*
 * Checks that the sliced parser and engine::TryParseJson share one nesting limit: both accept
 * input at the limit and build equal trees, and both refuse anything deeper.
 */
#include "game/framework/net/JsonSliceParser.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(JsonSliceParserTest, NestingIsBoundedLikeEveryOtherRead) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };

    JsonSliceParser atLimit(nested(engine::kMaxJsonDepth));
    ASSERT_EQ(atLimit.Step(), JsonSliceParser::Status::Done) << atLimit.Error();
    EXPECT_EQ(atLimit.Root(), *engine::TryParseJson(nested(engine::kMaxJsonDepth)));

    // One level too many tests the boundary; 100000 shows that very deep input fails cleanly
    // instead of exhausting the call stack.
    for (int depth : {engine::kMaxJsonDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        JsonSliceParser deep(nested(depth));
        EXPECT_EQ(deep.Step(), JsonSliceParser::Status::Failed);
        EXPECT_EQ(deep.Error().find("JSON nests deeper than 64 levels"), 0u) << deep.Error();
        EXPECT_FALSE(engine::TryParseJson(nested(depth)));
    }
}

}  // namespace
}  // namespace game
