/*
 * Formats index ranges for messages and stops the program when a non-empty window of rank 1 to 3
 * reaches outside its array.
 */
#include "hdf/HDFItemRanges.h"

#include <string>

namespace morvik {

namespace {

template <class Index>
std::string RangesText(std::span<const Index> lower, std::span<const Index> upper) {
    // Only three axis letters exist, so lower may hold at most three entries, and upper at least
    // as many as lower.
    static constexpr char Axis[] = {'I', 'J', 'K'};
    std::string text;
    for (std::size_t d = 0; d < lower.size(); ++d) {
        if (d > 0) text += ", ";
        text += Axis[d];
        // Lower {2, 1} and upper {4, 3} give "I 2..4, J 1..3".
        text += ' ' + std::to_string(lower[d]) + ".." + std::to_string(upper[d]);
    }
    return text;
}

}  // namespace

std::string IndexRanges(std::span<const std::int32_t> lower, std::span<const std::int32_t> upper) {
    return RangesText(lower, upper);
}

std::string IndexRanges(std::span<const std::int64_t> lower, std::span<const std::int64_t> upper) {
    return RangesText(lower, upper);
}

template <std::size_t Rank>
void CheckRanges(const ArrayBounds<Rank>& Ranges, const ArrayBounds<Rank>& Array, std::string_view Routine,
                 std::string_view ArrayName) {
    // A window empty in any dimension reads nothing and passes even when it lies outside the
    // array; unset only adds a hint to the message. Ranges I 0..5 on an array 1..5 stop.
    bool empty = false, inside = true, unset = false;
    for (std::size_t d = 0; d < Rank; ++d) {
        empty = empty || Ranges.Upper[d] < Ranges.Lower[d];
        inside = inside && Ranges.Lower[d] >= Array.Lower[d] && Ranges.Upper[d] <= Array.Upper[d];
        unset = unset || Ranges.Lower[d] == HDFBoundNotSet || Ranges.Upper[d] == HDFBoundNotSet;
    }
    if (empty || inside) return;
    ConsoleWriteLine("Window " + IndexRanges(Ranges) + " lies outside the " + std::string(ArrayName) +
                     " array, " + IndexRanges(Array) + (unset ? " (a bound of -99999 was never set)" : ""));
    StopProgram(std::string(Routine) + " - ModuleHDFOutput - window outside the " + std::string(ArrayName) +
                " array");
}

// The template is defined in this file, so only these three ranks link.
template void CheckRanges<1>(const ArrayBounds<1>&, const ArrayBounds<1>&, std::string_view,
                             std::string_view);
template void CheckRanges<2>(const ArrayBounds<2>&, const ArrayBounds<2>&, std::string_view,
                             std::string_view);
template void CheckRanges<3>(const ArrayBounds<3>&, const ArrayBounds<3>&, std::string_view,
                             std::string_view);

}  // namespace morvik
