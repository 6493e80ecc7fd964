/*
 * Builds an event from its identity, window and level range.
 */
#include "game/services/persistence/GiftEvent.h"

#include <utility>

namespace game {

// A maxLevel of 0 becomes the largest int: 5 and 0 admit levels from 5 up, while 5 and 20 stay as
// given.
GiftEvent::GiftEvent(int id, std::string name, GiftEventType type, std::string data,
                     engine::nrbf::DateTime start, engine::nrbf::DateTime end, bool forceClosed, int minLevel,
                     int maxLevel)
    : Id(id),
      Name(std::move(name)),
      Data(std::move(data)),
      Type(type),
      StartDate(start),
      EndDate(end),
      ForceClosed(forceClosed),
      MinLevel(minLevel),
      MaxLevel(maxLevel == 0 ? std::numeric_limits<int>::max() : maxLevel) {}

}  // namespace game
