#include "filework/DataSetValues.h"

#include "filework/MemoryRoom.h"
#include "hdf/HDFCurrentItem.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFReader.h"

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

std::size_t ValueCount(std::int32_t rank, const std::array<std::int32_t, 3>& dims) {
    if (rank < 1 || rank > 3) return 0;
    std::size_t count = 1;
    for (std::int32_t d = 0; d < rank; ++d)
        count = SizeProduct(count, Extent(dims[static_cast<std::size_t>(d)]));
    return count;
}

DataSetValues MakeDataSetValues(std::int32_t rank, const std::array<std::int32_t, 3>& dims) {
    if (rank < 1 || rank > 3) return {};
    CheckMemoryRoom(SizeProduct(ValueCount(rank, dims), sizeof(float)));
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

std::size_t ReadingBytes(T_HDFOutput* instance, std::int32_t ref, std::size_t count) {
    if (count == 0) return 0;
    return SizeProduct(count, sizeof(float) + HDFReadScalarBytesPerValue(instance->SDID, ref));
}

// HDFReadScalarBytesPerValue is never less than its work buffer's float.
std::size_t LeastReadingBytes(std::size_t count) { return SizeProduct(count, sizeof(float) + sizeof(float)); }

void ReadDataSetValues(T_HDFOutput* instance, std::int32_t ref, DataSetValues& values, std::int32_t& STAT) {
    HDFSetCurrentItem(instance, Bounds(values), &STAT);
    if (STAT != 0) return;
    // A data set without values has nothing to read.
    if (ValuesOf(values).empty()) return;
    std::visit(
        [&](auto& array) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(array)>, std::monostate>)
                HDFReadScalar(instance, array.View(), ref, &STAT);
        },
        values);
}

}  // namespace morvik
