/*
 * Gives the video tests a headless engine with a camera at a known place, so that a world position
 * can be turned into a pixel by hand. A test adds sprites to a VideoScene, calls Frame to step the
 * engine and copy the picture, and judges the copy with PixelIs or Span. The image is a copy of
 * that moment; later changes to the scene show only in the next Frame.
 */
#pragma once

#include "platform/engine/Engine.h"
#include "platform/video/Camera.h"
#include "platform/video/PixelImage.h"
#include "platform/video/Renderer.h"
#include "platform/video/Sprite.h"
#include "platform/video/SpriteRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace video_test {

using namespace platform;

// On channels from 0 to 1 this is about 15 steps of 255, enough for rounding but far too little to
// confuse the pure colours the tests use.
constexpr float TOLERANCE = 0.06f;

// Each channel is compared on its own and alpha is ignored.
inline bool Near(Color a, Color b, float tolerance = TOLERANCE)
{
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Returns a result with a message instead of a bool, so a failed EXPECT_TRUE prints the pixel and
// both colours.
inline ::testing::AssertionResult PixelIs(const PixelImage& image, int x, int y, Color expected,
                                          float tolerance = TOLERANCE)
{
    const Color got = image.At(x, y);
    if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", "
                                         << got.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

// A small headless frame with one camera at z = -10 looking down +z; at depth 10 the view
// is 8 units tall (64 pixels: 8 pixels a unit).
class VideoScene {
public:
    static constexpr int SIZE = 64;

    explicit VideoScene(int width = SIZE, int height = SIZE)
        : engine(MakeOptions(width, height))
    {
        cameraObject = &engine.GetScene().CreateObject("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject->AddComponent<Camera>();
        // The tangent of half the angle is 0.4, so at depth 10 the view reaches 4 units up and 4
        // down, 8 in all; the angle is about 43.6 degrees. A frame of another height keeps the 8
        // units and changes the pixels a unit: 32 pixels give 4.
        camera->fieldOfView = 2.0f * std::atan(0.4f) * 180.0f / 3.14159265f;
        camera->backgroundColor = Color::Black();
    }

    static EngineOptions MakeOptions(int width, int height)
    {
        EngineOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        return options;
    }

    Renderer& GetRenderer() { return engine.Renderer(); }

    // A texture of one colour; `pixels` square.
    std::shared_ptr<Texture> SolidTexture(Color color, int pixels = 8)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, Color::ToByte(color.r), Color::ToByte(color.g),
                                 Color::ToByte(color.b), Color::ToByte(color.a)));
        // The surface stays with this function after the upload and is freed here. Every call
        // makes a new texture, so sprites that should batch must share one result.
        auto texture = Texture::FromSurface(GetRenderer().Sdl(), surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    // A one-unit square sprite of one colour.
    std::shared_ptr<Sprite> SolidSprite(Color color) { return Sprite::FromTexture(SolidTexture(color), 8.0f); }

    // The returned renderer belongs to the new scene object, so the reference is good only while
    // that object lives.
    SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 position, int layer = 0,
                              int order = 0, SceneObject* parent = nullptr)
    {
        SceneObject& object = engine.GetScene().CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        renderer.SetSortingLayerId(layer);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    PixelImage Frame()
    {
        // Each call moves the engine on by a sixtieth of a second; two calls are two frames, not
        // two readings of one.
        engine.RunFrame(1.0f / 60.0f);
        return GetRenderer().ReadPixels();
    }

    Engine engine;
    // Both pointers lead into the engine's scene and own nothing.
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

// The run of pixels on row y that are near `color`: first and last x, or (-1, -1).
inline std::pair<int, int> Span(const PixelImage& image, int y, Color color)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width; ++x)
        if (Near(image.At(x, y), color)) {
            // Only the outermost matches are kept and gaps go unnoticed: matches at 10 and 20
            // alone give (10, 20).
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

} // namespace video_test
