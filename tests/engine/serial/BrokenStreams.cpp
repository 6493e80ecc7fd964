/*
 * Builds .NET binary-formatter streams by hand, each damaged in a chosen way, as input for the
 * reader's refusal tests. StreamBuilder appends to one byte vector and returns itself, so a
 * chained call reads in the same order as the stream. Nothing checks that order: the caller must
 * put the header first, give every object its id and close with End() unless the missing end is
 * the point. MakeBrokenStreams names each stream and returns them all; the names also become file
 * names in the corpus, so they must stay unique.
 */
#include "BrokenStreams.h"

#include <cstring>

#include "engine/serial/Format.h"
#include "engine/serial/Writer.h"

namespace serial_test {

using namespace engine::nrbf::format;

StreamBuilder& StreamBuilder::U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

// Appends the value in the host's byte order, so the streams match the format's little-endian
// integers when built on a little-endian host.
StreamBuilder& StreamBuilder::I32(std::int32_t v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    bytes_.insert(bytes_.end(), b, b + 4);
    return *this;
}

// Writes the byte length as a variable-length integer, then the bytes. Each length byte carries
// seven bits, lowest group first, and its top bit says that another follows. A length of 200 gives
// 0xC8 (200 | 0x80, cut to one byte), then 200 >> 7 = 1, so the prefix is C8 01. An empty string
// is the single byte 0.
StreamBuilder& StreamBuilder::Str(const std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
        U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
}

StreamBuilder& StreamBuilder::Raw(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// The header takes 17 bytes: the record byte and four integers, which are the root id, the header
// id, and the major and minor version 1 and 0. The root id must be that of an object written
// later, else the stream has no root.
StreamBuilder& StreamBuilder::Header(std::int32_t rootId) {
    return U8(kHeader).I32(rootId).I32(-1).I32(1).I32(0);
}

StreamBuilder& StreamBuilder::End() {
    return U8(kMessageEnd);
}

StreamBuilder& StreamBuilder::Library(std::int32_t id, const std::string& name) {
    return U8(kBinaryLibrary).I32(id).Str(name);
}

// The format wants the parts in blocks, not member by member: all names, then all type tags, then
// the extra type information, then the values. That is why the members are walked four times. With
// an empty member list only the count 0 is written, plus the library id where the record has one.
StreamBuilder& StreamBuilder::IntClass(std::uint8_t record, std::int32_t id, const std::string& name,
                                       const std::vector<std::string>& members, std::int32_t value,
                                       std::int32_t library) {
    U8(record).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members)
        Str(m);
    for (std::size_t i = 0; i < members.size(); ++i)
        U8(kPrimitive);
    // The extra information for a primitive member is its type code; 8 is Int32, which matches the
    // I32 values below.
    for (std::size_t i = 0; i < members.size(); ++i)
        U8(8);
    // Only this record kind names a library. For system classes the argument is ignored and its
    // default of 0 never reaches the stream.
    if (record == kClassWithMembersAndTypes)
        I32(library);
    for (std::size_t i = 0; i < members.size(); ++i)
        I32(value);
    return *this;
}

// Writes only the list object. The caller must add the array with id itemsId afterwards, and can
// make size disagree with that array's length.
StreamBuilder& StreamBuilder::ObjectList(std::int32_t id, std::int32_t itemsId, std::int32_t size) {
    U8(kSystemClassWithMembersAndTypes)
        .I32(id)
        .Str(engine::nrbf::Type::ListOf(engine::nrbf::Type::Object())->name());
    I32(3).Str("_items").Str("_size").Str("_version");
    // Three type tags, but only two codes after them: an object array needs no extra type
    // information, while _size and _version each need the code for Int32.
    U8(kObjectArray).U8(kPrimitive).U8(kPrimitive).U8(8).U8(8);
    return U8(kMemberReference).I32(itemsId).I32(size).I32(0);
}

// Writes the table object with both comparers null and forward references to its two arrays. The
// caller must add the arrays, keys and values, under the ids given here.
StreamBuilder& StreamBuilder::HashtableHead(std::int32_t id, std::int32_t keysId, std::int32_t valuesId) {
    U8(kSystemClassWithMembersAndTypes).I32(id).Str("System.Collections.Hashtable").I32(7);
    for (const char* m :
         {"LoadFactor", "Version", "Comparer", "HashCodeProvider", "HashSize", "Keys", "Values"})
        Str(m);
    U8(kPrimitive)
        .U8(kPrimitive)
        .U8(kSystemClass)
        .U8(kSystemClass)
        .U8(kPrimitive)
        .U8(kObjectArray)
        .U8(kObjectArray);
    // Extra type information in member order: Single for LoadFactor, Int32 for Version, the class
    // names of the two comparers, Int32 for HashSize. The object arrays Keys and Values have none.
    U8(11).U8(8).Str("System.Collections.IComparer").Str("System.Collections.IHashCodeProvider").U8(8);
    // 0x3F3851EC is the bit pattern of 0.72f, the usual load factor of a Hashtable. It goes
    // through I32 because the builder has no method for floats and both take four bytes.
    I32(0x3F3851EC).I32(1).U8(kObjectNull).U8(kObjectNull).I32(3);
    return U8(kMemberReference).I32(keysId).U8(kMemberReference).I32(valuesId);
}

// Each case stays well formed up to its defect where it can, so that the reader gets as far as the
// check the case is meant for. When adding one, keep the lengths and ids right elsewhere, or an
// earlier check will refuse the stream and the new one goes untested.
std::vector<BrokenStream> MakeBrokenStreams(const GameTypes& types) {
    std::vector<BrokenStream> out;
    // bytes() refers into the builder, which is often a temporary; the bytes are copied into the
    // vector before that temporary ends.
    auto add = [&out](std::string name, const StreamBuilder& b) {
        out.push_back({std::move(name), b.bytes()});
    };
    // A one-entry table {"k": <value record>} whose value the cases below fill in.
    auto table = [] {
        // Ids 1 to 4 are taken by the table, its two arrays and the key, so the cases below number
        // their own records from 5. The caller must append exactly one value and then End().
        StreamBuilder b;
        b.Header().HashtableHead(1, 2, 3);
        b.U8(kArraySingleObject).I32(2).I32(1).U8(kBinaryObjectString).I32(4).Str("k");
        b.U8(kArraySingleObject).I32(3).I32(1);
        return b;
    };

    add("empty", StreamBuilder());
    add("header_only", StreamBuilder().Header());
    // Complete but for the end record, so only the missing end can be the reason for a refusal.
    add("no_end", StreamBuilder().Header().U8(kBinaryObjectString).I32(1).Str("root"));
    // The third integer is the major version, here 2 where Header() writes 1.
    add("bad_version", StreamBuilder().U8(kHeader).I32(1).I32(-1).I32(2).I32(0).End());
    add("not_a_header", StreamBuilder().U8(kBinaryObjectString).I32(1).Str("x").End());
    // The header names object 7 as the root, but the stream defines only object 1.
    add("missing_root", StreamBuilder().Header(7).U8(kBinaryObjectString).I32(1).Str("x").End());
    add("trailing_bytes", StreamBuilder().Header().U8(kBinaryObjectString).I32(1).Str("x").End().U8(0));

    // Lengths that claim more than the stream holds.
    add("huge_string",
        StreamBuilder().Header().U8(kBinaryObjectString).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07));
    // Five bytes with the top bit set ask for a sixth, but a 32-bit length needs at most five
    // groups of seven bits.
    add("overlong_length_prefix", StreamBuilder()
                                      .Header()
                                      .U8(kBinaryObjectString)
                                      .I32(1)
                                      .U8(0xFF)
                                      .U8(0xFF)
                                      .U8(0xFF)
                                      .U8(0xFF)
                                      .U8(0xFF)
                                      .U8(1));
    // Claims 2147483647 integers and holds one. A reader that reserves space from the count alone
    // would ask for about 8 GB here.
    add("huge_primitive_array",
        StreamBuilder().Header().U8(kArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8).I32(1));
    add("huge_object_array",
        StreamBuilder().Header().U8(kArraySingleObject).I32(1).I32(0x7FFFFFFF).U8(kObjectNull));
    // Here the counts agree: a run of 2147483647 nulls fills an array of that length, and the
    // stream ends properly. Running out of bytes cannot reveal it, so the reader has to limit the
    // elements that these 32 bytes may create.
    add("huge_null_run", StreamBuilder()
                             .Header()
                             .U8(kArraySingleObject)
                             .I32(1)
                             .I32(0x7FFFFFFF)
                             .U8(kObjectNullMultiple)
                             .I32(0x7FFFFFFF)
                             .End());
    // The array has two places, and the run claims three.
    add("null_run_past_end",
        StreamBuilder().Header().U8(kArraySingleObject).I32(1).I32(2).U8(kObjectNullMultiple256).U8(3).End());
    add("negative_array_length", StreamBuilder().Header().U8(kArraySingleString).I32(1).I32(-1).End());
    // Stops right after the count, before any member name.
    add("huge_member_count", StreamBuilder()
                                 .Header()
                                 .U8(kSystemClassWithMembersAndTypes)
                                 .I32(1)
                                 .Str("System.Int32")
                                 .I32(0x7FFFFFFF));
    // A complete 1 by 1 array of Int32: rank 2, two lengths, the element type and one value. Only
    // its rectangular kind sets it apart from arrays that are read.
    add("rectangular_array", StreamBuilder()
                                 .Header()
                                 .U8(kBinaryArray)
                                 .I32(1)
                                 .U8(kRectangular)
                                 .I32(2)
                                 .I32(1)
                                 .I32(1)
                                 .U8(kPrimitive)
                                 .U8(8)
                                 .I32(0)
                                 .End());

