#pragma once

#include "core/host/GameLGF.h"
#include "core/host/GameBoot.h"
#include "core/sound/SoundBackend.h"
#include "platform/engine/Engine.h"
#include "platform/storage/MemorySettingsStore.h"
#include "support/TestPaths.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host_tests {

// What the recording host does and what it saw; one per test.
struct HostScript {
    std::vector<std::string> journal;
    bool holdLoading = false;     // the load routine waits while this is set
    bool throwInPreInit = false;
    bool throwInLoadStep = false; // on the second frame of loading
    int saves = 0;
    int notifications = 0;
    int leaving = 0;
    int returning = 0;
    int updates = 0;
    int fixedUpdates = 0;
    int onSeconds = 0;
    bool onlineAtLoadComplete = false;
    bool initedAtLoadComplete = false;
};

// A small game host that writes down each hook the framework calls.
class RecordingHost : public LGF::GameLGF {
public:
    static HostScript* s_script;

    // Set by this type's own construction: the framework's steps must see it.
    std::string m_derivedTag = "derived";

    using GameLGF::OnGameLoadUpdate;

protected:
    void OnGameConstructed() override;
    void OnGamePreInit() override;
    void Init() override;
    void PreInitAds() override { Record("PreInitAds"); }
    void InitNotifications() override { Record("InitNotifications"); }
    void InitAppRating() override { Record("InitAppRating"); }
    void InitAnalytics() override { Record("InitAnalytics"); }
    void InitAds() override { Record("InitAds"); }
    void InitGameServices() override { Record("InitGameServices"); }
    void OnGameLoadBegin() override;
    void OnGameLoadUpdate(float prog) override;
    void OnGameLoadComplete() override;
    platform::Routine CoLoadGame() override;
    void OnGameUpdate() override;
    void OnGameUpdateFixed() override;
    void OnGameUpdateOnSecond() override;
    void OnGameSave() override;
    void SetUpLocalNotifications() override;
    void OnLeavingApp() override;
    void OnReturningToApp() override;

private:
    void Record(std::string entry) { s_script->journal.push_back(std::move(entry)); }
};

// A host like the game's: silent begin and complete, seven load steps that report progress.
class LoadStepsHost : public LGF::GameLGF {
protected:
    void OnGameLoadBegin() override {}
    void OnGameLoadComplete() override {}
    platform::Routine CoLoadGame() override;
};

// A store that counts write-through requests.
// Texts read go to the journal when one is given, so the order records load in shows.
class CountingStore final : public platform::SettingsStore {
public:
    int flushes = 0;
    std::vector<std::string>* journal = nullptr;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override { return m_inner.GetInt(key, fallback); }
    bool SetInt(std::string_view key, std::int32_t value) override { return m_inner.SetInt(key, value); }
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback) const override { return m_inner.GetInt64(key, fallback); }
    bool SetInt64(std::string_view key, std::int64_t value) override { return m_inner.SetInt64(key, value); }
    float GetFloat(std::string_view key, float fallback) const override { return m_inner.GetFloat(key, fallback); }
    bool SetFloat(std::string_view key, float value) override { return m_inner.SetFloat(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback) const override
    {
        if (journal) journal->push_back("load " + std::string(key));
        return m_inner.GetString(key, fallback);
    }
    // Writes without the journal, for setting up a test.
    void Put(std::string_view key, std::string_view value) { m_inner.SetString(key, value); }
    bool SetString(std::string_view key, std::string_view value) override { return m_inner.SetString(key, value); }
    bool HasKey(std::string_view key) const override { return m_inner.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return m_inner.DeleteKey(key); }
    bool DeleteAll() override { return m_inner.DeleteAll(); }
    void Flush() override { ++flushes; }

private:
    platform::MemorySettingsStore m_inner;
};

// Sound calls that change what is heard go to the journal.
class JournalSoundBackend final : public LGF::SoundBackend {
public:
    explicit JournalSoundBackend(std::vector<std::string>& journal) : m_journal(journal) {}
    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override
    {
        m_journal.push_back("play " + path);
        return true;
    }
    Handle CreateInstance(const std::string&) override { return {}; }
    void Start(Handle) override {}
    void Stop(Handle, LGF::SoundStopMode) override {}
    void Release(Handle) override {}
    void SetVolume(Handle, float) override {}
    void SetPitch(Handle, float) override {}
    void SetBusMuted(const std::string& bus, bool muted) override
    {
        m_journal.push_back((muted ? "mute " : "unmute ") + bus);
    }
    void MuteAll(bool muted) override { m_journal.push_back(muted ? "mute all" : "unmute all"); }

private:
    std::vector<std::string>& m_journal;
};

// An engine with the framework installed the way the app does it, over its own asset folder
// holding a first scene whose bootstrap names `hostTemplate`.
class HostWorld {
public:
    explicit HostWorld(const std::string& hostComponentType, const std::string& pathToGame = "TestGame");
    ~HostWorld();

    void WriteTemplate(const std::string& name, const std::string& json);
    bool Boot();
    // From now on the journal also shows the records loaded and what the sound facade mutes.
    void JournalServices();
    void Frames(int count);
    // Runs frames until `done` or the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 600);

    platform::Engine& Engine() { return *m_engine; }
    CountingStore& Store() { return *m_store; }
    LGF::GameLGF* Host() const { return LGF::GameLGF::InstanceLGF(); }
    HostScript& Script() { return m_script; }
    bool reachable = true;

private:
    testing_support::TempDir m_assets;
    HostScript m_script;
    CountingStore* m_store = nullptr;
    JournalSoundBackend m_sound{m_script.journal};
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace host_tests
