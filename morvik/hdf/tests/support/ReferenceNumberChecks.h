#pragma once
// Test helpers for the count of HDF4's reference numbers: the highest number
// a file holds, read with HDF4's own calls, and numbered scalar data sets
// written through the module and read back.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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

// A scalar data set of the rank, 2 values along each dimension, into the
// group: a data set named S<n> that holds n.
inline void WriteScalar(T_HDFOutput* obj, int rank, int n, const std::string& group,
                        std::int32_t* stat = nullptr) {
    HDFSetCurrentItem(obj, {.VGName = group,
                            .VGClass = "Scalar",
                            .Instant = n,
                            .SDSName = "S" + std::to_string(n),
                            .Units = "m",
                            .FillValue = -99.0f,
                            .ILB = 1,
                            .IUB = 2,
                            .JLB = 1,
                            .JUB = 2,
                            .KLB = 1,
                            .KUB = 2});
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

}  // namespace morvik::test
