#pragma once

#include "core/inventory/NewInventoryB.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace LGF {

// A scene component holding one generic trial inventory, to try the inventory in a scene.
class NewInventoryTestB : public platform::Component {
public:
    class GameItem : public ItemTypeBase {
    public:
        std::string rarity;
    };
    class GameItemPart : public GameItem {
    public:
        std::string attachment;
    };
    class GameItemInstance : public ItemInstanceTypeBase<GameItem> {
    public:
        std::int32_t equipState = 0;
    };
    class GameItemInstancePart : public GameItemInstance {
    public:
        std::int32_t attachState = 0;
    };
    class TestInventory : public NewInventoryB<GameItem, GameItemInstance> {};

    NewInventoryTestB();

    std::unique_ptr<TestInventory> testInv;
};

} // namespace LGF
