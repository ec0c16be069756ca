#pragma once

#include "platform/scene/Component.h"

// The device's audio session needs nothing set up on this platform.
class SetupAudioSession : public platform::Component {
public:
    void Start() override {}
};
