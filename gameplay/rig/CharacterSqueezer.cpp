/*
 * Provides the run-once guard: EnsureInit calls the virtual Init only while m_initialized is
 * false.
 */
#include "gameplay/rig/CharacterSqueezer.h"

void CharacterSqueezer::SetSqueezeFactor(float)
{
    EnsureInit();
}

void CharacterSqueezer::Init()
{
    m_initialized = true;
}

void CharacterSqueezer::EnsureInit()
{
    if (!m_initialized) Init();
}
