#pragma once
#include <string>

#include "core/foundation/AssetHandle.h"
#include "core/foundation/EAdmire.h"
#include "core/foundation/UniqueQueueComponent.h"
#include "core/foundation/UniqueQueueObject.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel {
// Engine types the queues hold. Only declared here: a queue of one of them is used where the
// type itself is known.
class Collider;
class RigidBody;
class AudioSource;
class AudioClip;
class ParticleSystem;
class Material;
class Sprite;
class UITransform;
class UIImage;
}  // namespace Orvel

namespace Orvel::Core {

// One queue type per element type, so a component can hold a queue whose candidates are set in
// the scene.

// Queues of components whose scene objects they switch on and off.
class QueueTransform : public UniqueQueueComponent<Transform> {};
class QueueUITransform : public UniqueQueueComponent<UITransform> {};
class QueueRigidBody : public UniqueQueueComponent<RigidBody> {};
class QueueAudio : public UniqueQueueComponent<AudioSource> {};
class QueueParticleSystem : public UniqueQueueComponent<ParticleSystem> {};

// Queues of objects, assets and values.
class QueueSceneObject : public UniqueQueueObject<Ref<SceneObject>> {};
class QueueCollider : public UniqueQueueObject<Ref<Collider>> {};
class QueueAudioClip : public UniqueQueueObject<AssetHandle<AudioClip>> {};
class QueueMaterial : public UniqueQueueObject<AssetHandle<Material>> {};
class QueueSprite : public UniqueQueueObject<AssetHandle<Sprite>> {};
class QueueImage : public UniqueQueueObject<Ref<UIImage>> {};
class QueueColor : public UniqueQueueObject<Color> {};
class QueueString : public UniqueQueueObject<std::string> {};
class QueueInt : public UniqueQueueObject<int> {};
class QueueFloat : public UniqueQueueObject<float> {};
class QueueBool : public UniqueQueueObject<bool> {};
class QueueAdmire : public UniqueQueueObject<EAdmire> {};

}  // namespace Orvel::Core
