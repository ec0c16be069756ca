#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {
class ComponentRegistry;
class TranslationTables;
} // namespace platform

namespace LGF {

// Shows the translation of a term on the label of its object: once at creation and again on
// every localise-all event of the localisation package, so fixed texts of a template follow
// the language. Main thread only.
class LocalisedLabel : public platform::Component {
public:
    // "LGF.LocalisedLabel" with its field "term".
    static void Register(platform::ComponentRegistry& registry);

    const std::string& Term() const { return m_term; }
    void SetTerm(std::string term);
    // Writes the term's current translation to the label.
    void Apply();

    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_term;
    platform::TranslationTables* m_package = nullptr;
    platform::EventToken m_token{};
};

} // namespace LGF
