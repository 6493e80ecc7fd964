/*
 * Turns a graph of Value nodes into one byte stream, appended to the caller's buffer. Writer makes
 * a fresh Emit for each write; it first walks the graph to refuse cycles and deep nesting, then
 * writes the header, the root, and a queue of further objects until that is empty. Slots put
 * strings, enums and structs inline but only an id for reference objects, whose bodies wait in the
 * queue. Ids, libraries and class layouts already written are remembered so that later records can
 * refer to them. Errors travel as a Failure exception, and the public methods turn it into an
 * Error after cutting the buffer back.
 */
#include "engine/serial/Writer.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/serial/Format.h"

namespace engine::nrbf {

namespace {

using namespace format;

// Private to this file: thrown by Fail, caught in WriteTo. It does not derive from std::exception,
// so it has its own handler there and its message is passed on without a prefix.
struct Failure {
    std::string message;
};

// Being noreturn, it lets callers go on without a dead return, and lets code after a failed check
// count on the condition.
[[noreturn]] void Fail(std::string message) {
    throw Failure{std::move(message)};
}

// Bucket counts as the platform's tables size them: a prime no smaller than asked.
std::int32_t PrimeAtLeast(std::size_t n) {
    // The smallest answer is 3, also for 0 entries. For 8 the loop tries 8 (even), 9 (3 times 3),
    // 10 (even) and returns 11.
    if (n < 3)
        n = 3;
    for (;; ++n) {
        bool prime = n % 2 != 0 || n == 2;
        // Even numbers are already out, so odd divisors up to the square root are enough. The flag
        // in the condition ends the loop at the first divisor found.
        for (std::size_t d = 3; prime && d * d <= n; d += 2)
            prime = n % d != 0;
        if (prime)
            return static_cast<std::int32_t>(n);
    }
}

// How a declared type appears in member type information.
struct MemberType {
    std::uint8_t binaryType = kObject;
    std::uint8_t primitive = 0;
    // Points at a string owned by someone else, usually the Type. That owner must live until the
    // record using this description has been written.
    const std::string* className = nullptr;
    const std::string* library = nullptr;  // kClass only
};

// Sorts a declared type into the code the stream uses for it, plus what must follow that code: a
// primitive code, a class name, or a class name with its library. The result points into the given
// type and must not outlive it.
MemberType MemberTypeOf(const Type& type) {
    switch (type.kind()) {
        case TypeKind::Primitive:
            return {kPrimitive, static_cast<std::uint8_t>(type.primitive())};
        case TypeKind::String:
            return {kString};
        case TypeKind::Object:
            return {kObject};
        case TypeKind::Enum:
        case TypeKind::Record:
            return {kClass, 0, &type.name(), &type.library()};
        case TypeKind::Array: {
            // An array is classed by its element: Int32[] becomes kPrimitiveArray with the code of
            // Int32, an array of records becomes kClass under the array's own name and library,
            // and an array of arrays falls to kSystemClass.
            const Type& element = *type.element();
            switch (element.kind()) {
                case TypeKind::Primitive:
                    return {kPrimitiveArray, static_cast<std::uint8_t>(element.primitive())};
                case TypeKind::String:
                    return {kStringArray};
                case TypeKind::Object:
                    return {kObjectArray};
                case TypeKind::Enum:
                case TypeKind::Record:
                    return {kClass, 0, &type.name(), &type.library()};
                default:
                    return {kSystemClass, 0, &type.name()};
            }
        }
        // Lists, dictionaries, hash tables and nullables are named without a library.
        default:
            return {kSystemClass, 0, &type.name()};
    }
}

// A member of a class record as written: its name and declared type.
struct MemberSpec {
    std::string_view name;
    const Type* type;
    MemberType info;  // overrides MemberTypeOf(*type) when type is null
};

// Holds the state of a single write. The ids and remembered layouts mean something only within one
// stream, so an Emit must not be run twice.
class Emit {
public:
    Emit(std::vector<std::uint8_t>& out, const WriteLimits& limits) : out_(out), limits_(limits) {}

