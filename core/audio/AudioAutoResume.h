#pragma once
// Remembers where its object's source is while it plays, and when enabled again sets the source
// there, so a sound cut short by deactivation goes on from where it was when next played.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioAutoResume : public Component {
public:
    float time() const { return time_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    Ref<AudioSource> audio_;
    float time_ = 0;
};

}  // namespace Orvel::Core
