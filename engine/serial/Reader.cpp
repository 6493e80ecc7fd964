/*
 * Turns a serialized byte stream into a Value tree in two passes. The first walks the records and
 * stores each object as a Node, with its members or elements in one shared arena of slots; a slot
 * holds a finished value or the id of another object, which may come later in the stream. The
 * second starts at the root id and converts nodes on demand, caching results for shared objects.
 * Class names are checked against the registry in the first pass, but a refused one matters only
 * if its object is needed as a value. Failures travel as exceptions and leave as an Error.
 */
#include "engine/serial/Reader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/serial/Format.h"
#include "engine/serial/TypeName.h"

namespace engine::nrbf {

namespace {

using namespace format;

// Thrown inside the reader only; Read() turns it into an Error.
struct Failure {
    std::string message;
    std::size_t offset;
};

// Thrown when a value turns out to need a type outside the whitelist; the root table may skip the entry.
struct Unbound {
    // Separate from Failure so that the hash table code can catch this one kind and let other
    // errors through. typeName is what a skipped entry reports; message and offset feed the Error
    // when nothing catches it on the way.
    std::string typeName;
    std::string message;
    std::size_t offset;
};

// What a class record of the stream is, once its name went through the whitelist.
enum class Role {
    // The role decides which members ConvertClass looks for. BoxedDateTime is apart from
    // BoxedPrimitive because its date sits in dateData or ticks instead of m_value.
    BoxedPrimitive,
    BoxedDateTime,
    Enum,
    Record,
    List,
    Dictionary,
    // Like Comparer, this has a meaning only inside a dictionary, which opens it directly;
    // converting one on its own is an error.
    KeyValuePair,
    Hashtable,
    Comparer,
    Unbound  // outside the whitelist: its members are read over, but it never becomes a value
};

// Tells how the next member must be read. For kPrimitive the bare value follows with no record
// byte, so the primitive code is needed; for other binary types a record follows that says itself
// what it is.
struct MemberMeta {
    std::string name;
    std::uint8_t binaryType = kObject;
    std::uint8_t primitive = 0;
};

// Shared between objects: the first record of a class carries the description, and later
// kClassWithId records point to it by that object's id, so name lookup and field matching are not
// repeated.
struct ClassMeta {
    std::string name;
    std::vector<MemberMeta> members;
    Role role = Role::Record;
    TypePtr type;  // Enum, Record, List, Dictionary, KeyValuePair; BoxedPrimitive: the primitive
    // With registered fields A, B, C and stream members C, A this holds 1, -1, 0.
    std::vector<int> fieldToMember;  // Record: for each registered field, the member index or -1
    std::string unboundWhy;          // Unbound: why the whitelist refused the name

    int MemberIndex(std::string_view member) const {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].name == member)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// A member or element before references are resolved: a value, or the id of another object.
struct Slot {
    Value value;
    // 0 means that the slot's own value counts. No object can claim that id, since NewNode and the
    // reference record both refuse it.
    std::int32_t ref = 0;
};

struct Node {
    enum class Kind { String, Class, Array } kind = Kind::String;
    // Busy lasts while the node is being read on the call stack, and meeting it again during that
    // time means a cycle. Done means that result is filled and can be returned at once.
    enum class State : std::uint8_t { Fresh, Busy, Done } state = State::Fresh;
    std::size_t offset = 0;
    std::string text;                        // String
    std::shared_ptr<const ClassMeta> meta;   // Class
    TypePtr elementType;                     // Array
    std::shared_ptr<const Unbound> unbound;  // Array of elements of a type outside the whitelist
    // A position rather than a pointer, because the arena is a vector whose contents move as it
    // grows.
    std::uint32_t first = 0;                 // Class members or Array elements: a range of the slot arena
    std::uint32_t count = 0;
    Value result;
};

// Object ids to node positions. Writers number objects densely from 1 (value types sometimes from -1
// down), so small ids go in plain vectors and only far-out ids in a hash map.
class IdIndex {
public:
    static constexpr std::size_t kNone = ~std::size_t{0};
    static constexpr std::int64_t kDense = 1 << 16;

    // Returns false for an id already taken and leaves the first entry alone. Id 5 goes to
    // positive_[5], -3 to negative_[3], and 70000, beyond the dense limit of 65536, to far_.
    bool Add(std::int32_t id, std::size_t node) {
        std::int64_t key = id;
        if (key > -kDense && key < kDense) {
            auto& side = key > 0 ? positive_ : negative_;
            auto slot = static_cast<std::size_t>(key > 0 ? key : -key);
            // At least doubling keeps rising ids from causing a resize each time: the size goes 2,
            // 4, 8 at ids 1, 2, 4. Unused places hold kNone.
            if (side.size() <= slot)
                side.resize(std::max(slot + 1, side.size() * 2), kNone);
            if (side[slot] != kNone)
                return false;
            side[slot] = node;
            return true;
        }
        return far_.emplace(id, node).second;
    }

