#pragma once

#include "platform/scene/Component.h"

// Marks a part that may jiggle; heads carry it, nothing moves it yet.
class CharacterJiggler : public platform::Component {};
