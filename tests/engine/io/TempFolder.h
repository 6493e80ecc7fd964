#pragma once

#include "tests/support/TempDir.h"

namespace engine::testing {

using TempFolder = testing_support::TempDir;

}  // namespace engine::testing
