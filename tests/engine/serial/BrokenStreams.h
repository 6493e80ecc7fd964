#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace serial_test {

// Builds streams byte by byte, for inputs our writer would never make.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t v);
    StreamBuilder& I32(std::int32_t v);
    StreamBuilder& Str(const std::string& s);
    StreamBuilder& Raw(const std::vector<std::uint8_t>& bytes);
    StreamBuilder& Header(std::int32_t rootId = 1);
    StreamBuilder& End();
    StreamBuilder& Library(std::int32_t id, const std::string& name = kGameLibrary);
    // A class record with only Int32 members, all set to `value`.
    StreamBuilder& IntClass(std::uint8_t record, std::int32_t id, const std::string& name,
                            const std::vector<std::string>& members, std::int32_t value,
                            std::int32_t library = 0);
    // A List`1[[System.Object]] whose _items is a reference to `itemsId`.
    StreamBuilder& ObjectList(std::int32_t id, std::int32_t itemsId, std::int32_t size);
    // A Hashtable with Keys and Values referring to the given array ids.
    StreamBuilder& HashtableHead(std::int32_t id, std::int32_t keysId, std::int32_t valuesId);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct BrokenStream {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Streams the reader must refuse, each for its own reason.
std::vector<BrokenStream> MakeBrokenStreams(const GameTypes& types);

}  // namespace serial_test
