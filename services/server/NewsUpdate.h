#pragma once

#include "platform/data/JsonField.h"
#include "services/server/LarkspireCentralClient.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// A news item from the game server: one text per language, the first English one (else the
// first) serving as the default.
class LarkspireCentralClient::NewsUpdate {
public:
    enum NewsOptionType : std::int32_t { NONE = 0, IMPORTANT = 1, IGNORE_IF_NOT_LOCALISED = 2 };

    struct LocalNews {
        std::string lang;
        std::string txt;
        std::string url;
        std::string url2;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("lang", &LocalNews::lang), platform::Field("txt", &LocalNews::txt),
                              platform::Field("url", &LocalNews::url), platform::Field("url2", &LocalNews::url2));
        }
    };

    std::int32_t seq = 0;
    std::string imageUrl;
    std::string sticker;
    std::int32_t options = NONE;
    std::int32_t minimumVersion = 0;
    std::int32_t maximumVersion = 0;
    std::vector<LocalNews> local;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("seq", &NewsUpdate::seq), platform::Field("imageUrl", &NewsUpdate::imageUrl),
                          platform::Field("sticker", &NewsUpdate::sticker), platform::Field("options", &NewsUpdate::options),
                          platform::Field("minimumVersion", &NewsUpdate::minimumVersion),
                          platform::Field("maximumVersion", &NewsUpdate::maximumVersion),
                          platform::Field("local", &NewsUpdate::local));
    }

    // Picks the default, lends its addresses to entries without one and readies right-to-left
    // texts for display. True when the news has a sequence number and a default.
    bool Init();
    bool IsImportant() const { return (options & IMPORTANT) != 0; }
    bool ShouldIgnore(std::string_view languageCode) const;
    // The entry in the current language, else the default; none before a default is picked.
    const LocalNews* GetNews() const;
    const LocalNews* DefaultLocalNews() const;

private:
    const LocalNews* FindLanguage(std::string_view languageCode) const;

    // Not saved: the index of the default entry in `local`.
    std::optional<std::size_t> m_defaultLocalNews;
};
