#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class b2Body;

namespace Orvel {

class PhysicsWorld;
class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

// A 2D rigid body. The colliders on its object and on descendants without a nearer body of
// their own belong to it. Its pose follows the transform when the transform is moved, and
// the transform follows a moving body after each physics step.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return bodyType_ == BodyType::Kinematic; }
    bool IsDynamic() const { return bodyType_ == BodyType::Dynamic; }

    // World pose of the body. Setting it moves the transform too.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;  // degrees
    void SetRotation(float degrees);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void ZeroVelocity();

    // Applied during the next step (dynamic bodies only).
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);

    // Multiplies the world's gravity (towards -y) for this body.
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated takes part in nothing: no steps, contacts, triggers or queries.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Mass in kilograms. By default it follows from the colliders' areas (density 1);
    // setting it fixes it.
    float Mass() const;
    void SetMass(float mass);
    // The mass set on the body; 0 while it follows from the colliders.
    float FixedMass() const { return mass_; }
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);

    // The Box2D body while the component is live and not resting out of the step (nullptr otherwise).
    b2Body* Body() const { return body_; }
    // Whether it rests out of Box2D's step (a kinematic body at rest; see PhysicsWorld::Revive).
    bool IsDormant() const { return dormant_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();
    PhysicsWorld* Module() const;
    // The Box2D body, brought back first when the body is dormant.
    b2Body* Live();

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    float mass_ = 0;  // 0: from the colliders
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;

    b2Body* body_ = nullptr;
    PhysicsWorld* module_ = nullptr;
    std::vector<Ref<Collider>> colliders_;  // the colliders attached to it
    // The transform's world pose the body last took or gave; the body follows only a change.
    float seenX_ = 0, seenY_ = 0, seenAngle_ = 0;
    // The body's pose at the last trigger pass.
    float passX_ = 0, passY_ = 0, passAngle_ = 0;
    int index_ = -1;       // position in the module's body list
    int awakeIndex_ = -1;  // position in the module's list of bodies Box2D may move
    bool dormant_ = false;
};

}  // namespace Orvel
