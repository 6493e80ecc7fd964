/*
 * Holds the whitelist of program types and turns type names into Type objects. Registration adds
 * enums and records by full name; resolving parses a name, looks up its plain parts among the
 * system types and the registered ones, and builds generic and array types around them. Misuse
 * while registering throws std::logic_error, while a name that cannot be resolved gives an Error.
 */
#include "engine/serial/TypeRegistry.h"

#include <stdexcept>

namespace engine::nrbf {

namespace {

// Gives null for an unknown name. The transparent comparison lets a string_view be looked up
// without making a string.
TypePtr SystemType(std::string_view name) {
    static const std::map<std::string, TypePtr, std::less<>> known = [] {
        std::map<std::string, TypePtr, std::less<>> all;
        for (std::uint8_t code = 1; code <= 16; ++code) {
            if (!IsValidPrimitive(code))
                continue;
            auto type = Type::Primitive(static_cast<PrimitiveType>(code));
            all.emplace(type->name(), type);
        }
        all.emplace(Type::String()->name(), Type::String());
        all.emplace(Type::Object()->name(), Type::Object());
        all.emplace(Type::Hashtable()->name(), Type::Hashtable());
        return all;
    }();
    auto it = known.find(name);
    return it == known.end() ? nullptr : it->second;
}

}  // namespace

TypePtr TypeRegistry::RegisterEnum(std::string name, std::string library, PrimitiveType underlying) {
    return Register(Type::Enum(std::move(name), std::move(library), underlying));
}

TypePtr TypeRegistry::RegisterRecord(std::string name, std::string library, bool valueType,
                                     std::vector<Field> fields) {
    return Register(Type::Record(std::move(name), std::move(library), valueType, std::move(fields)));
}

const TypePtr& TypeRegistry::Register(TypePtr userType) {
    if (!userType || !userType->IsUserType()) {
        throw std::logic_error("nrbf: only program enums and records can be registered");
    }
    // Resolve asks for system types first, so a program type under such a name could never be
    // found.
    if (SystemType(userType->name()))
        throw std::logic_error("nrbf: " + userType->name() + " is a system type");
    auto [it, added] = types_.emplace(userType->name(), userType);
    // Registering the same object again is harmless, but a second object with the same name
    // throws, even if its contents are equal: the pointers are compared.
    if (!added && it->second != userType) {
        throw std::logic_error("nrbf: type " + userType->name() + " registered twice");
    }
    return it->second;
}

TypePtr TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

// Names that come in as text go through the parser first, and its default nesting limit also
// bounds the recursion in the overload below.
Result<TypePtr> TypeRegistry::Resolve(std::string_view typeName) const {
    auto parsed = ParseTypeName(typeName);
    if (!parsed)
        return parsed.error();
    return Resolve(*parsed);
}

Result<TypePtr> TypeRegistry::Resolve(const TypeName& typeName) const {
    TypePtr type;
    const auto& name = typeName.name;
    const auto& args = typeName.arguments;
    if (args.empty()) {
        type = SystemType(name);
        if (!type)
            type = Find(name);
        if (!type)
            return Error{"type not allowed: " + name};
    } else {
        std::vector<TypePtr> resolved;
        // Arguments are resolved first, by the same rules, so one disallowed type at any depth
        // refuses the whole name.
        for (const auto& arg : args) {
            auto r = Resolve(arg);
            if (!r)
                return r.error();
            resolved.push_back(*r);
        }
        if (name == "System.Collections.Generic.List`1" && resolved.size() == 1) {
            type = Type::ListOf(resolved[0]);
        } else if (name == "System.Collections.Generic.Dictionary`2" && resolved.size() == 2) {
            type = Type::DictionaryOf(resolved[0], resolved[1]);
        } else if (name == "System.Collections.Generic.KeyValuePair`2" && resolved.size() == 2) {
            type = Type::KeyValuePairOf(resolved[0], resolved[1]);
        } else if (name == "System.Nullable`1" && resolved.size() == 1) {
            // The same condition makes NullableOf throw; testing it here turns a bad name into an
            // Error.
            if (!resolved[0]->IsValueType() || resolved[0]->kind() == TypeKind::Nullable) {
                return Error{"Nullable of a type that is not a value type: " + resolved[0]->name()};
            }
            type = Type::NullableOf(resolved[0]);
        } else {
            // A known generic with the wrong number of arguments also lands here, such as List`1
            // with two.
            return Error{"type not allowed: " + name + " with " + std::to_string(args.size()) + " arguments"};
        }
    }
    // Each rank wraps the type once more: System.Int32 with two ranks becomes an array of Int32
    // arrays.
    for (int i = 0; i < typeName.arrayRanks; ++i)
        type = Type::ArrayOf(type);
    return type;
}

}  // namespace engine::nrbf
