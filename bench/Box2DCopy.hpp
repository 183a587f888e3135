// A copy of an engine world's Box2D world for the benchmarks' floors: every body with its fixtures,
// densities and mass, every hinge and rail, the engine's layer filter, stepped with the engine's
// iterations. Copying the engine's own b2World (instead of rebuilding from the colliders) gives
// the floor exactly the bodies and fixtures the engine simulates.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace benchcopy {

// The engine's layers, taken when the fixtures are copied: the engine's colliders may be gone (a
// diamond picked up) while the copy still steps their fixtures.
class LayerFilter : public b2ContactFilter {
 public:
  std::map<const b2Fixture*, int> layer;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto la = layer.find(a), lb = layer.find(b);
    if (la != layer.end() && lb != layer.end())
      return (engine::layerCollisionMask(la->second) >> lb->second) & 1u;
    return true;
  }
};

struct Raw {
  b2World world;
  LayerFilter filter;
  std::map<b2Body*, b2Body*> of;  // engine body -> copy
  struct Pose {
    b2Body* body;
    b2Vec2 p, v;
    float a, w;
  };

  explicit Raw(b2World& src) : world(src.GetGravity()) {
    world.SetContactFilter(&filter);
    // Made in the order the engine made them (Box2D lists the newest first), so bodies, fixtures
    // and proxies sit in the same order in both worlds.
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto bi = bodies.rbegin(); bi != bodies.rend(); ++bi) {
      b2Body* b = *bi;
      b2BodyDef d;
      d.type = b->GetType();
      d.position = b->GetPosition();
      d.angle = b->GetAngle();
      d.linearVelocity = b->GetLinearVelocity();
      d.angularVelocity = b->GetAngularVelocity();
      d.fixedRotation = b->IsFixedRotation();
      d.gravityScale = b->GetGravityScale();
      d.linearDamping = b->GetLinearDamping();
      d.angularDamping = b->GetAngularDamping();
      d.bullet = b->IsBullet();
      d.allowSleep = b->IsSleepingAllowed();
      d.awake = b->IsAwake();
      d.enabled = b->IsEnabled();
      b2Body* c = world.CreateBody(&d);
      std::vector<b2Fixture*> fixtures;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
      for (auto fi = fixtures.rbegin(); fi != fixtures.rend(); ++fi) {
        b2Fixture* f = *fi;
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        b2Fixture* copy = c->CreateFixture(&fd);
        if (engine::Collider2D* col = engine::colliderOf(f); col && col->impl())
          filter.layer[copy] = col->impl()->layer;
      }
      if (b->GetType() == b2_dynamicBody) {
        b2MassData md;
        b->GetMassData(&md);
        c->SetMassData(&md);
      }
      of[b] = c;
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto ji = joints.rbegin(); ji != joints.rend(); ++ji) {
      b2Joint* j = *ji;
      b2Body* a = of[j->GetBodyA()];
      b2Body* b = of[j->GetBodyB()];
      if (j->GetType() == e_revoluteJoint) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.collideConnected = r->GetCollideConnected();
        world.CreateJoint(&d);
      } else if (j->GetType() == e_prismaticJoint) {
        auto* p = static_cast<b2PrismaticJoint*>(j);
        b2PrismaticJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = p->GetLocalAnchorA();
        d.localAnchorB = p->GetLocalAnchorB();
        d.localAxisA = p->GetLocalAxisA();
        d.referenceAngle = p->GetReferenceAngle();
        d.enableLimit = p->IsLimitEnabled();
        d.lowerTranslation = p->GetLowerLimit();
        d.upperTranslation = p->GetUpperLimit();
        d.collideConnected = p->GetCollideConnected();
        world.CreateJoint(&d);
      }
    }
  }

  // Puts the copy's moving bodies where the engine's were before the matching engine step.
  void pose(const std::vector<Pose>& at) {
    for (const Pose& q : at) {
      auto it = of.find(q.body);
      if (it == of.end()) continue;
      b2Body* c = it->second;
      c->SetTransform(q.p, q.a);
      c->SetLinearVelocity(q.v);
      c->SetAngularVelocity(q.w);
      c->SetAwake(true);
    }
  }
  void step() {
    world.Step(0.02f, engine::PhysicsSystem::kVelocityIterations, engine::PhysicsSystem::kPositionIterations);
  }
};

// Notes, before every engine physics step, where the engine's moving bodies are and how fast.
// Kinematic bodies get their velocity at the next step, from how far the engine moved them.
class StepRecorder : public engine::Behaviour {
 public:
  b2World* src = nullptr;
  std::vector<std::vector<Raw::Pose>> steps;
  void fixedUpdate() override {
    if (!src) return;
    auto& at = steps.emplace_back();
    for (b2Body* b = src->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() != b2_staticBody && b->IsEnabled())
        at.push_back({b, b->GetPosition(), b->GetLinearVelocity(), b->GetAngle(), b->GetAngularVelocity()});
    if (steps.size() < 2) return;
    for (Raw::Pose& q : steps[steps.size() - 2]) {
      if (q.body->GetType() != b2_kinematicBody) continue;
      q.v = 50.f * (q.body->GetPosition() - q.p);
      q.w = 50.f * (q.body->GetAngle() - q.a);
    }
  }
};

}  // namespace benchcopy
