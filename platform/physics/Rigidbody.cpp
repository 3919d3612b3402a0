/*
 * Keeps a body's settings in fields and passes them on to its Box2D body while there is one.
 * Setters check their number first, then store or apply it, and where it can set the body moving
 * they tell PhysicsWorld. A dormant body has no b2Body: calls that need one go through Live(),
 * which brings it back, while settings such as damping are only stored and are read when Revive
 * builds the new body. Poses take another path, written to the transform first and carried to the
 * body by SyncBody.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BodyTypeField.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Limits.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
namespace {
using detail::Accept;
using detail::kMaxCoordinate;
using detail::kMaxForce;
using detail::kMaxSpeed;
constexpr float kMaxDegrees = 1.0e7f;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

// index_ is -1 while the body is in no module's list, so one that was never added is not removed.
Rigidbody::~Rigidbody() {
    if (module_ && index_ >= 0) module_->RemoveBody(*this);
}

PhysicsWorld* Rigidbody::Module() const { return module_; }

// Revive sets body_ and clears dormant_. The result is still null for a component without a body,
// so callers must test it before using body_ or module_.
b2Body* Rigidbody::Live() {
    if (dormant_ && module_) module_->Revive(*this);
    return body_;
}

void Rigidbody::OnEnable() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    module_ = &world->GetModule<PhysicsWorld>();
    module_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (module_ && index_ >= 0) module_->RemoveBody(*this);
}

void Rigidbody::SetBodyType(BodyType type) {
    // Stored before Live(), because Revive creates the body from bodyType_. ApplyMass follows
    // since Box2D's SetType recomputes the mass from the fixtures and would lose a fixed one.
    bodyType_ = type;
    if (!Live()) return;
    body_->SetType(ToB2(type));
    ApplyMass();
    module_->BodyChanged(*this);
}

Vec2 Rigidbody::Position() const {
    // Without a body, dormant or not enabled, the transform holds the pose. Otherwise the body is
    // synced first, so a transform moved since the last step already counts.
    if (!body_) {
        Vec3 p = GetTransform().Position();
        return {p.x, p.y};
    }
    module_->SyncBody(const_cast<Rigidbody&>(*this));
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody::SetPosition(Vec2 position) {
    if (!Accept(*this, "position", position, kMaxCoordinate)) return;
    Transform& t = GetTransform();
    // A body knows only x and y, so the transform's own z is kept.
    t.SetPosition({position.x, position.y, t.Position().z});
    if (module_) module_->SyncBody(*this);
}

float Rigidbody::Rotation() const {
    if (!body_) return GetTransform().Rotation();
    module_->SyncBody(const_cast<Rigidbody&>(*this));
    return body_->GetAngle() * Math::kRadToDeg;
}

void Rigidbody::SetRotation(float degrees) {
    if (!Accept(*this, "rotation", degrees, kMaxDegrees)) return;
    GetTransform().SetRotation(degrees);
    if (module_) module_->SyncBody(*this);
}

Vec2 Rigidbody::Velocity() const {
    // Zero is right for a dormant body too: CanRest admits none that has a velocity.
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    // Accept runs before Live(), so a refused value does not bring a dormant body back. Without a
    // body the velocity is dropped, not kept for later.
    if (!Accept(*this, "velocity", velocity, kMaxSpeed) || !Live()) return;
    body_->SetLinearVelocity({velocity.x, velocity.y});
    module_->BodyPushed(*this);
}

float Rigidbody::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * Math::kRadToDeg : 0.0f; }

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    // The limit applies to degrees per second, before the conversion: 180 passes as 180 and
    // becomes about 3.14 radians.
    if (!Accept(*this, "angularVelocity", degreesPerSecond, kMaxSpeed) || !Live()) return;
    body_->SetAngularVelocity(degreesPerSecond * Math::kDegToRad);
    module_->BodyPushed(*this);
}

void Rigidbody::ZeroVelocity() {
    // No Live() here: a dormant body already stands still.
    if (!body_) return;
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
}

void Rigidbody::AddForce(Vec2 force) {
    if (!Accept(*this, "force", force, kMaxForce) || !Live()) return;
    // Box2D gathers forces until the next step and ignores them on bodies that are not dynamic.
    body_->ApplyForceToCenter({force.x, force.y}, true);
    module_->BodyPushed(*this);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!Accept(*this, "force", force, kMaxForce) || !Accept(*this, "point", worldPoint, kMaxCoordinate) || !Live())
        return;
    // The torque depends on the arm from the centre of mass to the point, so the pose must be
    // current: a force of (0, 10) applied 2 to the right of the centre turns with 20.
    module_->SyncBody(*this);
    body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    module_->BodyPushed(*this);
}

void Rigidbody::AddImpulse(Vec2 impulse) {
    if (!Accept(*this, "impulse", impulse, kMaxForce) || !Live()) return;
    // An impulse divides by the mass at once instead of waiting for the step, so this comes first,
    // as in Mass(). An impulse of 6 on 2 kg adds a speed of 3.
    module_->EnsureAttached();
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    module_->BodyPushed(*this);
}

void Rigidbody::AddTorque(float torque) {
    if (!Accept(*this, "torque", torque, kMaxForce) || !Live()) return;
    body_->ApplyTorque(torque, true);
    module_->BodyPushed(*this);
}

void Rigidbody::SetGravityScale(float scale) {
    if (!Accept(*this, "gravityScale", scale, kMaxForce)) return;
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    module_->BodyPushed(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation recomputes the mass from the fixtures, so a fixed mass has to be put back.
    ApplyMass();
    module_->BodyPushed(*this);
}

void Rigidbody::SetSimulated(bool simulated) {
    // Stored before Live(), because Revive creates the body enabled or not from this field.
    simulated_ = simulated;
    if (!Live() || body_->IsEnabled() == simulated) return;
    body_->SetEnabled(simulated);
    module_->BodyChanged(*this);
}

float Rigidbody::Mass() const {
    if (!body_) return dormant_ ? 0.0f : mass_;  // dormant bodies are kinematic: no mass
    module_->EnsureAttached();
    return body_->GetMass();
}

void Rigidbody::SetMass(float mass) {
    if (!Accept(*this, "mass", mass, kMaxForce)) return;
    mass_ = mass > 0 ? mass : 0;
    if (!body_) return;
    // Returns to the mass of the colliders first. With mass_ at 0 ApplyMass then does nothing, so
    // setting 0 or less undoes a fixed mass.
    body_->ResetMassData();
    ApplyMass();
    module_->BodyPushed(*this);
}

void Rigidbody::SetLinearDamping(float damping) {
    if (!Accept(*this, "linearDamping", damping, kMaxForce)) return;
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody::SetAngularDamping(float damping) {
    if (!Accept(*this, "angularDamping", damping, kMaxForce)) return;
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody::ApplyMass() {
    if (!body_ || mass_ <= 0 || body_->GetType() != b2_dynamicBody) return;
    b2MassData data;
    body_->GetMassData(&data);
    // Scales the inertia with the mass, so the distribution stays that of the colliders: 4 kg with
    // inertia 8 set to 2 kg gives ratio 0.5 and inertia 4. A second call finds ratio 1 and changes
    // nothing.
    float ratio = data.mass > 0 ? mass_ / data.mass : 1.0f;
    data.mass = mass_;
    data.I *= ratio;
    body_->SetMassData(&data);
}

// Through the setters, so a body that is already live takes the values as it would from code.
ORVEL_REGISTER_COMPONENT(Rigidbody) {
    // "mass" reads FixedMass, not Mass: a mass that follows from the colliders reads as 0, and
    // writing that 0 back leaves it following them.
    type.Field("bodyType", &Rigidbody::GetBodyType, &Rigidbody::SetBodyType)
        .Field("gravityScale", &Rigidbody::GravityScale, &Rigidbody::SetGravityScale)
        .Field("freezeRotation", &Rigidbody::FreezeRotation, &Rigidbody::SetFreezeRotation)
        .Field("simulated", &Rigidbody::Simulated, &Rigidbody::SetSimulated)
        .Field("mass", &Rigidbody::FixedMass, &Rigidbody::SetMass)
        .Range(NumberRange::From(0, 1e6))
        .Field("linearDamping", &Rigidbody::LinearDamping, &Rigidbody::SetLinearDamping)
        .Range(NumberRange::From(0, 1e6))
        .Field("angularDamping", &Rigidbody::AngularDamping, &Rigidbody::SetAngularDamping)
        .Range(NumberRange::From(0, 1e6))
        .Operation("ZeroVelocity", &Rigidbody::ZeroVelocity)
        .Operation("SetGravityScale", &Rigidbody::SetGravityScale)
        .Operation("SetSimulated", &Rigidbody::SetSimulated);
}

}  // namespace Orvel