    void Run(const Value& root) {
        if (root.IsNull())
            Fail("the root object cannot be null");
        // This has to come before the first byte and before any id is given out, because
        // WriteObject and the queue take it for granted that the graph has no cycles.
        CheckGraph(root, 0);
        U8(kHeader);
        // This first number is the root's id. It is written as a constant, so the NewId() call
        // below must be the first one of the stream, which returns 1.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        std::int32_t id = NewId();
        if (IsReference(root))
            ids_.emplace(Identity(root), id);
        WriteObject(root, id, 0);
        while (!queue_.empty()) {
            // The job is moved out before the pop because WriteJob adds to this queue while it
            // runs. Its Value shares ownership, so the object stays alive until it is written.
            // First in, first out gives the order of the bodies in the stream.
            Job job = std::move(queue_.front());
            queue_.pop_front();
            WriteJob(job);
        }
        // The end mark goes after the last queued body, since each id handed out by a reference
        // must have its object before it.
        U8(kMessageEnd);
    }

private:
    // Something referenced by id and written after the object that refers to it.
    struct Job {
        // Object is a graph node of its own. The other kinds are parts that have no node: the
        // backing array of a list, the comparer and pair array of a dictionary, the key and value
        // arrays of a hash table.
        enum class Kind { Object, ListItems, Comparer, Pairs, Keys, Values } kind;
        // For a part, this is the owner, from which the part is worked out when its turn comes.
        Value value;
        std::int32_t id;
    };

    // ---- bytes ----

    void U8(std::uint8_t v) { out_.push_back(v); }
    // Appends the value's bytes as they lie in memory, in the machine's byte order. The width
    // comes from T, so callers cast to the exact type the stream expects.
    template <class T>
    void Raw(T v) {
        // The offset is taken before the resize and data() after it, since growing may move the
        // buffer.
        std::size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &v, sizeof(T));
    }
    void I32(std::int32_t v) { Raw(v); }

    // Length in bytes first, seven bits at a time with the lowest group first, and the high bit
    // set while more follow. A length of 300 gives AC 02; an empty string is the single byte 00.
    void String(std::string_view s) {
        if (s.size() > 0x7FFFFFFFu)
            Fail("string too long");
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes one code point as UTF-8 without a length, since the lead byte tells how many follow.
    // U+20AC takes the third branch and gives E2 82 AC.
    void CharBytes(char32_t c) {
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            U8(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Fail("char out of range");
        }
    }

    // Writes the bare bytes with no type mark, so the reader must already know the type from the
    // member information, the array record or a preceding code.
    void PrimitiveBytes(const Value& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // Must stand before the arithmetic case, which bool would also satisfy; here it is
                // written as one byte, 1 or 0.
                if constexpr (std::is_same_v<T, bool>) {
                    U8(x ? 1 : 0);
                } else if constexpr (std::is_arithmetic_v<T>) {
                    Raw(x);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    Raw(x.raw);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Raw(x.ticks);
                } else if constexpr (std::is_same_v<T, Char>) {
                    CharBytes(x.code);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    // A Decimal goes out as its text with a length prefix, not as a fixed number
                    // of bytes.
                    String(x.text);
                } else {
                    Fail("not a primitive");
                }
            },
            v.storage());
    }

    // ---- identities ----

    static bool IsReference(const Value& v) {
        switch (v.kind()) {
            case ValueKind::Record:
                // Structs are records too but count as values: each slot gets its own inline copy
                // and no id is looked up for them.
                return !v.AsRecord()->type->IsValueType();
            case ValueKind::Array:
            case ValueKind::List:
            case ValueKind::Dictionary:
            case ValueKind::Hashtable:
                return true;
            default:
                return false;
        }
    }

    // The address of the composite, which two Values share exactly when they share the object.
    // Structs have one as well, unlike in IsReference, because CheckGraph must walk into their
    // fields.
    static const void* Identity(const Value& v) {
        switch (v.kind()) {
            case ValueKind::Record:
                return v.AsRecord();
            case ValueKind::Array:
                return v.AsArray();
            case ValueKind::List:
                return v.AsList();
            case ValueKind::Dictionary:
                return v.AsDictionary();
            case ValueKind::Hashtable:
                return v.AsHashtable();
            default:
                return nullptr;
        }
    }

