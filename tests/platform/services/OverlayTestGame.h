#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/video/PixelImage.h"
#include "platform/video/Renderer.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace overlay_test {

using namespace platform;

// The game's side of the frame: writes down every pointer and key edge it can see, in its
// Update and in its LateUpdate, as "FRAME where what".
class InputProbe : public Component {
public:
    std::vector<std::string> seen;
    std::function<void(const Input&)> onUpdate;

    void Update() override
    {
        Record("update");
        if (onUpdate) onUpdate(GetEngine().GetInput());
    }
    void LateUpdate() override { Record("late"); }

private:
    void Record(const char* where)
    {
        const Input& input = GetEngine().GetInput();
        const auto frame = GetEngine().GetTime().FrameCount();
        auto note = [&](const std::string& what) { seen.push_back(fmt::format("{} {} {}", frame, where, what)); };
        if (input.PointerDown()) note("pointer down");
        if (input.PointerHeld()) note("pointer held");
        if (input.PointerUp()) note("pointer up");
        const std::pair<Key, const char*> keys[] = {
            {Key::Space, "Space"}, {Key::Backspace, "Backspace"}, {Key::F, "F"}, {Key::Escape, "Escape"}};
        for (const auto& [key, name] : keys) {
            if (input.KeyDown(key)) note(fmt::format("{} down", name));
            if (input.KeyHeld(key)) note(fmt::format("{} held", name));
            if (input.KeyUp(key)) note(fmt::format("{} up", name));
        }
    }
};

inline EngineOptions HeadlessOptions(int width = 270, int height = 480)
{
    EngineOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

inline bool Near(Color a, Color b, float tolerance = 0.05f)
{
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Light pixels inside the area: text drawn there.
inline int BrightPixels(const PixelImage& image, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = image.At(x, y);
            if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++count;
        }
    return count;
}

// Saves the frame as a PNG in $BOPPLE_OVERLAY_SHOTS when that names a folder (to look at
// it), else in a folder removed after the test.
inline void SaveShot(Renderer& renderer, const std::string& name)
{
    testing_support::TempDir dir;
    const char* keep = std::getenv("BOPPLE_OVERLAY_SHOTS");
    const std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : dir.Path();
    const std::string path = (folder / name).string();
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace overlay_test
