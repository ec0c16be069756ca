#pragma once


#include "platform/math/Vector3.h"

#include <functional>
#include <optional>

namespace platform {
class Transform;
}
namespace LGF::Entities {
class EntityManager;
class ParticleManager;
} // namespace LGF::Entities

class ThemeManager;

// The difficulty tuning the pillar generator reads, as the remote record holds it.
struct DifficultyTuning {
    float maxGap = 7.0f;
    float difficultyCurve = 0.5f;
    int difficultyRange = 500;
};

// What the level reads from and tells the rest of the game. The game root fills it at load;
// a link left empty reads as the quiet default (section 0, not playing, quality 0, ...).
struct LevelLinks {
    int* currentSection = nullptr; // the player record's current section
    ThemeManager* themes = nullptr;
    LGF::Entities::EntityManager* entities = nullptr;
    LGF::Entities::ParticleManager* particles = nullptr;
    std::function<DifficultyTuning()> difficulty;
    std::function<bool()> isPlaying;          // the game state is "playing"
    std::function<int()> quality;             // graphics quality 0..100
    std::function<bool()> shouldDoTutorial;
    std::function<float()> totalRuns;         // the persistent statistic
    std::function<bool()> collectionShowing;  // the collection screen is up
    std::function<float()> cameraX;           // the game camera's world x
    std::function<float()> cameraLensZ;       // the perspective lens's world z
    std::function<float()> radiansToEdge;     // half the camera's horizontal view angle
    std::function<std::optional<platform::Vector3>()> characterPosition; // none without a character
    std::function<void(platform::Transform&)> cameraToMenu; // hard cut to the menu view of a point
    std::function<void()> onHitCheckpoint;    // the playing state hears of a completed section
    std::function<void(int)> sectionProgress; // analytics hears of a reached section

    // The links to the running game's shared objects.
    static LevelLinks FromGame();
};
