#pragma once

// The property the fuzz target and the corpus replay test hold the reader to: any input either gives an
// error or a graph that our writer writes again and that reads back equal. Crashes, hangs and sanitizer
// reports are the other failures, caught by running it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "../Fixtures.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

namespace serial_test {

struct StreamVerdict {
    bool accepted = false;
    std::string broken;  // what went wrong with the round trip of an accepted stream; empty when fine
};

inline StreamVerdict CheckStream(const GameTypes& types, std::span<const std::uint8_t> data) {
    StreamVerdict verdict;
    Reader reader(types.registry);
    auto value = reader.Read(data);
    if (!value)
        return verdict;
    verdict.accepted = true;
    auto bytes = Writer().Write(*value);
    if (!bytes) {
        verdict.broken = "read but not written again: " + bytes.error().message;
        return verdict;
    }
    auto again = reader.Read(*bytes);
    if (!again) {
        verdict.broken = "written again but not read: " + again.error().ToString();
    } else if (!(*again == *value)) {
        verdict.broken = "read back different";
    }
    return verdict;
}

}  // namespace serial_test
