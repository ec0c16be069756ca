/*
 * Follows one label from template to destruction. The label component must replace the placeholder
 * with its translated term, with the caret turned into a line break, update when the tables change
 * language, and drop its subscription when its object is destroyed.
 */
#include "core/localisation/LocalisedLabel.h"

#include "core/host/CoreComponents.h"
#include "core/localisation/Localisation.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/ui/Label.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(LocalisedLabel, ATemplateLabelShowsItsTermAndFollowsEveryLanguageChange)
{
    testing_support::TempDir dir;
    std::ofstream(dir.Path() / "languages.json") << R"({"languages":[{"code":"en","name":"English"},{"code":"ru","name":"Russian"}]})";
    std::ofstream(dir.Path() / "en.json") << R"({"GAME/PLAY":"Tap^to play"})";
    std::ofstream(dir.Path() / "ru.json") << R"({"GAME/PLAY":"Играть"})";
    std::string stored;
    platform::TranslationTables tables(dir.Path(), {[&] { return stored; }, [&](const std::string& v) { stored = v; }},
                                       std::nullopt);
    LGF::Localisation::SetPackage(&tables);

    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    // Has to come before the template is instantiated, since the template refers to
    // "LGF.LocalisedLabel" by name.
    LGF::RegisterCoreComponents(engine.GetComponents());
    platform::SceneObject* made = engine.GetTemplates().InstantiateTree(nlohmann::json::parse(R"({
      "name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Label", "fields": {"text": "placeholder"}},
                                        {"type": "LGF.LocalisedLabel", "fields": {"term": "GAME/PLAY"}}]})"));
    platform::Label* label = made->GetComponent<platform::Label>();
    EXPECT_EQ(label->Text(), "Tap\nto play");
    tables.SetLanguage("ru");
    EXPECT_EQ(label->Text(), "Играть");
    engine.GetScene().Destroy(*made);
    // Carries out the pending destruction now, without running a frame, so that the listener count
    // below is taken after the label has gone.
    engine.GetScene().FlushDestroyed();
    tables.SetLanguage("en");
    EXPECT_EQ(tables.OnLocaliseAll().Count(), 0u) << "a destroyed label stops listening";
    // The tables are local to this test, so the static pointer to them must be cleared before they
    // go out of scope.
    LGF::Localisation::Reset();
}

} // namespace
