/*
 * Gives the physics tests a headless engine, helpers that build simple bodies, and a component
 * that records contacts. A test derived from PhysicsTest places objects, calls Frames to advance
 * the simulation, then reads positions or a ContactLog. GoogleTest builds a new fixture for each
 * test, so the engine and its scene are not shared between tests.
 */
#pragma once

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

inline EngineOptions HeadlessOptions()
{
    EngineOptions options;
    options.headless = true;
    return options;
}

// Counts the contact hooks of its object and can run a handler on each.
class ContactLog : public Component {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    float maxEnterImpulse = 0.0f;
    std::vector<Collision2D> enterCollisions;
    // May be empty; it is checked before each call.
    std::function<void(const Collision2D&)> onEnter;

    ContactLog() { SetWantsCollisionStay(true); }

    void OnCollisionEnter(const Collision2D& collision) override
    {
        // Everything is recorded before the handler runs, because a handler may destroy or
        // deactivate the object this log sits on.
        ++enters;
        enterCollisions.push_back(collision);
        maxEnterImpulse = std::max(maxEnterImpulse, collision.TotalNormalImpulse());
        if (onEnter) onEnter(collision);
    }
    void OnCollisionStay(const Collision2D&) override { ++stays; }
    void OnCollisionExit(const Collision2D&) override { ++exits; }
    void OnTriggerEnter(Collider2D&) override { ++triggerEnters; }
    void OnTriggerExit(Collider2D&) override { ++triggerExits; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : engine(HeadlessOptions())
    {
        // Replaces the layer rules the engine started with, so results do not hang on a settings
        // file. Tests about layers set their own matrix.
        engine.Physics().SetMatrix(CollisionMatrix{});
        // Strong gravity makes bodies land within few frames; a fall of one unit takes about 0.2
        // seconds, or 10 frames.
        engine.Physics().SetGravity({0.0f, -50.0f});
    }

    Scene& scene() { return engine.GetScene(); }
    PhysicsWorld& world() { return engine.Physics(); }

    // Each frame is 0.02 seconds, so 50 frames are one second of simulated time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(0.02f);
    }

    // With the default arguments the top surface is at y 0, so a ball of radius 0.5 rests at y
    // 0.5. The object gets a collider but no Rigidbody2D, and contacts therefore report no body
    // for it.
    SceneObject& Ground(Vector2 position = {0.0f, -0.5f}, Vector2 size = {40.0f, 1.0f}, int layer = 0)
    {
        SceneObject& ground = scene().CreateObject("ground");
        ground.SetLayer(layer);
        ground.GetTransform().SetPosition({position.x, position.y, 0.0f});
        ground.AddComponent<BoxCollider2D>().SetSize(size);
        return ground;
    }

    SceneObject& Ball(Vector2 position, float radius = 0.5f, RigidbodyType2D type = RigidbodyType2D::Dynamic)
    {
        SceneObject& ball = scene().CreateObject("ball");
        ball.GetTransform().SetPosition({position.x, position.y, 0.0f});
        ball.AddComponent<Rigidbody2D>().SetBodyType(type);
        ball.AddComponent<CircleCollider2D>().SetRadius(radius);
        return ball;
    }

    SceneObject& Box(std::string name, Vector2 position, Vector2 size, RigidbodyType2D type = RigidbodyType2D::Dynamic)
    {
        SceneObject& box = scene().CreateObject(std::move(name));
        box.GetTransform().SetPosition({position.x, position.y, 0.0f});
        box.AddComponent<Rigidbody2D>().SetBodyType(type);
        box.AddComponent<BoxCollider2D>().SetSize(size);
        return box;
    }

    // Drops the depth, which the 2D checks do not need.
    static Vector2 Position(const SceneObject& object)
    {
        const Vector3 p = object.GetTransform().Position();
        return {p.x, p.y};
    }

    Engine engine;
};

} // namespace physics_test
