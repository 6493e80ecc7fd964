/*
 * Moves tables between ordered maps and the Hashtable values that the stream codec works on.
 * Writing turns the map into a Hashtable and hands it to the writer; reading decodes the bytes to
 * a root value, then checks each key while copying entries into a map. A root or key of the wrong
 * kind gives an Error, whereas a wrong key type passed to the in-memory enum conversion throws.
 */
#include "engine/serial/Tables.h"

#include <stdexcept>

namespace engine::nrbf {

Value ToHashtable(const StringTable& table) {
    auto out = std::make_shared<Hashtable>();
    out->entries.reserve(table.size());
    for (const auto& [key, value] : table)
        out->entries.emplace_back(Value(key), value);
    return Value(std::move(out));
}

// Throws because its plain Value return has no room for an Error; WriteEnumTable makes the same
// test first, so that path reports instead.
Value ToHashtable(const TypePtr& keyType, const EnumTable& table) {
    if (!keyType || keyType->kind() != TypeKind::Enum)
        throw std::invalid_argument("nrbf: enum table needs an enum key type");
    auto out = std::make_shared<Hashtable>();
    out->entries.reserve(table.size());
    for (const auto& [key, value] : table)
        out->entries.emplace_back(Value::Enum(keyType, key), value);
    return Value(std::move(out));
}

Result<StringTable> StringTableFrom(const Value& root) {
    const Hashtable* table = root.AsHashtable();
    if (!table)
        return Error{"root is " + Describe(root) + ", not a hash table"};
    StringTable out;
    for (const auto& [key, value] : table->entries) {
        const std::string* name = key.AsString();
        if (!name)
            return Error{"hash table key is " + Describe(key) + ", not a string"};
        // emplace leaves an existing key alone and returns false, so a repeated key fails the
        // whole conversion instead of silently dropping one of its values.
        if (!out.emplace(*name, value).second)
            return Error{"duplicate key " + *name};
    }
    return out;
}

// `keyType` must not be null, since it is dereferenced for each enum key; ReadEnumTable makes sure
// of that.
Result<EnumTable> EnumTableFrom(const Value& root, const TypePtr& keyType) {
    const Hashtable* table = root.AsHashtable();
    if (!table)
        return Error{"root is " + Describe(root) + ", not a hash table"};
    EnumTable out;
    for (const auto& [key, value] : table->entries) {
        const EnumValue* e = key.AsEnum();
        // SameAs compares kind and full name, so a key matches even when its type is a different
        // Type object.
        if (!e || !e->type->SameAs(*keyType)) {
            return Error{"hash table key is " + Describe(key) + ", not " + keyType->name()};
        }
        if (!out.emplace(e->value, value).second)
            return Error{"duplicate key " + std::to_string(e->value)};
    }
    return out;
}

Result<std::vector<std::uint8_t>> WriteStringTable(const StringTable& table, const Writer& writer) {
    return writer.Write(ToHashtable(table));
}

Result<StringTable> ReadStringTable(std::span<const std::uint8_t> bytes, const Reader& reader) {
    auto root = reader.Read(bytes);
    // A decoding error passes through with its byte offset; conversion errors keep offset 0,
    // because a finished graph has no positions.
    if (!root)
        return root.error();
    return StringTableFrom(*root);
}

Result<std::vector<std::uint8_t>> WriteEnumTable(const TypePtr& keyType, const EnumTable& table,
                                                 const Writer& writer) {
    if (!keyType || keyType->kind() != TypeKind::Enum)
        return Error{"enum table needs an enum key type"};
    return writer.Write(ToHashtable(keyType, table));
}

Result<EnumTable> ReadEnumTable(std::span<const std::uint8_t> bytes, const Reader& reader,
                                const TypePtr& keyType) {
    // Tested before decoding, so a wrong key type costs no read.
    if (!keyType || keyType->kind() != TypeKind::Enum)
        return Error{"enum table needs an enum key type"};
    auto root = reader.Read(bytes);
    if (!root)
        return root.error();
    return EnumTableFrom(*root, keyType);
}

}  // namespace engine::nrbf
