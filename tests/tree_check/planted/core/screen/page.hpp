#pragma once
// Planted: a layer of the core reaching sideways, to one that stands on it.
#include "core/search/highlight.hpp"
