#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTypes.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/root/UI.h"
#include "ui/screens/UICollection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The game at home with the collection open on thirty heads (the catalogue twice), so the
// pooled pillars recycle as the view sweeps across the set.
class OpenCollection {
public:
    OpenCollection()
    {
        m_previousSink = platform::Logger::SwapSink([](platform::LogLevel, std::string_view) {});
        platform::EngineOptions options;
        options.headless = true;
        m_engine = std::make_unique<platform::Engine>(options);
        LGF::GameBoot::Install(*m_engine, std::make_unique<platform::MemorySettingsStore>());
        Game::RegisterComponents(m_engine->GetComponents());
        LGF::GameBoot::LoadFirstScene(*m_engine);
        for (int i = 0; i < 400 && !(Game::Instance() && Game::Instance()->IsInited() &&
                                     Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart());
             ++i)
            m_engine->RunFrame(1.0f / 60.0f);
        UI* ui = Game::Ui();
        InventoryBopple* inventory = Game::Inventory();
        if (!ui || !inventory || !ui->Collection()) return;
        ui->TitleToCollection();
        const auto* all = inventory->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
        std::vector<const CatalogItemDefinition*> heads(all->begin(), all->end());
        heads.insert(heads.end(), all->begin(), all->end());
        m_collection = ui->Collection();
        m_collection->LayOutHeads(heads, "bench");
    }
    ~OpenCollection()
    {
        m_engine.reset();
        LGF::Sound::Shutdown();
        platform::Logger::SwapSink(m_previousSink);
    }

    bool Ready() const { return m_collection != nullptr; }

    // One frame with the view swept a step further, back and forth over the whole set.
    void Frame()
    {
        m_phase += 0.004f;
        const float position = 0.5f + 0.5f * std::sin(m_phase * 6.2831853f);
        m_collection->Scroller()->SetNormalizedPosition(platform::Axis::Horizontal, position);
        m_engine->RunFrame(1.0f / 60.0f);
    }

private:
    platform::Logger::Sink m_previousSink;
    std::unique_ptr<platform::Engine> m_engine;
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
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_CollectionFrameScrolling)->Unit(benchmark::kMillisecond);

} // namespace
