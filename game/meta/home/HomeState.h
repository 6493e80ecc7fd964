#pragma once

namespace game {

// Who owns the drag under way on the home page.
enum class HomeState { hor = 0, ver = 1, normal = 2 };

}  // namespace game
