#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"
#include "engine/text/FormatError.h"

namespace engine {

// Composite formatting: "{index[,alignment][:format]}" items replaced by the arguments, "{{" and
// "}}" for literal braces. A positive alignment pads on the left, a negative one on the right.
// Throws FormatError for a malformed template or an index past the arguments.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace engine
