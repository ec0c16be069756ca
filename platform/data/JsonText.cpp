#include "platform/data/JsonText.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Builds the ordered tree from the parser's events. The ordered form's own inserts look each
// new member up by scanning the object, which makes a large object quadratic to read (80,000
// members took seconds); here members are appended, and a repeated name is found through a
// hash index once an object has grown past a few members. A repeated name keeps its first
// place and takes the last value, as the ordered form's own reading does.
class OrderedTreeBuilder {
public:
    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)) != nullptr; }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t&) { return false; } // JSON text has none
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name);
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json Take() { return std::move(m_root); }

private:
    // Objects smaller than this are searched member by member; larger ones get an index.
    static constexpr std::size_t INDEX_FROM = 8;

    struct OpenContainer {
        Json* value;
        std::unordered_map<std::string, std::size_t> index; // member name to position
    };

    Json* Put(Json value);
    bool Open(Json container);
    bool Close();
    Json* FindMember(OpenContainer& open, const std::string& name);

    Json m_root;
    std::vector<OpenContainer> m_open;
    Json* m_memberSlot = nullptr; // where the value of the last key goes
};

Json* OrderedTreeBuilder::Put(Json value)
{
    if (m_open.empty()) {
        m_root = std::move(value);
        return &m_root;
    }
    Json& parent = *m_open.back().value;
    if (parent.is_array()) {
        auto& items = parent.get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }
    if (!m_memberSlot) return nullptr;
    *m_memberSlot = std::move(value);
    return std::exchange(m_memberSlot, nullptr);
}

// A container's address stays valid while it is open: its parent gains no members until it
// closes.
bool OrderedTreeBuilder::Open(Json container)
{
    Json* placed = Put(std::move(container));
    if (!placed) return false;
    m_open.push_back({placed, {}});
    return true;
}

bool OrderedTreeBuilder::Close()
{
    if (m_open.empty()) return false;
    m_open.pop_back();
    return true;
}

Json* OrderedTreeBuilder::FindMember(OpenContainer& open, const std::string& name)
{
    auto& members = open.value->get_ref<Json::object_t&>();
    if (members.size() < INDEX_FROM) {
        for (auto& member : members)
            if (member.first == name) return &member.second;
        return nullptr;
    }
    // By position: the ordered map's own [] takes a name.
    if (open.index.empty())
        for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members.begin()[i].first, i);
    auto found = open.index.find(name);
    return found == open.index.end() ? nullptr : &members.begin()[found->second].second;
}

bool OrderedTreeBuilder::key(Json::string_t& name)
{
    if (m_open.empty() || !m_open.back().value->is_object()) return false;
    OpenContainer& open = m_open.back();
    if (Json* existing = FindMember(open, name)) {
        m_memberSlot = existing;
        return true;
    }
    auto& members = open.value->get_ref<Json::object_t&>();
    if (!open.index.empty()) open.index.emplace(name, members.size());
    // The vector's own append: the ordered map's emplace would scan for the name again.
    members.emplace_back(std::move(name), Json());
    m_memberSlot = &members.back().second;
    return true;
}

} // namespace

std::optional<Json> JsonText::Parse(std::string_view text)
{
    // The parser takes a NUL for the end of the text and would ignore whatever follows it;
    // JSON allows none outside strings (and none raw inside them).
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    OrderedTreeBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return std::nullopt;
    return builder.Take();
}

std::optional<nlohmann::json> JsonText::ParseUnordered(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::string JsonText::Dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace platform