    std::size_t Find(std::int32_t id) const {
        std::int64_t key = id;
        if (key > -kDense && key < kDense) {
            const auto& side = key > 0 ? positive_ : negative_;
            auto slot = static_cast<std::size_t>(key > 0 ? key : -key);
            return slot < side.size() ? side[slot] : kNone;
        }
        auto it = far_.find(id);
        return it == far_.end() ? kNone : it->second;
    }

private:
    std::vector<std::size_t> positive_;
    std::vector<std::size_t> negative_;
    std::unordered_map<std::int32_t, std::size_t> far_;
};

// One instance reads one stream, as position, budgets and tables are not reset. It keeps a pointer
// into the bytes and references to the registry and limits, so those have to outlive it;
// ReadStream ensures this by making it a local.
class Parse {
public:
    Parse(const TypeRegistry& registry, const ReadLimits& limits, std::span<const std::uint8_t> bytes,
          std::vector<SkippedEntry>* skipped)
        : registry_(registry), limits_(limits), data_(bytes.data()), size_(bytes.size()), skipped_(skipped) {}

    // Accepts libraries and objects at the top level until the end marker. Conversion waits until
    // then, because a member read early may refer to an object stored near the end.
    Value Run() {
        // Most objects take a dozen bytes or more; this spares the id index most of its rehashing.
        ReadHeader();
        while (true) {
            std::size_t at = pos_;
            std::uint8_t record = U8();
            if (record == kMessageEnd)
                break;
            if (record == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!CreatesObject(record))
                Fail("record type " + std::to_string(record) + " not allowed here", at);
            ReadObject(record, at, 0);
        }
        if (pos_ != size_)
            Fail("bytes after the end of the stream");
        auto slot = Slot{{}, rootId_};
        // Set before Resolve, since ConvertClass compares nodes with it to recognise the root
        // table. A deque keeps node addresses fixed as it grows, and no node is added after this
        // point anyway.
        rootNode_ = &NodeOf(rootId_);
        return Resolve(slot, 0);
    }

private:
    // ---- bytes ----

    [[noreturn]] void Fail(std::string message) const { throw Failure{std::move(message), pos_}; }
    [[noreturn]] void Fail(std::string message, std::size_t at) const {
        throw Failure{std::move(message), at};
    }

    std::size_t Remaining() const { return size_ - pos_; }

    // Compares n with what is left instead of adding it to pos_, so a huge n cannot wrap. pos_
    // advances only after such a check, which keeps Remaining() from going below zero.
    void Need(std::size_t n) const {
        if (n > Remaining())
            Fail("unexpected end of stream");
    }

    template <class T>
    T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, data_ + pos_, sizeof(T));  // the stream is little-endian, as is every target
        pos_ += sizeof(T);
        return v;
    }

    std::uint8_t U8() { return Raw<std::uint8_t>(); }
    std::int32_t I32() { return Raw<std::int32_t>(); }

    // Callers cast the result to size_t, where a negative number would become an enormous length,
    // so it is refused here.
    std::int32_t Count(const char* what) {
        std::int32_t n = I32();
        if (n < 0)
            Fail(std::string("negative ") + what);
        return n;
    }

