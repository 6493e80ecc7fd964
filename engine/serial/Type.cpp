/*
 * Builds the immutable type descriptions that the rest of the codec shares by pointer. Primitives,
 * String, Object and Hashtable are made once and handed out again, while the factories that take
 * arguments make a new object on each call, so compare types with SameAs and not by pointer. Each
 * factory checks its arguments before it fills in the object, and throws std::invalid_argument
 * when they are unusable. Full names are composed here from the names of the parts, and type
 * identity rests on them.
 */
#include "engine/serial/Type.h"

#include <array>
#include <stdexcept>

namespace engine::nrbf {

namespace {

// The outer brackets hold the argument list, and each argument has its own pair because a
// qualified name contains commas itself. Two arguments K and V after D give "D[[K, library],[V,
// library]]". The arguments come as pointers, so the list copies no shared pointers, but they must
// still be intact: callers build the name before moving them away.
std::string GenericName(std::string_view definition, std::initializer_list<const TypePtr*> args) {
    std::string name(definition);
    name += '[';
    bool first = true;
    for (const TypePtr* arg : args) {
        if (!first)
            name += ',';
        first = false;
        name += '[';
        name += (*arg)->AssemblyQualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// Runs first in the factories, since they dereference the argument to compose a name.
void RequireType(const TypePtr& type) {
    if (!type)
        throw std::invalid_argument("nrbf: null type argument");
}

}  // namespace

TypePtr Type::Primitive(PrimitiveType primitive) {
    // Built on the first call and indexed directly by primitive code. Slot 0 and the slots of
    // codes that IsValidPrimitive refuses stay null.
    static const std::array<TypePtr, 17> cache = [] {
        std::array<TypePtr, 17> all{};
        for (std::uint8_t code = 1; code <= 16; ++code) {
            if (!IsValidPrimitive(code))
                continue;
            auto type = std::make_shared<Type>(Key{});
            type->kind_ = TypeKind::Primitive;
            type->primitive_ = static_cast<PrimitiveType>(code);
            type->valueType_ = true;
            type->name_ = "System." + std::string(PrimitiveName(type->primitive_));
            type->library_ = kCoreLibrary;
            all[code] = type;
        }
        return all;
    }();
    auto code = static_cast<std::uint8_t>(primitive);
    // Keeps a refused code from reaching one of the null slots.
    if (!IsValidPrimitive(code))
        throw std::invalid_argument("nrbf: not a primitive type");
    return cache[code];
}

TypePtr Type::String() {
    // Initialized once, even with several threads calling; later calls return the same pointer.
    // The value type flag stays false, so NullableOf refuses this type.
    static const TypePtr type = [] {
        auto t = std::make_shared<Type>(Key{});
        t->kind_ = TypeKind::String;
        t->name_ = "System.String";
        t->library_ = kCoreLibrary;
        return TypePtr(t);
    }();
    return type;
}

TypePtr Type::Object() {
    static const TypePtr type = [] {
        auto t = std::make_shared<Type>(Key{});
        t->kind_ = TypeKind::Object;
        t->name_ = "System.Object";
        t->library_ = kCoreLibrary;
        return TypePtr(t);
    }();
    return type;
}

TypePtr Type::Hashtable() {
    static const TypePtr type = [] {
        auto t = std::make_shared<Type>(Key{});
        t->kind_ = TypeKind::Hashtable;
        t->name_ = "System.Collections.Hashtable";
        t->library_ = kCoreLibrary;
        return TypePtr(t);
    }();
    return type;
}

TypePtr Type::ArrayOf(TypePtr element) {
    RequireType(element);
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::Array;
    // The suffix is added to the element's full name, so an array of Int32 arrays is
    // "System.Int32[][]".
    t->name_ = element->name() + "[]";
    // An array of a program type lives in that type's library.
    t->library_ = element->IsUserType() ? element->library() : std::string(kCoreLibrary);
    // Moved last, because the name and the library above are still read from it.
    t->first_ = std::move(element);
    return t;
}

TypePtr Type::ListOf(TypePtr element) {
    RequireType(element);
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::List;
    t->name_ = GenericName("System.Collections.Generic.List`1", {&element});
    t->library_ = kCoreLibrary;
    t->first_ = std::move(element);
    return t;
}

TypePtr Type::DictionaryOf(TypePtr key, TypePtr value) {
    RequireType(key);
    RequireType(value);
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::Dictionary;
    t->name_ = GenericName("System.Collections.Generic.Dictionary`2", {&key, &value});
    t->library_ = kCoreLibrary;
    t->first_ = std::move(key);
    t->second_ = std::move(value);
    return t;
}

TypePtr Type::KeyValuePairOf(TypePtr key, TypePtr value) {
    RequireType(key);
    RequireType(value);
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::KeyValuePair;
    t->valueType_ = true;
    t->name_ = GenericName("System.Collections.Generic.KeyValuePair`2", {&key, &value});
    t->library_ = kCoreLibrary;
    // The pair is also described as two fields, in the order key, value, so code that walks
    // fields() can treat it like a record. These are copies, which is why they come before the
    // moves below.
    t->fields_ = {Field{"key", key}, Field{"value", value}};
    t->first_ = std::move(key);
    t->second_ = std::move(value);
    return t;
}

TypePtr Type::NullableOf(TypePtr element) {
    RequireType(element);
    // A Nullable is marked as a value type itself, so the second test is needed: Nullable of
    // String fails the first, Nullable of Nullable of Int32 passes the first and fails the second.
    if (!element->IsValueType() || element->kind() == TypeKind::Nullable) {
        throw std::invalid_argument("nrbf: Nullable of a type that is not a value type: " + element->name());
    }
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::Nullable;
    t->valueType_ = true;
    t->name_ = GenericName("System.Nullable`1", {&element});
    t->library_ = kCoreLibrary;
    t->first_ = std::move(element);
    return t;
}

TypePtr Type::Enum(std::string name, std::string library, PrimitiveType underlying) {
    // Accepts the signed and unsigned integers of 8 to 64 bits; others, such as Boolean or Double,
    // throw.
    switch (underlying) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
            break;
        default:
            throw std::invalid_argument("nrbf: enum " + name + " needs an integer underlying type");
    }
    // Tested while both strings are still intact; they are moved into the type below.
    if (name.empty() || library.empty())
        throw std::invalid_argument("nrbf: enum needs a name and a library");
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::Enum;
    t->primitive_ = underlying;
    t->valueType_ = true;
    t->name_ = std::move(name);
    t->library_ = std::move(library);
    return t;
}

TypePtr Type::Record(std::string name, std::string library, bool valueType, std::vector<Field> fields) {
    if (name.empty() || library.empty())
        throw std::invalid_argument("nrbf: record needs a name and a library");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.empty())
            throw std::invalid_argument("nrbf: record " + name + " has an unnamed field");
        RequireType(fields[i].type);
        // Compares each field with those before it. Names must be unique because FieldIndex
        // returns the first match, so a second field of the same name could not be found. An empty
        // field list is accepted.
        for (std::size_t j = 0; j < i; ++j) {
            if (fields[j].name == fields[i].name) {
                throw std::invalid_argument("nrbf: record " + name + " repeats field " + fields[i].name);
            }
        }
    }
    auto t = std::make_shared<Type>(Key{});
    t->kind_ = TypeKind::Record;
    t->valueType_ = valueType;
    t->name_ = std::move(name);
    t->library_ = std::move(library);
    t->fields_ = std::move(fields);
    return t;
}

// The match is exact and case-sensitive, and the index follows the order in which the fields were
// given to Record.
int Type::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine::nrbf
