/*
 * Builds the nodes of an object graph, tells what each holds, compares them, and decides what a
 * declared slot may take. The storage variant's index is the kind, so a switch on kind() picks the
 * matching accessor. Composites sit behind shared pointers: a change made through one copy of a
 * Value shows in the other copies. There are two equalities: operator== compares contents, while
 * KeyEquals, used by the table lookups and matched by HashKey, takes composites by identity. Fits
 * is the type rule for slots; the constructors and Set do not apply it.
 */
#include "engine/serial/Value.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace engine::nrbf {

// A null pointer leaves the storage at its first alternative, so the result is a null Value and
// not a Record kind with nothing behind it. Code that switches on the kind dereferences AsRecord()
// without a check and depends on this. The four constructors below keep the same rule.
Value::Value(std::shared_ptr<Record> v) {
    if (v)
        storage_ = std::move(v);
}
Value::Value(std::shared_ptr<Array> v) {
    if (v)
        storage_ = std::move(v);
}
Value::Value(std::shared_ptr<List> v) {
    if (v)
        storage_ = std::move(v);
}
Value::Value(std::shared_ptr<Dictionary> v) {
    if (v)
        storage_ = std::move(v);
}
Value::Value(std::shared_ptr<Hashtable> v) {
    if (v)
        storage_ = std::move(v);
}

// Throws std::invalid_argument, from the Record constructor, when the type is null or not a record
// type.
Value Value::MakeRecord(TypePtr type) {
    return Value(std::make_shared<Record>(std::move(type)));
}

Value Value::MakeArray(TypePtr elementType, std::vector<Value> items) {
    return Value(std::make_shared<Array>(std::move(elementType), std::move(items)));
}

Value Value::MakeList(TypePtr elementType, std::vector<Value> items) {
    return Value(std::make_shared<List>(std::move(elementType), std::move(items)));
}

Value Value::MakeDictionary(TypePtr keyType, TypePtr valueType,
                            std::vector<std::pair<Value, Value>> entries) {
    return Value(std::make_shared<Dictionary>(std::move(keyType), std::move(valueType), std::move(entries)));
}

Value Value::MakeHashtable(std::vector<std::pair<Value, Value>> entries) {
    return Value(std::make_shared<Hashtable>(std::move(entries)));
}

// A range test on the order of ValueKind: Boolean to DateTime must stay contiguous, with String
// and Enum outside. A new kind has to go into the enum and the Storage variant at the same
// position, because kind() is a cast of the variant index.
bool Value::IsPrimitive() const {
    auto k = kind();
    return k >= ValueKind::Boolean && k <= ValueKind::DateTime;
}

// Constness is shallow: a const Value still hands out a mutable Record, since it holds a pointer
// to it. The Value keeps ownership, so the raw pointer is good only while some Value or shared
// pointer holds the object.
Record* Value::AsRecord() const {
    auto p = std::get_if<std::shared_ptr<Record>>(&storage_);
    return p ? p->get() : nullptr;
}
Array* Value::AsArray() const {
    auto p = std::get_if<std::shared_ptr<Array>>(&storage_);
    return p ? p->get() : nullptr;
}
List* Value::AsList() const {
    auto p = std::get_if<std::shared_ptr<List>>(&storage_);
    return p ? p->get() : nullptr;
}
Dictionary* Value::AsDictionary() const {
    auto p = std::get_if<std::shared_ptr<Dictionary>>(&storage_);
    return p ? p->get() : nullptr;
}
Hashtable* Value::AsHashtable() const {
    auto p = std::get_if<std::shared_ptr<Hashtable>>(&storage_);
    return p ? p->get() : nullptr;
}