    // Nesting.
    {
        StreamBuilder b;
        b.Header();
        const int depth = 200;
        // The records lie flat in the stream, and array i holds a reference to array i + 1. The
        // depth of 200 appears only when the references are followed from the root, so a limit on
        // nested records alone would miss it.
        for (int i = 1; i <= depth; ++i) {
            b.U8(kArraySingleObject).I32(i).I32(1);
            if (i < depth) {
                b.U8(kMemberReference).I32(i + 1);
            } else {
                b.U8(kObjectNull);
            }
        }
        add("deep_references", b.End());
    }
    {
        StreamBuilder b;
        b.Header();
        // Each array starts where the single element of the one before is due, so here the records
        // themselves are nested 1000 deep, and a recursive parser goes down one level for each.
        for (int i = 1; i <= 1000; ++i)
            b.U8(kArraySingleObject).I32(i).I32(1);
        add("deep_inline", b.U8(kObjectNull).End());
    }

    // Records the reader does not take.
    add("unknown_record_255", StreamBuilder().Header().U8(0xFF).End());
    add("method_call_record", StreamBuilder().Header().U8(21).I32(0).End());
    // This record kind has member names but no type tags, so the 5 follows the name directly and
    // nothing in the stream tells its width.
    add("class_without_types", StreamBuilder()
                                   .Header()
                                   .U8(kSystemClassWithMembers)
                                   .I32(1)
                                   .Str("System.Int32")
                                   .I32(1)
                                   .Str("m_value")
                                   .I32(5)
                                   .End());
    add("null_at_top", StreamBuilder().Header().U8(kObjectNull).End());
    // A run of nulls may fill places in an array, but here it stands as the value of a class
    // member. Its count of 1 would fit, so the count is not what is wrong.
    add("null_run_outside_array", StreamBuilder()
                                      .Header()
                                      .U8(kSystemClassWithMembersAndTypes)
                                      .I32(1)
                                      .Str(engine::nrbf::Type::ListOf(engine::nrbf::Type::Object())->name())
                                      .I32(1)
                                      .Str("_items")
                                      .U8(kObjectArray)
                                      .U8(kObjectNullMultiple256)
                                      .U8(1)
                                      .End());
    // Code 4 is not assigned to a primitive type in the format, so the size of the element is
    // unknown.
    add("bad_primitive_code",
        StreamBuilder().Header().U8(kArraySinglePrimitive).I32(1).I32(1).U8(4).U8(0).End());
    // The type tags of the format run from 0 to 7, so 9 says nothing about what follows.
    add("bad_member_type", StreamBuilder()
                               .Header()
                               .U8(kSystemClassWithMembersAndTypes)
                               .I32(1)
                               .Str("System.Int32")
                               .I32(1)
                               .Str("m_value")
                               .U8(9)
                               .End());

