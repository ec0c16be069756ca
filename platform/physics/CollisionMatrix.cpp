/*
 * Holds one 32-bit mask per layer and answers collision queries by testing a bit in it. Loading
 * runs from LoadFile through FromJson, which starts from an empty matrix, stores the layer names
 * and then turns each listed pair into two mask bits. The names have to be in place before the
 * pairs are read, because ResolveLayer looks them up. The first bad entry ends the load with a log
 * line and no matrix, so a half-filled one is never returned.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < CollisionMatrix::LAYER_COUNT; }

// LayerName returns a reference, so the fallback for an invalid layer needs a string that outlives
// the call.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

} // namespace

CollisionMatrix::CollisionMatrix() { m_masks.fill(0xFFFFFFFFu); }

CollisionMatrix CollisionMatrix::None()
{
    CollisionMatrix matrix;
    matrix.m_masks.fill(0u);
    return matrix;
}

bool CollisionMatrix::Collides(int layerA, int layerB) const
{
    // The range check also protects the shift: shifting a 32-bit value by 32 or more, or by a
    // negative count, is undefined.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (m_masks[layerA] >> layerB) & 1u;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collide)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    // Both directions are written so that the masks stay symmetric: for layers 0 and 8, mask 0
    // gets bit 8 and mask 8 gets bit 0. With layerA equal to layerB both lines touch the same bit.
    if (collide) {
        m_masks[layerA] |= 1u << layerB;
        m_masks[layerB] |= 1u << layerA;
    } else {
        m_masks[layerA] &= ~(1u << layerB);
        m_masks[layerB] &= ~(1u << layerA);
    }
}

std::uint32_t CollisionMatrix::Mask(int layer) const { return ValidLayer(layer) ? m_masks[layer] : 0u; }

const std::string& CollisionMatrix::LayerName(int layer) const
{
    return ValidLayer(layer) ? m_names[layer] : EmptyName();
}

int CollisionMatrix::LayerIndex(std::string_view name) const
{
    // Unnamed layers hold an empty name, so without this check an empty query would match the
    // first of them. If two layers share a name, the lower index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (m_names[i] == name) return i;
    return -1;
}

void CollisionMatrix::SetLayerName(int layer, std::string name)
{
    if (ValidLayer(layer)) m_names[layer] = std::move(name);
}

// A string is looked up as a name even if it looks like a number: 8 means layer 8, while "8"
// matches just a layer that is named "8". Other JSON types, fractional numbers included, give -1.
int CollisionMatrix::ResolveLayer(const nlohmann::json& value) const
{
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        return ValidLayer(layer) ? layer : -1;
    }
    if (value.is_string()) return LayerIndex(value.get<std::string>());
    return -1;
}

std::optional<CollisionMatrix> CollisionMatrix::FromJson(const nlohmann::json& settings)
{
    if (!settings.is_object()) {
        Logger::Error("Physics settings: expected an object");
        return std::nullopt;
    }
    CollisionMatrix matrix = None();
    if (auto layers = settings.find("layers"); layers != settings.end()) {
        if (!layers->is_object()) {
            Logger::Error("Physics settings: \"layers\" must map layer indices to names");
            return std::nullopt;
        }
        for (const auto& [key, name] : layers->items()) {
            char* end = nullptr;
            const long index = std::strtol(key.c_str(), &end, 10);
            // The whole key must be a number: "8" leaves end at the terminator, while "8x" leaves
            // it at the x and is rejected. An empty key needs its own test because end is at the
            // terminator there too.
            if (key.empty() || *end != '\0' || !ValidLayer(static_cast<int>(index)) || !name.is_string()) {
                Logger::Error(fmt::format("Physics settings: bad layer entry \"{}\"", key));
                return std::nullopt;
            }
            matrix.SetLayerName(static_cast<int>(index), name.get<std::string>());
        }
    }
    // Unlike "layers", this list is required; an empty list is valid and leaves every layer
    // colliding with none.
    const auto collide = settings.find("collide");
    if (collide == settings.end() || !collide->is_array()) {
        Logger::Error("Physics settings: \"collide\" must be a list of layer pairs");
        return std::nullopt;
    }
    for (const auto& pair : *collide) {
        if (!pair.is_array() || pair.size() != 2) {
            Logger::Error(fmt::format("Physics settings: bad collide pair {}", pair.dump()));
            return std::nullopt;
        }
        const int a = matrix.ResolveLayer(pair[0]);
        const int b = matrix.ResolveLayer(pair[1]);
        if (a < 0 || b < 0) {
            Logger::Error(fmt::format("Physics settings: unknown layer in collide pair {}", pair.dump()));
            return std::nullopt;
        }
        matrix.SetCollides(a, b, true);
    }
    return matrix;
}

std::optional<CollisionMatrix> CollisionMatrix::LoadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        Logger::Error(fmt::format("Physics settings: cannot open {}", path));
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded()) {
        Logger::Error(fmt::format("Physics settings: {} is not valid JSON", path));
        return std::nullopt;
    }
    return FromJson(settings);
}

} // namespace platform