    std::int32_t NewId() {
        // Tested before the increment, so the counter cannot overflow. Objects, libraries and the
        // parts of composites all draw from this one sequence.
        if (nextId_ == 0x7FFFFFFF)
            Fail("too many objects");
        return nextId_++;
    }

    // Refuses cycles and over-deep nesting before a byte is written, so writing never loops.
    void CheckGraph(const Value& v, std::size_t depth) {
        // Null, primitives, strings and enums have no identity and no children, so they end the
        // walk before the depth is tested.
        const void* identity = Identity(v);
        if (!identity)
            return;
        if (depth > limits_.maxDepth)
            Fail("objects nest too deeply");
        // State 1 marks an object on the path now being walked, 2 one that is finished. Meeting a
        // 1 means the object contains itself; meeting a 2 is ordinary sharing, and it is not
        // walked again.
        auto [it, added] = state_.emplace(identity, 1);
        if (!added) {
            if (it->second == 1)
                Fail("reference cycle");
            return;
        }
        auto visit = [&](const Value& child) { CheckGraph(child, depth + 1); };
        switch (v.kind()) {
            case ValueKind::Record:
                for (const auto& f : v.AsRecord()->fields)
                    visit(f);
                break;
            case ValueKind::Array:
                for (const auto& x : v.AsArray()->items)
                    visit(x);
                break;
            case ValueKind::List:
                for (const auto& x : v.AsList()->items)
                    visit(x);
                break;
            case ValueKind::Dictionary:
                for (const auto& [k, x] : v.AsDictionary()->entries) {
                    visit(k);
                    visit(x);
                }
                break;
            case ValueKind::Hashtable:
                for (const auto& [k, x] : v.AsHashtable()->entries) {
                    visit(k);
                    visit(x);
                }
                break;
            default:
                break;
        }
        // Looked up again because the recursive calls add to the map, and a rehash makes the old
        // iterator invalid.
        it = state_.find(identity);
        it->second = 2;
    }

    // ---- records ----

