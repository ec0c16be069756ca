/*
 * Clears the settings store and raises the flag that PreventSave() reports.
 */
#include "core/debug/DebugOptionsLGF.h"

#include "platform/storage/SettingsStore.h"

namespace LGF {

// The store itself is not locked: the flag holds back only code that asks PreventSave().
void DebugOptionsLGF::Core::ClearSave(platform::SettingsStore& store)
{
    store.DeleteAll();
    m_dontSave = true;
}

} // namespace LGF
