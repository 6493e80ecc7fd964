#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/Reader.h"
#include "engine/serial/Result.h"
#include "engine/serial/Value.h"
#include "engine/serial/Writer.h"

// The two table shapes the stored files use: a System.Collections.Hashtable keyed by strings, and one
// keyed by a boxed program enum. The maps are ordered so that one table always gives the same bytes.
namespace engine::nrbf {

using StringTable = std::map<std::string, Value, std::less<>>;
using EnumTable = std::map<std::int64_t, Value>;

Result<std::vector<std::uint8_t>> WriteStringTable(const StringTable& table, const Writer& writer = Writer{});
// Fails unless the root is a hash table whose keys are all non-null strings.
Result<StringTable> ReadStringTable(std::span<const std::uint8_t> bytes, const Reader& reader);

// `keyType` is the enum the keys are boxed as; the map's keys are the enum numbers.
Result<std::vector<std::uint8_t>> WriteEnumTable(const TypePtr& keyType, const EnumTable& table,
                                                 const Writer& writer = Writer{});
// Fails unless the root is a hash table whose keys are all boxed values of `keyType`.
Result<EnumTable> ReadEnumTable(std::span<const std::uint8_t> bytes, const Reader& reader,
                                const TypePtr& keyType);

// The same conversions on a graph already in memory.
Value ToHashtable(const StringTable& table);
Value ToHashtable(const TypePtr& keyType, const EnumTable& table);
Result<StringTable> StringTableFrom(const Value& root);
Result<EnumTable> EnumTableFrom(const Value& root, const TypePtr& keyType);

}  // namespace engine::nrbf
