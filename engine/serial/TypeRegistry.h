#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Result.h"
#include "engine/serial/Type.h"
#include "engine/serial/TypeName.h"

namespace engine::nrbf {

// The whitelist of program types a reader may bind. A stream names its classes; the reader turns a name
// into a type only through this registry (program enums and records registered here by code) or through
// the fixed set of system types the codec knows (primitives, String, Object, Hashtable, List`1,
// Dictionary`2, KeyValuePair`2, Nullable`1 and arrays of those). Nothing is ever loaded by name.
//
// Program types are matched by full class name; the library recorded in the stream is not compared, so
// a build whose library name differs still reads its files.
class TypeRegistry {
public:
    TypePtr RegisterEnum(std::string name, std::string library,
                         PrimitiveType underlying = PrimitiveType::Int32);
    TypePtr RegisterRecord(std::string name, std::string library, bool valueType, std::vector<Field> fields);
    // Adds a program type made elsewhere. Registering a second, different type under a name already taken
    // is a programming error (std::logic_error); registering the same type again does nothing.
    const TypePtr& Register(TypePtr userType);

    // The registered program type of that full name, or null.
    TypePtr Find(std::string_view name) const;
    // Turns a type name of the stream into a type, or an error for anything outside the whitelist.
    Result<TypePtr> Resolve(std::string_view typeName) const;
    Result<TypePtr> Resolve(const TypeName& typeName) const;

private:
    std::map<std::string, TypePtr, std::less<>> types_;
};

}  // namespace engine::nrbf