    // References.
    add("reference_to_unknown_id",
        StreamBuilder().Header().U8(kArraySingleObject).I32(1).I32(1).U8(kMemberReference).I32(99).End());
    add("reference_to_id_zero",
        StreamBuilder().Header().U8(kArraySingleObject).I32(1).I32(1).U8(kMemberReference).I32(0).End());
    // The string inside the array takes id 1, which the array already has, so a reference to 1
    // would be ambiguous.
    add("duplicate_id", StreamBuilder()
                            .Header()
                            .U8(kArraySingleObject)
                            .I32(1)
                            .I32(1)
                            .U8(kBinaryObjectString)
                            .I32(1)
                            .Str("x")
                            .End());
    add("array_contains_itself",
        StreamBuilder().Header().U8(kArraySingleObject).I32(1).I32(1).U8(kMemberReference).I32(1).End());
    // The cycle passes through two objects: list 1 refers to array 2, whose only element refers
    // back to list 1.
    add("list_contains_itself", StreamBuilder()
                                    .Header()
                                    .ObjectList(1, 2, 1)
                                    .U8(kArraySingleObject)
                                    .I32(2)
                                    .I32(1)
                                    .U8(kMemberReference)
                                    .I32(1)
                                    .End());
    add("table_contains_itself", table().U8(kMemberReference).I32(1).End());
    // This record borrows its member layout from an earlier class, but no class with id 42 has
    // been written.
    add("class_with_unknown_metadata", StreamBuilder().Header().U8(kClassWithId).I32(1).I32(42).End());
    // The class name is a registered one, so the undeclared library id 9 is the only thing wrong.
    add("class_with_unknown_library",
        StreamBuilder()
            .Header()
            .IntClass(kClassWithMembersAndTypes, 1, types.dataStoreKey->name(), {"value__"}, 1, 9)
            .End());