    std::int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end())
            return it->second;
        // The first use of a library writes its record at once, into the current position of the
        // stream. Callers must therefore ask for the id before they start the record that needs
        // it.
        std::int32_t id = NewId();
        libraries_.emplace(name, id);
        U8(kBinaryLibrary);
        I32(id);
        String(name);
        return id;
    }

    // Writes the class record header: the full metadata the first time a type is seen, a reference to it
    // afterwards. `key` tells apart layouts of one type (an empty dictionary has no pairs member).
    // Writes a reference to the metadata of an earlier object of the same layout, if there is one.
    // Keys are names held by types and caches that outlive the write, so the address of a key's text
    // finds it again without hashing the (long, generic) name each time.
    bool Reuse(std::int32_t id, std::string_view key) {
        // Looks up by address first and by text second. When an equal name sits at another
        // address, as with two separately built types, the text finds it and that address is
        // remembered for next time.
        std::int32_t metadataId = 0;
        if (auto fast = metadataByAddress_.find(key.data()); fast != metadataByAddress_.end()) {
            metadataId = fast->second;
        } else if (auto it = metadata_.find(key); it != metadata_.end()) {
            metadataId = it->second;
            metadataByAddress_.emplace(key.data(), metadataId);
        } else {
            // Nothing has been written at this point, so the caller is free to go on with the full
            // header.
            return false;
        }
        U8(kClassWithId);
        I32(id);
        // Names the earlier object whose header carried the full layout; the values that follow
        // are read by that layout.
        I32(metadataId);
        return true;
    }

    void ClassHeader(std::int32_t id, const std::string& className, const std::string* library,
                     std::string_view key, const std::vector<MemberSpec>& members) {
        // WriteObject also calls Reuse itself for enums, records and lists, to avoid building the
        // member list when it is not needed. The other callers rely on this check.
        if (Reuse(id, key))
            return;
        // Libraries go first, also those only named by member types.
        std::int32_t libraryId = library ? LibraryId(*library) : 0;
        // These ids are collected now because LibraryId may write a record of its own, which would
        // otherwise land in the middle of the class record.
        std::vector<std::int32_t> memberLibraries(members.size(), 0);
        for (std::size_t i = 0; i < members.size(); ++i) {
            const MemberType& t = members[i].info;
            if (t.binaryType == kClass)
                memberLibraries[i] = LibraryId(*t.library);
        }
        U8(library ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
        I32(id);
        String(className);
        I32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members)
            String(m.name);
        // The layout is in columns: all names, then all type codes, then the extra data for the
        // members that need it. For a list of Int32 the codes are primitive array, primitive,
        // primitive, followed by three Int32 codes.
        for (const auto& m : members)
            U8(m.info.binaryType);
        for (std::size_t i = 0; i < members.size(); ++i) {
            const MemberType& t = members[i].info;
            switch (t.binaryType) {
                case kPrimitive:
                case kPrimitiveArray:
                    U8(t.primitive);
                    break;
                case kSystemClass:
                    String(*t.className);
                    break;
                case kClass:
                    String(*t.className);
                    I32(memberLibraries[i]);
                    break;
                // Strings, objects and arrays of those are fully told by their code and add
                // nothing.
                default:
                    break;
            }
        }
        if (library)
            I32(libraryId);
        // From here on, this object's id stands for the layout. Anything written under the same
        // key must have the same members in the same order.
        metadata_.emplace(key, id);
        metadataByAddress_.emplace(key.data(), id);
    }

    // Keeps bare pointers to the name and into the type, so both must outlive the spec. Callers
    // hold a freshly made type in a local for that reason.
    static MemberSpec Spec(std::string_view name, const Type& type) {
        return {name, &type, MemberTypeOf(type)};
    }

    void WriteObject(const Value& v, std::int32_t id, std::size_t depth) {
        // Counts inline nesting, such as structs within structs. Queued objects start again from
        // 0, since they do not deepen the call stack.
        if (depth > limits_.maxDepth)
            Fail("objects nest too deeply");
        switch (v.kind()) {
            case ValueKind::String:
                U8(kBinaryObjectString);
                I32(id);
                String(*v.AsString());
                return;
            case ValueKind::Enum: {
                const EnumValue& e = *v.AsEnum();
                const Type& type = *e.type;
                auto underlying = Type::Primitive(type.primitive());
                // On a hit Reuse has already written the short header, and just the number remains
                // to be written.
                if (!Reuse(id, type.name())) {
                    ClassHeader(id, type.name(), &type.library(), type.name(),
                                {Spec("value__", *underlying)});
                }
                WriteEnumNumber(type.primitive(), e.value);
                return;
            }
            case ValueKind::Record: {
                const Record& r = *v.AsRecord();
                const Type& type = *r.type;
                if (!Reuse(id, type.name())) {
                    std::vector<MemberSpec> members;
                    members.reserve(type.fields().size());
                    for (const auto& f : type.fields())
                        members.push_back(Spec(f.name, *f.type));
                    ClassHeader(id, type.name(), &type.library(), type.name(), members);
                }
                // The loop below pairs fields with the type by index, and the reader expects
                // exactly as many values as the header names. The vector is public, so its length
                // is checked here.
                if (r.fields.size() != type.fields().size())
                    Fail(type.name() + " has the wrong number of fields");
                for (std::size_t i = 0; i < r.fields.size(); ++i) {
                    WriteSlot(*type.fields()[i].type, r.fields[i], depth, type.fields()[i].name);
                }
                return;
            }
            case ValueKind::Array:
                WriteArray(*v.AsArray()->type->element(), v.AsArray()->items, id, depth);
                return;
            case ValueKind::List: {
                const List& list = *v.AsList();
                // A list is written as an object with three members. Its items go into a separate
                // array object, queued below, so the values here must follow the order _items,
                // _size, _version.
                if (!Reuse(id, list.type->name())) {
                    auto itemsType = Type::ArrayOf(list.elementType());
                    const Type& int32 = *Type::Int32();
                    ClassHeader(id, list.type->name(), nullptr, list.type->name(),
                                {Spec("_items", *itemsType), Spec("_size", int32), Spec("_version", int32)});
                }
                Reference(Job::Kind::ListItems, v);
                I32(static_cast<std::int32_t>(list.items.size()));
                // The same count fills _version: a list of 3 items writes 3 twice.
                I32(static_cast<std::int32_t>(list.items.size()));
                return;
            }
            case ValueKind::Dictionary: {
                const Dictionary& dict = *v.AsDictionary();
                const Type& int32 = *Type::Int32();
                // The reference stays good while other dictionary types are added, and the specs
                // below point at its strings.
                const DictNames& names = NamesOf(dict);
                MemberSpec comparerSpec{"Comparer", nullptr, MemberType{kSystemClass, 0, &names.comparer}};
                auto count = static_cast<std::int32_t>(dict.entries.size());
                // Empty and filled dictionaries have different members under one class name. The
                // separate key keeps them apart; with a shared one, a filled dictionary could
                // refer to a layout that lacks its pairs.
                if (dict.entries.empty()) {
                    // An empty dictionary has no buckets and so no pairs member.
                    ClassHeader(id, dict.type->name(), nullptr, names.emptyKey,
                                {Spec("Version", int32), comparerSpec, Spec("HashSize", int32)});
                    I32(0);
                    Reference(Job::Kind::Comparer, v);
                    I32(0);
                    return;
                }
                MemberSpec pairsSpec{"KeyValuePairs", nullptr, MemberType{kSystemClass, 0, &names.pairArray}};
                ClassHeader(id, dict.type->name(), nullptr, dict.type->name(),
                            {Spec("Version", int32), comparerSpec, Spec("HashSize", int32), pairsSpec});
                // The entry count serves as the version, and the hash size is a prime derived from
                // it: 8 entries give 8 and 11.
                I32(count);
                Reference(Job::Kind::Comparer, v);
                I32(PrimeAtLeast(dict.entries.size()));
                Reference(Job::Kind::Pairs, v);
                return;
            }
            case ValueKind::Hashtable: {
                const Hashtable& table = *v.AsHashtable();
                // Static, because the member specs point at these strings and the layout table
                // remembers the address of the name's text.
                static const std::string comparer = "System.Collections.IComparer";
                static const std::string provider = "System.Collections.IHashCodeProvider";
                static const std::string name = kHashtableName;
                auto objects = Type::ArrayOf(Type::Object());
                ClassHeader(
                    id, name, nullptr, name,
                    {Spec("LoadFactor", *Type::Single()), Spec("Version", *Type::Int32()),
                     MemberSpec{"Comparer", nullptr, MemberType{kSystemClass, 0, &comparer}},
                     MemberSpec{"HashCodeProvider", nullptr, MemberType{kSystemClass, 0, &provider}},
                     Spec("HashSize", *Type::Int32()), Spec("Keys", *objects), Spec("Values", *objects)});
                Raw(0.72f);
                I32(static_cast<std::int32_t>(table.entries.size()));
                // The two nulls stand for Comparer and HashCodeProvider, in the order of the
                // member list.
                U8(kObjectNull);
                U8(kObjectNull);
                // The size leaves room for the load factor: 10 entries give 13.9, cut to 13, plus
                // 1 is 14, and the next prime is 17. An empty table gets 3.
                I32(PrimeAtLeast(static_cast<std::size_t>(static_cast<double>(table.entries.size()) / 0.72) +
                                 1));
                // Keys and values become two object arrays written from the same entry list, so
                // equal positions belong together.
                Reference(Job::Kind::Keys, v);
                Reference(Job::Kind::Values, v);
                return;
            }
            default: {
                // A primitive at the root is boxed as its system class.
                if (!v.IsPrimitive())
                    Fail("cannot write " + Describe(v));
                // A date takes two members instead of m_value, the tick count and the raw 64 bits.
                if (const DateTime* date = v.AsDateTime()) {
                    static const std::string name = "System.DateTime";
                    ClassHeader(id, name, nullptr, name,
                                {Spec("ticks", *Type::Int64()),
                                 Spec("dateData", *Type::Primitive(PrimitiveType::UInt64))});
                    Raw(date->Ticks());
                    Raw(date->raw);
                    return;
                }
                auto type = Type::Primitive(v.Primitive());
                ClassHeader(id, type->name(), nullptr, type->name(), {Spec("m_value", *type)});
                PrimitiveBytes(v);
                return;
            }
        }
    }

    // The number is held in 64 bits and cut to the width of the enum's underlying type, because
    // the reader takes exactly that many bytes. For example, -1 is one byte FF as SByte and four
    // of them as Int32.
    void WriteEnumNumber(PrimitiveType underlying, std::int64_t n) {
        switch (underlying) {
            case PrimitiveType::Byte:
                Raw(static_cast<std::uint8_t>(n));
                break;
            case PrimitiveType::SByte:
                Raw(static_cast<std::int8_t>(n));
                break;
            case PrimitiveType::Int16:
                Raw(static_cast<std::int16_t>(n));
                break;
            case PrimitiveType::UInt16:
                Raw(static_cast<std::uint16_t>(n));
                break;
            case PrimitiveType::Int32:
                Raw(static_cast<std::int32_t>(n));
                break;
            case PrimitiveType::UInt32:
                Raw(static_cast<std::uint32_t>(n));
                break;
            case PrimitiveType::UInt64:
                Raw(static_cast<std::uint64_t>(n));
                break;
            // What is left is Int64, written in full.
            default:
                Raw(n);
                break;
        }
    }

    // Names a dictionary type needs in the stream, made once per type and write.
    struct DictNames {
        std::string comparer;
        TypePtr pairType;
        std::string pairArray;
        std::string emptyKey;  // the metadata key of the empty layout
        // These specs point into the key and value types, which the graph being written keeps
        // alive.
        std::vector<MemberSpec> pairMembers;
    };

    const DictNames& NamesOf(const Dictionary& dict) {
        // Cached by type name, so many dictionaries of one type build these strings once.
        auto it = dictNames_.find(dict.type->name());
        if (it != dictNames_.end())
            return it->second;
        DictNames names;
        names.comparer = ComparerName(dict);
        names.pairType = Type::KeyValuePairOf(dict.keyType(), dict.valueType());
        names.pairArray = names.pairType->name() + "[]";
        names.emptyKey = dict.type->name() + "|empty";
        names.pairMembers = {Spec("key", *dict.keyType()), Spec("value", *dict.valueType())};
        // The map does not move its nodes, so the returned reference, and the text addresses that
        // Reuse remembers, hold for the rest of the write.
        return dictNames_.emplace(dict.type->name(), std::move(names)).first->second;
    }

    // The comparer the platform picks for the key type: enums get the enum comparer, types that compare
    // themselves the generic one, anything else the object comparer.
    static std::string ComparerName(const Dictionary& dict) {
        const Type& key = *dict.keyType();
        const char* definition = key.kind() == TypeKind::Enum ? kEnumComparer
                                 : key.kind() == TypeKind::Primitive || key.kind() == TypeKind::String
                                     ? kGenericComparer
                                     : kObjectComparer;
        // The key type is given with its assembly, in double brackets, as the single type argument
        // of the comparer.
        return std::string(definition) + "[[" + key.AssemblyQualifiedName() + "]]";
    }

    // For parts of a composite, which belong to one owner and are never shared; hence a new id
    // each time and no lookup in ids_. The bytes written here are the member's value, so the call
    // must stand at that member's place.
    void Reference(Job::Kind kind, const Value& owner) {
        std::int32_t id = NewId();
        queue_.push_back(Job{kind, owner, id});
        U8(kMemberReference);
        I32(id);
    }

    void WriteJob(const Job& job) {
        switch (job.kind) {
            case Job::Kind::Object:
                WriteObject(job.value, job.id, 0);
                return;
            case Job::Kind::ListItems: {
                const List& list = *job.value.AsList();
                WriteArray(*list.elementType(), list.items, job.id, 0);
                return;
            }
            case Job::Kind::Comparer: {
                const DictNames& names = NamesOf(*job.value.AsDictionary());
                // A comparer has no members, so its header is the whole object. Later dictionaries
                // of the same type write the short form with a new id.
                ClassHeader(job.id, names.comparer, nullptr, names.comparer, {});
                return;
            }
            case Job::Kind::Pairs: {
                const Dictionary& dict = *job.value.AsDictionary();
                const DictNames& names = NamesOf(dict);
                const std::string& pairName = names.pairType->name();
                // A one-dimensional array whose element type is named once. Each pair then follows
                // inline as a class record with its own id, and the pair layout is spelled out
                // only the first time.
                U8(kBinaryArray);
                I32(job.id);
                U8(kSingle);
                I32(1);
                I32(static_cast<std::int32_t>(dict.entries.size()));
                U8(kSystemClass);
                String(pairName);
                for (const auto& [key, value] : dict.entries) {
                    // Needed in addition to the slot check, because a null fits a key declared as
                    // String or Object.
                    if (key.IsNull())
                        Fail("null dictionary key");
                    ClassHeader(NewId(), pairName, nullptr, pairName, names.pairMembers);
                    WriteSlot(*dict.keyType(), key, 1, "key");
                    WriteSlot(*dict.valueType(), value, 1, "value");
                }
                return;
            }
            // Both arrays come from the same loop over the entries. Null keys are refused, while a
            // null value is written as a null element.
            case Job::Kind::Keys:
            case Job::Kind::Values: {
                const Hashtable& table = *job.value.AsHashtable();
                U8(kArraySingleObject);
                I32(job.id);
                I32(static_cast<std::int32_t>(table.entries.size()));
                const Type& object = *Type::Object();
                for (const auto& [key, value] : table.entries) {
                    if (job.kind == Job::Kind::Keys) {
                        if (key.IsNull())
                            Fail("null hash table key");
                        WriteSlot(object, key, 0, "key");
                    } else {
                        WriteSlot(object, value, 0, "value");
                    }
                }
                return;
            }
        }
    }

    // The array form depends on the element type: primitives are packed without marks, strings and
    // objects have record codes of their own, and the rest need a record that names the element
    // type.
    void WriteArray(const Type& element, const std::vector<Value>& items, std::int32_t id,
                    std::size_t depth) {
        auto length = static_cast<std::int32_t>(items.size());
        switch (element.kind()) {
            case TypeKind::Primitive:
                U8(kArraySinglePrimitive);
                I32(id);
                I32(length);
                U8(static_cast<std::uint8_t>(element.primitive()));
                for (const auto& item : items) {
                    // Each item is checked because packed elements carry no type: one of another
                    // width would shift everything after it.
                    if (!Fits(element, item))
                        Fail("array of " + element.name() + " holds " + Describe(item));
                    PrimitiveBytes(item);
                }
                return;
            case TypeKind::String:
                U8(kArraySingleString);
                I32(id);
                I32(length);
                break;
            case TypeKind::Object:
                U8(kArraySingleObject);
                I32(id);
                I32(length);
                break;
            default: {
                MemberType t = MemberTypeOf(element);
                // Asked for before the array record begins, since a library seen for the first
                // time writes its own record.
                std::int32_t library = t.binaryType == kClass ? LibraryId(*t.library) : 0;
                U8(kBinaryArray);
                I32(id);
                U8(kSingle);
                I32(1);
                I32(length);
                U8(t.binaryType);
                switch (t.binaryType) {
                    // The element is itself a primitive array: for Int32[][] the code of Int32
                    // follows.
                    case kPrimitiveArray:
                        U8(t.primitive);
                        break;
                    case kSystemClass:
                        String(*t.className);
                        break;
                    case kClass:
                        String(*t.className);
                        I32(library);
                        break;
                    default:
                        break;
                }
                break;
            }
        }
        // There is no step in the loop header because a run of nulls advances by its whole length.
        // The items a, null, null, null, b become a, one record for three nulls, and b.
        for (std::size_t i = 0; i < items.size();) {
            if (items[i].IsNull()) {
                std::size_t run = 1;
                while (i + run < items.size() && items[i + run].IsNull())
                    ++run;
                // One check covers the run, as its items are all null. It refuses nulls in arrays
                // of enums or structs.
                if (!Fits(element, items[i]))
                    Fail("array of " + element.name() + " holds null");
                if (run == 1) {
                    U8(kObjectNull);
                } else if (run < 256) {
                    U8(kObjectNullMultiple256);
                    U8(static_cast<std::uint8_t>(run));
                } else {
                    U8(kObjectNullMultiple);
                    I32(static_cast<std::int32_t>(run));
                }
                i += run;
                continue;
            }
            WriteSlot(element, items[i], depth, "element");
            ++i;
        }
    }

    // A member or element value of declared type `declared`.
    void WriteSlot(const Type& declared, const Value& v, std::size_t depth, std::string_view what) {
        // Everything below rests on this check, as the declared type decides the form and a value
        // of another type would be misread. The name passed in appears only in the message.
        if (!Fits(declared, v)) {
            Fail(std::string(what) + " of type " + declared.name() + " cannot hold " + Describe(v));
        }
        // The header has already given the primitive type, so the bytes go out without a mark.
        if (declared.kind() == TypeKind::Primitive) {
            PrimitiveBytes(v);
            return;
        }
        if (v.IsNull()) {
            U8(kObjectNull);
            return;
        }
        // Here the slot is Object or a nullable, so the value must state its type. An Int32 in an
        // Object slot is the mark, the code of Int32, then four bytes.
        if (v.IsPrimitive()) {
            U8(kMemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(v.Primitive()));
            PrimitiveBytes(v);
            return;
        }
        if (IsReference(v)) {
            const void* identity = Identity(v);
            // The first slot to meet an object gives it an id and queues its body; later slots
            // write that same id. This keeps sharing in the stream, and a long chain of objects
            // does not deepen the call stack.
            auto it = ids_.find(identity);
            if (it == ids_.end()) {
                std::int32_t id = NewId();
                ids_.emplace(identity, id);
                queue_.push_back(Job{Job::Kind::Object, v, id});
                U8(kMemberReference);
                I32(id);
            } else {
                U8(kMemberReference);
                I32(it->second);
            }
            return;
        }
        // Strings, enums and structs go inline.
        WriteObject(v, NewId(), depth + 1);
    }

    std::vector<std::uint8_t>& out_;
    const WriteLimits& limits_;
    std::int32_t nextId_ = 1;
    // From the address of a reference object to its id. Addresses are good keys because the root
    // keeps the graph alive during the write.
    std::unordered_map<const void*, std::int32_t> ids_;
    std::unordered_map<const void*, int> state_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    struct NameHash {
        using is_transparent = void;
        // Takes a string_view, so that together with equal_to<> a lookup needs no temporary
        // std::string.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> metadata_;
    std::unordered_map<std::string, DictNames, NameHash, std::equal_to<>> dictNames_;
    // Keyed by the pointer itself, not the text behind it.
    std::unordered_map<const char*, std::int32_t> metadataByAddress_;
    std::deque<Job> queue_;
};

}  // namespace

// Appends to whatever the buffer already holds and returns the number of bytes added, not the new
// size. On failure the buffer is cut back to its old length, so a half-written stream is never
// left behind.
Result<std::size_t> Writer::WriteTo(const Value& root, std::vector<std::uint8_t>& out) const {
    std::size_t start = out.size();
    try {
        Emit emit(out, limits_);
        emit.Run(root);
        return out.size() - start;
    } catch (const Failure& failure) {
        out.resize(start);
        return Error{failure.message, 0};
    } catch (const std::exception& e) {
        out.resize(start);
        return Error{std::string("cannot write: ") + e.what(), 0};
    }
}

// Writes into a new buffer; on failure it is dropped and just the error is returned.
Result<std::vector<std::uint8_t>> Writer::Write(const Value& root) const {
    std::vector<std::uint8_t> out;
    auto written = WriteTo(root, out);
    if (!written)
        return written.error();
    return out;
}

}  // namespace engine::nrbf
