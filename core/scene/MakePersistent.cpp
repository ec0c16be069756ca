/*
 * Searches upward from the object, so one mark covers its whole subtree.
 */
#include "core/scene/MakePersistent.h"

namespace LGF {

bool MakePersistent::IsPersistent(const platform::SceneObject& object)
{
    return object.GetComponentInParent<MakePersistent>() != nullptr;
}

} // namespace LGF