PrimitiveType Value::Primitive() const {
    switch (kind()) {
        case ValueKind::Boolean:
            return PrimitiveType::Boolean;
        case ValueKind::Byte:
            return PrimitiveType::Byte;
        case ValueKind::SByte:
            return PrimitiveType::SByte;
        case ValueKind::Char:
            return PrimitiveType::Char;
        case ValueKind::Int16:
            return PrimitiveType::Int16;
        case ValueKind::UInt16:
            return PrimitiveType::UInt16;
        case ValueKind::Int32:
            return PrimitiveType::Int32;
        case ValueKind::UInt32:
            return PrimitiveType::UInt32;
        case ValueKind::Int64:
            return PrimitiveType::Int64;
        case ValueKind::UInt64:
            return PrimitiveType::UInt64;
        case ValueKind::Single:
            return PrimitiveType::Single;
        case ValueKind::Double:
            return PrimitiveType::Double;
        case ValueKind::Decimal:
            return PrimitiveType::Decimal;
        case ValueKind::TimeSpan:
            return PrimitiveType::TimeSpan;
        case ValueKind::DateTime:
            return PrimitiveType::DateTime;
        // Null, strings, enums and composites end here, so callers test IsPrimitive() first.
        default:
            throw std::logic_error("nrbf: not a primitive value");
    }
}

TypePtr Value::RuntimeType() const {
    // Primitives are settled first, which leaves the switch with the kinds that carry a type of
    // their own or have one fixed type.
    if (IsPrimitive())
        return Type::Primitive(Primitive());
    switch (kind()) {
        case ValueKind::String:
            return Type::String();
        case ValueKind::Enum:
            return AsEnum()->type;
        case ValueKind::Record:
            return AsRecord()->type;
        case ValueKind::Array:
            return AsArray()->type;
        case ValueKind::List:
            return AsList()->type;
        case ValueKind::Dictionary:
            return AsDictionary()->type;
        case ValueKind::Hashtable:
            return Type::Hashtable();
        // Null has no type. Callers that dereference the result must rule null out first, as
        // Describe does.
        default:
            return nullptr;
    }
}

namespace {

// Compares the pointers first, which is cheap and covers two nulls; only then are two separately
// built types compared through SameAs. One null against a type is unequal.
bool SameType(const TypePtr& a, const TypePtr& b) {
    if (a == b)
        return true;
    return a && b && a->SameAs(*b);
}

// Comparing bytes makes a NaN equal to a NaN with the same bits and keeps 0.0 apart from -0.0, the
// reverse of what == on floats does in both cases.
template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Order counts: the entries (1, a), (2, b) differ from (2, b), (1, a), though a lookup finds the
// same values in both. Keys are compared by content here, not by KeyEquals.
bool EntriesEqual(const std::vector<std::pair<Value, Value>>& a,
                  const std::vector<std::pair<Value, Value>>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].first == b[i].first) || !(a[i].second == b[i].second))
            return false;
    }
    return true;
}

}  // namespace

// Kinds must match before anything is read, so Int32 1 and Int64 1 are unequal, and each accessor
// below is known to return a non-null pointer for both sides.
bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
        case ValueKind::Single:
            return SameBits(*a.Get<float>(), *b.Get<float>());
        case ValueKind::Double:
            return SameBits(*a.Get<double>(), *b.Get<double>());
        case ValueKind::Enum:
            return SameType(a.AsEnum()->type, b.AsEnum()->type) && a.AsEnum()->value == b.AsEnum()->value;
        case ValueKind::Record: {
            auto* x = a.AsRecord();
            auto* y = b.AsRecord();
            // The same object is equal to itself without a walk. Otherwise the field vectors are
            // compared element by element, which comes back into this operator for nested values.
            return x == y || (SameType(x->type, y->type) && x->fields == y->fields);
        }
        case ValueKind::Array: {
            auto* x = a.AsArray();
            auto* y = b.AsArray();
            return x == y || (SameType(x->type, y->type) && x->items == y->items);
        }
        case ValueKind::List: {
            auto* x = a.AsList();
            auto* y = b.AsList();
            return x == y || (SameType(x->type, y->type) && x->items == y->items);
        }
        case ValueKind::Dictionary: {
            auto* x = a.AsDictionary();
            auto* y = b.AsDictionary();
            return x == y || (SameType(x->type, y->type) && EntriesEqual(x->entries, y->entries));
        }
        case ValueKind::Hashtable: {
            auto* x = a.AsHashtable();
            auto* y = b.AsHashtable();
            return x == y || EntriesEqual(x->entries, y->entries);
        }
        default:
            // Null, strings and the remaining primitives use the == of the held alternative.
            // Composites must not reach this line, as it would compare their pointers instead of
            // their contents.
            return a.storage() == b.storage();
    }
}

