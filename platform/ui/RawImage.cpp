/*
 * Registers RawImage with the shared graphic fields, adding none for texture or UV rectangle.
 */
#include "platform/ui/RawImage.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void RawImage::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<RawImage>("RawImage");
    RegisterGraphicFields(builder);
}

} // namespace platform
