// Shared set-up for the physics tests: a world with physics, object makers and a report recorder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace physics_test {

using namespace engine;

// Records every contact and trigger report of its object as "Kind:otherName".
class Reports : public Behaviour {
 public:
  void onCollisionEnter2D(const Collision2D& c) override { note("Enter", c); }
  void onCollisionStay2D(const Collision2D& c) override { note("Stay", c); }
  void onCollisionExit2D(const Collision2D& c) override { note("Exit", c); }
  void onTriggerEnter2D(Collider2D& c) override { events.push_back("TriggerEnter:" + c.gameObject().name()); }
  void onTriggerStay2D(Collider2D& c) override { events.push_back("TriggerStay:" + c.gameObject().name()); }
  void onTriggerExit2D(Collider2D& c) override { events.push_back("TriggerExit:" + c.gameObject().name()); }

  // Kinds of the events since the last take(), run together: "Enter Stay Stay Exit".
  std::string take() {
    std::string s;
    for (auto& e : events) s += (s.empty() ? "" : " ") + e.substr(0, e.find(':'));
    events.clear();
    return s;
  }
  std::vector<std::string> events;
  Collision2D last;                            // the latest report
  std::map<std::string, Collision2D> byOther;  // the latest report with points, by the other's name

 private:
  void note(const char* kind, const Collision2D& c) {
    events.push_back(std::string(kind) + ":" + c.gameObject->name());
    last = c;
    if (!c.contacts.empty()) byOther[c.gameObject->name()] = c;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    installPhysics(world);
  }
  void TearDown() override {
    removeLogReceiver(logId);
    setLogToStderr(true);
  }

  // Runs frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.02f);
  }

  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& g = world.createObject(name, parent);
    g.transform().setPosition({at.x, at.y, 0});
    return g;
  }
  BoxCollider2D& box(GameObject& g, Vec2 size) {
    auto& b = g.addComponent<BoxCollider2D>();
    b.setSize(size);
    return b;
  }
  Rigidbody2D& body(GameObject& g, BodyType t = BodyType::Dynamic) {
    auto& rb = g.addComponent<Rigidbody2D>();
    rb.setBodyType(t);
    return rb;
  }
  // A static floor whose top is at y = 0.
  GameObject& floor(float width = 40) {
    GameObject& g = object("Floor", {0, -0.5f});
    box(g, {width, 1});
    return g;
  }
  // An upright character: dynamic capsule, no rotation.
  GameObject& character(Vec2 at, const std::string& name = "Hero") {
    GameObject& g = object(name, at);
    g.addComponent<CapsuleCollider2D>().setSize({0.5f, 1.2f});
    body(g).setFixedRotation(true);
    return g;
  }

  World world;
  std::vector<std::string> logs;
  int logId = 0;
};

}  // namespace physics_test
