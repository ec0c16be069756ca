#pragma once

#include <tuple>
#include <type_traits>

namespace platform {

// One saved field of a record: its JSON name and the member it lives in.
// A record lists its fields once, in declaration order, and gets both reading and writing:
//
//     struct Stats {
//         int m_runs = 0;
//         std::string m_name;
//         static constexpr auto Fields()
//         {
//             return std::tuple(Field("m_runs", &Stats::m_runs), Field("m_name", &Stats::m_name));
//         }
//     };
template <typename Owner, typename Member>
struct Field {
    constexpr Field(const char* fieldName, Member Owner::*fieldMember)
        : name(fieldName)
        , member(fieldMember)
    {
    }

    const char* name;
    Member Owner::*member;
};

template <typename T>
concept JsonRecordType = std::is_class_v<T> && requires {
    std::tuple_size<decltype(T::Fields())>::value;
};

} // namespace platform
