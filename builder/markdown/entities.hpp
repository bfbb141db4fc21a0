#pragma once
// HTML entities (&copy; &#169; &#xA9;) as the characters they stand for.
// md4c hands them over verbatim; its HTML renderer knows every name, so the
// decoding is left to it.
#include <string>
#include <string_view>

namespace builder::markdown {

// The UTF-8 of `entity`, or the entity as written when it names nothing.
std::string decodeEntity(std::string_view entity);

}  // namespace builder::markdown
