#include "tests/support/FrameStepper.h"
