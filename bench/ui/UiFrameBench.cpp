/*
 * Measures a long list screen at three depths: layout with draw list building, hit testing, and a
 * whole engine frame with its pixels read back. Each benchmark builds its own headless engine and
 * screen before timing starts, so construction is not counted. The timed loops leave the screen's
 * content and sizes alone, so repeated passes work on the same settled tree, not on rows that keep
 * changing.
 */
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/video/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

// A list screen: a column of 60 rows under a size fitter, each row an image, a button and
// two labels (one with an inline sprite), at 540x960.
struct ListScreen {
    ListScreen()
    {
        EngineOptions options;
        options.headless = true;
        engine = std::make_unique<Engine>(options);
        Scene& scene = engine->GetScene();
        SceneObject& root = scene.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        SceneObject& column = scene.CreateObject("Column", &root);
        auto& rect = column.AddComponent<RectTransform>();
        // Anchored across the parent's top edge with the pivot at the top, so the column takes the
        // parent's width and extra height extends downwards.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        column.AddComponent<VerticalLayoutGroup>().SetSpacing(4);
        // The fitter takes the height from the layout group's preferred size. Rows and gaps alone
        // come to 60 * 30 + 59 * 4 = 2036 units, so the list is far taller than the 960 of the
        // view.
        column.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 60; ++i) {
            SceneObject& row = scene.CreateObject("Row" + std::to_string(i), &column);
            row.AddComponent<RectTransform>();
            row.AddComponent<LayoutElement>().SetPreferredSize(Axis::Vertical, 30);
            row.AddComponent<Image>().SetSpriteName("sprites/panel.svg");
            SceneObject& button = scene.CreateObject("Button", &row);
            auto& buttonRect = button.AddComponent<RectTransform>();
            // Both horizontal anchors sit on the row's right edge, so the size delta is the full
            // width of 200, while the height follows the row.
            buttonRect.SetAnchors({1, 0}, {1, 1});
            buttonRect.SetSizeDelta({200, 0});
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            for (int j = 0; j < 2; ++j) {
                SceneObject& text = scene.CreateObject("Label", &row);
                auto& textRect = text.AddComponent<RectTransform>();
                // The labels split the left 80 % of the row: the first spans 0 to 0.4 of its
                // width, the second 0.4 to 0.8.
                textRect.SetAnchors({0.4f * float(j), 0}, {0.4f * float(j + 1), 1});
                textRect.SetSizeDelta({0, 0});
                text.AddComponent<Label>().SetText(j == 0 ? "Head number " + std::to_string(i) : "<sprite=0> " + std::to_string(i * 25));
            }
        }
    }
    std::unique_ptr<Engine> engine;
};

void BM_UiLayoutAndDrawList(benchmark::State& state)
{
    ListScreen screen;
    UiSystem& ui = screen.engine->Ui();
    // Kept outside the loop so that passes can reuse its storage; its size after the last pass
    // becomes the counter.
    std::vector<UiDrawCommand> commands;
    for (auto _ : state) {
        ui.UpdateCanvases();
        UiDrawList::Build(ui.CanvasesInDrawOrder(), commands);
        benchmark::DoNotOptimize(commands.data());
    }
    state.counters["commands"] = double(commands.size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastAll(benchmark::State& state)
{
    ListScreen screen;
    UiSystem& ui = screen.engine->Ui();
    // Hit testing needs laid-out rectangles, so the layout runs once here, outside the timed loop.
    ui.UpdateCanvases();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        ui.Events().RaycastAll({500, 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_UiFullFrameDrawn(benchmark::State& state)
{
    ListScreen screen;
    for (auto _ : state) {
        screen.engine->RunFrame(1.0f / 60.0f);
        // Reading the pixels back makes the frame's drawing finish inside the timed loop, so the
        // result includes the cost of the copy.
        benchmark::DoNotOptimize(screen.engine->Renderer().ReadPixels().rgba.data());
    }
}
BENCHMARK(BM_UiFullFrameDrawn)->Unit(benchmark::kMillisecond);

} // namespace
