#include "progress/ProgressComponents.h"

#include "platform/data/ComponentRegistry.h"

void RegisterProgressComponents(platform::ComponentRegistry& /*registry*/)
{
    // This folder's components are registered here.
}
