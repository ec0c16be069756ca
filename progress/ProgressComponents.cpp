#include "progress/ProgressComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progress/prizes/PrizeMachineCoins.h"
#include "progress/prizes/PrizeMachineEgg.h"

void RegisterProgressComponents(platform::ComponentRegistry& registry)
{
    PrizeMachineEgg::Register(registry);
    PrizeMachineCoins::Register(registry);
}
