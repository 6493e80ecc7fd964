/*
 * Answers two questions about a raw tile number from a level file: whether the kind is pinned, and
 * from which level it may appear. Both are plain switches with no state, so the same number always
 * gets the same answer.
 */
#include "tools/levelgen/core/TileRules.h"

namespace levelgen {

bool IsPinned(int type) {
    switch (static_cast<TileType>(type)) {
        case TileType::FIXED:
        case TileType::INFINITYFIXED:
        case TileType::FCO:
        case TileType::FCC:
        case TileType::CHAIN:
            return true;
        // Numbers that match no kind also land here and count as not pinned.
        default:
            return false;
    }
}

int IntroLevel(int type) {
    // There is no default case, so a compiler that checks enum switches can warn when a new kind
    // has no level yet.
    switch (static_cast<TileType>(type)) {
        case TileType::NONE:
        case TileType::NORMAL:
        case TileType::BALLADD:
            return 1;
        case TileType::BOOSTER:
            return 2;
        case TileType::LD:
        case TileType::LU:
        case TileType::RD:
        case TileType::RU:
            return 3;
        case TileType::ROWHIT:
        case TileType::COLUMNHIT:
            return 4;
        case TileType::BALLADD2:
            return 5;
        case TileType::BOMB:
            return 6;
        case TileType::FIXED:
            return 7;
        case TileType::MOVEUP:
            return 8;
        case TileType::COLUMNBOMB:
            return 9;
        case TileType::CO:
        case TileType::CC:
            return 11;
        case TileType::BALLADD3:
            return 12;
        case TileType::CROSSBOMB:
            return 14;
        case TileType::KEY:
        case TileType::LOCK:
            return 16;
        case TileType::GO:
        case TileType::GC:
            return 19;
        case TileType::AROUNDBOMB:
            return 22;
        case TileType::FCO:
        case TileType::FCC:
            return 24;
        case TileType::INFINITYFIXED:
            return 26;
        case TileType::CHAIN:
            return 28;
        case TileType::ROT:
            return 31;
        case TileType::TXT:
            return 38;
        case TileType::COINADD:
            return 42;
    }
    // Reached only by a number without a case above; 0 lies below every listed level, since those
    // start at 1.
    return 0;
}

}  // namespace levelgen
