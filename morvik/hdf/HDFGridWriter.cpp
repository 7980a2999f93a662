#include "hdf/HDFGridWriter.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "HDFItem.h"
#include "base/RunTime.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFItemRanges.h"
#include "hdf/HDFReferenceNumbers.h"

namespace morvik {

namespace {

constexpr const char* Routine = "HDFWriteGrid";

// "Subroutine HDFWriteGrid; module ModuleHDFOutput.ERR01.": two digits.
std::string Stop(int number) {
    return "Subroutine HDFWriteGrid; module ModuleHDFOutput.ERR" + std::string(number < 10 ? "0" : "") +
           std::to_string(number) + ".";
}

// One dimension's range as bounds.
ArrayBounds<1> Range(std::int32_t lower, std::int32_t upper) { return {{lower}, {upper}}; }

// Every array the writer reads must hold the indexes it reads it at.
void CheckInputs(const T_HDFOutput& obj, BoundedArrayView<const float, 2> bathymetry,
                 const GridCoordinates& c) {
    if (!c.YY && !c.YY2D) StopProgram("Error YY not present - subroutine HDFWriteGrid - ModuleHDFOutput");
    if (!c.XX && !c.XX2D) StopProgram("Error XX not present - subroutine HDFWriteGrid - ModuleHDFOutput");
    const ArrayBounds<2> cells = ItemRanges<2>(obj);
    const ArrayBounds<2> corners{cells.Lower, {cells.Upper[0] + 1, cells.Upper[1] + 1}};
    CheckRanges<2>(cells, bathymetry.Bounds(), Routine, "Bathymetry");
    if (c.XX) CheckRanges<1>(Range(obj.JLB, obj.JUB + 1), c.XX->Bounds(), Routine, "XX");
    if (c.YY) CheckRanges<1>(Range(obj.ILB, obj.IUB + 1), c.YY->Bounds(), Routine, "YY");
    if (c.XX2D) CheckRanges<2>(corners, c.XX2D->Bounds(), Routine, "XX2D");
    if (c.YY2D) CheckRanges<2>(corners, c.YY2D->Bounds(), Routine, "YY2D");
    // The layers too, before the 2D data sets are written.
    if (c.ZZ && (obj.KLB == HDFBoundNotSet || obj.KUB == HDFBoundNotSet))
        StopProgram("Error in file ModuleHDFOutput -> Error n. 23");
}

// The x and y of the centre and of the corner (i, j), from the 2D fields when
// given, else from the vectors.
struct Positions {
    const GridCoordinates& c;

