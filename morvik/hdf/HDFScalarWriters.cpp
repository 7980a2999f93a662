/*
 * The three public writers share WriteScalarPublic. It checks that the instance is idle, that the
 * window lies inside the caller's array, and that the file's close will still fit in HDF4's
 * reference numbers, all before taking the write lock. WriteScalar then does the work under the
 * lock: it names the data set if needed, sets the rank and edges, writes the window as a data set,
 * files it in its group, and updates the group's range and instant count. The _1 workers run only
 * the window check and WriteScalar, under a lock their caller already holds. TextsOf picks each
 * rank's texts at compile time.
 */
#include "hdf/HDFScalarWriters.h"

#include "HDFItem.h"
#include "base/FixedText.h"
#include "base/RunTimeFormat.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFItemRanges.h"
#include "hdf/HDFReferenceNumbers.h"

namespace morvik {

namespace {

// The texts of one writer: its name in the window stop, and the stops when
// its work copy cannot be made.
struct ScalarTexts {
    const char* Routine;
    const char* NoRoom;
    HDFGuardedRoutine Guarded;
};
constexpr ScalarTexts Scalar1D{"HDFWriteScalar1D",
                               "Subroutine HDFWriteScalar1D; module ModuleHDFOutput.ERR02.",
                               HDFGuardedRoutine::WriteScalar1D};
constexpr ScalarTexts Scalar2D{"HDFWriteScalar2D", "HDFWriteScalar2D_1 - ModuleHDFOutput - ERR01.",
                               HDFGuardedRoutine::WriteScalar2D};
constexpr ScalarTexts Scalar3D{"HDFWriteScalar3D",
                               "Subroutine HDFWriteScalar3D; module ModuleHDFOutput.ERR01.",
                               HDFGuardedRoutine::WriteScalar3D};

// Chosen at compile time, so any Rank other than 1 or 2 falls to the 3-D texts.
template <std::size_t Rank>
constexpr const ScalarTexts& TextsOf() {
    if constexpr (Rank == 1) return Scalar1D;
    else if constexpr (Rank == 2) return Scalar2D;
    else return Scalar3D;
}

template <std::size_t Rank>
void CheckScalarRanges(const T_HDFOutput& obj, BoundedArrayView<const float, Rank> field) {
    CheckRanges<Rank>(ItemRanges<Rank>(obj), field.Bounds(), TextsOf<Rank>().Routine,
                      "Scalar" + std::to_string(Rank) + "D");
}

// The write itself, the window checked: name rule, rank and edges, the data
// set from the window, its group, the group's range and instant count.
template <std::size_t Rank>
void WriteScalar(T_HDFOutput& obj, BoundedArrayView<const float, Rank> field) {
    // StoredText stores the new name cut or padded to HDFItemNameLength. Since the record keeps
    // it, the next write with the same item no longer sees "NotDefined".
    if (TrimRight(obj.SDSName) == "NotDefined")
        obj.SDSName = StoredText(std::string(TrimRight(obj.VGName)) + "_" + HDFInstantNumberText(obj.Instant),
                                 HDFItemNameLength);

    const ArrayBounds<Rank> ranges = ItemRanges<Rank>(obj);
    obj.SDSRank = static_cast<std::int32_t>(Rank);
    // Widened to 64 bits before subtracting, so extreme bounds cannot overflow 32 bits. For Lower
    // 1 and Upper 10 the edge is 10; an empty window (Upper = Lower - 1) gives 0.
    for (std::size_t d = 0; d < Rank; ++d)
        obj.Edges[d] = static_cast<std::int32_t>(std::int64_t{ranges.Upper[d]} - ranges.Lower[d] + 1);

    {
        BoundedArray<float, Rank> copy;
        const BoundedArrayView<const float, Rank> data =
            RangesView<Rank>(field, ranges, copy, TextsOf<Rank>().NoRoom);
        if constexpr (Rank == 1) WriteSDS1D(obj, data);
        else if constexpr (Rank == 2) WriteSDS2D(obj, data);
        else WriteSDS3D(obj, data);
    }
    InsertObj2VG(obj, TagDataSet);
    UpdateMinMax(obj);
    UpdateNumbersOfInstants(obj);
}

template <std::size_t Rank>
void WriteScalarPublic(T_HDFOutput* Obj, BoundedArrayView<const float, Rank> field, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    // Checked before the lock: a stop leaves the instance as it was.
    CheckScalarRanges<Rank>(*Obj, field);
    // No call fields are passed: a scalar's cost depends only on its rank and the group named by
    // obj.VGName.
    CheckReferenceNumbers(*Obj, TextsOf<Rank>().Guarded);
    Write_Lock(Obj);
    WriteScalar<Rank>(*Obj, field);
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace

std::string HDFInstantNumberText(std::int32_t Instant) {
    return std::string(TrimBlanks(FormatI(Instant, 3)));
}

void HDFWriteScalar1D(T_HDFOutput* Obj, BoundedArrayView<const float, 1> Scalar1D, std::int32_t* STAT) {
    WriteScalarPublic<1>(Obj, Scalar1D, STAT);
}

void HDFWriteScalar2D(T_HDFOutput* Obj, BoundedArrayView<const float, 2> Scalar2D, std::int32_t* STAT) {
    WriteScalarPublic<2>(Obj, Scalar2D, STAT);
}

void HDFWriteScalar3D(T_HDFOutput* Obj, BoundedArrayView<const float, 3> Scalar3D, std::int32_t* STAT) {
    WriteScalarPublic<3>(Obj, Scalar3D, STAT);
}

// No idle test, no reference-number check and no lock here, only the window check: the caller
// holds the lock and answers for the rest.
void HDFWriteScalar2D_1(T_HDFOutput& Obj, BoundedArrayView<const float, 2> Scalar2D) {
    CheckScalarRanges<2>(Obj, Scalar2D);
    WriteScalar<2>(Obj, Scalar2D);
}

void HDFWriteScalar3D_1(T_HDFOutput& Obj, BoundedArrayView<const float, 3> Scalar3D) {
    CheckScalarRanges<3>(Obj, Scalar3D);
    WriteScalar<3>(Obj, Scalar3D);
}

}  // namespace morvik
