#pragma once
// Shared set-up for the data-file tests: a private temporary folder, files
// written and read back byte for byte, and the data-file path set in the
// module state.

#include "FileSizeLimit.h"
#include "datafile/DataFile.h"
#include "datafile/PropertyBlockWriter.h"
#include "datafile/PropertyRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace selvane::test {

using tavro::test::FileSizeLimit;

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The three records of one property block.
struct Records {
    PropertyRecord property;
    AdvectionDiffusionRecord advectionDiffusion;
    FreeVerticalMovementRecord freeVerticalMovement;

    static Records Current() {
        return {ModuleProperty_CurrentProperty(), ModuleProperty_CurrentAdvectionDiffusion(),
                ModuleProperty_CurrentFreeVerticalMovement()};
    }
    void MakeCurrent() const {
        ModuleProperty_CurrentProperty() = property;
        ModuleProperty_CurrentAdvectionDiffusion() = advectionDiffusion;
        ModuleProperty_CurrentFreeVerticalMovement() = freeVerticalMovement;
    }
    // The block the writer builds from them.
    std::vector<std::string> Lines() const {
        return BuildPropertyBlockLines(property, advectionDiffusion, freeVerticalMovement);
    }
};

// Calls OpenWaterPropertiesFile until it reports a clean file, as every
// caller does; returns the number of calls.
inline int readUntilClean() {
    bool ok = false;
    int calls = 0;
    do {
        OpenWaterPropertiesFile(ok);
        ++calls;
    } while (!ok && calls < 100);
    return calls;
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString() + "/";
        path = folder + "WaterProperties.dat";
        ModuleProperty_Reset();
        ModuleDataHandler_ResetImage();
        ModuleProperty_SetDataFilePath(path);
    }
    void TearDown() override {
        ModuleDataHandler_ResetImage();
        ModuleProperty_Reset();
    }

    // Writes the file and reads it into the image.
    void load(const std::string& bytes) {
        writeBytes(path, bytes);
        readUntilClean();
    }
    std::string fileBytes() const { return readBytes(path); }
    // Back to the records' start state (empty, zero, off).
    static void ResetRecords() { Records().MakeCurrent(); }
    std::string logPath() const { return folder + "Selvane.log"; }

    QTemporaryDir dir;
    std::string folder;
    std::string path;
};

}  // namespace selvane::test
