/*
 * Registers the image with the common graphic fields and its own; a sprite handed over at run time
 * has no field here.
 */
#include "platform/ui/Image.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void Image::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Image>("Image");
    RegisterGraphicFields(builder);
    builder.Field("sprite", &Image::m_sprite)
        .Field("type", &Image::m_type)
        .Field("preserveAspect", &Image::m_preserveAspect)
        .Field("fillCenter", &Image::m_fillCenter);
}

} // namespace platform
