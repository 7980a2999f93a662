#pragma once
// Test helpers for the public writers: fields whose values tell their
// position, the attributes of what a file stores, and the stop of a writer
// with the lines it wrote.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/BoundedArray.h"
#include "base/RunTime.h"
#include "hdf/tests/support/ResultsFiles.h"

namespace morvik::test {

// A field over the bounds whose value tells its position: 10000 k + 100 j + i
// plus the offset.
template <std::size_t Rank>
BoundedArray<float, Rank> PositionField(std::array<std::int32_t, Rank> lower,
                                        std::array<std::int32_t, Rank> upper, float offset = 0) {
    BoundedArray<float, Rank> field(lower, upper);
    const ArrayBounds<Rank>& b = field.Bounds();
    float* out = field.data();
    const std::int32_t k0 = Rank == 3 ? b.Lower[Rank - 1] : 0, k1 = Rank == 3 ? b.Upper[Rank - 1] : 0;
    const std::int32_t j0 = Rank >= 2 ? b.Lower[Rank >= 2 ? 1 : 0] : 0,
                       j1 = Rank >= 2 ? b.Upper[Rank >= 2 ? 1 : 0] : 0;
    for (std::int32_t k = k0; k <= k1; ++k)
        for (std::int32_t j = j0; j <= j1; ++j)
            for (std::int32_t i = b.Lower[0]; i <= b.Upper[0]; ++i)
                *out++ = offset + static_cast<float>(10000 * k + 100 * j + i);
    return field;
}

// The first value of a numeric attribute, nothing when there is none.
inline std::optional<double> ValueOf(const std::map<std::string, StoredAttribute>& attributes,
                                     const std::string& name) {
    const auto found = attributes.find(name);
    if (found == attributes.end() || found->second.values.empty()) return std::nullopt;
    return found->second.values.front();
}
inline std::optional<double> ValueOf(const StoredDataSet& set, const std::string& name) {
    return ValueOf(set.attributes, name);
}
inline std::optional<double> ValueOf(const StoredGroup& group, const std::string& name) {
    return ValueOf(group.attributes, name);
}

// A text attribute, nothing when there is none.
inline std::optional<std::string> TextOf(const StoredDataSet& set, const std::string& name) {
    const auto found = set.attributes.find(name);
    if (found == set.attributes.end() || found->second.numberType != DFNT_CHAR8) return std::nullopt;
    return found->second.text;
}

// The one group of that name (a failure when there is not exactly one).
inline StoredGroup OnlyGroup(const StoredResults& stored, const std::string& name) {
    const std::vector<StoredGroup> groups = stored.GroupsNamed(name);
    EXPECT_EQ(groups.size(), 1u) << "groups named \"" << name << "\"";
    return groups.empty() ? StoredGroup{} : groups.front();
}

// The names of the data sets that are members of the group, in its order.
inline std::vector<std::string> MemberDataSetNames(const StoredResults& stored, const StoredGroup& group) {
    std::vector<std::string> names;
    for (const auto& [tag, ref] : group.members)
        if (tag == DFTAG_NDG)
            if (const std::optional<StoredDataSet> set = stored.DataSetOfRef(ref)) names.push_back(set->name);
    return names;
}

// The names of the groups that are members of the group, in its order.
inline std::vector<std::string> MemberGroupNames(const StoredResults& stored, const StoredGroup& group) {
    std::vector<std::string> names;
    for (const auto& [tag, ref] : group.members)
        if (tag == DFTAG_VG) names.push_back(stored.GroupOfRef(ref).name);
    return names;
}

// What a stop wrote: its console lines without the blank that begins a
// free-format line, the stop text last.
inline std::vector<std::string> StopLines(const FatalStop& stop) {
    std::vector<std::string> lines;
    for (const std::string& line : stop.ConsoleLines())
        lines.push_back(line.starts_with(' ') ? line.substr(1) : line);
    return lines;
}

}  // namespace morvik::test
