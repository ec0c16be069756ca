/*
 * Passes one registry to the static Register of each prize type in turn, so a new type in this
 * group needs its own call here to be registered with the others.
 */
#include "progress/ProgressComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progress/prizes/CurrencyPrize.h"
#include "progress/prizes/Egg.h"
#include "progress/prizes/PowerupPrize.h"
#include "progress/prizes/PrizeMachineCoins.h"
#include "progress/prizes/PrizeMachineEgg.h"
#include "progress/prizes/PrizeObject.h"

void RegisterProgressComponents(platform::ComponentRegistry& registry)
{
    PrizeMachineEgg::Register(registry);
    PrizeMachineCoins::Register(registry);
    PrizeObject::Register(registry);
    Egg::Register(registry);
    PowerupPrize::Register(registry);
    CurrencyPrize::Register(registry);
}
