#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/video/Gradient.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/Sprite.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct ParticleBurst {
    float time = 0.0f; // seconds into each playback cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.01f; // between cycles
};

enum class SimulationSpace { Local, World };

// An emitter simulated in the frame (its Update hook) and drawn as one batch of quads.
// Particles leave along the object's up direction within `spread` degrees either side.
// The stop callback fires once when playback has really ended: emission over (by Stop or the
// end of a non-looping duration) and no particle of it or its child systems left. It never
// fires on deactivation, nor for a stop that a play in the same frame takes back.
class ParticleSystem : public RenderComponent {
public:
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startLifetimeMax = -1.0f; // above startLifetime: a random value between the two
    float startSpeed = 2.0f;
    float startSpeedMax = -1.0f;
    float startSize = 0.2f;
    float startSizeMax = -1.0f;
    Color startColor = Color::White();
    float gravity = 0.0f; // world units per second squared, downward
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float spread = 25.0f;
    float radius = 0.0f;
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;
    bool useSizeOverLifetime = false;
    Curve sizeOverLifetime;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    std::shared_ptr<Sprite> sprite; // none: the renderer's soft disc

    void Play(bool withChildren = true);
    // Stops emitting; with `clear`, the particles go at once too.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return m_emitting; }
    bool IsEmitting() const { return m_emitting; }
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return m_particles.size(); }
    // Changing a burst's count takes effect at its next firing.
    void SetBurstCount(std::size_t index, int count);
    void SetStartColor(Color color) { startColor = color; }
    // The start colour, for colour tweens (particles already out keep theirs).
    Color GetColor() const { return startColor; }
    void SetColor(Color color) { startColor = color; }
    // The gradient's colour keys are replaced, its alpha keys kept.
    void SetColorOverLifetimeKeys(std::vector<GradientColorKey> keys);
    void SetStopCallback(std::function<void()> callback) { m_onStopped = std::move(callback); }
    void SetSeed(std::uint32_t seed) { m_random = seed ? seed : 1u; }

    // One step of the simulation (the Update hook calls it with the frame's scaled time).
    void Simulate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Render(RenderContext& context) override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    std::vector<ParticleSystem*> Tree() const;
    void PlaySelf();
    void StopSelf(bool clear);
    void Emit(int count);
    void EmitDue(float from, float to);
    float Random01();
    float Between(float low, float high);

    std::vector<Particle> m_particles;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<int> m_indices;
    std::function<void()> m_onStopped;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    bool m_emitting = false;
    bool m_freshCycle = false;
    bool m_awaitingEnd = false;
    std::uint32_t m_random = 0x9E3779B9u;
};

} // namespace platform
