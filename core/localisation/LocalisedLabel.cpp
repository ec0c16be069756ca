/*
 * Keeps a label's text in step with its term and the language. Awake writes the text once and
 * subscribes to the package, SetTerm rewrites it at once, and OnDestroy ends the subscription,
 * whose callback holds this component's pointer.
 */
#include "core/localisation/LocalisedLabel.h"

#include "core/localisation/Localisation.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/ui/Label.h"

namespace LGF {

void LocalisedLabel::Register(platform::ComponentRegistry& registry)
{
    registry.Register<LocalisedLabel>("LGF.LocalisedLabel").Field("term", &LocalisedLabel::m_term);
}

void LocalisedLabel::SetTerm(std::string term)
{
    m_term = std::move(term);
    Apply();
}

void LocalisedLabel::Apply()
{
    // An empty term leaves the label's existing text as it is.
    if (m_term.empty()) return;
    if (auto* label = GetSceneObject().GetComponent<platform::Label>())
        label->SetText(Localisation::ReplaceNewLineInString(Localisation::Localise(m_term)));
}

void LocalisedLabel::Awake()
{
    Apply();
    // Remembered because the token belongs to this package's event, and the facade may hold
    // another by the time of OnDestroy.
    m_package = Localisation::Package();
    if (m_package) m_token = m_package->OnLocaliseAll().Subscribe([this](const std::string&) { Apply(); });
}

void LocalisedLabel::OnDestroy()
{
    // Only the package still in use is known to be alive.
    if (m_package && m_package == Localisation::Package()) m_package->OnLocaliseAll().Unsubscribe(m_token);
    m_package = nullptr;
}

} // namespace LGF
