#pragma once
// Planted: a lower layer of the core reaching up.
#include "core/viewer/viewer.hpp"
