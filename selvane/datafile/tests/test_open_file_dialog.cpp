/*
 * Checks the browse-for-file helpers: the dialog title built from a property and a kind of file,
 * the fixed list of filters, and ModuleBrowseForFile_BrowseForFile. That function opens a dialog
 * answered by test::FileDialogRecorder. It writes the chosen path into the caller's string and
 * leaves the string as it was on cancel. The fixture sets a data file path first, because the
 * dialog is expected to start in that path's folder. Path tidying is checked both by text alone
 * and against a real symbolic link, where ".." must not be collapsed.
 */
#include "FileDialogRecorder.h"
#include "datafile/OpenFileDialog.h"
#include "datafile/PropertyRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace selvane;

TEST(OpenFileDialog, TitleNamesThePropertyAndTheKindOfFile) {
    EXPECT_EQ(BrowseForFileTitle("temperature", "boxes"), "Please select temperature boxes file...");
    // The property goes between fixed words with one space on each side, so an empty property
    // leaves two spaces in a row.
    EXPECT_EQ(BrowseForFileTitle("", "boxes"), "Please select  boxes file...");
    EXPECT_EQ(BrowseForFileTitle("dissolved arsenic", "statistics"),
              "Please select dissolved arsenic statistics file...");
}

TEST(OpenFileDialog, OffersDataTextAndAllFilesInThisOrder) {
    const auto& filters = BrowseForFileFilters();
    // The order is checked as well as the count, because index 0 is the filter the dialog offers
    // first.
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "Data Files (*.dat)");
    EXPECT_EQ(filters[0].pattern, "*.dat");
    EXPECT_EQ(filters[1].description, "Text Files (*.txt)");
    EXPECT_EQ(filters[1].pattern, "*.txt");
    EXPECT_EQ(filters[2].description, "All Files (*.*)");
    EXPECT_EQ(filters[2].pattern, "*.*");
}

class BrowseForFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the path is set, so state left by an earlier test cannot reach this
        // one.
        ModuleProperty_Reset();
        // The folder name holds a space, so the expected initial folder also shows that the space
        // is kept.
        ModuleProperty_SetDataFilePath("/home/user/run 1/WaterProperties.dat");
    }
    // Resetting again leaves empty state for later tests, including the one that has no fixture.
    void TearDown() override { ModuleProperty_Reset(); }
    // The recorder queues the answer for the next dialog and records each request it receives in
    // dialogs.
    test::FileDialogRecorder dialogs;
};

TEST_F(BrowseForFile, StartsInTheDataFolderAndReturnsTheChosenPath) {
    // The answer is queued before the call, because the call opens the dialog and reads its answer
    // itself.
    dialogs.chooseNext("/home/user/run 1/boxes.dat");
    std::string result;
    ModuleBrowseForFile_BrowseForFile("boxes", result, "oxygen");
    EXPECT_EQ(result, "/home/user/run 1/boxes.dat");
    ASSERT_EQ(dialogs.dialogs.size(), 1u);
    EXPECT_EQ(dialogs.dialogs[0].request.title, "Please select oxygen boxes file...");
    // This is the folder of the SetUp path "/home/user/run 1/WaterProperties.dat", with its
    // trailing slash kept.
    EXPECT_EQ(dialogs.dialogs[0].request.initialFolder, "/home/user/run 1/");
    EXPECT_EQ(dialogs.dialogs[0].request.filters.size(), 3u);
}

TEST_F(BrowseForFile, CancelLeavesTheResultAsTheCallerSetIt) {
    dialogs.cancelNext();
    // The result is filled in beforehand, so a cancel that cleared it would show up.
    std::string result = "kept.dat";
    ModuleBrowseForFile_BrowseForFile("concentration", result, "oxygen");
    EXPECT_EQ(result, "kept.dat");
}

// Dialogs hand back typed paths such as "build/../data/Boxes.dat": the
// result is tidied, staying absolute or relative.
TEST_F(BrowseForFile, TheChosenPathIsTidied) {
    // ".." drops the folder before it, "." and doubled slashes go, and "/.." stays at the root. A
    // leading ".." in a relative path has nothing to drop, so it stays.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/user/run 1/build/../data/./Boxes.dat", "/home/user/run 1/data/Boxes.dat"},
        {"build/../data/Boxes.dat", "data/Boxes.dat"},
        {"./Boxes.dat", "Boxes.dat"},
        {"../data/Boxes.dat", "../data/Boxes.dat"},
        {"/home//user/Boxes.dat", "/home/user/Boxes.dat"},
        {"/../Boxes.dat", "/Boxes.dat"},
        {"Boxes.dat", "Boxes.dat"},
    };
    for (const auto& [chosen, tidied] : cases) {
        // One answer is queued for each call, because each call opens one dialog.
        dialogs.chooseNext(chosen);
        std::string result;
        ModuleBrowseForFile_BrowseForFile("boxes", result, "oxygen");
        EXPECT_EQ(result, tidied) << chosen;
    }
}

// ".." after a symbolic link to a folder leads to the parent of the link's
// target: dropping the link and the ".." would name another file, so such a
// path is kept as chosen.
TEST_F(BrowseForFile, APathThroughALinkedFolderStillNamesTheChosenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path top = dir.path().toStdString();
    std::filesystem::create_directories(top / "runs" / "run1");
    std::filesystem::create_directories(top / "data");
    // data/latest points to runs/run1, so data/latest/.. is runs/ and not data/.
    std::filesystem::create_directory_symlink(top / "runs" / "run1", top / "data" / "latest");
    // The file exists only in runs/, so only the untidied path through the link names it.
    std::ofstream(top / "runs" / "Boxes.dat") << "the file the user chose\n";
    const std::pair<std::string, std::string> cases[] = {
        // data/latest/.. is runs/, not data/.
        {"data/latest/../Boxes.dat", "data/latest/../Boxes.dat"},
        {"data/./latest/../Boxes.dat", "data/./latest/../Boxes.dat"},
        // Through real folders the path is tidied.
        {"runs/run1/../Boxes.dat", "runs/Boxes.dat"},
        {"data/latest/./Boxes.dat", "data/latest/Boxes.dat"},
    };
    for (const auto& [chosen, expected] : cases) {
        // Each case runs once relative and once under the temporary folder's absolute path.
        for (const bool absolute : {false, true}) {
            const std::string prefix = absolute ? top.string() + "/" : std::string();
            dialogs.chooseNext(prefix + chosen);
            std::string result;
            const auto cwd = std::filesystem::current_path();
            // Relative choices are resolved against the temporary tree, where the link exists, so
            // the working directory is moved there only for the call.
            std::filesystem::current_path(top);
            ModuleBrowseForFile_BrowseForFile("boxes", result, "oxygen");
            // The working directory is restored before the check, so a failing expectation cannot
            // leave it moved.
            std::filesystem::current_path(cwd);
            EXPECT_EQ(result, prefix + expected) << chosen;
        }
    }
}

// Without the fixture no recorder exists, so no dialog can answer and the result keeps its value.
TEST(OpenFileDialogWithoutWindows, ChoosesNothing) {
    std::string result = "kept.dat";
    ModuleBrowseForFile_BrowseForFile("boxes", result, "oxygen");
    EXPECT_EQ(result, "kept.dat");
}
