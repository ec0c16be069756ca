#pragma once

#include "core/enumdata/EnumTraits.h"
#include "core/enumdata/ValueTypeBase.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace LGF::EnumDataArray {

// A saved list with at least one entry per value of an enumeration, readable by key after
// loading. Entries already in the list keep their data when it is saved again.
template <typename KeyType, typename ValueType>
class EnumArray {
    static_assert(std::is_enum_v<KeyType>, "T must be an enumerated type");
    static_assert(std::is_base_of_v<ValueTypeBase<KeyType>, ValueType>, "ValueType must derive from ValueTypeBase<KeyType>");

public:
    virtual ~EnumArray() = default;

    // Before saving: adds an entry for every enumeration value that has none.
    virtual void OnBeforeSerialize()
    {
        auto entries = EnumTraits<KeyType>::Entries;
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return static_cast<Underlying>(a.first) < static_cast<Underlying>(b.first);
        });
        for (const auto& entry : entries) {
            const std::string name = KeyName(entry.first);
            const bool present = std::any_of(_values.begin(), _values.end(),
                                             [&](const ValueType& value) { return KeyName(value.enumType) == name; });
            if (present) continue;
            ValueType added{};
            added.enumType = entry.first;
            _values.push_back(std::move(added));
        }
    }

    // After loading: indexes the entries by key; a later entry with the same key wins.
    virtual void OnAfterDeserialize()
    {
        m_myDictionary.clear();
        for (std::size_t i = 0; i < _values.size(); ++i) m_myDictionary[_values[i].enumType] = i;
    }

    // Throws std::out_of_range for a key without an entry (or before loading).
    ValueType& GetData(KeyType enumEntry)
    {
        const auto found = m_myDictionary.find(enumEntry);
        if (found == m_myDictionary.end() || found->second >= _values.size())
            throw std::out_of_range("EnumArray: no entry for " + KeyName(enumEntry));
        return _values[found->second];
    }

    std::vector<ValueType>& Values() { return _values; }
    const std::vector<ValueType>& Values() const { return _values; }

private:
    using Underlying = std::underlying_type_t<KeyType>;

    // The value's name; a value the enumeration does not name reads as its number.
    static std::string KeyName(KeyType key)
    {
        for (const auto& entry : EnumTraits<KeyType>::Entries)
            if (entry.first == key) return std::string(entry.second);
        return std::to_string(static_cast<Underlying>(key));
    }

    std::vector<ValueType> _values;
    std::map<KeyType, std::size_t> m_myDictionary; // not saved; index into _values
};

} // namespace LGF::EnumDataArray
