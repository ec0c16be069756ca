/*
 * Simulates particles step by step and draws them as screen-facing quads in one batch. Play starts
 * a clock; Simulate then ages, moves and removes particles, advances the clock and lets EmitDue
 * turn the elapsed stretch into bursts and steady emission through Emit. Play, Stop, Clear and
 * IsAlive can also reach the systems under the object. The stop callback depends on m_awaitingEnd,
 * which starting playback sets, disabling drops and Simulate clears just before the call.
 */
#include "platform/video/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/video/RenderContext.h"
#include "platform/video/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void ParticleSystem::Awake()
{
    // The initial value of m_random marks a system nobody has seeded, so a seed set before Awake
    // survives. Otherwise the object's id supplies one, giving different objects different
    // sequences.
    if (m_random == 0x9E3779B9u) SetSeed(static_cast<std::uint32_t>(GetSceneObject().Id() * 2654435761u + 1u));
}

std::vector<ParticleSystem*> ParticleSystem::Tree() const
{
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren)
{
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* system : Tree()) system->PlaySelf();
}

void ParticleSystem::PlaySelf()
{
    // Playing a system that is already emitting does not restart it. After a Stop the clock does
    // restart, and particles still in flight are kept.
    if (m_emitting) return;
    m_emitting = true;
    m_time = 0.0f;
    m_emitCarry = 0.0f;
    m_freshCycle = true;
    m_awaitingEnd = true;
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    if (!withChildren) {
        StopSelf(clear);
        return;
    }
    for (ParticleSystem* system : Tree()) system->StopSelf(clear);
}

void ParticleSystem::StopSelf(bool clear)
{
    // m_awaitingEnd is left set, so the callback comes from a later Simulate once the last
    // particle is gone, not from here, even when clearing.
    m_emitting = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Clear(bool withChildren)
{
    if (!withChildren) {
        m_particles.clear();
        return;
    }
    for (ParticleSystem* system : Tree()) system->m_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (m_emitting || !m_particles.empty()) return true;
    if (!withChildren) return false;
    // Inactive children are left out, so an emitting flag set on one of them cannot hold back this
    // system's stop callback.
    for (ParticleSystem* system : Tree())
        if (system != this && system->IsActiveAndEnabled() && (system->m_emitting || !system->m_particles.empty()))
            return true;
    return false;
}

void ParticleSystem::SetBurstCount(std::size_t index, int count)
{
    // An index past the end is ignored, and a negative count becomes zero.
    if (index < bursts.size()) bursts[index].count = std::max(0, count);
}

void ParticleSystem::SetColorOverLifetimeKeys(std::vector<GradientColorKey> keys)
{
    colorOverLifetime.SetColorKeys(std::move(keys));
}

void ParticleSystem::OnEnable()
{
    RenderComponent::OnEnable();
    // Starts this system alone, since child systems follow their own playOnAwake when they are
    // enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    // Deactivation ends playback silently: a pooled effect put away is not a finished one.
    m_emitting = false;
    m_awaitingEnd = false;
    m_particles.clear();
    RenderComponent::OnDisable();
}

void ParticleSystem::Update()
{
    Simulate(GetEngine().GetTime().DeltaTime());
}

float ParticleSystem::Random01()
{
    // A xorshift step, which would stay at zero forever if the state were ever zero; SetSeed
    // therefore replaces 0 with 1.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Between(float low, float high)
{
    // A maximum at or below the minimum, such as the default -1, yields the minimum and draws no
    // random number.
    return high > low ? low + (high - low) * Random01() : low;
}

void ParticleSystem::Emit(int count)
{
    const Transform& transform = GetTransform();
    const bool world = simulationSpace == SimulationSpace::World;
    // Particles beyond the cap are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        // Maps the random number to plus or minus spread: 0.75 with a spread of 25 gives 12.5
        // degrees, measured from the up axis.
        const float angle = (Random01() * 2.0f - 1.0f) * spread * std::numbers::pi_v<float> / 180.0f;
        const Vector3 direction{-std::sin(angle), std::cos(angle), 0.0f};
        const float around = Random01() * 2.0f * std::numbers::pi_v<float>;
        // The square root spreads particles evenly over the disc's area. A draw of 0.25 lands at
        // half the radius, whose inner disc holds a quarter of the area; without the root they
        // would crowd the centre.
        const float distance = radius * std::sqrt(Random01());
        Vector3 position{std::cos(around) * distance, std::sin(around) * distance, 0.0f};
        Vector3 velocity = direction * Between(startSpeed, startSpeedMax);
        // World particles are transformed once, at birth, and no longer follow the object; local
        // ones are transformed on each draw.
        if (world) {
            position = transform.TransformPoint(position);
            velocity = transform.TransformVector(velocity);
        }
        // The lower bound keeps the age / lifetime division in Render valid.
        const float lifetime = std::max(Between(startLifetime, startLifetimeMax), 1e-3f);
        m_particles.push_back({position, velocity, 0.0f, lifetime, Between(startSize, startSizeMax), startColor});
    }
}

void ParticleSystem::EmitDue(float from, float to)
{
    // Bursts fire when the playback clock passes their time; a fresh cycle includes time 0.
    for (const ParticleBurst& burst : bursts)
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            const float at = burst.time + cycle * burst.interval;
            // The stretch excludes its start and includes its end, so adjoining steps neither
            // repeat nor miss a burst. That would leave out time 0, which the fresh-cycle test
            // covers.
            const bool due = (m_freshCycle && at <= 0.0f) || (at > from && at <= to);
            if (due) Emit(burst.count);
        }
    m_freshCycle = false;
    // Fractions carry over between steps so low rates still emit: at rate 10 with steps of 0.04 s
    // the carry goes 0.4, 0.8, 1.2, then one particle leaves and 0.2 remains.
    m_emitCarry += rateOverTime * std::max(0.0f, to - from);
    const int whole = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(whole);
    if (whole > 0) Emit(whole);
}

