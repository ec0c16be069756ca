#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Ref.h"

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Collider2D;

// Box2D's contacts are per fixture; the game's are per collider pair. Counts the touching
// fixture contacts of each pair as Box2D reports them (in and outside a step) and turns the
// net change since the last collection into enter, stay and exit events, so a fixture that
// is rebuilt while touching produces neither an exit nor a fresh enter. Pairs whose bodies
// all sleep send no stay, and neither do pairs that no receiver asked stays of.
class ContactTracker : public b2ContactListener {
public:
    enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

    // A snapshot: nothing in it points into Box2D, so delivery may change the world.
    struct Event {
        Kind kind;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        // Seen from a: normals point from b toward a; velocity is a's minus b's.
        Vector2 relativeVelocity;
        int pointCount = 0;
        std::array<ContactPoint2D, Collision2D::MAX_POINTS> points{};
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void SetStep(std::uint64_t step) { m_step = step; }
    // Appends the events since the last call, in pair order (collider creation order).
    void Collect(std::vector<Event>& out);
    std::size_t PairCount() const { return m_pairs.size(); }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    struct FixtureContact {
        b2Contact* contact = nullptr;
        // The contact's fixture A belongs to the pair's b.
        bool flipped = false;
        std::uint64_t impulseStep = 0;
        float normalImpulse[2] = {0.0f, 0.0f};
        float tangentImpulse[2] = {0.0f, 0.0f};
    };

    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        std::vector<FixtureContact> contacts;
        bool changed = false;
        bool wasTouching = false;
        Vector2 beginVelocity;
    };

    static bool Awake(const Pair& pair);
    static bool WantsStay(const Pair& pair);
    void MarkChanged(Pair& pair);
    void Snapshot(const Pair& pair, Event& event) const;

    std::map<PairKey, Pair> m_pairs;
    // Map nodes do not move, and a pair is erased only once it has no contacts left.
    std::unordered_map<b2Contact*, Pair*> m_byContact;
    std::uint64_t m_step = 0;
};

} // namespace platform
