/*
 * Builds a headless engine for interface tests and drives it frame by frame, as a player with a
 * finger and keys would. One constructor boots only the host and optionally the "UI" template; the
 * other starts the whole game and waits for its home state. Taps and key presses become short
 * input scripts stamped with coming frame numbers, so they take effect only as Frames advances the
 * engine. A recording sound backend is attached once loading is over, and tests read its log of
 * what was played.
 */
#include "UiWorld.h"

#include "core/host/GameBoot.h"
#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/MemorySettingsStore.h"
#include "support/ConsentSeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Renderer.h"
#include "ui/UIComponents.h"
#include "ui/root/UI.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ui_tests {

bool RecordingSound::PlayOneShot(const std::string& path)
{
    played.push_back(fmt::format("{} 1 1", path));
    return true;
}

// Slots count up from 1, because the counter is raised before it is used. The new instance starts
// at volume 1 and pitch 1 until the setters change it.
RecordingSound::Handle RecordingSound::CreateInstance(const std::string& path)
{
    m_instances[++m_next] = {path};
    return {m_next, 1};
}

// Logs the volume and pitch in force at this moment, so later changes don't alter the line. The g
// format drops trailing zeros: an instance left at its defaults logs "path 1 1", the same text
// PlayOneShot writes, and one at half volume logs "path 0.5 1".
void RecordingSound::Start(Handle instance)
{
    const Instance& made = m_instances[instance.slot];
    played.push_back(fmt::format("{} {:g} {:g}", made.path, made.volume, made.pitch));
}

// Matches from the start of the line and includes the space after the path, so counting "event:/a"
// doesn't also count "event:/ab 1 1".
int RecordingSound::Count(const std::string& path) const
{
    int count = 0;
    for (const std::string& line : played)
        if (line.rfind(path + " ", 0) == 0) ++count;
    return count;
}

UiWorld::UiWorld(bool withScreenRoot)
{
    platform::EngineOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    m_engine = std::make_unique<platform::Engine>(options);
    LGF::GameBoot::Install(*m_engine, std::make_unique<platform::MemorySettingsStore>());
    RegisterUIComponents(m_engine->GetComponents());
    m_engine->GetTemplates().InstantiateTree(nlohmann::json::parse(
        R"({"name": "Host", "components": [{"type": "LGF.StandInGame", "fields": {"m_version": 1}}]})"));
    // Loading is spread over frames, so the engine runs until the host reports it is inited, for
    // ten frames at most.
    for (int i = 0; i < 10 && !(LGF::GameLGF::InstanceLGF() && LGF::GameLGF::InstanceLGF()->IsInited()); ++i) Frames(1);
    EXPECT_TRUE(LGF::GameLGF::InstanceLGF() && LGF::GameLGF::InstanceLGF()->IsInited()) << "the host finished loading";
    // Attached only after the host has loaded, so this recorder's log doesn't start with sounds
    // from loading.
    LGF::Sound::SetBackend(&m_sound);
    // Without a screen root m_ui stays null, so Ui() must not be called on such a world.
    if (!withScreenRoot) return;
    platform::SceneObject* root = m_engine->GetTemplates().Instantiate("UI");
    m_ui = root ? root->GetComponent<UI>() : nullptr;
    if (!m_ui) throw std::runtime_error("the UI template did not load");
    m_ui->Init();
    m_ui->FadeFromWhite();
    // Thirty frames are half a second of game time, run after the fade from white is started.
    Frames(30);
}

UiWorld::UiWorld(WholeGame)
{
    platform::EngineOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    m_engine = std::make_unique<platform::Engine>(options);
    // The age question is answered, so no consent dialog waits at home.
    auto store = std::make_unique<platform::MemorySettingsStore>();
    // The seeding has to come before Install, which takes ownership of the store.
    testing_support::SeedAnsweredConsent(*store);
    LGF::GameBoot::Install(*m_engine, std::move(store));
    Game::RegisterComponents(m_engine->GetComponents());
    EXPECT_TRUE(LGF::GameBoot::LoadFirstScene(*m_engine));
    // Up to 600 frames, which is ten seconds of game time, are allowed for reaching home; the loop
    // ends as soon as the state matches.
    for (int i = 0; i < 600 && Game::StateCurrentId() != "home"; ++i) Frames(1);
    EXPECT_EQ(Game::StateCurrentId(), "home");
    Frames(30);
    LGF::Sound::SetBackend(&m_sound);
    m_ui = Game::Ui();
    if (!m_ui) throw std::runtime_error("the game made no screen root");
}

// The order matters. The recorder is detached first, so nothing that sounds during teardown
// reaches it. The engine is then destroyed explicitly, because m_sound is declared after m_engine
// and would otherwise be destroyed before it.
UiWorld::~UiWorld()
{
    LGF::Sound::SetBackend(nullptr);
    m_engine.reset();
    LGF::Sound::Shutdown();
}

void UiWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

void UiWorld::Tap(platform::Vector2 screen, int after)
{
    // Script entries carry absolute frame numbers. If the count stands at 30, the press is set for
    // frame 31 and the release for 32; the two frames added to `after` below cover both.
    const std::int64_t next = m_engine->GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.Press(next, screen).Release(next + 1, screen);
    m_engine->SetInputScript(std::move(script));
    Frames(2 + after);
}

void UiWorld::TapObject(const platform::SceneObject& object, int after)
{
    Tap(ScreenPointOf(object), after);
}

void UiWorld::PressKey(platform::Key key, int after)
{
    const std::int64_t next = m_engine->GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.KeyPress(next, key).KeyRelease(next + 1, key);
    m_engine->SetInputScript(std::move(script));
    // Only the press is covered by the fixed frame. With `after` at 0 the release is still pending
    // when this returns and waits for later frames.
    Frames(1 + after);
}

platform::Vector2 UiWorld::ScreenPointOf(const platform::SceneObject& object) const
{
    const platform::RectTransform* rect = object.GetComponent<platform::RectTransform>();
    // The rectangle's centre on the object's own plane.
    platform::Vector3 centre = object.GetTransform().Position();
    // An object's position need not be the middle of its rectangle, so x and y come from the
    // rectangle while z stays that of the object.
    if (rect) {
        const platform::Vector2 middle = rect->WorldRect().Center();
        centre.x = middle.x;
        centre.y = middle.y;
    }
    const platform::Canvas* canvas = object.GetComponentInParent<platform::Canvas>();
    // With no canvas above the object, its world x and y are used as the screen point unchanged.
    return canvas ? canvas->WorldToScreen(centre) : platform::Vector2{centre.x, centre.y};
}

// Searches one root at a time, the root itself before its descendants, and returns the first
// match, so a repeated name yields only the earliest. The result is null when nothing matches.
platform::SceneObject* UiWorld::Find(const std::string& name) const
{
    for (platform::SceneObject* root : m_engine->GetScene().RootObjects()) {
        if (root->Name() == name) return root;
        if (platform::SceneObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

void UiWorld::SetLanguage(const std::string& code)
{
    LGF::Localisation::SetLanguage(code);
}

void UiWorld::Shot(const std::string& name)
{
    const char* folder = std::getenv("BOPPLE_UI_SHOTS");
    // An unset variable and an empty one both turn screenshots off, so tests can call this
    // unconditionally.
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    m_engine->Renderer().SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
}

} // namespace ui_tests
