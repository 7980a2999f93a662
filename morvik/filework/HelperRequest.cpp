#include "filework/HelperRequest.h"

#include <charconv>
#include <string_view>

namespace morvik {
namespace {

constexpr std::string_view ListOption = "--list";
constexpr std::string_view ValuesOption = "--values";
constexpr std::string_view GroupOption = "--group";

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

std::vector<std::string> HelperArguments(const HelperRequest& request) {
    switch (request.task) {
        case HelperTask::ListTree:
            return {std::string(ListOption), request.fileName};
        case HelperTask::ReadValues:
            return {std::string(ValuesOption),       request.fileName,
                    std::to_string(request.ref),     std::to_string(request.rank),
                    std::to_string(request.dims[0]), std::to_string(request.dims[1]),
                    std::to_string(request.dims[2])};
        case HelperTask::GroupDataSets:
            return {std::string(GroupOption), request.fileName, std::to_string(request.ref)};
    }
    return {};
}

std::optional<HelperRequest> ParseHelperArguments(std::span<const char* const> arguments) {
    if (arguments.size() < 2) return std::nullopt;
    const std::string_view option = arguments[0];
    std::string fileName = arguments[1];
    std::vector<std::int32_t> numbers;
    for (const char* argument : arguments.subspan(2)) {
        const std::optional<std::int32_t> number = Number(argument);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (option == ListOption && numbers.empty()) return ListTreeRequest(std::move(fileName));
    if (option == GroupOption && numbers.size() == 1)
        return GroupDataSetsRequest(std::move(fileName), numbers[0]);
    if (option == ValuesOption && numbers.size() == 5) {
        HelperRequest request;
        request.task = HelperTask::ReadValues;
        request.fileName = std::move(fileName);
        request.ref = numbers[0];
        request.rank = numbers[1];
        request.dims = {numbers[2], numbers[3], numbers[4]};
        return request;
    }
    return std::nullopt;
}

}  // namespace morvik
