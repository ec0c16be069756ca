#pragma once

#include "platform/video/PixelImage.h"

#include <filesystem>

namespace testing_support {

// A PNG read back as RGBA pixels, rows from the top; empty when the file is missing or not a
// picture.
platform::PixelImage LoadPng(const std::filesystem::path& path);

// How many different colours a grid of `step` pixels meets: one or two for a blank or failed
// frame, many for a drawn scene.
int SampledColourCount(const platform::PixelImage& image, int step = 8);

} // namespace testing_support
