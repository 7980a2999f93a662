#pragma once
// Test helpers for the count of HDF4's reference numbers: the highest number
// a file holds, read with HDF4's own calls, numbered scalar data sets written
// through the module and read back, and what a file holds, found with HDF4's
// SD and V interfaces.

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hdf/mfhdf.h>

#include "hdf/ModuleHDFOutput.h"

namespace morvik::test {

// The highest reference number of the file's objects, read with HDF4's own
// calls.
inline int HighestReferenceIn(const std::string& path) {
    const int32 file = Hopen(path.c_str(), DFACC_READ, 0);
    EXPECT_NE(file, FAIL) << path;
    uint16 tag = 0, ref = 0;
    int32 offset = 0, length = 0;
    int highest = 0;
    while (Hfind(file, DFTAG_WILDCARD, DFREF_WILDCARD, &tag, &ref, &offset, &length, DF_FORWARD) == SUCCEED)
        highest = std::max<int>(highest, ref);
    Hclose(file);
    return highest;
}

// An item of the instant, 2 values along each dimension, in metres, with
// the fill value -99, into the group (of class "Scalar" when it is made).
inline void DescribeSmallItem(T_HDFOutput* obj, const std::string& group, int instant,
                              const std::string& name) {
    HDFSetCurrentItem(obj, {.VGName = group,
                            .VGClass = "Scalar",
                            .Instant = instant,
                            .SDSName = name,
                            .Units = "m",
                            .FillValue = -99.0f,
                            .ILB = 1,
                            .IUB = 2,
                            .JLB = 1,
                            .JUB = 2,
                            .KLB = 1,
                            .KUB = 2});
}

// A scalar data set of the rank, 2 values along each dimension, into the
// group: a data set named S<n> that holds n.
inline void WriteScalar(T_HDFOutput* obj, int rank, int n, const std::string& group,
                        std::int32_t* stat = nullptr) {
    DescribeSmallItem(obj, group, n, "S" + std::to_string(n));
    const auto value = static_cast<float>(n);
    if (rank == 1) HDFWriteScalar1D(obj, BoundedArray<float, 1>({1}, {2}, value), stat);
    if (rank == 2) HDFWriteScalar2D(obj, BoundedArray<float, 2>({1, 1}, {2, 2}, value), stat);
    if (rank == 3) HDFWriteScalar3D(obj, BoundedArray<float, 3>({1, 1, 1}, {2, 2, 2}, value), stat);
}

// The file holds `count` data sets S<n>, each holding n only, and its group
// Field has counted them. The file is opened once for both interfaces.
inline void ExpectScalarsReadBack(const std::string& path, int count) {
    const int32 file = Hopen(path.c_str(), DFACC_READ, 0);
    ASSERT_NE(file, FAIL);
    Vstart(file);
    const int32 group = Vattach(file, Vfind(file, "Field"), "r");
    std::int32_t instants = 0;
    Vgetattr(group, Vfindattr(group, "NumeroInstantes"), &instants);
    EXPECT_EQ(instants, count);
    Vdetach(group);

    const int32 sd = SDstart(path.c_str(), DFACC_READ);
    int32 dataSets = 0, attributes = 0;
    SDfileinfo(sd, &dataSets, &attributes);
    EXPECT_EQ(dataSets, count);
    for (int32 index = 0; index < dataSets; ++index) {
        const int32 set = SDselect(sd, index);
        char name[H4_MAX_NC_NAME + 1] = {};
        int32 rank = 0, extents[H4_MAX_VAR_DIMS] = {}, type = 0;
        ASSERT_NE(SDgetinfo(set, name, &rank, extents, &type, &attributes), FAIL);
        std::array<float, 8> values{};
        std::array<int32, 3> start{};
        ASSERT_NE(SDreaddata(set, start.data(), nullptr, extents, values.data()), FAIL);
        SDendaccess(set);
        const float n = std::stof(name + 1);
        for (int v = 0; v < (1 << rank); ++v) ASSERT_EQ(values[v], n) << name;
    }
    SDend(sd);
    Vend(file);
    Hclose(file);
}

// The file holds `dataSets` data sets, each of which the SD interface reads
// whole and the V interface finds among the members of the file's groups,
// and `groups` groups besides HDF4's own.
inline void ExpectEveryObjectFound(const std::string& path, int dataSets, int groups) {
    const int32 file = Hopen(path.c_str(), DFACC_READ, 0);
    ASSERT_NE(file, FAIL) << path;
    Vstart(file);
    int found = 0;
    std::set<int32> members;
    for (int32 ref = Vgetid(file, -1); ref != FAIL; ref = Vgetid(file, ref)) {
        const int32 group = Vattach(file, ref, "r");
        if (Vgisinternal(group) != TRUE) {
            ++found;
            const int32 count = Vntagrefs(group);
            std::vector<int32> tags(static_cast<std::size_t>(std::max(count, 0))), refs(tags.size());
            if (count > 0) Vgettagrefs(group, tags.data(), refs.data(), count);
            for (std::size_t m = 0; m < tags.size(); ++m)
                if (tags[m] == DFTAG_NDG) members.insert(refs[m]);
        }
        Vdetach(group);
    }
    Vend(file);
    Hclose(file);
    EXPECT_EQ(found, groups) << path;

    const int32 sd = SDstart(path.c_str(), DFACC_READ);
    ASSERT_NE(sd, FAIL) << path;
    int32 count = 0, attributes = 0;
    SDfileinfo(sd, &count, &attributes);
    EXPECT_EQ(count, dataSets) << path;
    int unread = 0, outside = 0;
    for (int32 index = 0; index < count; ++index) {
        const int32 set = SDselect(sd, index);
        char name[H4_MAX_NC_NAME + 1] = {};
        int32 rank = 0, extents[H4_MAX_VAR_DIMS] = {}, type = 0;
        std::vector<float> values;
        if (SDgetinfo(set, name, &rank, extents, &type, &attributes) != FAIL) {
            std::size_t size = 1;
            for (int32 d = 0; d < rank; ++d) size *= static_cast<std::size_t>(extents[d]);
            values.resize(size);
        }
        const std::array<int32, H4_MAX_VAR_DIMS> start{};
        if (values.empty() ||
            SDreaddata(set, const_cast<int32*>(start.data()), nullptr, extents, values.data()) == FAIL)
            ++unread;
        if (!members.contains(SDidtoref(set))) ++outside;
        SDendaccess(set);
    }
    SDend(sd);
    EXPECT_EQ(unread, 0) << "data sets that cannot be read in " << path;
    EXPECT_EQ(outside, 0) << "data sets in no group of " << path;
}

}  // namespace morvik::test
