/*
 * Implements the harness that runs the game without a window for tests. The constructor wires
 * engine, settings store and components, Boot loads the first scene, and frames then advance when
 * a test asks for them. The remaining helpers prepare asset folders and act as the player.
 */
#include "GameWorld.h"

#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "platform/data/AssetPaths.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIResults.h"

#include <fstream>

namespace game_tests {

GameWorld::GameWorld(const std::function<void(platform::SettingsStore&)>& seed, const std::filesystem::path& assetRoot,
                     std::unique_ptr<platform::Clock> clock, std::pair<int, int> screen)
{
    platform::EngineOptions options;
    options.headless = true;
    std::tie(options.width, options.height) = screen;
    if (!assetRoot.empty()) options.assetRoot = assetRoot.string();
    m_engine = std::make_unique<platform::Engine>(options, std::move(clock));
    auto store = std::make_unique<platform::MemorySettingsStore>();
    // The plain pointer is taken before ownership moves into Install, so tests can still inspect
    // the settings afterwards.
    m_store = store.get();
    // Seeding comes before Install, so the stored values are in place when the game first reads
    // them.
    if (seed) seed(*store);
    LGF::GameBoot::Install(*m_engine, std::move(store));
    Game::RegisterComponents(m_engine->GetComponents());
}

GameWorld::~GameWorld()
{
    // The engine is destroyed while sound is still up. Left to the member destructors, it would go
    // after Shutdown.
    m_engine.reset();
    LGF::Sound::Shutdown();
}

// True means that the scene loaded, not that the game started: with a required asset missing it
// still succeeds, and the engine quits during later frames.
bool GameWorld::Boot() { return LGF::GameBoot::LoadFirstScene(*m_engine); }

void GameWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

bool GameWorld::RunUntilLoaded(int limit)
{
    // The test comes before the frame, so a loaded game runs none; without a Game the loop runs to
    // the limit.
    for (int i = 0; i < limit && !(GameObject() && GameObject()->IsInited()); ++i) Frames(1);
    return GameObject() && GameObject()->IsInited();
}

Game* GameWorld::GameObject() const { return Game::Instance(); }

void CopyAssets(const std::filesystem::path& to)
{
    std::filesystem::copy(platform::AssetPaths::DefaultRoot(), to, std::filesystem::copy_options::recursive);
}

void WriteTemplate(const std::filesystem::path& assetRoot, const std::string& name, const std::string& json)
{
    const auto file = assetRoot / "templates" / (name + ".json");
    // The name may contain folders, as in "Heads/Tovrin/tovrin", and opening a file does not
    // create them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

void GameWorld::TapOn(const platform::SceneObject& object)
{
    const auto* rect = object.GetComponent<platform::RectTransform>();
    const auto* canvas = object.GetComponentInParent<platform::Canvas>();
    // Without a rectangle or a canvas there is no tap and no frame runs.
    if (!rect || !canvas) return;
    const platform::Vector2 middle = rect->WorldRect().Center();
    const platform::Vector2 at = canvas->WorldToScreen({middle.x, middle.y, object.GetTransform().Position().z});
    const std::int64_t next = m_engine->GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.Press(next, at).Release(next + 1, at);
    m_engine->SetInputScript(std::move(script));
    Frames(2);
}

bool GameWorld::ContinuePastResults()
{
    const UI* ui = Game::Ui();
    UIResults* results = ui ? ui->Results() : nullptr;
    UIButton* next = results ? results->TapToContinue() : nullptr;
    // A result already present means the screen has been answered, so it is not clicked twice.
    if (!next || !results->IsShowing() || !next->GetSceneObject().ActiveInHierarchy() || results->Result()) return false;
    next->Click();
    return true;
}

} // namespace game_tests
