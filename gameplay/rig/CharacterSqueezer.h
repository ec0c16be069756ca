#pragma once

#include "platform/scene/Component.h"

// Base of the parts that deform with the character's stretch factor. The rest pose is taken
// once, on the first Init, so a re-initialised head keeps its true rest pose.
class CharacterSqueezer : public platform::Component {
public:
    virtual void SetSqueezeFactor(float factor);
    virtual void Init();

    bool IsInitialized() const { return m_initialized; }

protected:
    // Runs Init when the rest pose is not taken yet.
    void EnsureInit();

    bool m_initialized = false;
};
