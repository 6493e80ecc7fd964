/*
 * Converts between C++ objects and the stream's Value tree, with the rule for each type picked at
 * compile time by Codec. Binding fills tables keyed by C++ type, and the general Codec looks its
 * type up there when it converts. A record conversion walks the bound accessors, each handing one
 * member to that member's own codec, so nested structs, lists and maps recurse in the same way.
 * Bad data comes back as an Error whose path is put together while the calls return, whereas an
 * unbound type throws std::logic_error.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serial/Result.h"
#include "engine/serial/TypeRegistry.h"
#include "engine/serial/Value.h"

namespace engine::nrbf {

class Binder;

// How one C++ type maps to a stream type. Specialised below for the built-in kinds:
//   bool, int32_t, int64_t, uint8_t, float, double, DateTime,
//   TimeSpan                                                       -> the primitive
//   std::string                                                    -> String (null reads as "")
//   std::vector<T>                                                 -> List`1[[T]] (null reads as empty)
//   std::map<K, V>                                                 -> Dictionary`2[[K],[V]] (null reads as
//   empty) std::optional<T>                                               -> Nullable`1[[T]] for value types,
//   else T
//                                                                     with null kept as nullopt
//   Value                                                          -> Object (anything)
//   a C++ enum or struct bound with Binder::BindEnum / BindRecord  -> that program type (a null record
//                                                                     reads as a default-made one)
template <class T>
struct Codec;

// Binds C++ enums and structs to program types and registers those types in a TypeRegistry, so the
// reader accepts them and values convert both ways:
//
//   Binder binder(registry);
//   binder.BindEnum<DataStoreKey>("VellTools.Common.DataStore.DataStoreKey", kLibrary);
//   binder.BindRecord<NameData>("VellGames.Korvane.DataHelpers.Data.NameData", kLibrary, /*valueType=*/true)
//       .Field("Name", &NameData::Name)
//       .Field("ChangeCount", &NameData::ChangeCount)
//       .Field("Avatar", &NameData::Avatar)
//       .Done();
//   Value v = binder.ToValue(nameData);
//   Result<NameData> back = binder.FromValue<NameData>(v);
//
// A field type that is neither built in nor bound yet is a programming error (std::logic_error at
// binding time): bind nested types first.
class Binder {
public:
    // The registry is held by reference and used again at later bindings, so it must outlive the
    // binder, just as the binder must outlive a RecordBuilder it hands out.
    explicit Binder(TypeRegistry& registry) : registry_(registry) {}

    // How a bound record reads and writes one field.
    struct Access {
        // The object pointer is untyped so that accessors of different structs fit one table. It
        // must point to the struct the record was bound for, since the accessors cast it back
        // without a check.
        std::function<Value(const Binder&, const void*)> to;
        std::function<std::optional<Error>(const Binder&, const Value&, void*)> from;
    };
    // accesses[i] serves field i of the type: Field() appends to both lists in one call, and the
    // general Codec indexes the record's fields with the same i.
    struct RecordEntry {
        TypePtr type;
        std::vector<Access> accesses;
    };

    template <class T>
    class RecordBuilder {
    public:
        template <class F>
        RecordBuilder& Field(std::string name, F T::*member) {
            // The lookup happens here rather than in Done(), so the error for an unbound type
            // comes from the call that names the field. T itself is not bound until Done(), so a
            // field that is a vector of T inside T throws too.
            TypePtr type = Codec<F>::TypeOf(binder_);
            fields_.push_back(engine::nrbf::Field{name, type});
            Access access;
            access.to = [member](const Binder& b, const void* object) {
                return Codec<F>::To(b, static_cast<const T*>(object)->*member);
            };
            access.from = [member, name](const Binder& b, const Value& v,
                                         void* object) -> std::optional<Error> {
                // Puts the member name in front while the error travels outward. A bad third item
                // in a member Items gives "Items: [2] holds ..., expected ...", and the record's
                // codec then adds its type name and a dot.
                if (auto error = Codec<F>::From(b, v, static_cast<T*>(object)->*member)) {
                    return Error{name + ": " + error->message};
                }
                return std::nullopt;
            };
            accesses_.push_back(std::move(access));
            return *this;
        }

