#pragma once

namespace LGF::EnumDataArray {

// Base of the entries of an EnumArray: the key the entry belongs to.
template <typename KeyType>
class ValueTypeBase {
public:
    virtual ~ValueTypeBase() = default;

    KeyType enumType{};
};

} // namespace LGF::EnumDataArray
