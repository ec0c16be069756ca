#pragma once

#include <cstdint>
#include <string>

namespace LGF {

// Base of owned entries of the generic trial inventory. `item` is not saved: it is bound to
// the catalogue entry by Init and points into the catalogue that owns it.
template <typename ItemType>
class ItemInstanceTypeBase {
public:
    virtual ~ItemInstanceTypeBase() = default;

    void Init(ItemType* catalogItem) { item = catalogItem; }
    ItemType* GetCatalogItem() const { return item; }

    std::string id;
    std::int32_t count = 0;
    ItemType* item = nullptr;
};

} // namespace LGF
