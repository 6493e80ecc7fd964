#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serial/Primitives.h"
#include "engine/serial/Type.h"

namespace engine::nrbf {

struct Record;
struct Array;
struct List;
struct Dictionary;
struct Hashtable;

// A boxed program enum: its type and its number.
struct EnumValue {
    TypePtr type;
    std::int64_t value = 0;

    friend bool operator==(const EnumValue& a, const EnumValue& b) {
        return a.value == b.value && (a.type == b.type || (a.type && b.type && a.type->SameAs(*b.type)));
    }
};

enum class ValueKind {
    Null,
    Boolean,
    Byte,
    SByte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    TimeSpan,
    DateTime,
    String,
    Enum,
    Record,
    Array,
    List,
    Dictionary,
    Hashtable,
};

// One node of an object graph. Primitives, strings and enums are held by value; records, arrays, lists,
// dictionaries and hash tables by shared pointer, so a graph keeps the sharing it had in the stream (two
// slots that held one object hold one object). A copy of a Value shares the same composite.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, Char, std::int16_t,
                                 std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                                 float, double, Decimal, TimeSpan, DateTime, std::string, EnumValue,
                                 std::shared_ptr<Record>, std::shared_ptr<Array>, std::shared_ptr<List>,
                                 std::shared_ptr<Dictionary>, std::shared_ptr<Hashtable>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : storage_(v) {}
    Value(std::uint8_t v) : storage_(v) {}
    Value(std::int32_t v) : storage_(v) {}
    Value(std::uint32_t v) : storage_(v) {}
    Value(std::int64_t v) : storage_(v) {}
    Value(std::uint64_t v) : storage_(v) {}
    Value(float v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    Value(DateTime v) : storage_(v) {}
    Value(TimeSpan v) : storage_(v) {}
    Value(Char v) : storage_(v) {}
    Value(Decimal v) : storage_(std::move(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(std::string_view v) : storage_(std::string(v)) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(EnumValue v) : storage_(std::move(v)) {}
    Value(std::shared_ptr<Record> v);
    Value(std::shared_ptr<Array> v);
    Value(std::shared_ptr<List> v);
    Value(std::shared_ptr<Dictionary> v);
    Value(std::shared_ptr<Hashtable> v);
    template <class T>
    Value(T*) = delete;  // no pointer silently turning into a bool

    static Value SByte(std::int8_t v) { return FromStorage(v); }
    static Value Int16(std::int16_t v) { return FromStorage(v); }
    static Value UInt16(std::uint16_t v) { return FromStorage(v); }
    static Value Enum(TypePtr type, std::int64_t value) { return Value(EnumValue{std::move(type), value}); }
    // A record of `type` with every field at its default (zero, false, null, a default struct).
    static Value MakeRecord(TypePtr type);
    static Value MakeArray(TypePtr elementType, std::vector<Value> items = {});
    static Value MakeList(TypePtr elementType, std::vector<Value> items = {});
    static Value MakeDictionary(TypePtr keyType, TypePtr valueType,
                                std::vector<std::pair<Value, Value>> entries = {});
    static Value MakeHashtable(std::vector<std::pair<Value, Value>> entries = {});

    ValueKind kind() const { return static_cast<ValueKind>(storage_.index()); }
    bool IsNull() const { return storage_.index() == 0; }
    bool IsPrimitive() const;
    const Storage& storage() const { return storage_; }

    // The held alternative, or null when the value holds something else.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&storage_);
    }
    template <class T>
    T* Get() {
        return std::get_if<T>(&storage_);
    }

    const bool* AsBoolean() const { return Get<bool>(); }
    const std::int32_t* AsInt32() const { return Get<std::int32_t>(); }
    const std::int64_t* AsInt64() const { return Get<std::int64_t>(); }
    const float* AsSingle() const { return Get<float>(); }
    const double* AsDouble() const { return Get<double>(); }
    const DateTime* AsDateTime() const { return Get<DateTime>(); }
    const std::string* AsString() const { return Get<std::string>(); }
    const EnumValue* AsEnum() const { return Get<EnumValue>(); }
    Record* AsRecord() const;
    Array* AsArray() const;
    List* AsList() const;
    Dictionary* AsDictionary() const;
    Hashtable* AsHashtable() const;

    // The type of what is held: Int32, String, the enum's or record's type, List`1[[T]], ...; null for null.
    TypePtr RuntimeType() const;
    // The primitive code of a primitive value (IsPrimitive() must be true).
    PrimitiveType Primitive() const;

    // Deep equality: same kinds, same primitives (floats bit for bit), same types and contents.
    friend bool operator==(const Value& a, const Value& b);
    // Equality as a key: primitives, strings and enums by value, composites by identity.
    static bool KeyEquals(const Value& a, const Value& b);

private:
    template <class T>
    static Value FromStorage(T v) {
        Value out;
        out.storage_ = std::move(v);
        return out;
    }

    Storage storage_;
};

struct Record {
    explicit Record(TypePtr recordType);

    TypePtr type;
    std::vector<Value> fields;  // in the order of type->fields()

    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;
    // The named field; std::out_of_range for a name the type does not have (a programming error).
    Value& operator[](std::string_view name);
    const Value& operator[](std::string_view name) const;
};

// The composites take their element types, or (OfType) their full type when the caller already has it.
struct Array {
    struct Typed {};
    Array(Typed, TypePtr arrayType) : type(std::move(arrayType)) {}
    explicit Array(TypePtr elementType, std::vector<Value> values = {});
    static std::shared_ptr<Array> OfType(TypePtr arrayType);
    const TypePtr& elementType() const { return type->element(); }

    TypePtr type;  // T[]
    std::vector<Value> items;
};

struct List {
    struct Typed {};
    List(Typed, TypePtr listType) : type(std::move(listType)) {}
    explicit List(TypePtr elementType, std::vector<Value> values = {});
    static std::shared_ptr<List> OfType(TypePtr listType);
    const TypePtr& elementType() const { return type->element(); }

    TypePtr type;  // List`1[[T]]
    std::vector<Value> items;
};

struct Dictionary {
    struct Typed {};
    Dictionary(Typed, TypePtr dictionaryType) : type(std::move(dictionaryType)) {}
    Dictionary(TypePtr keyType, TypePtr valueType, std::vector<std::pair<Value, Value>> values = {});
    static std::shared_ptr<Dictionary> OfType(TypePtr dictionaryType);
    const TypePtr& keyType() const { return type->key(); }
    const TypePtr& valueType() const { return type->value(); }
    // The value under `key` (Value::KeyEquals), or null.
    const Value* Find(const Value& key) const;
    Value* Find(const Value& key);
    // Replaces the value under `key`, or adds the entry at the end.
    void Set(Value key, Value value);

    TypePtr type;                                  // Dictionary`2[[K],[V]]
    std::vector<std::pair<Value, Value>> entries;  // in enumeration order
};

struct Hashtable {
    explicit Hashtable(std::vector<std::pair<Value, Value>> values = {}) : entries(std::move(values)) {}
    const Value* Find(const Value& key) const;
    Value* Find(const Value& key);
    void Set(Value key, Value value);

    std::vector<std::pair<Value, Value>> entries;
};

// A hash consistent with Value::KeyEquals, for sets of keys.
std::size_t HashKey(const Value& key);

// The value a field of `type` has before anything is stored in it.
Value DefaultValue(const TypePtr& type);
// Whether `value` may be stored in a slot declared as `declared` (null fits reference types and nullables).
bool Fits(const Type& declared, const Value& value);
// A short description of what a value holds, for error messages ("Int32", "null", "List`1[[...]]").
std::string Describe(const Value& value);

}  // namespace engine::nrbf
