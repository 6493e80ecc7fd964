/*
 * Names the numeric codes that mark records, member types and array shapes in the byte stream,
 * along with system class names that are matched as text. The numbers are the bytes of the stream
 * itself, so changing one changes which data can be read.
 */
#pragma once

#include <cstdint>

// Record and type codes of the stream, shared by the reader and the writer.
namespace engine::nrbf::format {

enum RecordType : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

// The reader takes the first two shapes and refuses the third.
enum ArrayShape : std::uint8_t {
    kSingle = 0,
    kJagged = 1,
    kRectangular = 2,
};

// Compared with the full parsed type name, so the spelling, including a trailing argument count,
// has to stay exact.
inline constexpr const char* kHashtableName = "System.Collections.Hashtable";
inline constexpr const char* kGenericComparer = "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr const char* kEnumComparer = "System.Collections.Generic.EnumEqualityComparer`1";
inline constexpr const char* kObjectComparer = "System.Collections.Generic.ObjectEqualityComparer`1";

}  // namespace engine::nrbf::format
