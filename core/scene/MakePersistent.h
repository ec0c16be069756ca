#pragma once

#include "platform/scene/Component.h"

namespace LGF {

// Marks its object to be kept when a scene is loaded: the mark is the component itself, so
// whatever reloads scenes asks IsPersistent.
class MakePersistent : public platform::Component {
public:
    // Whether this object, or an object above it, carries the mark.
    static bool IsPersistent(const platform::SceneObject& object);
};

} // namespace LGF