    // The length comes first, seven bits per byte with the lowest group in front and the top bit
    // set on every byte but the last. Bytes AC 02 give 0x2C + (2 << 7) = 300. At most five bytes
    // are taken, as the shift may not pass 28.
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28)
                Fail("bad string length");
            std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        if (length > 0x7FFFFFFFu)
            Fail("bad string length");
        // The limit and the bytes left are both tested before the copy, so a false length costs no
        // memory.
        if (length > limits_.maxStringBytes)
            Fail("string longer than allowed");
        Need(length);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return s;
    }

    // The leading one bits of the first byte tell how many continuation bytes follow, and the mask
    // strips them. For E2 82 AC extra is 2, the mask is 0x3F >> 2 = 0x0F, and code grows from 0x2
    // to 0x82 to 0x20AC.
    Char ReadChar() {
        std::uint8_t lead = U8();
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0)
            Fail("bad UTF-8 in a char");
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t b = U8();
            if ((b & 0xC0) != 0x80)
                Fail("bad UTF-8 in a char");
            code = (code << 6) | (b & 0x3F);
        }
        return Char{code};
    }

    Value ReadPrimitive(std::uint8_t code) {
        switch (static_cast<PrimitiveType>(code)) {
            case PrimitiveType::Boolean:
                return Value(U8() != 0);
            case PrimitiveType::Byte:
                return Value(U8());
            case PrimitiveType::SByte:
                return Value::SByte(Raw<std::int8_t>());
            case PrimitiveType::Char:
                return Value(ReadChar());
            case PrimitiveType::Decimal:
                return Value(Decimal{String()});
            case PrimitiveType::Double:
                return Value(Raw<double>());
            case PrimitiveType::Single:
                return Value(Raw<float>());
            case PrimitiveType::Int16:
                return Value::Int16(Raw<std::int16_t>());
            case PrimitiveType::UInt16:
                return Value::UInt16(Raw<std::uint16_t>());
            case PrimitiveType::Int32:
                return Value(Raw<std::int32_t>());
            case PrimitiveType::UInt32:
                return Value(Raw<std::uint32_t>());
            case PrimitiveType::Int64:
                return Value(Raw<std::int64_t>());
            case PrimitiveType::UInt64:
                return Value(Raw<std::uint64_t>());
            case PrimitiveType::TimeSpan:
                return Value(TimeSpan{Raw<std::int64_t>()});
            case PrimitiveType::DateTime:
                return Value(DateTime{Raw<std::uint64_t>()});
        }
        Fail("bad primitive type " + std::to_string(code));
    }

    std::uint8_t PrimitiveCode() {
        std::uint8_t code = U8();
        if (!IsValidPrimitive(code))
            Fail("bad primitive type " + std::to_string(code));
        return code;
    }

    // A lower bound on the encoded size, used to test an array's length against the bytes left
    // before its elements are read. Char and Decimal vary in length and count as 1, so the bound
    // holds for them too; 1000 Int32 values need 4000 bytes.
    static std::size_t MinPrimitiveBytes(std::uint8_t code) {
        switch (static_cast<PrimitiveType>(code)) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return 8;
            default:
                return 1;
        }
    }

    // ---- budgets ----

    void SpendElements(std::size_t n) {
        // elements_ does not exceed the limit, so the subtraction cannot wrap. The members a class
        // declares draw on the same budget as array elements.
        if (n > limits_.maxElements - elements_)
            Fail("more elements than allowed");
        elements_ += n;
    }

    // Guards the call stack in both passes. The first counts objects written inside one another,
    // the second counts references followed, so a long chain between top-level objects is caught
    // as well.
    void CheckDepth(std::size_t depth) const {
        if (depth > limits_.maxDepth)
            Fail("objects nest too deeply");
    }

    // ---- slots ----

    // Members and elements are gathered in a buffer per nesting level (an inline object's own members
    // go to the next level) and then moved to one arena, so no object needs an allocation of its own.
    std::vector<Slot>& Scratch(std::size_t depth) {
        // Clearing drops what the previous object on this level left but keeps the capacity. A
        // reference to an outer level stays usable while inner levels are added, which ReadMembers
        // and ReadElements count on.
        if (scratch_.size() <= depth)
            scratch_.resize(depth + 1);
        scratch_[depth].clear();
        return scratch_[depth];
    }

    // Called once the nested objects have been read. They have placed their own slots by then, so
    // this object's slots end up next to each other, as first and count require.
    void Keep(Node& node, std::vector<Slot>& slots) {
        node.first = static_cast<std::uint32_t>(arena_.size());
        node.count = static_cast<std::uint32_t>(slots.size());
        std::move(slots.begin(), slots.end(), std::back_inserter(arena_));
        slots.clear();
    }

    const Slot& SlotAt(const Node& node, std::size_t i) const { return arena_[node.first + i]; }

    // ---- records ----

    void ReadHeader() {
        if (U8() != kHeader)
            Fail("not a serialization header", 0);
        rootId_ = I32();
        I32();  // header id
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unsupported stream version");
        if (rootId_ == 0)
            Fail("no root object");
    }

    void ReadLibrary() {
        std::int32_t id = I32();
        std::string name = String();
        if (id == 0 || !libraries_.emplace(id, std::move(name)).second)
            Fail("library id used twice");
    }

    // Tells which records define an object with an id. That includes class records without member
    // types, which ReadObject then refuses with a more exact message.
    static bool CreatesObject(std::uint8_t record) {
        switch (record) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
            case kBinaryObjectString:
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // The index is given nodes_.size() before emplace_back, as that is the position the new node
    // will get. Objects that can contain others claim their id after their contents have been
    // read, so nested objects come earlier in nodes_.
    Node& NewNode(std::int32_t id, Node::Kind kind, std::size_t at) {
        if (id == 0)
            Fail("object id 0", at);
        if (nodes_.size() >= limits_.maxObjects)
            Fail("more objects than allowed", at);
        if (!index_.Add(id, nodes_.size()))
            Fail("object id " + std::to_string(id) + " used twice", at);
        Node& node = nodes_.emplace_back();
        node.kind = kind;
        node.offset = at;
        return node;
    }

    // Reads a record that makes an object (its type byte already read) and returns the object's id.
    std::int32_t ReadObject(std::uint8_t record, std::size_t at, std::size_t depth) {
        CheckDepth(depth);
        switch (record) {
            case kBinaryObjectString: {
                std::int32_t id = I32();
                std::string text = String();
                NewNode(id, Node::Kind::String, at).text = std::move(text);
                return id;
            }
            case kClassWithId: {
                std::int32_t id = I32();
                // The id of an earlier object whose record carried the full member list. That
                // record must already have been read, since the number and kind of its members
                // decide how many bytes belong to this object.
                std::int32_t metaId = I32();
                auto it = metas_.find(metaId);
                if (it == metas_.end())
                    Fail("class record refers to unknown metadata " + std::to_string(metaId), at);
                return ReadMembers(id, it->second, at, depth);
            }
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: {
                std::int32_t id = I32();
                auto meta = std::make_shared<ClassMeta>();
                meta->name = String();
                std::int32_t count = Count("member count");
                if (static_cast<std::size_t>(count) > limits_.maxMembers)
                    Fail("too many members", at);
                Need(static_cast<std::size_t>(count) * 2);  // a name byte and a type byte at least
                SpendElements(static_cast<std::size_t>(count));
                meta->members.resize(static_cast<std::size_t>(count));
                // Three loops, because the stream stores names, type bytes and type details as
                // separate runs: first the names, then one byte per member, then the details of
                // those members that have some.
                for (auto& member : meta->members)
                    member.name = String();
                for (auto& member : meta->members) {
                    member.binaryType = U8();
                    if (member.binaryType > kPrimitiveArray)
                        Fail("bad member type " + std::to_string(member.binaryType));
                }
                for (auto& member : meta->members) {
                    switch (member.binaryType) {
                        case kPrimitive:
                        case kPrimitiveArray:
                            member.primitive = PrimitiveCode();
                            break;
                        case kSystemClass:
                            // The declared class of a member is read to move past it and then
                            // dropped. What counts is whether the actual value fits the registered
                            // type, which is checked during conversion.
                            String();
                            break;
                        case kClass:
                            String();
                            I32();  // the library is named in the stream but never used to find a type
                            break;
                        default:
                            break;
                    }
                }
                if (record == kClassWithMembersAndTypes) {
                    std::int32_t library = I32();
                    if (!libraries_.count(library))
                        Fail("class refers to unknown library " + std::to_string(library), at);
                }
                BindClass(*meta, at);
                if (metas_.count(id))
                    Fail("object id " + std::to_string(id) + " used twice", at);
                // Stored before the members are read, because a member may be another object of
                // the same class that refers to this id for its description.
                metas_.emplace(id, meta);
                return ReadMembers(id, std::move(meta), at, depth);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
                Fail("class records without member types are not supported", at);
            case kArraySinglePrimitive: {
                std::int32_t id = I32();
                std::int32_t length = Count("array length");
                std::uint8_t code = PrimitiveCode();
                return ReadPrimitiveElements(id, code, static_cast<std::size_t>(length), at);
            }
            case kArraySingleObject:
            case kArraySingleString: {
                std::int32_t id = I32();
                std::int32_t length = Count("array length");
                TypePtr element = record == kArraySingleString ? Type::String() : Type::Object();
                return ReadElements(id, std::move(element), static_cast<std::size_t>(length), at, depth);
            }
            case kBinaryArray:
                return ReadBinaryArray(at, depth);
            default:
                Fail("record type " + std::to_string(record) + " not allowed here", at);
        }
    }

    std::int32_t ReadMembers(std::int32_t id, std::shared_ptr<const ClassMeta> meta, std::size_t at,
                             std::size_t depth) {
        std::vector<Slot>& slots = Scratch(depth);
        for (const auto& member : meta->members) {
            if (member.binaryType == kPrimitive) {
                slots.push_back(Slot{ReadPrimitive(member.primitive), 0});
            } else {
                // Passing no run counter makes a run of nulls an error here: a run stands for
                // several array elements, while each member takes exactly one slot.
                slots.push_back(ReadSlot(depth + 1, nullptr));
            }
        }
        Node& node = NewNode(id, Node::Kind::Class, at);
        node.meta = std::move(meta);
        Keep(node, slots);
        return id;
    }

    // Reads one member or element record. Inside arrays, `nullRun` receives the length of a run of nulls.
    Slot ReadSlot(std::size_t depth, std::size_t* nullRun) {
        // Loops because library records may stand in front of the one that gives the value; they
        // are stored and reading goes on.
        while (true) {
            std::size_t at = pos_;
            std::uint8_t record = U8();
            switch (record) {
                case kBinaryLibrary:
                    ReadLibrary();
                    continue;
                case kObjectNull:
                    return Slot{};
                case kMemberReference: {
                    std::int32_t ref = I32();
                    if (ref == 0)
                        Fail("reference to object id 0", at);
                    return Slot{{}, ref};
                }
                case kMemberPrimitiveTyped: {
                    std::uint8_t code = PrimitiveCode();
                    return Slot{ReadPrimitive(code), 0};
                }
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    if (!nullRun)
                        Fail("run of nulls outside an array", at);
                    std::size_t n =
                        record == kObjectNullMultiple256 ? U8() : static_cast<std::size_t>(Count("null run"));
                    // Zero has to be refused: ReadElements takes a run of 0 to mean that one
                    // ordinary slot was read.
                    if (n == 0)
                        Fail("empty run of nulls", at);
                    *nullRun = n;
                    return Slot{};
                }
                default:
                    if (!CreatesObject(record))
                        Fail("record type " + std::to_string(record) + " not allowed here", at);
                    // An object written in place becomes a node of its own and the slot keeps its
                    // id, so inline objects and references look alike to the second pass.
                    return Slot{{}, ReadObject(record, at, depth)};
            }
        }
    }

    // Writes straight to the arena without a scratch buffer. Primitives contain no objects, so
    // nothing else can add slots in between and the range stays unbroken.
    std::int32_t ReadPrimitiveElements(std::int32_t id, std::uint8_t code, std::size_t length,
                                       std::size_t at) {
        Need(length * MinPrimitiveBytes(code));  // length < 2^31, so this cannot overflow
        SpendElements(length);
        Node& node = NewNode(id, Node::Kind::Array, at);
        node.elementType = Type::Primitive(static_cast<PrimitiveType>(code));
        node.first = static_cast<std::uint32_t>(arena_.size());
        node.count = static_cast<std::uint32_t>(length);
        for (std::size_t i = 0; i < length; ++i)
            arena_.push_back(Slot{ReadPrimitive(code), 0});
        return id;
    }

    std::int32_t ReadElements(std::int32_t id, TypePtr element, std::size_t length, std::size_t at,
                              std::size_t depth) {
        // Runs of nulls take two bytes for up to 255 elements, so the remaining bytes do not bound the
        // length; the element budget does, before anything is allocated.
        SpendElements(length);
        std::vector<Slot>& slots = Scratch(depth);
        while (slots.size() < length) {
            std::size_t run = 0;
            Slot slot = ReadSlot(depth + 1, &run);
            if (run > 0) {
                // A run may end exactly at the array's length. With length 5 and 2 slots filled, a
                // run of 3 completes the array and a run of 4 is an error.
                if (run > length - slots.size())
                    Fail("run of nulls past the end of the array");
                slots.resize(slots.size() + run);
            } else {
                slots.push_back(std::move(slot));
            }
        }
        Node& node = NewNode(id, Node::Kind::Array, at);
        node.elementType = std::move(element);
        Keep(node, slots);
        return id;
    }

    std::int32_t ReadBinaryArray(std::size_t at, std::size_t depth) {
        std::int32_t id = I32();
        std::uint8_t shape = U8();
        if (shape != kSingle && shape != kJagged)
            Fail("only single-dimension arrays are supported", at);
        std::int32_t rank = I32();
        if (rank != 1)
            Fail("only single-dimension arrays are supported", at);
        std::int32_t length = Count("array length");
        std::uint8_t binaryType = U8();
        TypePtr element;
        switch (binaryType) {
            case kPrimitive:
                return ReadPrimitiveElements(id, PrimitiveCode(), static_cast<std::size_t>(length), at);
            case kString:
                element = Type::String();
                break;
            case kObject:
                element = Type::Object();
                break;
            case kObjectArray:
                element = Type::ArrayOf(Type::Object());
                break;
            case kStringArray:
                element = Type::ArrayOf(Type::String());
                break;
            case kPrimitiveArray:
                element = Type::ArrayOf(Type::Primitive(static_cast<PrimitiveType>(PrimitiveCode())));
                break;
            case kSystemClass:
            case kClass: {
                std::string name = String();
                if (binaryType == kClass) {
                    std::int32_t library = I32();
                    if (!libraries_.count(library))
                        Fail("array refers to unknown library " + std::to_string(library), at);
                }
                auto resolved = ResolveCached(name);
                if (!resolved) {
                    // Read over like any object array; using it as a value fails (see Unbind).
                    ReadElements(id, Type::Object(), static_cast<std::size_t>(length), at, depth);
                    // Marked after the elements have been consumed, which leaves the position
                    // right for the next record. The Object element type given above is just a
                    // filler, and Unbind throws before it is used.
                    NodeOf(id).unbound =
                        std::make_shared<const Unbound>(Unbound{name + "[]", resolved.error().message, at});
                    return id;
                }
                element = *resolved;
                break;
            }
            default:
                Fail("bad array element type " + std::to_string(binaryType), at);
        }
        return ReadElements(id, std::move(element), static_cast<std::size_t>(length), at, depth);
    }

    Result<TypePtr> ResolveCached(const std::string& name) {
        auto it = resolved_.find(name);
        if (it != resolved_.end())
            return it->second;
        auto resolved = registry_.Resolve(name);
        if (resolved)
            resolved_.emplace(name, *resolved);
        return resolved;
    }

    // The whitelist: the class must be a known system type or a registered program type.
    void BindClass(ClassMeta& meta, std::size_t at) {
        const std::string& name = meta.name;
        if (name == "System.DateTime") {
            meta.role = Role::BoxedDateTime;
            return;
        }
        auto parsed = ParseTypeName(name);
        // A name that cannot be parsed ends the whole read, whereas one that parses but is not
        // registered marks the class Unbound and lets reading go on.
        if (!parsed)
            Fail(parsed.error().message, at);
        const TypeName& tn = *parsed;
        // Equality comparers are recognised by name, with one generic argument and no array
        // suffix. The argument still has to resolve, so the key type goes through the registry
        // here as well.
        if (tn.arrayRanks == 0 && tn.arguments.size() == 1 &&
            (tn.name == kGenericComparer || tn.name == kEnumComparer || tn.name == kObjectComparer)) {
            auto arg = registry_.Resolve(tn.arguments[0]);
            if (!arg) {
                // The comparer of a dictionary keyed by an unbound type: as unbound as the dictionary.
                meta.role = Role::Unbound;
                meta.unboundWhy = arg.error().message;
                return;
            }
            meta.role = Role::Comparer;
            meta.type = *arg;
            return;
        }
        auto resolved = registry_.Resolve(tn);
        if (!resolved) {
            meta.role = Role::Unbound;
            meta.unboundWhy = resolved.error().message;
            return;
        }
        meta.type = *resolved;
        switch (meta.type->kind()) {
            case TypeKind::Primitive:
                meta.role = Role::BoxedPrimitive;
                return;
            case TypeKind::Enum:
                meta.role = Role::Enum;
                return;
            case TypeKind::List:
                meta.role = Role::List;
                return;
            case TypeKind::Dictionary:
                meta.role = Role::Dictionary;
                return;
            case TypeKind::KeyValuePair:
                meta.role = Role::KeyValuePair;
                return;
            case TypeKind::Hashtable:
                meta.role = Role::Hashtable;
                return;
            case TypeKind::Record: {
                meta.role = Role::Record;
                // Matches fields to members by name, so the stream may list them in another order.
                // A member without a registered field is still read but not converted.
                for (const auto& field : meta.type->fields())
                    meta.fieldToMember.push_back(meta.MemberIndex(field.name));
                return;
            }
            default:
                Fail("type " + name + " cannot be a class record", at);
        }
    }

    // ---- resolving references into values ----

    Node& NodeOf(std::int32_t id) {
        std::size_t i = index_.Find(id);
        if (i == IdIndex::kNone)
            Fail("reference to unknown object id " + std::to_string(id));
        return nodes_[i];
    }

    Value Resolve(const Slot& slot, std::size_t depth) {
        if (slot.ref == 0)
            return slot.value;
        return Convert(NodeOf(slot.ref), depth + 1);
    }

    // Marks a node as being converted, so a path back to it is a cycle.
    struct Visit {
        Visit(Parse& parse, Node& n) : node(n), before(n.state) {
            if (node.state == Node::State::Busy)
                parse.Fail("reference cycle", node.offset);
            node.state = Node::State::Busy;
        }
        // Puts the earlier state back unless Convert has set Done. This matters when an Unbound
        // exception passes through: a node left Busy would be reported as a cycle once another
        // root entry referred to it. Arrays and pairs opened in place are released the same way
        // and can be visited again.
        ~Visit() {
            if (node.state == Node::State::Busy)
                node.state = before;
        }
        Node& node;
        Node::State before;
    };

    const Value& Convert(Node& node, std::size_t depth) {
        CheckDepth(depth);
        if (node.state == Node::State::Done)
            return node.result;
        Visit visit(*this, node);
        Value result;
        switch (node.kind) {
            case Node::Kind::String:
                // The text can be moved out because the node becomes Done below and later
                // references take result instead.
                result = Value(std::move(node.text));
                break;
            case Node::Kind::Array: {
                Unbind(node);
                if (node.elementType->kind() == TypeKind::KeyValuePair)
                    Fail("dictionary entries outside a dictionary", node.offset);
                auto array = std::make_shared<Array>(node.elementType);  // arrays of their own are rare
                array->items = Elements(node, node.count, *node.elementType, depth, "array element");
                result = Value(std::move(array));
                break;
            }
            case Node::Kind::Class:
                result = ConvertClass(node, depth);
                break;
        }
        // The result goes in before the state becomes Done, which also tells the Visit destructor
        // to leave the state alone.
        node.result = std::move(result);
        node.state = Node::State::Done;
        return node.result;
    }

    // count may be less than the array's length, as for a list with spare room. element is what
    // the user of the array requires: a list passes its own item type, a hash table passes Object
    // for its keys.
    std::vector<Value> Elements(const Node& array, std::size_t count, const Type& element, std::size_t depth,
                                const char* what) {
        std::vector<Value> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Value v = Resolve(SlotAt(array, i), depth);
            if (!Fits(element, v))
                Fail(std::string(what) + " holds " + Describe(v) + ", expected " + element.name(),
                     array.offset);
            items.push_back(std::move(v));
        }
        return items;
    }

    const Slot& Member(const Node& node, std::string_view name) {
        int i = node.meta->MemberIndex(name);
        if (i < 0)
            Fail(node.meta->name + " lacks member " + std::string(name), node.offset);
        return SlotAt(node, static_cast<std::size_t>(i));
    }

    const Slot* OptionalMember(const Node& node, std::string_view name) {
        int i = node.meta->MemberIndex(name);
        return i < 0 ? nullptr : &SlotAt(node, static_cast<std::size_t>(i));
    }

    // An array reached from a collection's member, read in place rather than as an array value.
    Node* ArrayNode(const Slot& slot, const char* what, std::size_t at) {
        // A null member gives nullptr, which the collections treat as an empty array. Another
        // value held in the slot itself cannot be an array, since arrays are stored as nodes with
        // an id.
        if (slot.ref == 0) {
            if (slot.value.IsNull())
                return nullptr;
            Fail(std::string(what) + " is not an array", at);
        }
        Node& node = NodeOf(slot.ref);
        if (node.kind != Node::Kind::Array)
            Fail(std::string(what) + " is not an array", at);
        Unbind(node);
        return &node;
    }

    // A node of a type outside the whitelist cannot become a value.
    [[noreturn]] void ThrowUnbound(const std::string& typeName, const std::string& why,
                                   std::size_t at) const {
        throw Unbound{typeName, why, at};
    }
    void Unbind(const Node& node) const {
        if (node.unbound)
            throw *node.unbound;
    }

    std::int32_t IntMember(const Node& node, std::string_view name) {
        const Value& v = Member(node, name).value;
        // A member stored as a reference leaves value null, so it fails this test just like one of
        // the wrong kind.
        if (!v.AsInt32())
            Fail(node.meta->name + "." + std::string(name) + " is not an Int32", node.offset);
        return *v.AsInt32();
    }

    // Sorting pairs of hash and index puts equal hashes side by side, so KeyEquals runs only
    // within such a group instead of on every pair of entries. With hashes 7, 3, 7 the sorted
    // order is 3, 7, 7, and just entries 0 and 2 are compared.
    void CheckUniqueKeys(const std::vector<std::pair<Value, Value>>& entries, std::size_t at) {
        std::vector<std::pair<std::size_t, std::size_t>> hashes;
        hashes.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first.IsNull())
                Fail("null key", at);
            hashes.emplace_back(HashKey(entries[i].first), i);
        }
        std::sort(hashes.begin(), hashes.end());
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            for (std::size_t j = i + 1; j < hashes.size() && hashes[j].first == hashes[i].first; ++j) {
                if (Value::KeyEquals(entries[hashes[i].second].first, entries[hashes[j].second].first)) {
                    Fail("duplicate key", at);
                }
            }
        }
    }

    Value ConvertClass(Node& node, std::size_t depth) {
        const ClassMeta& meta = *node.meta;
        switch (meta.role) {
            case Role::Unbound:
                ThrowUnbound(meta.name, meta.unboundWhy, node.offset);
            case Role::BoxedPrimitive: {
                const Value& v = Member(node, "m_value").value;
                // Class name and content have to agree: a System.Int32 whose m_value holds an
                // Int64 is refused.
                if (!v.IsPrimitive() || v.Primitive() != meta.type->primitive())
                    Fail("bad boxed " + meta.name, node.offset);
                return v;
            }
            case Role::BoxedDateTime: {
                // dateData is preferred because its word includes the kind bits; ticks alone gives
                // a date of unspecified kind.
                if (const Slot* data = OptionalMember(node, "dateData");
                    data && data->value.Get<std::uint64_t>()) {
                    return Value(DateTime{*data->value.Get<std::uint64_t>()});
                }
                const Value& ticks = Member(node, "ticks").value;
                if (!ticks.AsInt64())
                    Fail("bad boxed System.DateTime", node.offset);
                return Value(DateTime::FromTicks(*ticks.AsInt64()));
            }
            case Role::Enum: {
                if (meta.members.size() != 1)
                    Fail("enum " + meta.name + " must have one member", node.offset);
                const Value& v = Member(node, "value__").value;
                std::int64_t number = 0;
                if (!IntegerOf(v, number))
                    Fail("enum " + meta.name + " holds " + Describe(v), node.offset);
                return Value::Enum(meta.type, number);
            }
            case Role::Record: {
                auto record = std::make_shared<Record>(meta.type);
                const auto& fields = meta.type->fields();
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    int m = meta.fieldToMember[f];
                    if (m < 0)
                        continue;  // an older record without this field keeps the default
                    Value v = Resolve(SlotAt(node, static_cast<std::size_t>(m)), depth);
                    if (!Fits(*fields[f].type, v)) {
                        Fail(meta.name + "." + fields[f].name + " holds " + Describe(v) + ", expected " +
                                 fields[f].type->name(),
                             node.offset);
                    }
                    record->fields[f] = std::move(v);
                }
                return Value(std::move(record));
            }
            case Role::List: {
                std::int32_t size = IntMember(node, "_size");
                Node* items = ArrayNode(Member(node, "_items"), "List._items", node.offset);
                std::size_t length = items ? items->count : 0;
                // _items is the backing store and may be longer than the list. With _size 3 and 8
                // slots the first 3 are converted and the rest are left alone, _size 9 is an
                // error, and a null _items allows just 0.
                if (size < 0 || static_cast<std::size_t>(size) > length)
                    Fail("List._size out of range", node.offset);
                auto list = List::OfType(meta.type);
                if (items) {
                    // The array is walked without going through Convert, so its cycle mark has to
                    // be set by hand.
                    Visit visitItems(*this, *items);
                    list->items = Elements(*items, static_cast<std::size_t>(size), *meta.type->element(),
                                           depth, "list item");
                }
                return Value(std::move(list));
            }
            case Role::Dictionary: {
                auto dict = Dictionary::OfType(meta.type);
                // A comparer that is absent or not a reference is accepted. An unbound one throws
                // Unbound rather than Failure, so a root table can skip the entry that holds this
                // dictionary.
                if (const Slot* comparer = OptionalMember(node, "Comparer"); comparer && comparer->ref != 0) {
                    Node& c = NodeOf(comparer->ref);
                    if (c.kind == Node::Kind::Class && c.meta->role == Role::Unbound)
                        ThrowUnbound(c.meta->name, c.meta->unboundWhy, c.offset);
                    if (c.kind != Node::Kind::Class || c.meta->role != Role::Comparer)
                        Fail("bad dictionary comparer", node.offset);
                }
                const Slot* pairs = OptionalMember(node, "KeyValuePairs");
                Node* array = pairs ? ArrayNode(*pairs, "Dictionary.KeyValuePairs", node.offset) : nullptr;
                if (array) {
                    Visit visitPairs(*this, *array);
                    dict->entries.reserve(array->count);
                    for (std::size_t e = 0; e < array->count; ++e) {
                        const Slot& slot = SlotAt(*array, e);
                        if (slot.ref == 0)
                            Fail("dictionary entry is not a key/value pair", array->offset);
                        Node& pair = NodeOf(slot.ref);
                        if (pair.kind != Node::Kind::Class || pair.meta->role != Role::KeyValuePair) {
                            Fail("dictionary entry is not a key/value pair", array->offset);
                        }
                        Visit visitPair(*this, pair);
                        // The pair is opened here without Convert, which would have counted it as
                        // one level, so that level is added and checked by hand.
                        CheckDepth(depth + 1);
                        Value key = Resolve(Member(pair, "key"), depth + 1);
                        Value value = Resolve(Member(pair, "value"), depth + 1);
                        if (!Fits(*meta.type->key(), key) || !Fits(*meta.type->value(), value)) {
                            Fail("dictionary entry holds " + Describe(key) + " -> " + Describe(value),
                                 pair.offset);
                        }
                        dict->entries.emplace_back(std::move(key), std::move(value));
                    }
                }
                CheckUniqueKeys(dict->entries, node.offset);
                return Value(std::move(dict));
            }
            case Role::Hashtable: {
                // Either member would mean that key equality follows rules KeyEquals does not
                // know, so both must be null or absent.
                for (const char* custom : {"Comparer", "HashCodeProvider"}) {
                    const Slot* s = OptionalMember(node, custom);
                    if (s && (s->ref != 0 || !s->value.IsNull()))
                        Fail("hash table with a custom comparer", node.offset);
                }
                Node* keys = ArrayNode(Member(node, "Keys"), "Hashtable.Keys", node.offset);
                Node* values = ArrayNode(Member(node, "Values"), "Hashtable.Values", node.offset);
                std::size_t n = keys ? keys->count : 0;
                // The arrays run in parallel, value i belonging to key i, so their lengths must
                // match; a null array counts as length 0.
                if (n != (values ? values->count : 0))
                    Fail("hash table keys and values differ in number", node.offset);
                auto table = std::make_shared<Hashtable>();
                if (n > 0) {
                    // Both arrays stay Busy through the loop, so a value that leads back to either
                    // of them is reported as a cycle.
                    Visit visitKeys(*this, *keys);
                    Visit visitValues(*this, *values);
                    // Keys are resolved outside the try block: an unbound key makes the read fail,
                    // and only unbound values can be skipped.
                    auto k = Elements(*keys, n, *Type::Object(), depth, "key");
                    table->entries.reserve(n);
                    for (std::size_t i = 0; i < n; ++i) {
                        // Skipping applies to the root table alone. Deeper tables let Unbound pass
                        // up, so the root entry is dropped as a whole instead of losing a part
                        // unnoticed.
                        if (skipped_ && &node == rootNode_) {
                            try {
                                // std::move is just a cast, and the key is really moved when
                                // emplace_back runs, after Resolve has returned. If Resolve
                                // throws, k[i] is therefore intact for the skipped list.
                                table->entries.emplace_back(std::move(k[i]),
                                                            Resolve(SlotAt(*values, i), depth));
                            } catch (const Unbound& unbound) {
                                skipped_->push_back(SkippedEntry{std::move(k[i]), unbound.typeName});
                            }
                        } else {
                            table->entries.emplace_back(std::move(k[i]), Resolve(SlotAt(*values, i), depth));
                        }
                    }
                }
                CheckUniqueKeys(table->entries, node.offset);
                return Value(std::move(table));
            }
            case Role::KeyValuePair:
                Fail("key/value pair outside a dictionary", node.offset);
            case Role::Comparer:
                Fail("comparer outside a dictionary", node.offset);
        }
        Fail("unknown class role", node.offset);
    }

    // bool needs its own exclusion because C++ counts it as integral. An unsigned 64-bit number
    // above the signed maximum wraps, so 2^64 - 1 becomes -1, the same form Binder gives enum
    // numbers.
    static bool IntegerOf(const Value& v, std::int64_t& out) {
        return std::visit(
            [&out](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                    out = static_cast<std::int64_t>(x);
                    return true;
                } else {
                    return false;
                }
            },
            v.storage());
    }

    const TypeRegistry& registry_;
    const ReadLimits& limits_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t elements_ = 0;
    std::int32_t rootId_ = 0;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
    IdIndex index_;
    std::deque<Node> nodes_;
    std::unordered_map<std::string, TypePtr> resolved_;
    std::deque<std::vector<Slot>> scratch_;  // a deque: growing it keeps the outer levels' buffers in place
    std::vector<Slot> arena_;
    std::vector<SkippedEntry>* skipped_ = nullptr;
    const Node* rootNode_ = nullptr;
};

