#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/Result.h"
#include "engine/serial/TypeRegistry.h"
#include "engine/serial/Value.h"

namespace engine::nrbf {

// Bounds that hold for every stream, whatever its lengths claim.
struct ReadLimits {
    std::size_t maxDepth = 64;           // nesting of objects, inline and by reference
    std::size_t maxObjects = 1u << 18;   // records that make an object (strings included)
    std::size_t maxElements = 1u << 20;  // array elements and members, summed over the stream
    std::size_t maxStringBytes = 1u << 24;
    std::size_t maxMembers = 1024;  // members of one class
};

// An entry of a stream's root hash table that was left out: its value needs a type outside the whitelist.
struct SkippedEntry {
    Value key;
    std::string typeName;
};

// Reads one MS-NRBF object graph into Values. Types bind only through the registry's whitelist; any
// malformed, truncated, oversized, cyclic or foreign stream gives an Error, never a crash or an
// allocation beyond the limits. Reference cycles are refused: no stored file of this system holds one,
// and a graph of shared pointers could not release it.
class Reader {
public:
    explicit Reader(const TypeRegistry& registry, ReadLimits limits = {})
        : registry_(registry), limits_(limits) {}

    Result<Value> Read(std::span<const std::uint8_t> bytes) const;
    // As Read, but when the root is a hash table, an entry whose value needs a type outside the whitelist
    // costs that entry only: it is left out and listed in `skipped`. Nothing of such a type is ever made;
    // its record is only walked over, under the same limits.
    Result<Value> Read(std::span<const std::uint8_t> bytes, std::vector<SkippedEntry>& skipped) const;

private:
    const TypeRegistry& registry_;
    ReadLimits limits_;
};

}  // namespace engine::nrbf
