#pragma once
// A new empty folder for one test, removed with everything in it at the end.
// With ChangeInto, the test also runs inside it (the logs are created in the
// current folder) and the previous current folder comes back afterwards.

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

#include <gtest/gtest.h>

namespace morvik::test {

class ScratchDirectory {
public:
    enum class Mode { Stay, ChangeInto };

    explicit ScratchDirectory(Mode mode = Mode::Stay) {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvik-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no scratch folder";
        path_ = pattern;
        if (mode == Mode::ChangeInto) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace morvik::test
