#include "ui/UIComponents.h"

#include "platform/data/ComponentRegistry.h"

void RegisterUIComponents(platform::ComponentRegistry& /*registry*/)
{
    // This folder's components are registered here.
}
