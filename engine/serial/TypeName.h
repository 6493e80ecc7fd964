#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Result.h"

namespace engine::nrbf {

// A type name as the stream spells it, taken apart:
// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]][]" gives the name
// "System.Collections.Generic.List`1", one argument "System.Int32" (its library dropped) and one array rank.
struct TypeName {
    std::string name;
    std::vector<TypeName> arguments;
    int arrayRanks = 0;  // how many "[]" follow
};

// Parses a type name; nesting deeper than `maxDepth` generic levels is refused.
Result<TypeName> ParseTypeName(std::string_view text, int maxDepth = 16);

}  // namespace engine::nrbf
