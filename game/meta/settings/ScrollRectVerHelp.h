#pragma once

#include "game/meta/home/ScrollRectVer.h"

namespace game {

// Vertical scrolling inside one help page, sharing its drags with the help window's page strip.
class ScrollRectVerHelp : public ScrollRectVer {
protected:
    PageStrip* Strip() const override;
};

}  // namespace game