// Two separate lists with the same items are different keys, while two copies of one Value holding
// a list are the same key. Changing a composite therefore does not change which entry it finds.
bool Value::KeyEquals(const Value& a, const Value& b) {
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
        case ValueKind::Record:
        case ValueKind::Array:
        case ValueKind::List:
        case ValueKind::Dictionary:
        case ValueKind::Hashtable:
            return a.storage() == b.storage();  // shared_ptr identity
        default:
            // Floats keep the bitwise rule of operator==, so 0.0 and -0.0 are two keys.
            return a == b;
    }
}

// The type is checked before its fields are read. Each field then gets a value that matches its
// declared type, so a new record has exactly one entry in fields for each field of the type, at
// the same index.
Record::Record(TypePtr recordType) : type(std::move(recordType)) {
    if (!type || type->kind() != TypeKind::Record)
        throw std::invalid_argument("nrbf: Record needs a record type");
    fields.reserve(type->fields().size());
    for (const auto& field : type->fields())
        fields.push_back(DefaultValue(field.type));
}

// The returned pointer points into the fields vector and is lost if that vector reallocates. The
// index comes from the type, so fields must keep the length the constructor gave it.
Value* Record::Find(std::string_view name) {
    int i = type->FieldIndex(name);
    return i < 0 ? nullptr : &fields[static_cast<std::size_t>(i)];
}

const Value* Record::Find(std::string_view name) const {
    int i = type->FieldIndex(name);
    return i < 0 ? nullptr : &fields[static_cast<std::size_t>(i)];
}

Value& Record::operator[](std::string_view name) {
    Value* v = Find(name);
    if (!v)
        throw std::out_of_range("nrbf: " + type->name() + " has no field " + std::string(name));
    return *v;
}

const Value& Record::operator[](std::string_view name) const {
    const Value* v = Find(name);
    if (!v)
        throw std::out_of_range("nrbf: " + type->name() + " has no field " + std::string(name));
    return *v;
}

// The given type is that of the elements; the array type is made from it here. The values are
// taken as they come, and a wrong one is noticed only where Fits is applied.
Array::Array(TypePtr elementType, std::vector<Value> values)
    : type(Type::ArrayOf(std::move(elementType))), items(std::move(values)) {}

// The Typed constructor stores whatever type it gets, so the kind is checked here; elementType()
// relies on the type being an array type.
std::shared_ptr<Array> Array::OfType(TypePtr arrayType) {
    if (!arrayType || arrayType->kind() != TypeKind::Array)
        throw std::invalid_argument("nrbf: not an array type");
    return std::make_shared<Array>(Typed{}, std::move(arrayType));
}

std::shared_ptr<List> List::OfType(TypePtr listType) {
    if (!listType || listType->kind() != TypeKind::List)
        throw std::invalid_argument("nrbf: not a list type");
    return std::make_shared<List>(Typed{}, std::move(listType));
}

std::shared_ptr<Dictionary> Dictionary::OfType(TypePtr dictionaryType) {
    if (!dictionaryType || dictionaryType->kind() != TypeKind::Dictionary) {
        throw std::invalid_argument("nrbf: not a dictionary type");
    }
    return std::make_shared<Dictionary>(Typed{}, std::move(dictionaryType));
}

List::List(TypePtr elementType, std::vector<Value> values)
    : type(Type::ListOf(std::move(elementType))), items(std::move(values)) {}

