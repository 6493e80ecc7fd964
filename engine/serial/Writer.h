#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/serial/Result.h"
#include "engine/serial/Value.h"

namespace engine::nrbf {

struct WriteLimits {
    std::size_t maxDepth = 64;  // nesting of objects, as the reader's default accepts
};

// Writes one object graph as MS-NRBF, laid out the way the platform's object-graph serialiser lays it out:
// class metadata once per type (later objects of the type refer to it), libraries before their first use,
// objects reached by reference written after the object that refers to them, value types inline, runs of
// nulls in arrays compressed. Shared composites are written once and referenced. A value that does not
// fit its declared slot, a cycle, or nesting beyond the limit gives an Error and no bytes.
class Writer {
public:
    explicit Writer(WriteLimits limits = {}) : limits_(limits) {}

    Result<std::vector<std::uint8_t>> Write(const Value& root) const;
    // Appends to `out` (which keeps its capacity between calls); on an error `out` is left as it was.
    Result<std::size_t> WriteTo(const Value& root, std::vector<std::uint8_t>& out) const;

private:
    WriteLimits limits_;
};

}  // namespace engine::nrbf
