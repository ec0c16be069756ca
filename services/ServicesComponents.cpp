#include "services/ServicesComponents.h"

#include "platform/data/ComponentRegistry.h"

void RegisterServicesComponents(platform::ComponentRegistry& /*registry*/)
{
    // This folder's components are registered here.
}
