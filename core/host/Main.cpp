/*
 * Turns the template path into a running host and ends the application when start-up throws.
 * CreateHost answers null for each way the path can fail to give a host, so Awake logs them all in
 * one place.
 */
#include "core/host/Main.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"

namespace LGF {
namespace {

GameLGF* CreateHost(platform::Scene& scene, platform::TemplateLibrary& templates, const std::string& path)
{
    if (path.empty() || !templates.Exists(path)) return nullptr;
    platform::SceneObject* object = templates.Instantiate(path);
    if (!object) return nullptr;
    GameLGF* host = object->GetComponent<GameLGF>();
    if (!host) {
        // The template held no host, so its object is removed rather than left in the scene.
        scene.Destroy(*object);
        return nullptr;
    }
    object->SetName(std::string(Main::HOST_NAME));
    return host;
}

} // namespace

void Main::Awake()
{
    if (!CreateHost(GetScene(), GetEngine().GetTemplates(), pathToGame))
        Logging::LogAlways("LGF Main: Did not find game resource at " + pathToGame);
    GetScene().Destroy(GetSceneObject());
}

void Main::ReportStartupFailure(platform::Engine& engine, std::string_view what)
{
    Logging::LogError("LGF Main: Start-up failed: " + std::string(what));
    engine.Quit(STARTUP_FAILURE_EXIT_CODE);
}

} // namespace LGF
