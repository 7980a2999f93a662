#include "filework/DataSetValues.h"

#include "filework/MemoryRoom.h"
#include "hdf/HDFCurrentItem.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFReader.h"

#include <limits>
#include <type_traits>

namespace morvik {
namespace {

std::size_t Extent(std::int32_t dim) { return dim > 0 ? static_cast<std::size_t>(dim) : 0; }

// The array's bounds as the reader's window.
CurrentItemFields Bounds(const DataSetValues& values) {
    CurrentItemFields fields;
    if (const auto* a = std::get_if<Values1D>(&values)) {
        fields.ILB = 1, fields.IUB = a->UpperBound(0);
    } else if (const auto* b = std::get_if<Values2D>(&values)) {
        fields.ILB = 1, fields.IUB = b->UpperBound(0);
        fields.JLB = 1, fields.JUB = b->UpperBound(1);
    } else if (const auto* c = std::get_if<Values3D>(&values)) {
        fields.ILB = 1, fields.IUB = c->UpperBound(0);
        fields.JLB = 1, fields.JUB = c->UpperBound(1);
        fields.KLB = 1, fields.KUB = c->UpperBound(2);
    }
    return fields;
}

}  // namespace

DataSetValues MakeDataSetValues(std::int32_t rank, const std::array<std::int32_t, 3>& dims) {
    if (rank < 1 || rank > 3) return {};
    std::size_t count = 1;
    for (std::int32_t d = 0; d < rank; ++d) {
        if (__builtin_mul_overflow(count, Extent(dims[static_cast<std::size_t>(d)]), &count))
            throw NotEnoughMemory(std::numeric_limits<std::size_t>::max());
    }
    CheckMemoryRoom(count, sizeof(float));
    switch (rank) {
        case 1:
            return Values1D(std::array{1}, std::array{dims[0]});
        case 2:
            return Values2D(std::array{1, 1}, std::array{dims[0], dims[1]});
        default:
            return Values3D(std::array{1, 1, 1}, std::array{dims[1], dims[2], dims[0]});
    }
}

std::span<float> ValuesOf(DataSetValues& values) {
    return std::visit(
        [](auto& array) -> std::span<float> {
            if constexpr (std::is_same_v<std::decay_t<decltype(array)>, std::monostate>) return {};
            else return array.Elements();
        },
        values);
}

std::span<const float> ValuesOf(const DataSetValues& values) {
    return std::visit(
        [](const auto& array) -> std::span<const float> {
            if constexpr (std::is_same_v<std::decay_t<decltype(array)>, std::monostate>) return {};
            else return array.Elements();
        },
        values);
}

void ReadDataSetValues(T_HDFOutput* instance, std::int32_t ref, DataSetValues& values, std::int32_t& STAT) {
    HDFSetCurrentItem(instance, Bounds(values), &STAT);
    if (STAT != 0) return;
    const std::size_t count = ValuesOf(values).size();
    // A data set without values has nothing to read.
    if (count == 0) return;
    CheckMemoryRoom(count, HDFReadScalarBytesPerValue(instance->SDID, ref));
    std::visit(
        [&](auto& array) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(array)>, std::monostate>)
                HDFReadScalar(instance, array.View(), ref, &STAT);
        },
        values);
}

}  // namespace morvik
