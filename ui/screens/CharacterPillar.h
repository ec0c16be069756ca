#pragma once

#include "platform/scene/Ref.h"
#include "ui/screens/UICollection.h"

class LevelChunk;
class Player;

// One pooled pillar of the collection and the head standing on it.
class UICollection::CharacterPillar {
public:
    explicit CharacterPillar(LevelChunk& chunk);

    // Places and dresses the pillar for a head and stands the head's character on it; without
    // a character template the pillar stays empty.
    void SetupPillar(const PillarInfo& info);
    void HidePillar();

    LevelChunk* Chunk() const { return m_chunk.Get(); }
    Player* Character() const { return m_character.Get(); }
    // The height the head stands at, in the pillar's own space.
    float SpawnHeight() const;
    const CatalogItemDefinition* Item() const { return m_item; }

private:
    void MakeCharacter(const PillarInfo& info);

    platform::Ref<LevelChunk> m_chunk;
    platform::Ref<Player> m_character;
    const CatalogItemDefinition* m_item = nullptr;
};
