#pragma once

#include "platform/scene/Component.h"

// Marks an object that moves with the level; it carries no behaviour of its own.
class LevelMovement : public platform::Component {};
