#pragma once

#include "platform/scene/Component.h"

namespace LGF {

// Base of the debug menus; a menu draws itself in its interface pass.
class DebugMenuBase : public platform::Component {
public:
    virtual void OnGUI() {}
};

} // namespace LGF