        // Registers the record and returns its type.
        TypePtr Done() {
            // Moves the collected names, fields and accessors out of the builder, so Done()
            // belongs at the end of the chain and is called once. Registration comes first because
            // the entry stored for T needs the TypePtr it returns.
            TypePtr type = binder_.registry_.RegisterRecord(std::move(name_), std::move(library_), valueType_,
                                                            std::move(fields_));
            binder_.records_[std::type_index(typeid(T))] = RecordEntry{type, std::move(accesses_)};
            return type;
        }

    private:
        friend class Binder;
        RecordBuilder(Binder& binder, std::string name, std::string library, bool valueType)
            : binder_(binder), name_(std::move(name)), library_(std::move(library)), valueType_(valueType) {}

        Binder& binder_;
        std::string name_;
        std::string library_;
        bool valueType_;
        std::vector<engine::nrbf::Field> fields_;
        std::vector<Access> accesses_;
    };

    template <class E>
    TypePtr BindEnum(std::string name, std::string library) {
        static_assert(std::is_enum_v<E>, "BindEnum takes an enum");
        TypePtr type = registry_.RegisterEnum(std::move(name), std::move(library), UnderlyingOf<E>());
        enums_[std::type_index(typeid(E))] = type;
        return type;
    }

    // Registers nothing yet: the returned builder gathers fields, and Done() does the
    // registration. T must be default-constructible because reading a record starts from T{}.
    template <class T>
    RecordBuilder<T> BindRecord(std::string name, std::string library, bool valueType) {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "BindRecord takes a default-constructible struct");
        return RecordBuilder<T>(*this, std::move(name), std::move(library), valueType);
    }

    // The stream type of a C++ type (built in or bound).
    template <class T>
    TypePtr TypeOf() const {
        return Codec<T>::TypeOf(*this);
    }

    template <class T>
    Value ToValue(const T& object) const {
        return Codec<T>::To(*this, object);
    }

    // Fails when the value does not have the shape of T (wrong kind, wrong record type, a field of the
    // wrong type).
    template <class T>
    Result<T> FromValue(const Value& value) const {
        // Decodes into a local, so a failure halfway through a record or list hands the caller an
        // Error and no half-filled object.
        T out{};
        if (auto error = Codec<T>::From(*this, value, out))
            return *error;
        return out;
    }

    // Used by the codecs of bound types.
    TypePtr EnumType(std::type_index t) const {
        auto it = enums_.find(t);
        if (it == enums_.end())
            throw std::logic_error(std::string("nrbf: enum not bound: ") + t.name());
        return it->second;
    }

    const RecordEntry& RecordOf(std::type_index t) const {
        auto it = records_.find(t);
        if (it == records_.end())
            throw std::logic_error(std::string("nrbf: record not bound: ") + t.name());
        return it->second;
    }

private:
    // Picks the primitive that carries the enum's numbers: a base of std::uint8_t gives Byte. An
    // enum class with no stated base has int underneath, matches none of the tests and takes the
    // Int32 at the end.
    template <class E>
    static PrimitiveType UnderlyingOf() {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_same_v<U, std::uint8_t>)
            return PrimitiveType::Byte;
        if constexpr (std::is_same_v<U, std::int8_t>)
            return PrimitiveType::SByte;
        if constexpr (std::is_same_v<U, std::int16_t>)
            return PrimitiveType::Int16;
        if constexpr (std::is_same_v<U, std::uint16_t>)
            return PrimitiveType::UInt16;
        if constexpr (std::is_same_v<U, std::uint32_t>)
            return PrimitiveType::UInt32;
        if constexpr (std::is_same_v<U, std::int64_t>)
            return PrimitiveType::Int64;
        if constexpr (std::is_same_v<U, std::uint64_t>)
            return PrimitiveType::UInt64;
        return PrimitiveType::Int32;
    }

    TypeRegistry& registry_;
    std::unordered_map<std::type_index, TypePtr> enums_;
    std::unordered_map<std::type_index, RecordEntry> records_;
};

