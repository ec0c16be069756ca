/*
 * Provides name hashing, random picking, price-text filtering and mesh colouring. Random picks are
 * built from a shuffled index list, so RandomIndices is the base of SelectRandomNoRepeat. Both
 * colouring members find a mesh with FindMeshFor and then rewrite its colours through
 * ColourEachVertex, differing only in the function that supplies each colour. The random members
 * advance a shared generator, so adding, removing or reordering draws changes later results.
 */
#include "core/toolkit/LarkUtils.h"

#include "core/toolkit/ExtensionsArray.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/MeshRenderer.h"

#include <functional>

namespace LGF {
namespace {

// Reused so price texts refreshed often do not allocate a new builder each time.
std::string& CurrencyStripper()
{
    // Built on first use and kept for the life of the program; each user must clear it before
    // filling it.
    static std::string s_currencyStripper = [] {
        std::string builder;
        builder.reserve(5);
        return builder;
    }();
    return s_currencyStripper;
}

// The mesh renderer whose colours change, or none after the error line.
platform::MeshRenderer* FindMeshFor(platform::SceneObject& obj)
{
    auto* mesh = obj.GetComponentInChildren<platform::MeshRenderer>();
    if (mesh == nullptr) platform::Logger::Error("SetVertexColours: No Mesh on " + obj.Name());
    return mesh;
}

void ColourEachVertex(platform::MeshRenderer& renderer, const std::function<platform::Color()>& colourFor)
{
    // Works on a copy, which takes effect only when SetMesh hands it back.
    platform::Mesh mesh = renderer.GetMesh();
    // Sized from the vertices so that there is exactly one colour for each, whatever the mesh held
    // before.
    std::vector<platform::Color> colours(mesh.vertices.size(), platform::Color::Clear());
    for (platform::Color& colour : colours) colour = colourFor();
    mesh.colors = std::move(colours);
    renderer.SetMesh(std::move(mesh));
}

} // namespace

std::int32_t LarkUtils::StringToHash(std::string_view s)
{
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended, which would alter
    // the hash of non-ASCII names.
    for (unsigned char c : s) {
        // The exclusive-or comes before the multiplication; swapping the two would give different
        // hashes for the same names.
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void LarkUtils::RandomIndices(std::span<int> ints)
{
    ExtensionsArray::FillWithIntegerSequence(ints);
    ExtensionsArray::Shuffle(ints, 0);
}

void LarkUtils::SelectRandomNoRepeat(int numToSelect, std::span<std::optional<std::string>> dest,
                                     const std::vector<std::string>& source)
{
    // Shuffling positions rather than strings leaves source untouched. Picks are distinct by
    // position, so a text listed twice in source can appear twice.
    std::vector<int> indices(source.size());
    RandomIndices(indices);
    std::size_t i = 0;
    // Stops at the smallest of the three limits: asking for 5 from 3 sources with 4 slots fills 3
    // and empties the last. A negative request picks nothing.
    for (; static_cast<int>(i) < numToSelect && i < source.size() && i < dest.size(); ++i)
        dest[i] = source[static_cast<std::size_t>(indices[i])];
    for (; i < dest.size(); ++i) dest[i].reset();
}

std::string LarkUtils::StripCurrency(std::string_view amount)
{
    std::string& builder = CurrencyStripper();
    builder.clear();
    for (char c : amount)
        if ((c >= '0' && c <= '9') || c == '.') builder.push_back(c);
    // Returns a copy, so the next call cannot change a text already handed out.
    return builder;
}

platform::Vector3 LarkUtils::RandomPointInBox(platform::Vector3 center, platform::Vector3 size)
{
    const float x = platform::Random::Value();
    const float y = platform::Random::Value();
    const float z = platform::Random::Value();
    // size is the full edge length: with centre 10, size 4 and a draw of 0.25, the coordinate is
    // 10 - 0.25 * 4 = 9.
    return {center.x + (x - 0.5f) * size.x, center.y + (y - 0.5f) * size.y, center.z + (z - 0.5f) * size.z};
}

void LarkUtils::SetVertexColours(platform::SceneObject& obj, platform::Color col)
{
    if (platform::MeshRenderer* mesh = FindMeshFor(obj)) ColourEachVertex(*mesh, [col] { return col; });
}

void LarkUtils::SetVertexColoursRandom(platform::SceneObject& obj)
{
    platform::MeshRenderer* mesh = FindMeshFor(obj);
    if (mesh == nullptr) return;
    ColourEachVertex(*mesh, [] {
        // Drawn one after the other so the order is red, green, blue.
        const float r = platform::Random::Value();
        const float g = platform::Random::Value();
        const float b = platform::Random::Value();
        return platform::Color{r, g, b, 0.0f};
    });
}

} // namespace LGF