Dictionary::Dictionary(TypePtr keyType, TypePtr valueType, std::vector<std::pair<Value, Value>> values)
    : type(Type::DictionaryOf(std::move(keyType), std::move(valueType))), entries(std::move(values)) {}

namespace {

// One body serves const and mutable tables: the return type follows the constness of Entries,
// giving const Value* or Value*. The search is linear, and with duplicate keys, which the
// constructors do not filter out, the first entry wins.
template <class Entries>
auto FindIn(Entries& entries, const Value& key) -> decltype(&entries.front().second) {
    for (auto& entry : entries) {
        if (Value::KeyEquals(entry.first, key))
            return &entry.second;
    }
    return nullptr;
}

}  // namespace

const Value* Dictionary::Find(const Value& key) const {
    return FindIn(entries, key);
}
Value* Dictionary::Find(const Value& key) {
    return FindIn(entries, key);
}
// A hit changes only the value, so the entry keeps its place and its original key. The slot is
// used before anything is added, since adding may move the entries and leave the pointer dangling.
void Dictionary::Set(Value key, Value value) {
    if (Value* slot = Find(key)) {
        *slot = std::move(value);
    } else {
        entries.emplace_back(std::move(key), std::move(value));
    }
}

const Value* Hashtable::Find(const Value& key) const {
    return FindIn(entries, key);
}
Value* Hashtable::Find(const Value& key) {
    return FindIn(entries, key);
}
// Works as Dictionary::Set does: a known key keeps its position and a new one goes to the end.
void Hashtable::Set(Value key, Value value) {
    if (Value* slot = Find(key)) {
        *slot = std::move(value);
    } else {
        entries.emplace_back(std::move(key), std::move(value));
    }
}

// Keys that KeyEquals calls equal must hash alike, while unequal ones may collide. Composites
// therefore hash by address, matching their comparison by identity; hashing their contents would
// also change the hash when an item changes.
std::size_t HashKey(const Value& key) {
    switch (key.kind()) {
        case ValueKind::String:
            return std::hash<std::string>{}(*key.AsString());
        case ValueKind::Enum:
            // The type is left out, so equal numbers of two enum types collide and KeyEquals tells
            // them apart. The xor gives an enum a different hash from an Int64 of the same number.
            return std::hash<std::int64_t>{}(key.AsEnum()->value) ^ 0x9e3779b97f4a7c15ULL;
        case ValueKind::Record:
            return std::hash<const void*>{}(key.AsRecord());
        case ValueKind::Array:
            return std::hash<const void*>{}(key.AsArray());
        case ValueKind::List:
            return std::hash<const void*>{}(key.AsList());
        case ValueKind::Dictionary:
            return std::hash<const void*>{}(key.AsDictionary());
        case ValueKind::Hashtable:
            return std::hash<const void*>{}(key.AsHashtable());
        default:
            return std::visit(
                [](const auto& v) -> std::size_t {
                    using T = std::decay_t<decltype(v)>;
                    // Covers bool, the integers and both float types. 0.0 and -0.0 may share a
                    // hash although they are different keys, which costs a comparison and nothing
                    // more.
                    if constexpr (std::is_arithmetic_v<T>) {
                        return std::hash<T>{}(v);
                    } else if constexpr (std::is_same_v<T, DateTime>) {
                        return std::hash<std::uint64_t>{}(v.raw);
                    } else if constexpr (std::is_same_v<T, TimeSpan>) {
                        return std::hash<std::int64_t>{}(v.ticks);
                    } else if constexpr (std::is_same_v<T, Char>) {
                        return std::hash<char32_t>{}(v.code);
                    } else if constexpr (std::is_same_v<T, Decimal>) {
                        return std::hash<std::string>{}(v.text);
                    } else {
                        // At run time this is the null key. Strings, enums and composites were
                        // handled by the switch, but the visitor must still compile for them.
                        return 0;
                    }
                },
                key.storage());
    }
}

