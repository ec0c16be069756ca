#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace LGF::EnumDataArray {

// C++ cannot list an enumeration's values, so each enumeration used as an EnumArray key
// names them once:
//   template <> struct EnumTraits<Colour> {
//       static constexpr std::array<std::pair<Colour, std::string_view>, 3> Entries{{
//           {Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}}};
//   };
template <typename Enum>
struct EnumTraits;

} // namespace LGF::EnumDataArray
