#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Primitives.h"

namespace engine::nrbf {

class Type;
using TypePtr = std::shared_ptr<const Type>;

// The library every system type lives in, as the stream names it.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class TypeKind {
    Primitive,     // Int32, Boolean, DateTime, ...
    String,        // System.String
    Object,        // System.Object: a slot that takes any value
    Enum,          // a program enum, boxed with its one member "value__"
    Record,        // a program class or struct with named fields
    Array,         // T[]
    List,          // System.Collections.Generic.List`1[[T]]
    Dictionary,    // System.Collections.Generic.Dictionary`2[[K],[V]]
    KeyValuePair,  // the entries of a Dictionary in the stream; never a value of its own
    Hashtable,     // System.Collections.Hashtable
    Nullable,      // System.Nullable`1[[T]]
};

struct Field {
    std::string name;
    TypePtr type;
};

// A .NET type as the stream describes it. Immutable and shared; two types are the same when their kinds
// and full names match.
class Type {
public:
    static TypePtr Primitive(PrimitiveType primitive);
    static TypePtr Boolean() { return Primitive(PrimitiveType::Boolean); }
    static TypePtr Byte() { return Primitive(PrimitiveType::Byte); }
    static TypePtr Int32() { return Primitive(PrimitiveType::Int32); }
    static TypePtr Int64() { return Primitive(PrimitiveType::Int64); }
    static TypePtr Single() { return Primitive(PrimitiveType::Single); }
    static TypePtr Double() { return Primitive(PrimitiveType::Double); }
    static TypePtr DateTime() { return Primitive(PrimitiveType::DateTime); }
    static TypePtr String();
    static TypePtr Object();
    static TypePtr Hashtable();
    static TypePtr ArrayOf(TypePtr element);
    static TypePtr ListOf(TypePtr element);
    static TypePtr DictionaryOf(TypePtr key, TypePtr value);
    static TypePtr KeyValuePairOf(TypePtr key, TypePtr value);
    // Only value types can be made nullable; anything else is a programming error (std::invalid_argument).
    static TypePtr NullableOf(TypePtr element);
    // A program enum; `library` is the full library name ("Korvane.GameApp, Version=0.0.0.0, ...").
    static TypePtr Enum(std::string name, std::string library,
                        PrimitiveType underlying = PrimitiveType::Int32);
    // A program class (valueType false: may be null, may be shared) or struct (valueType true).
    static TypePtr Record(std::string name, std::string library, bool valueType, std::vector<Field> fields);

    TypeKind kind() const { return kind_; }
    // Primitive: the primitive; Enum: the underlying primitive.
    PrimitiveType primitive() const { return primitive_; }
    // The full name as the stream writes it: "System.Int32", "SaveData",
    // "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]", "G.PackageInfo[]".
    const std::string& name() const { return name_; }
    const std::string& library() const { return library_; }
    std::string AssemblyQualifiedName() const { return name_ + ", " + library_; }

    bool IsUserType() const { return kind_ == TypeKind::Enum || kind_ == TypeKind::Record; }
    bool IsValueType() const { return valueType_; }
    // Array, List, Nullable: the element; Dictionary, KeyValuePair: the key.
    const TypePtr& element() const { return first_; }
    const TypePtr& key() const { return first_; }
    const TypePtr& value() const { return second_; }
    const std::vector<Field>& fields() const { return fields_; }
    // Index of the field, or -1.
    int FieldIndex(std::string_view name) const;

    bool SameAs(const Type& other) const { return kind_ == other.kind_ && name_ == other.name_; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Only the factories above can name the key.
    explicit Type(Key) {}

private:
    TypeKind kind_ = TypeKind::Object;
    PrimitiveType primitive_ = PrimitiveType::Int32;
    bool valueType_ = false;
    std::string name_;
    std::string library_;
    TypePtr first_;
    TypePtr second_;
    std::vector<Field> fields_;
};

}  // namespace engine::nrbf
