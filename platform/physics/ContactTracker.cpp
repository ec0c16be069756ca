/*
 * Gathers Box2D's fixture contacts into collider pairs and reports what changed between two
 * collections. BeginContact and EndContact edit a pair's contact list, PostSolve stores impulses
 * on its entries, and Collect compares the list with the state remembered by MarkChanged to choose
 * an event. m_byContact leads from a Box2D contact back to its pair and must lose an entry
 * whenever the list does. SetStep has to be given the step's number before the world steps, and
 * Collect must run before that number changes, because impulses count only when their step
 * matches.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace platform {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

Vector2 VelocityOf(const b2Fixture* fixture)
{
    const b2Vec2 v = fixture->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

} // namespace

bool ContactTracker::Awake(const Pair& pair)
{
    // Resting piles that Box2D put to sleep report no stay, as nothing about them changes.
    for (const FixtureContact& entry : pair.contacts)
        if (entry.contact->GetFixtureA()->GetBody()->IsAwake() || entry.contact->GetFixtureB()->GetBody()->IsAwake())
            return true;
    return false;
}

bool ContactTracker::WantsStay(const Pair& pair)
{
    const Collider2D* a = pair.a.Get();
    const Collider2D* b = pair.b.Get();
    return (a && a->ReceiversWantStay()) || (b && b->ReceiversWantStay());
}

// Remembers whether the pair was touching before its first change since the last Collect, so it
// must run before the contact list is edited. Later changes leave that value alone. If a touching
// pair loses its sole contact and gains a new one, wasTouching stays true and Collect sees no
// enter or exit.
void ContactTracker::MarkChanged(Pair& pair)
{
    if (pair.changed) return;
    pair.changed = true;
    pair.wasTouching = !pair.contacts.empty();
}

void ContactTracker::BeginContact(b2Contact* contact)
{
    Collider2D* first = ColliderOf(contact->GetFixtureA());
    Collider2D* second = ColliderOf(contact->GetFixtureB());
    // Contacts dropped here never enter m_byContact, so EndContact and PostSolve return at their
    // lookup for them.
    if (!first || !second || first == second) return;
    // The collider with the lower id becomes a, so the pair has one key whichever fixture Box2D
    // lists first. With ids 7 and 3 the key is {3, 7} and flipped is true.
    const bool flipped = first->Id() > second->Id();
    Collider2D* a = flipped ? second : first;
    Collider2D* b = flipped ? first : second;
    const PairKey key{a->Id(), b->Id()};
    auto [it, inserted] = m_pairs.try_emplace(key);
    Pair& pair = it->second;
    if (inserted || (!pair.a && !pair.b)) {
        pair.a.Reset(a);
        pair.b.Reset(b);
    }
    MarkChanged(pair);
    // The first contact settles the pair's kind and hit velocity; further fixtures that join while
    // it touches change neither.
    if (pair.contacts.empty()) {
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Before the solver: the speed of the hit, not what is left after it.
        const Vector2 va = VelocityOf(flipped ? contact->GetFixtureB() : contact->GetFixtureA());
        const Vector2 vb = VelocityOf(flipped ? contact->GetFixtureA() : contact->GetFixtureB());
        pair.beginVelocity = va - vb;
    }
    FixtureContact entry;
    entry.contact = contact;
    entry.flipped = flipped;
    pair.contacts.push_back(entry);
    m_byContact[contact] = &pair;
}

void ContactTracker::EndContact(b2Contact* contact)
{
    auto found = m_byContact.find(contact);
    if (found == m_byContact.end()) return;
    Pair& pair = *found->second;
    m_byContact.erase(found);
    // The list must still hold this contact here; marking after the erase would record a pair with
    // one contact as not touching, and its exit would be lost.
    MarkChanged(pair);
    std::erase_if(pair.contacts, [contact](const FixtureContact& c) { return c.contact == contact; });
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    auto found = m_byContact.find(contact);
    if (found == m_byContact.end()) return;
    for (FixtureContact& entry : found->second->contacts) {
        if (entry.contact != contact) continue;
        // Sub-steps of continuous collision solve again; keep the strongest.
        const bool fresh = entry.impulseStep != m_step;
        entry.impulseStep = m_step;
        // The first solve of a step overwrites what an earlier step left, and a slot beyond
        // impulse->count is treated as zero. Normal impulses of 3, 5 and 2 within one step leave
        // 5.
        for (int i = 0; i < 2; ++i) {
            const float normal = i < impulse->count ? impulse->normalImpulses[i] : 0.0f;
            const float tangent = i < impulse->count ? impulse->tangentImpulses[i] : 0.0f;
            entry.normalImpulse[i] = fresh ? normal : std::max(entry.normalImpulse[i], normal);
            entry.tangentImpulse[i] = fresh ? tangent : entry.tangentImpulse[i];
        }
        return;
    }
}

void ContactTracker::Snapshot(const Pair& pair, Event& event) const
{
    event.pointCount = 0;
    // A Box2D manifold has at most two points, so two full contacts already fill the event's four
    // slots; points after that are left out.
    for (const FixtureContact& entry : pair.contacts) {
        const b2Manifold* manifold = entry.contact->GetManifold();
        if (manifold->pointCount == 0) continue;
        b2WorldManifold world;
        entry.contact->GetWorldManifold(&world);
        // Box2D's normal points from its fixture A to B; the pair's a receives it reversed.
        const float sign = entry.flipped ? 1.0f : -1.0f;
        for (int i = 0; i < manifold->pointCount && event.pointCount < Collision2D::MAX_POINTS; ++i) {
            ContactPoint2D& point = event.points[event.pointCount++];
            point.point = {world.points[i].x, world.points[i].y};
            point.normal = {world.normal.x * sign, world.normal.y * sign};
            // An entry that was not solved in this step still holds older impulses, which are
            // reported as zero.
            const bool current = entry.impulseStep == m_step;
            point.normalImpulse = current ? entry.normalImpulse[i] : 0.0f;
            point.tangentImpulse = current ? entry.tangentImpulse[i] : 0.0f;
        }
    }
}

void ContactTracker::Collect(std::vector<Event>& out)
{
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& pair = it->second;
        const bool touching = !pair.contacts.empty();
        // An unmarked pair has not changed, so its earlier state equals the present one. A pair
        // that began and ended since the last call has both false: it yields no event and is
        // erased below.
        const bool was = pair.changed ? pair.wasTouching : touching;
        pair.changed = false;
        std::optional<Kind> kind;
        if (!was && touching) kind = pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
        else if (was && !touching) kind = pair.trigger ? Kind::TriggerExit : Kind::CollisionExit;
        else if (was && touching && !pair.trigger && WantsStay(pair) && Awake(pair)) kind = Kind::CollisionStay;
        if (kind) {
            Event& event = out.emplace_back();
            event.kind = *kind;
            event.a = pair.a;
            event.b = pair.b;
            // An enter reports the speed saved before the solver ran, while other events of a
            // touching pair read the bodies now. An exit has no contact left to read, so its
            // velocity keeps its default and its point count stays 0.
            if (*kind == Kind::CollisionEnter) {
                event.relativeVelocity = pair.beginVelocity;
            } else if (touching) {
                const b2Contact* contact = pair.contacts.front().contact;
                const bool flipped = pair.contacts.front().flipped;
                const Vector2 va = VelocityOf(flipped ? contact->GetFixtureB() : contact->GetFixtureA());
                const Vector2 vb = VelocityOf(flipped ? contact->GetFixtureA() : contact->GetFixtureB());
                event.relativeVelocity = va - vb;
            }
            if (touching && !pair.trigger) Snapshot(pair, event);
        }
        // Erasing is possible because an empty contact list means that no m_byContact entry points
        // at this pair any more.
        if (!touching) it = m_pairs.erase(it);
        else ++it;
    }
}

} // namespace platform