    // Types outside the whitelist.
    add("unregistered_class", StreamBuilder()
                                  .Header()
                                  .Library(2)
                                  .IntClass(kClassWithMembersAndTypes, 1, "Evil.Payload", {"x"}, 1, 2)
                                  .End());
    add("unregistered_system_class",
        StreamBuilder()
            .Header()
            .IntClass(kSystemClassWithMembersAndTypes, 1, "System.IO.FileInfo", {"x"}, 1)
            .End());
    // The outer List type is known; the reader must also check the type argument inside the
    // brackets.
    add("unregistered_generic_argument",
        StreamBuilder()
            .Header()
            .IntClass(kSystemClassWithMembersAndTypes, 1,
                      "System.Collections.Generic.List`1[[Evil.Payload, Evil]]", {"_size"}, 0)
            .End());
    // The array is empty, so no element can give the type away. The refusal has to come from the
    // declared element type alone.
    add("unregistered_array_element", StreamBuilder()
                                          .Header()
                                          .Library(2)
                                          .U8(kBinaryArray)
                                          .I32(1)
                                          .U8(kSingle)
                                          .I32(1)
                                          .I32(0)
                                          .U8(kClass)
                                          .Str("Evil.Payload")
                                          .I32(2)
                                          .End());
    add("unregistered_comparer_argument",
        StreamBuilder()
            .Header()
            .IntClass(kSystemClassWithMembersAndTypes, 1,
                      "System.Collections.Generic.GenericEqualityComparer`1[[Evil.Payload, Evil]]", {}, 0)
            .End());
    // The name ends inside the brackets, so the type parser runs out of text.
    add("malformed_generic_name", StreamBuilder()
                                      .Header()
                                      .IntClass(kSystemClassWithMembersAndTypes, 1,
                                                "System.Collections.Generic.List`1[[System.Int32", {}, 0)
                                      .End());

