#pragma once

#include "platform/data/AssetPaths.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/JsonText.h"
#include "platform/log/Logger.h"

#include <memory>
#include <string>
#include <string_view>

namespace LGF {

// How each kind of asset is read from its file's text: the text itself, a JSON document, or
// a record read from JSON.
template <class T>
struct ResourceAsset;

template <>
struct ResourceAsset<std::string> {
    static std::shared_ptr<std::string> FromText(std::string text, std::string_view)
    {
        return std::make_shared<std::string>(std::move(text));
    }
};

template <>
struct ResourceAsset<platform::Json> {
    static std::shared_ptr<platform::Json> FromText(const std::string& text, std::string_view path)
    {
        auto json = platform::JsonText::Parse(text);
        if (!json) {
            platform::Logger::Error("Resource: '" + std::string(path) + "' is not valid JSON.");
            return nullptr;
        }
        return std::make_shared<platform::Json>(std::move(*json));
    }
};

template <platform::JsonRecordType T>
struct ResourceAsset<T> {
    static std::shared_ptr<T> FromText(const std::string& text, std::string_view path)
    {
        auto record = platform::JsonRecord::Read<T>(text);
        if (!record) {
            platform::Logger::Error("Resource: '" + std::string(path) + "' does not match its record.");
            return nullptr;
        }
        return std::make_shared<T>(std::move(*record));
    }
};

// The asset of type T at path under the asset root, or none after an error line: a name that
// would leave the root is refused, and a missing file logs "Resource: '<path>' not found.".
template <class T>
std::shared_ptr<T> ResourceLoad(const platform::AssetPaths& assets, std::string_view path)
{
    auto text = assets.ReadText(path);
    if (!text) return nullptr;
    return ResourceAsset<T>::FromText(std::move(*text), path);
}

} // namespace LGF