// The boundary where exceptions stop. Failure and Unbound do not derive from std::exception, so
// each needs its own handler, and bad_alloc has to precede std::exception, which would otherwise
// take it. An Unbound that arrives here was not met in a root entry that could be skipped.
Result<Value> ReadStream(const TypeRegistry& registry, const ReadLimits& limits,
                         std::span<const std::uint8_t> bytes, std::vector<SkippedEntry>* skipped) {
    try {
        Parse parse(registry, limits, bytes, skipped);
        return parse.Run();
    } catch (const Failure& failure) {
        return Error{failure.message, failure.offset};
    } catch (const Unbound& unbound) {
        return Error{unbound.message, unbound.offset};
    } catch (const std::bad_alloc&) {
        return Error{"out of memory while reading", 0};
    } catch (const std::exception& e) {
        return Error{std::string("bad stream: ") + e.what(), 0};
    }
}

}  // namespace

// Passes no list for skipped entries, so a single unbound value reached from the root makes the
// whole read fail.
Result<Value> Reader::Read(std::span<const std::uint8_t> bytes) const {
    return ReadStream(registry_, limits_, bytes, nullptr);
}

// Empties the list first, so nothing from an earlier call remains, and again on failure: entries
// in it mean that the rest of the table was read.
Result<Value> Reader::Read(std::span<const std::uint8_t> bytes, std::vector<SkippedEntry>& skipped) const {
    skipped.clear();
    auto result = ReadStream(registry_, limits_, bytes, &skipped);
    if (!result)
        skipped.clear();
    return result;
}

}  // namespace engine::nrbf
