#pragma once

#include "platform/log/Logger.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
} // namespace platform

namespace LGF {

// A grab-bag of small helpers. The random members use the shared generator; main thread only.
class LarkUtils {
public:
    // A stable 32-bit FNV-1a hash of the name's bytes.
    static std::int32_t StringToHash(std::string_view s);

    template <class P>
    static void CheckNotNull(const P& o)
    {
        if (o == nullptr) platform::Logger::Error("CheckNotNull: object is null");
    }
    template <class P>
    static void CheckIsNull(const P& o)
    {
        if (o != nullptr) platform::Logger::Error("CheckIsNull: object should be null but exists");
    }

    // 0 .. length-1, then shuffled whole (length draws from the shared generator).
    static void RandomIndices(std::span<int> ints);
    // Distinct random picks from source into dest; every entry after the picks becomes empty.
    static void SelectRandomNoRepeat(int numToSelect, std::span<std::optional<std::string>> dest,
                                     const std::vector<std::string>& source);
    // Every vertex colour of the first mesh on obj or its active descendants becomes col.
    // Without a mesh: an error line and nothing changes.
    static void SetVertexColours(platform::SceneObject& obj, platform::Color col);
    // The same with a random red, green and blue per vertex (three draws each, in vertex
    // order, from the shared generator) and alpha 0.
    static void SetVertexColoursRandom(platform::SceneObject& obj);
    // Only the digits 0-9 and full stops are kept: "£1.99" gives "1.99".
    static std::string StripCurrency(std::string_view amount);
    // Drawn in the order x, y, z.
    static platform::Vector3 RandomPointInBox(platform::Vector3 center, platform::Vector3 size);
};

} // namespace LGF
