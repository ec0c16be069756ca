#pragma once

#include "core/sound/SoundBackend.h"
#include "platform/engine/Engine.h"
#include "platform/math/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}
class UI;

namespace ui_tests {

// Every sound the game plays, as "event volume pitch" lines.
class RecordingSound final : public LGF::SoundBackend {
public:
    std::vector<std::string> played;
    std::vector<std::string> buses;

    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override;
    Handle CreateInstance(const std::string& path) override;
    void Start(Handle instance) override;
    void Stop(Handle, LGF::SoundStopMode) override {}
    void Release(Handle) override {}
    void SetVolume(Handle instance, float volume) override { m_instances[instance.slot].volume = volume; }
    void SetPitch(Handle instance, float pitch) override { m_instances[instance.slot].pitch = pitch; }
    void SetBusMuted(const std::string& bus, bool muted) override { buses.push_back((muted ? "mute " : "unmute ") + bus); }
    void MuteAll(bool) override {}
    // How many times an event was played.
    int Count(const std::string& path) const;

private:
    struct Instance {
        std::string path;
        float volume = 1.0f;
        float pitch = 1.0f;
    };
    std::map<std::uint32_t, Instance> m_instances;
    std::uint32_t m_next = 0;
};

// A headless 540x960 engine with the framework's host loaded from the real assets (its stored
// settings in memory), the interface's components registered and, when asked, the screen
// root made from the "UI" template and started. Frames run at 1/60 s.
class UiWorld {
public:
    explicit UiWorld(bool withScreenRoot = true);
    // The whole game as the app starts it, run until it is at home; its screen root.
    struct WholeGame {};
    explicit UiWorld(WholeGame);
    ~UiWorld();

    platform::Engine& Engine() { return *m_engine; }
    UI& Ui() { return *m_ui; }
    RecordingSound& Sound() { return m_sound; }

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A tap (down this frame, up the next) at a screen point, then `after` more frames.
    void Tap(platform::Vector2 screen, int after = 1);
    void TapObject(const platform::SceneObject& object, int after = 1);
    void PressKey(platform::Key key, int after = 1);
    // The screen point (origin bottom left) of an interface object's centre.
    platform::Vector2 ScreenPointOf(const platform::SceneObject& object) const;
    platform::SceneObject* Find(const std::string& name) const;
    void SetLanguage(const std::string& code);
    // Writes the frame drawn last as a PNG when BOPPLE_UI_SHOTS names a folder.
    void Shot(const std::string& name);

private:
    std::unique_ptr<platform::Engine> m_engine;
    RecordingSound m_sound;
    UI* m_ui = nullptr;
};

} // namespace ui_tests
