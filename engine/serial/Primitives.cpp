/*
 * Tells which raw bytes are primitive type codes and gives each code its bare name, keeping no
 * state.
 */
#include "engine/serial/Primitives.h"

namespace engine::nrbf {

bool IsValidPrimitive(std::uint8_t code) {
    // The range alone would let 4 through, a gap in PrimitiveType; 3 and 5 pass, 0 and 17 fail.
    return code >= 1 && code <= 16 && code != 4;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    // Reached when a byte outside the enumerators, such as 4, was cast without IsValidPrimitive.
    // Like the names above it is a literal, so the returned view never dangles.
    return "?";
}

}  // namespace engine::nrbf
