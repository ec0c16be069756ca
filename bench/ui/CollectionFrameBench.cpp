#include "harness/FrameCost.h"
#include "harness/LoadedGame.h"

#include "gameplay/root/Game.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTypes.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/root/UI.h"
#include "ui/screens/UICollection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The game at home with the collection open on thirty heads (the catalogue twice), so the
// pooled pillars recycle as the view sweeps across the set.
class OpenCollection {
public:
    OpenCollection()
    {
        UI* ui = Game::Ui();
        InventoryBopple* inventory = Game::Inventory();
        if (!m_game.Loaded() || !ui || !inventory || !ui->Collection()) return;
        ui->TitleToCollection();
        const auto* all = inventory->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
        std::vector<const CatalogItemDefinition*> heads(all->begin(), all->end());
        heads.insert(heads.end(), all->begin(), all->end());
        m_collection = ui->Collection();
        m_collection->LayOutHeads(heads, "bench");
    }

    bool Ready() const { return m_collection != nullptr; }
    platform::Engine& Engine() { return m_game.Engine(); }

    // One frame with the view swept a step further, back and forth over the whole set.
    void Frame()
    {
        m_phase += 0.004f;
        const float position = 0.5f + 0.5f * std::sin(m_phase * 6.2831853f);
        m_collection->Scroller()->SetNormalizedPosition(platform::Axis::Horizontal, position);
        m_game.Frame();
    }

private:
    bench::LoadedGame m_game;
    UICollection* m_collection = nullptr;
    float m_phase = 0.0f;
};

void BM_CollectionFrameScrolling(benchmark::State& state)
{
    OpenCollection game;
    if (!game.Ready()) {
        state.SkipWithError("the collection did not open");
        return;
    }
    bench::FrameCost cost;
    for (auto _ : state) state.SetIterationTime(cost.Time(game.Engine(), [&] { game.Frame(); }));
    cost.Report(state);
}
BENCHMARK(BM_CollectionFrameScrolling)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
