#pragma once

#include <string>

namespace LGF {

// Base of catalogue entries of the generic trial inventory.
class ItemTypeBase {
public:
    virtual ~ItemTypeBase() = default;

    std::string id;
};

} // namespace LGF