void ParticleSystem::Simulate(float deltaTime)
{
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    // Age and move what is there before new particles join.
    const Vector3 fall{0.0f, -gravity * deltaTime, 0.0f};
    for (Particle& particle : m_particles) {
        particle.velocity += fall;
        particle.position += particle.velocity * deltaTime;
        particle.age += deltaTime;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_emitting) {
        const float length = std::max(duration, 1e-3f);
        const float from = m_time;
        float to = m_time + deltaTime;
        // A step over the loop point is split in two. With duration 1, time 0.9 and a step of 0.2,
        // the old cycle emits up to 1 and a fresh one emits from 0 to 0.1.
        if (to >= length && looping) {
            EmitDue(from, length);
            to -= length;
            m_freshCycle = true;
            EmitDue(0.0f, to);
        } else if (to >= length) {
            // Emission covers exactly the rest of the duration, then ends; particles already out
            // live on.
            EmitDue(from, length);
            m_emitting = false;
        } else {
            EmitDue(from, to);
        }
        m_time = to;
    }

    // Checked after emission, so particles born in this step count as alive. Testing here and not
    // in Stop lets a Play before the next step cancel the ending.
    if (m_awaitingEnd && !IsAlive(true)) {
        // Cleared before the call so that a callback which plays the system again can arm the next
        // ending.
        m_awaitingEnd = false;
        if (m_onStopped) {
            auto callback = m_onStopped; // the callback may destroy this system
            callback();
        }
    }
}

void ParticleSystem::Render(RenderContext& context)
{
    if (m_particles.empty()) return;
    SDL_Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    if (sprite && sprite->texture) {
        texture = sprite->texture->Handle();
        const float tw = static_cast<float>(sprite->texture->Width());
        const float th = static_cast<float>(sprite->texture->Height());
        // Converts the sprite's rectangle from texture pixels to fractions of the texture.
        uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    } else if (const auto& disc = context.GetRenderer().ParticleTexture()) {
        texture = disc->Handle();
    }
    const CameraView& view = context.View();
    const Transform& transform = GetTransform();
    const bool local = simulationSpace == SimulationSpace::Local;
    // Local particles grow with the object's x scale, with its sign dropped so mirroring does not
    // make sizes negative. World particles keep their size.
    const float scale = local ? std::fabs(transform.LossyScale().x) : 1.0f;
    // Size on screen at depth 1, divided by the real depth below. With focal 1.5 and height 720
    // this is 540, so a particle of size 2 at depth 10 has a half extent of 54 pixels.
    const float pixelsPerUnitAtOne = view.focal * view.height * 0.5f;
    m_scratch.clear();
    m_scratch.reserve(m_particles.size() * 4);
    std::vector<int>& indices = m_indices;
    indices.clear();
    for (const Particle& particle : m_particles) {
        const float t = particle.age / particle.lifetime;
        Color color = particle.color;
        if (useColorOverLifetime) color = color * colorOverLifetime.Evaluate(t);
        if (color.a <= 0.0f) continue;
        float size = particle.size * scale;
        if (useSizeOverLifetime) size *= sizeOverLifetime.Evaluate(t);
        const Vector3 world = local ? transform.TransformPoint(particle.position) : particle.position;
        const Vector3 at = view.ToView(world);
        // Must come before the division by at.z below.
        if (!view.InDepthRange(at.z) || size <= 0.0f) continue;
        const SDL_FPoint centre = view.ToPixels(at);
        const float half = size * 0.5f * pixelsPerUnitAtOne / at.z;
        const SDL_Color c = ToSdlColor(color);
        // Taken from the vertex count, not the particle index, because skipped particles add no
        // vertices.
        const int base = static_cast<int>(m_scratch.size());
        // Corners are offset in pixels, which keeps the quad facing the screen. Pixel y grows
        // downward, so plus half is the bottom edge and takes the lower end of the uv.
        m_scratch.push_back({{centre.x - half, centre.y + half}, c, {uv.xMin(), uv.yMax()}});
        m_scratch.push_back({{centre.x + half, centre.y + half}, c, {uv.xMax(), uv.yMax()}});
        m_scratch.push_back({{centre.x + half, centre.y - half}, c, {uv.xMax(), uv.yMin()}});
        m_scratch.push_back({{centre.x - half, centre.y - half}, c, {uv.xMin(), uv.yMin()}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.Batch().AddTriangles(texture, SDL_BLENDMODE_BLEND, m_scratch.data(), static_cast<int>(m_scratch.size()),
                                 indices.data(), static_cast<int>(indices.size()));
}

} // namespace platform