    float CentreX(std::int32_t i, std::int32_t j) const {
        return c.XX2D ? ((*c.XX2D)(i, j) + (*c.XX2D)(i, j + 1)) / 2 : ((*c.XX)(j) + (*c.XX)(j + 1)) / 2;
    }
    float CentreY(std::int32_t i, std::int32_t j) const {
        return c.YY2D ? ((*c.YY2D)(i, j) + (*c.YY2D)(i + 1, j)) / 2 : ((*c.YY)(i) + (*c.YY)(i + 1)) / 2;
    }
    float CornerX(std::int32_t i, std::int32_t j) const { return c.XX2D ? (*c.XX2D)(i, j) : (*c.XX)(j); }
    float CornerY(std::int32_t i, std::int32_t j) const { return c.YY2D ? (*c.YY2D)(i, j) : (*c.YY)(i); }
};

// Fills the work array over its bounds with value(i, j) (the same at every
// layer in 3D) or, for ZZ, with the layer number k.
template <std::size_t Rank, class Value>
void Fill(BoundedArray<float, Rank>& work, Value value) {
    const ArrayBounds<Rank>& b = work.Bounds();
    float* out = work.data();
    const std::int32_t k0 = Rank == 3 ? b.Lower[Rank - 1] : 0, k1 = Rank == 3 ? b.Upper[Rank - 1] : 0;
    for (std::int32_t k = k0; k <= k1; ++k)
        for (std::int32_t j = b.Lower[1]; j <= b.Upper[1]; ++j)
            for (std::int32_t i = b.Lower[0]; i <= b.Upper[0]; ++i) *out++ = value(i, j, k);
}

// Writes the data sets of one kind (centres or corners, 2D or 3D) into "Grid"
// from one work array over the item's bounds as they stand.
template <std::size_t Rank>
void WritePositions(T_HDFOutput& obj, const Positions& at, bool corners, int noRoom) {
    const ArrayBounds<Rank> bounds = ItemRanges<Rank>(obj);
    obj.SDSRank = static_cast<std::int32_t>(Rank);
    for (std::size_t d = 0; d < Rank; ++d) obj.Edges[d] = static_cast<std::int32_t>(bounds.Extent(d));
    BoundedArray<float, Rank> work = WorkArray<Rank>(bounds, Stop(noRoom));
    const std::string kind = std::string(corners ? "POSC" : "POSP") + (Rank == 2 ? "2D_" : "3D_");
    const auto write = [&](const char* axis, auto value) {
        Fill<Rank>(work, value);
        obj.SDSName = kind + axis;
        if constexpr (Rank == 2) WriteSDS2D(obj, work);
        else WriteSDS3D(obj, work);
        InsertObj2VG(obj, TagDataSet);
    };
    if (corners) {
        write("XX", [&](std::int32_t i, std::int32_t j, std::int32_t) { return at.CornerX(i, j); });
        write("YY", [&](std::int32_t i, std::int32_t j, std::int32_t) { return at.CornerY(i, j); });
    } else {
        write("XX", [&](std::int32_t i, std::int32_t j, std::int32_t) { return at.CentreX(i, j); });
        write("YY", [&](std::int32_t i, std::int32_t j, std::int32_t) { return at.CentreY(i, j); });
    }
    if constexpr (Rank == 3)
        write("ZZ", [](std::int32_t, std::int32_t, std::int32_t k) { return static_cast<float>(k); });
}

// The corner data sets are written with the upper bounds one higher.
template <std::size_t Rank>
void WriteCorners(T_HDFOutput& obj, const Positions& at, int noRoom) {
    std::array<std::int32_t T_HDFOutput::*, 3> upper{&T_HDFOutput::IUB, &T_HDFOutput::JUB, &T_HDFOutput::KUB};
    for (std::size_t d = 0; d < Rank; ++d) obj.*upper[d] += 1;
    WritePositions<Rank>(obj, at, true, noRoom);
    for (std::size_t d = 0; d < Rank; ++d) obj.*upper[d] -= 1;
}

template <class Value>
std::vector<float> CentreVector(std::int32_t lower, std::int32_t upper, int noRoom, Value value) {
    std::vector<float> vector;
    try {
        vector.reserve(upper >= lower ? static_cast<std::size_t>(std::int64_t{upper} - lower + 1) : 0);
    } catch (const std::bad_alloc&) {
        StopProgram(Stop(noRoom));
    } catch (const std::length_error&) {
        StopProgram(Stop(noRoom));
    }
    for (std::int32_t n = lower; n <= upper; ++n) vector.push_back(value(n));
    return vector;
}

}  // namespace

void HDFWriteGrid(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Bathymetry,
                  const GridCoordinates& Coordinates, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    T_HDFOutput& obj = *Obj;
    const GridCoordinates& c = Coordinates;
    // Before the lock and before anything is written: a stop leaves the file
    // and the instance as they were.
    CheckInputs(obj, Bathymetry, c);
    CheckReferenceNumbers(obj, HDFGuardedRoutine::WriteGrid, {.Layers = c.ZZ.has_value()});
    Write_Lock(Obj);

    const Positions at{c};
    obj.VGName = "Grid";
    obj.VGClass = "Auxilary";
    WritePositions<2>(obj, at, false, 1);
    WriteCorners<2>(obj, at, 3);
    if (c.ZZ) {
        WritePositions<3>(obj, at, false, 6);
        WriteCorners<3>(obj, at, 20);
    }

    obj.SDSRank = 2;
    const ArrayBounds<2> cells = ItemRanges<2>(obj);
    obj.Edges[0] = static_cast<std::int32_t>(cells.Extent(0));
    obj.Edges[1] = static_cast<std::int32_t>(cells.Extent(1));
    obj.VGName = "Bathymetry";
    obj.VGClass = "Scalar";
    obj.Units = "meters";
    obj.SDSName = "Bathymetry";
    obj.FillValue = -99.0f;
    {
        BoundedArray<float, 2> copy;
        WriteSDS2D(obj, RangesView<2>(Bathymetry, cells, copy, Stop(22)));
    }
    InsertObj2VG(obj, TagDataSet);
    UpdateMinMax(obj);
    UpdateNumbersOfInstants(obj);

    // The centre of each row and of each column, kept from the first call.
    if (!obj.WorkArray2)
        obj.WorkArray2 = CentreVector(obj.ILB, obj.IUB, 26, [&](std::int32_t i) {
            return c.YY ? ((*c.YY)(i) + (*c.YY)(i + 1)) / 2 : at.CentreY(i, obj.JLB);
        });
    if (!obj.WorkArray3)
        obj.WorkArray3 = CentreVector(obj.JLB, obj.JUB, 25, [&](std::int32_t j) {
            return c.XX ? ((*c.XX)(j) + (*c.XX)(j + 1)) / 2 : at.CentreX(obj.ILB, j);
        });
    if (c.ZZ && !obj.WorkArray4) {
        const std::int32_t layers = static_cast<std::int32_t>(ItemRanges<3>(obj).Extent(2));
        obj.WorkArray4 =
            CentreVector(1, layers + 1, 24, [](std::int32_t k) { return static_cast<float>(k); });
    }

    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace morvik
