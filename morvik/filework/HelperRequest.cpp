/*
 * Builds the library's requests, turns each into the helper's command line, and parses that line
 * back in the helper. HelperArguments and ParseHelperArguments must agree on the option strings,
 * their order and how many numbers follow the file name for each task. HelperTimeLimit gives each
 * request a deadline that grows with the number of values to read.
 */
#include "filework/HelperRequest.h"

#include "filework/DataSetValues.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace morvik {
namespace {

// The writer and the parser both use these strings, so one change applies to both ends.
constexpr std::string_view HostOption = "--host";
constexpr std::string_view ListOption = "--list";
constexpr std::string_view ValuesOption = "--values";
constexpr std::string_view GroupOption = "--group";

// The whole text must be a base-10 int32. A leading '+' or blank, trailing characters, or a value
// out of range all give nothing; for example, "12x" is refused.
std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

HelperRequest ListTreeRequest(std::string fileName) {
    HelperRequest request;
    request.task = HelperTask::ListTree;
    request.fileName = std::move(fileName);
    return request;
}

// The rank and extents are copied from the record as they stand; nothing here checks them.
HelperRequest ReadValuesRequest(std::string fileName, const T_HDFItem& dataSet) {
    HelperRequest request;
    request.task = HelperTask::ReadValues;
    request.fileName = std::move(fileName);
    request.ref = dataSet.RefNum;
    request.rank = dataSet.Rank;
    request.dims = {dataSet.Dims[0], dataSet.Dims[1], dataSet.Dims[2]};
    return request;
}

HelperRequest GroupDataSetsRequest(std::string fileName, std::int32_t groupRef) {
    HelperRequest request;
    request.task = HelperTask::GroupDataSets;
    request.fileName = std::move(fileName);
    request.ref = groupRef;
    return request;
}

// The host option and its process id always come first, since the parser looks for them there.
std::vector<std::string> HelperArguments(const HelperRequest& request, std::int32_t host) {
    std::vector<std::string> arguments{std::string(HostOption), std::to_string(host)};
    switch (request.task) {
        case HelperTask::ListTree:
            arguments.insert(arguments.end(), {std::string(ListOption), request.fileName});
            break;
        case HelperTask::ReadValues:
            arguments.insert(arguments.end(),
                             {std::string(ValuesOption), request.fileName, std::to_string(request.ref),
                              std::to_string(request.rank), std::to_string(request.dims[0]),
                              std::to_string(request.dims[1]), std::to_string(request.dims[2])});
            break;
        case HelperTask::GroupDataSets:
            arguments.insert(arguments.end(),
                             {std::string(GroupOption), request.fileName, std::to_string(request.ref)});
            break;
    }
    return arguments;
}

// The arguments start after the program name. There must be at least four: the host option, the
// id, the task option and the file. Every later argument must be a number, and the count of
// numbers must fit the option (none for list, one for group, five for values); otherwise the whole
// line is refused.
std::optional<HelperCommand> ParseHelperArguments(std::span<const char* const> arguments) {
    if (arguments.size() < 4 || arguments[0] != HostOption) return std::nullopt;
    HelperCommand command;
    const std::optional<std::int32_t> host = Number(arguments[1]);
    if (!host) return std::nullopt;
    command.host = *host;
    const std::string_view option = arguments[2];
    std::string fileName = arguments[3];
    std::vector<std::int32_t> numbers;
    for (const char* argument : arguments.subspan(4)) {
        const std::optional<std::int32_t> number = Number(argument);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (option == ListOption && numbers.empty()) {
        command.request = ListTreeRequest(std::move(fileName));
    } else if (option == GroupOption && numbers.size() == 1) {
        command.request = GroupDataSetsRequest(std::move(fileName), numbers[0]);
    } else if (option == ValuesOption && numbers.size() == 5) {
        // This is filled field by field because ReadValuesRequest needs a record, which the
        // command line does not have.
        command.request.task = HelperTask::ReadValues;
        command.request.fileName = std::move(fileName);
        command.request.ref = numbers[0];
        command.request.rank = numbers[1];
        command.request.dims = {numbers[2], numbers[3], numbers[4]};
    } else {
        return std::nullopt;
    }
    return command;
}

// Only ReadValues gets more than ProbeTimeLimit. For example, 10^8 values add 100 × 200 ms, giving
// 40 s in all.
std::chrono::milliseconds HelperTimeLimit(const HelperRequest& request) {
    std::chrono::milliseconds limit = ProbeTimeLimit;
    if (request.task == HelperTask::ReadValues) {
        const auto values = static_cast<double>(ValueCount(request.rank, request.dims));
        // A day at most: a declared size beyond any memory is refused long before.
        limit += std::chrono::milliseconds(static_cast<long long>(
            std::min(values / 1e6 * static_cast<double>(ProbeTimePerMillionValues.count()), 86'400'000.0)));
    }
    return limit;
}

}  // namespace morvik
