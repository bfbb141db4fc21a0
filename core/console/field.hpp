#pragma once
// Entering a page number or a pattern into its field.
#include "core/state/input_field.hpp"

namespace core {

bool readField(InputField& field);  // true: accepted, false: cancelled

}  // namespace core
