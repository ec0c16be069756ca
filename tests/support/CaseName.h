#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A parameterised case's name made from its label: letters and digits kept, every run of
// anything else one underscore ("equal keys: the nearer covers" -> "equal_keys_the_nearer_covers").
std::string CaseName(std::string_view label);

} // namespace testing_support