namespace detail {

// Says what was found and what was wanted, but not where: callers further out add the index,
// member and type name.
inline Error Mismatch(const Value& v, const TypePtr& expected) {
    return Error{"holds " + Describe(v) + ", expected " + expected->name()};
}

template <class T, PrimitiveType P>
struct PrimitiveCodec {
    static TypePtr TypeOf(const Binder&) { return Type::Primitive(P); }
    static Value To(const Binder&, const T& v) { return Value(v); }
    // Get returns a pointer to the stored number, so kinds must match exactly: an Int32 value does
    // not widen into an std::int64_t member but gives a mismatch.
    static std::optional<Error> From(const Binder&, const Value& v, T& out) {
        const T* p = v.Get<T>();
        if (!p)
            return Mismatch(v, Type::Primitive(P));
        out = *p;
        return std::nullopt;
    }
};

}  // namespace detail

template <>
struct Codec<bool> : detail::PrimitiveCodec<bool, PrimitiveType::Boolean> {};
template <>
struct Codec<std::int32_t> : detail::PrimitiveCodec<std::int32_t, PrimitiveType::Int32> {};
template <>
struct Codec<std::int64_t> : detail::PrimitiveCodec<std::int64_t, PrimitiveType::Int64> {};
template <>
struct Codec<std::uint8_t> : detail::PrimitiveCodec<std::uint8_t, PrimitiveType::Byte> {};
template <>
struct Codec<float> : detail::PrimitiveCodec<float, PrimitiveType::Single> {};
template <>
struct Codec<double> : detail::PrimitiveCodec<double, PrimitiveType::Double> {};
template <>
struct Codec<DateTime> : detail::PrimitiveCodec<DateTime, PrimitiveType::DateTime> {};
template <>
struct Codec<TimeSpan> : detail::PrimitiveCodec<TimeSpan, PrimitiveType::TimeSpan> {};

template <>
struct Codec<std::string> {
    static TypePtr TypeOf(const Binder&) { return Type::String(); }
    static Value To(const Binder&, const std::string& v) { return Value(v); }
    static std::optional<Error> From(const Binder&, const Value& v, std::string& out) {
        // Null and empty text merge here: a null string that is read and written again comes out
        // as an empty String. An optional string keeps the two apart.
        if (v.IsNull()) {
            out.clear();
            return std::nullopt;
        }
        const std::string* p = v.AsString();
        if (!p)
            return detail::Mismatch(v, Type::String());
        out = *p;
        return std::nullopt;
    }
};

// Passes the value through unchanged in both directions, so From has no failing case.
template <>
struct Codec<Value> {
    static TypePtr TypeOf(const Binder&) { return Type::Object(); }
    static Value To(const Binder&, const Value& v) { return v; }
    static std::optional<Error> From(const Binder&, const Value& v, Value& out) {
        out = v;
        return std::nullopt;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static TypePtr TypeOf(const Binder& b) { return Type::ListOf(Codec<T>::TypeOf(b)); }
    static Value To(const Binder& b, const std::vector<T>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const auto& x : v)
            items.push_back(Codec<T>::To(b, x));
        return Value::MakeList(Codec<T>::TypeOf(b), std::move(items));
    }
    // The target is emptied first, so a null list and a list without items both end up empty. To()
    // does not produce null, so a null list turns into an empty one once it is written back.
    static std::optional<Error> From(const Binder& b, const Value& v, std::vector<T>& out) {
        out.clear();
        if (v.IsNull())
            return std::nullopt;
        const List* list = v.AsList();
        if (!list)
            return detail::Mismatch(v, TypeOf(b));
        out.reserve(list->items.size());
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            T x{};
            if (auto error = Codec<T>::From(b, list->items[i], x)) {
                return Error{"[" + std::to_string(i) + "] " + error->message};
            }
            out.push_back(std::move(x));
        }
        return std::nullopt;
    }
};

