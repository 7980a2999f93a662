#pragma once
// A fixture for the keyword-input reader's tests: each test runs in a
// scratch folder of its own (the error and used-keywords logs are created in
// the current folder), writes its keyword file there, loads it, and leaves
// no instance and no logs behind.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnterData.h"
#include "base/ErrorFile.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/ScratchDirectory.h"

namespace morvik::test {

// The lines joined, each ended by LF.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

inline void WriteFile(const std::string& path, std::string_view contents) {
    std::ofstream(path, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class KeywordFileTest : public testing::Test {
protected:
    void TearDown() override {
        std::int32_t status = 0;
        if (data_) {
            data_->BlockLockFlag = LogicalFalse;  // so that a test may end inside a block walk
            while (data_) KillEnterData(data_, &status);
        }
        KillErrorFile(&status);
    }

    // Writes the file and loads it into data_ (STAT 0 expected).
    T_EnterData* Load(std::string_view contents, const std::string& name = "keywords.dat") {
        WriteFile(name, contents);
        std::int32_t status = -1;
        ConstructEnterData1(name, data_, nullptr, {}, &status);
        EXPECT_EQ(status, 0);
        return data_;
    }

    // The buffer's lines as the buffer queries give them.
    std::vector<std::string> BufferLines() {
        std::int32_t size = 0;
        GetBufferSize(data_, size);
        std::vector<std::string> lines;
        for (std::int32_t i = 1; i <= size; ++i) {
            std::string line;
            GetBufferLine(data_, i, line);
            lines.push_back(line);
        }
        return lines;
    }

    // The logs' text so far.
    static std::string LogText(const T_ErrorFile* log) {
        if (!log) return {};
        FlushUnit(log->Unit);
        return ReadFile(log->FileName);
    }
    static std::string UsedKeywordsLog() { return LogText(UsedKeywordsLogInstance()); }
    static std::string ErrorLog() { return LogText(ErrorLogInstance()); }

    ScratchDirectory scratch_{ScratchDirectory::Mode::ChangeInto};
    T_EnterData* data_ = nullptr;
};

}  // namespace morvik::test