    // Shapes that do not hold together.
    add("list_size_past_items", StreamBuilder()
                                    .Header()
                                    .ObjectList(1, 2, 5)
                                    .U8(kArraySingleObject)
                                    .I32(2)
                                    .I32(1)
                                    .U8(kObjectNull)
                                    .End());
    // As an unsigned number, -1 would be a huge size; the sign has to be checked before any
    // conversion.
    add("list_size_negative", StreamBuilder()
                                  .Header()
                                  .ObjectList(1, 2, -1)
                                  .U8(kArraySingleObject)
                                  .I32(2)
                                  .I32(1)
                                  .U8(kObjectNull)
                                  .End());
    // The reference to id 2 resolves, but to a string, so the kind of the target must be checked
    // as well.
    add("list_items_not_an_array",
        StreamBuilder().Header().ObjectList(1, 2, 0).U8(kBinaryObjectString).I32(2).Str("x").End());
    // One key and no values: pairing the arrays by index would run past the end of the second.
    add("table_keys_values_differ", StreamBuilder()
                                        .Header()
                                        .HashtableHead(1, 2, 3)
                                        .U8(kArraySingleObject)
                                        .I32(2)
                                        .I32(1)
                                        .U8(kBinaryObjectString)
                                        .I32(4)
                                        .Str("k")
                                        .U8(kArraySingleObject)
                                        .I32(3)
                                        .I32(0)
                                        .End());
    // The keys are two separate strings, ids 4 and 5, with the same text. Comparing ids would not
    // find the duplicate; comparing content does.
    add("table_duplicate_keys", StreamBuilder()
                                    .Header()
                                    .HashtableHead(1, 2, 3)
                                    .U8(kArraySingleObject)
                                    .I32(2)
                                    .I32(2)
                                    .U8(kBinaryObjectString)
                                    .I32(4)
                                    .Str("k")
                                    .U8(kBinaryObjectString)
                                    .I32(5)
                                    .Str("k")
                                    .U8(kArraySingleObject)
                                    .I32(3)
                                    .I32(2)
                                    .U8(kObjectNullMultiple256)
                                    .U8(2)
                                    .End());
    add("table_null_key", StreamBuilder()
                              .Header()
                              .HashtableHead(1, 2, 3)
                              .U8(kArraySingleObject)
                              .I32(2)
                              .I32(1)
                              .U8(kObjectNull)
                              .U8(kArraySingleObject)
                              .I32(3)
                              .I32(1)
                              .U8(kObjectNull)
                              .End());
    // The library record stands where the value is due but does not fill the place; the class
    // record after it does. An enum has the one member value__, so the extra x is the defect.
    add("enum_with_two_members",
        table()
            .Library(5)
            .IntClass(kClassWithMembersAndTypes, 6, types.dataStoreKey->name(), {"value__", "x"}, 1, 5)
            .End());
    // The field is registered as Boolean, but the stream declares it as Int32 and supplies four
    // bytes to match, so the bytes parse and only the comparison with the registered type fails.
    add("record_field_of_wrong_type", table()
                                          .Library(5)
                                          .U8(kClassWithMembersAndTypes)
                                          .I32(6)
                                          .Str(types.lifeServerTimeData->name())
                                          .I32(1)
                                          .Str("IsTimeEverRecieved")
                                          .U8(kPrimitive)
                                          .U8(8)
                                          .I32(5)
                                          .I32(1)
                                          .End());
    // Code 9 is Int64. The two integers 1 and 0 make up its eight bytes, so the end record still
    // lies where it belongs.
    add("boxed_int_of_wrong_width", table()
                                        .U8(kSystemClassWithMembersAndTypes)
                                        .I32(6)
                                        .Str("System.Int32")
                                        .I32(1)
                                        .Str("m_value")
                                        .U8(kPrimitive)
                                        .U8(9)
                                        .I32(1)
                                        .I32(0)
                                        .End());
    // The pair type itself is built from known types; here it stands alone as the root and not as
    // an entry of a dictionary.
    add("standalone_key_value_pair",
        StreamBuilder()
            .Header()
            .IntClass(
                kSystemClassWithMembersAndTypes, 1,
                engine::nrbf::Type::KeyValuePairOf(engine::nrbf::Type::Int32(), engine::nrbf::Type::Int32())
                    ->name(),
                {"key", "value"}, 1)
            .End());
    // Writes just two of the members, Comparer and HashSize, and gives Comparer a string where
    // HashtableHead writes null.
    add("table_with_custom_comparer", [] {
        StreamBuilder b;
        b.Header()
            .U8(kSystemClassWithMembersAndTypes)
            .I32(1)
            .Str("System.Collections.Hashtable")
            .I32(2)
            .Str("Comparer")
            .Str("HashSize");
        b.U8(kObject).U8(kPrimitive).U8(8).U8(kBinaryObjectString).I32(2).Str("x").I32(3);
        // End() returns a reference to the local b, but the lambda's deduced return type is a
        // plain StreamBuilder, so the caller gets a copy that outlives b.
        return b.End();
    }());

    // A valid table cut short at every length, the header included.
    auto good = engine::nrbf::Writer().Write(BuildCase(types, "enum_table"));
    if (good) {
        // Five sample lengths: the first byte alone, one byte short of the 17-byte header, a
        // third, a half, and all but the end record.
        for (std::size_t cut :
             {std::size_t{1}, std::size_t{16}, good->size() / 3, good->size() / 2, good->size() - 1}) {
            StreamBuilder b;
            b.Raw(std::vector<std::uint8_t>(good->begin(), good->begin() + static_cast<std::ptrdiff_t>(cut)));
            // The length is part of the name, so a change to enum_table also changes the names of
            // the later cuts.
            add("truncated_at_" + std::to_string(cut), b);
        }
    }
    return out;
}

}  // namespace serial_test