template <class K, class V>
struct Codec<std::map<K, V>> {
    static TypePtr TypeOf(const Binder& b) {
        return Type::DictionaryOf(Codec<K>::TypeOf(b), Codec<V>::TypeOf(b));
    }
    // Entries come out in the key order of std::map, whatever order the map was filled in.
    static Value To(const Binder& b, const std::map<K, V>& m) {
        std::vector<std::pair<Value, Value>> entries;
        entries.reserve(m.size());
        for (const auto& [k, x] : m)
            entries.emplace_back(Codec<K>::To(b, k), Codec<V>::To(b, x));
        return Value::MakeDictionary(Codec<K>::TypeOf(b), Codec<V>::TypeOf(b), std::move(entries));
    }
    static std::optional<Error> From(const Binder& b, const Value& v, std::map<K, V>& out) {
        out.clear();
        if (v.IsNull())
            return std::nullopt;
        const Dictionary* dict = v.AsDictionary();
        if (!dict)
            return detail::Mismatch(v, TypeOf(b));
        for (const auto& [key, value] : dict->entries) {
            K k{};
            V x{};
            if (auto error = Codec<K>::From(b, key, k))
                return Error{"key " + error->message};
            if (auto error = Codec<V>::From(b, value, x))
                return Error{"value " + error->message};
            // emplace keeps the first entry if a later key compares equal to it.
            out.emplace(std::move(k), std::move(x));
        }
        return std::nullopt;
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static TypePtr TypeOf(const Binder& b) {
        // A reference type can already be null in the stream and needs no wrapper; a value type
        // cannot, so it is wrapped. An optional std::int32_t becomes a Nullable of Int32, an
        // optional std::string just String.
        TypePtr inner = Codec<T>::TypeOf(b);
        return inner->IsValueType() ? Type::NullableOf(inner) : inner;
    }
    static Value To(const Binder& b, const std::optional<T>& v) { return v ? Codec<T>::To(b, *v) : Value(); }
    static std::optional<Error> From(const Binder& b, const Value& v, std::optional<T>& out) {
        // Null has to be caught before the inner codec runs: those of strings, lists, maps and
        // records accept null and would turn it into an empty or default value instead of nullopt.
        if (v.IsNull()) {
            out.reset();
            return std::nullopt;
        }
        T x{};
        if (auto error = Codec<T>::From(b, v, x))
            return error;
        out = std::move(x);
        return std::nullopt;
    }
};

// Bound enums and records: everything without a codec of its own.
template <class T>
struct Codec {
    // Specialisations win over this template, which is why std::string and vectors, themselves
    // default-constructible classes, do not land here. The assertion turns an unsupported type,
    // such as a pointer, into a readable compile error.
    static_assert(std::is_enum_v<T> || (std::is_class_v<T> && std::is_default_constructible_v<T>),
                  "no codec for this type: bind it as an enum or record");

    static TypePtr TypeOf(const Binder& b) {
        if constexpr (std::is_enum_v<T>) {
            return b.EnumType(std::type_index(typeid(T)));
        } else {
            return b.RecordOf(std::type_index(typeid(T))).type;
        }
    }

    static Value To(const Binder& b, const T& object) {
        if constexpr (std::is_enum_v<T>) {
            // Enum numbers travel as signed 64-bit. The largest std::uint64_t becomes -1 here, and
            // the cast in From turns -1 back into it.
            return Value::Enum(TypeOf(b), static_cast<std::int64_t>(object));
        } else {
            const auto& entry = b.RecordOf(std::type_index(typeid(T)));
            Value v = Value::MakeRecord(entry.type);
            auto* r = v.AsRecord();
            for (std::size_t i = 0; i < entry.accesses.size(); ++i)
                r->fields[i] = entry.accesses[i].to(b, &object);
            return v;
        }
    }

    static std::optional<Error> From(const Binder& b, const Value& v, T& out) {
        if constexpr (std::is_enum_v<T>) {
            const EnumValue* e = v.AsEnum();
            TypePtr type = TypeOf(b);
            // The type is compared as well as the kind, so an enum of another program type is
            // refused even if its number would fit.
            if (!e || !e->type->SameAs(*type))
                return detail::Mismatch(v, type);
            out = static_cast<T>(e->value);
            return std::nullopt;
        } else {
            const auto& entry = b.RecordOf(std::type_index(typeid(T)));
            // Clears what the caller had in the object, so members from an earlier read cannot
            // survive a null record.
            out = T{};
            if (v.IsNull())
                return std::nullopt;
            const auto* r = v.AsRecord();
            if (!r || !r->type->SameAs(*entry.type))
                return detail::Mismatch(v, entry.type);
            for (std::size_t i = 0; i < entry.accesses.size(); ++i) {
                if (auto error = entry.accesses[i].from(b, r->fields[i], &out)) {
                    return Error{entry.type->name() + "." + error->message};
                }
            }
            return std::nullopt;
        }
    }
};

}  // namespace engine::nrbf
