#pragma once
// The values of one data set as the text export takes them: an array of
// single-precision reals indexed from 1 with the export's bounds, read by the
// data set's reference number. The helper program reads them for the
// library; the library reads them itself only when the helper cannot be run.
//
// No Qt here: the helper is built without it.

#include "base/BoundedArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace morvik {

struct T_HDFOutput;

using Values1D = BoundedArray<float, 1>;
using Values2D = BoundedArray<float, 2>;
using Values3D = BoundedArray<float, 3>;
// No array for a data set of another rank than 1, 2 or 3.
using DataSetValues = std::variant<std::monostate, Values1D, Values2D, Values3D>;

// The number of values of a data set of that rank and extents (fastest
// first, as the item record lists them): 0 for another rank than 1, 2 or 3,
// SIZE_MAX when beyond any size.
std::size_t ValueCount(std::int32_t rank, const std::array<std::int32_t, 3>& dims);

// How the values of a new array start.
enum class FirstValues {
    Zero,
    Unset,  // as memory held them: the caller writes every value before any is read
};

// The array for a data set of that rank and extents, bounds from 1:
//   rank 1: A(Dims(1)); rank 2: A(Dims(1), Dims(2));
//   rank 3: A(Dims(2), Dims(3), Dims(1)).
// Whether it fits is asked beforehand, for the work's whole need
// (CheckMemoryRoom); an allocation that fails all the same throws
// std::bad_alloc or std::length_error.
DataSetValues MakeDataSetValues(std::int32_t rank, const std::array<std::int32_t, 3>& dims,
                                FirstValues first = FirstValues::Zero);

// The values of the array, first index fastest; empty for no array.
std::span<float> ValuesOf(DataSetValues& values);
std::span<const float> ValuesOf(const DataSetValues& values);

// The memory that reading `count` values of the data set of reference `ref`
// of the open file takes in all: the array and the reader's buffers beside
// it (HDFReadScalarBytesPerValue; the array's bounds are the reader's
// window).
std::size_t ReadingBytes(T_HDFOutput* instance, std::int32_t ref, std::size_t count);

// The least memory that reading `count` values of a data set of that rank
// takes, whatever the data set holds: the array and, for rank 3, the
// reader's work buffer.
std::size_t LeastReadingBytes(std::int32_t rank, std::size_t count);

// The values of the data set of reference `ref` of the open file, in the
// array for that rank and extents (MakeDataSetValues), read with the array's
// bounds (HDFSetCurrentItem, then HDFReadScalar by reference); STAT is the
// reader's. Every value is the data set's, or 0 where nothing is read into
// it: past a three-dimensional field smaller than the array, and everywhere
// when STAT is not 0. An empty array reads nothing. The reader's failures are
// its fatal stops; whether its buffers fit is asked beforehand (ReadingBytes).
DataSetValues ReadDataSetValues(T_HDFOutput* instance, std::int32_t ref, std::int32_t rank,
                                const std::array<std::int32_t, 3>& dims, std::int32_t& STAT);

}  // namespace morvik