// The type must not be null. The result is chosen so that Fits accepts it for the same type: zero
// for primitives and enums, a filled record for structs, null for what may be null.
Value DefaultValue(const TypePtr& type) {
    switch (type->kind()) {
        case TypeKind::Primitive:
            switch (type->primitive()) {
                case PrimitiveType::Boolean:
                    return Value(false);
                case PrimitiveType::Byte:
                    return Value(std::uint8_t{0});
                case PrimitiveType::SByte:
                    return Value::SByte(0);
                case PrimitiveType::Char:
                    return Value(Char{});
                case PrimitiveType::Int16:
                    return Value::Int16(0);
                case PrimitiveType::UInt16:
                    return Value::UInt16(0);
                case PrimitiveType::Int32:
                    return Value(std::int32_t{0});
                case PrimitiveType::UInt32:
                    return Value(std::uint32_t{0});
                case PrimitiveType::Int64:
                    return Value(std::int64_t{0});
                case PrimitiveType::UInt64:
                    return Value(std::uint64_t{0});
                case PrimitiveType::Single:
                    return Value(0.0f);
                case PrimitiveType::Double:
                    return Value(0.0);
                case PrimitiveType::Decimal:
                    // A Decimal is held as text, so its zero has to be spelled out.
                    return Value(Decimal{"0"});
                case PrimitiveType::TimeSpan:
                    return Value(TimeSpan{});
                case PrimitiveType::DateTime:
                    return Value(DateTime{});
            }
            return Value();
        case TypeKind::Enum:
            return Value::Enum(type, 0);
        case TypeKind::Record:
            // Every call makes a new struct record, so two struct fields never share one object.
            // Its own fields are filled through the Record constructor, which comes back here; a
            // reference record stays null and ends that recursion.
            return type->IsValueType() ? Value::MakeRecord(type) : Value();
        default:
            return Value();
    }
}

bool Fits(const Type& declared, const Value& value) {
    switch (declared.kind()) {
        case TypeKind::Object:
            return true;
        case TypeKind::Primitive:
            // The primitive must match exactly, without widening: an Int32 does not fit an Int64
            // slot. IsPrimitive() goes first because Primitive() throws for other kinds, null
            // among them.
            return value.IsPrimitive() && value.Primitive() == declared.primitive();
        case TypeKind::String:
            return value.IsNull() || value.kind() == ValueKind::String;
        case TypeKind::Enum:
            return value.kind() == ValueKind::Enum && value.AsEnum()->type->SameAs(declared);
        case TypeKind::Nullable:
            // A nullable holds either null or the plain element value; there is no wrapper, so 5
            // in a nullable Int32 is simply an Int32.
            return value.IsNull() || Fits(*declared.element(), value);
        // No ValueKind stands for a pair; pairs exist only as entries of a dictionary.
        case TypeKind::KeyValuePair:
            return false;
        default:
            break;
    }
    // Reached for records, arrays, lists, dictionaries and hash tables. Of these, a record that is
    // a value type refuses null.
    if (value.IsNull())
        return !declared.IsValueType();
    const Type* actual = nullptr;
    switch (value.kind()) {
        case ValueKind::Record:
            actual = value.AsRecord()->type.get();
            break;
        case ValueKind::Array:
            actual = value.AsArray()->type.get();
            break;
        case ValueKind::List:
            actual = value.AsList()->type.get();
            break;
        case ValueKind::Dictionary:
            actual = value.AsDictionary()->type.get();
            break;
        // A Hashtable node carries no type, so comparing the declared kind is the whole test.
        case ValueKind::Hashtable:
            return declared.kind() == TypeKind::Hashtable;
        default:
            return false;
    }
    // The types must be the same; element types are not converted, so fitting each item of a list
    // is not enough for the list itself to fit.
    return actual == &declared || actual->SameAs(declared);
}

// Null is answered first because RuntimeType() returns a null pointer for it.
std::string Describe(const Value& value) {
    if (value.IsNull())
        return "null";
    return value.RuntimeType()->name();
}

}  // namespace engine::nrbf
