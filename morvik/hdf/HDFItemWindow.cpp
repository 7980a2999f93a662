/*
 * Formats index ranges for messages and stops the program when a non-empty window lies partly or
 * wholly outside the array it reads.
 */
#include "hdf/HDFItemWindow.h"

#include <string>

namespace morvik {

namespace {

template <class Index>
std::string RangesText(std::span<const Index> lower, std::span<const Index> upper) {
    // There are three letters only, so at most three dimensions can be shown.
    static constexpr char Axis[] = {'I', 'J', 'K'};
    std::string text;
    for (std::size_t d = 0; d < lower.size(); ++d) {
        if (d > 0) text += ", ";
        text += Axis[d];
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

void CheckWindowInside(std::span<const std::int32_t> windowLower, std::span<const std::int32_t> windowUpper,
                       std::span<const std::int32_t> arrayLower, std::span<const std::int32_t> arrayUpper,
                       std::string_view Routine, std::string_view ArrayName) {
    bool empty = false, inside = true, unset = false;
    // The window's length sets how many dimensions are checked, so the array spans must be at
    // least as long.
    for (std::size_t d = 0; d < windowLower.size(); ++d) {
        empty = empty || windowUpper[d] < windowLower[d];
        inside = inside && windowLower[d] >= arrayLower[d] && windowUpper[d] <= arrayUpper[d];
        unset = unset || windowLower[d] == HDFBoundNotSet || windowUpper[d] == HDFBoundNotSet;
    }
    // An empty window, such as J 5..4, passes even when it lies outside; -99999 bounds only change
    // the message.
    if (empty || inside) return;
    // Window I 0..3 on an array I 1..3 prints both ranges on the console before the stop.
    ConsoleWriteLine("Window " + IndexRanges(windowLower, windowUpper) + " lies outside the " +
                     std::string(ArrayName) + " array, " + IndexRanges(arrayLower, arrayUpper) +
                     (unset ? " (a bound of -99999 was never set)" : ""));
    StopProgram(std::string(Routine) + " - ModuleHDFOutput - window outside the " + std::string(ArrayName) +
                " array");
}

}  // namespace morvik
