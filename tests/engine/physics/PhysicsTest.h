#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Remembers every collider its object heard about, and can act on each.
class TriggerLog : public engine::Behaviour {
public:
    std::vector<const engine::Collider*> heard;
    std::function<void(engine::Collider&)> react;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        heard.push_back(&other);
        if (react) react(other);
    }
};

// One engine with a physics world; objects are made already placed.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine::Log::SetEcho(engine::LogLevel::Error); }
    ~PhysicsTest() override { EXPECT_EQ(logCapture.errors(), std::vector<std::string>{}); }

    engine::GameObject& Place(const std::string& name, const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine.CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<TriggerLog>();
        return object;
    }
    static engine::BoxCollider& AddBox(engine::GameObject& object, const glm::vec3& size, bool trigger) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    // A still 1 x 1 x 1 trigger.
    engine::GameObject& Coin(const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject& coin = Place("coin", position, parent);
        AddBox(coin, glm::vec3(1.0f), true);
        return coin;
    }
    // A solid box moved by its transform.
    engine::GameObject& Body(const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject& body = Place("body", position, parent);
        body.AddComponent<engine::Rigidbody>();
        AddBox(body, {1.0f, 2.0f, 1.0f}, false);
        return body;
    }
    // Stands on y = 0 when its position is on the ground.
    engine::GameObject& Runner(const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject& runner = Place("runner", position, parent);
        auto& controller = runner.AddComponent<engine::CharacterController>();
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        controller.SetHeight(2.0f);
        controller.SetRadius(0.5f);
        return runner;
    }
    static TriggerLog& Heard(const engine::GameObject& object) { return *object.GetComponent<TriggerLog>(); }
    static const engine::Collider* ColliderOf(const engine::GameObject& object) {
        return object.GetComponent<engine::Collider>().get();
    }
    // Table tests build each case under its own root and destroy the root afterwards.
    engine::Transform& Scene() { return engine.CreateObject("scene").transform(); }
    void Clear(engine::Transform& scene) {
        engine::Destroy(scene.gameObject());
        Frames(1);
    }
    // Two frames of 1/60 s always hold at least one 0.02 s physics step.
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60.0);
    }

    engine::LogCapture logCapture;
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
};
