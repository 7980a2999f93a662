/*
 * Tests for building dated file names and for looking names up in the index file nomfich.dat.
 * CreateName joins a root, a two-digit year, month, day and hour stamp, and an extension. It
 * writes either into a std::string, which it replaces whole, or into a fixed char field, which it
 * pads with blanks. ReadFileName looks a keyword up in the index, which it reads again on every
 * call. If the keyword is missing, it falls back to a dated name under ROOT or RAIZ, but only when
 * both a time and an extension are given. Other failures show up as a status code or as a stop.
 */
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/FileNameIndex.h"
#include "base/GlobalData.h"
#include "base/RunTimeUnits.h"
#include "base/testsupport/KeywordFileSupport.h"
#include "base/testsupport/MorvikTestSupport.h"
#include "base/testsupport/TimeTestSupport.h"

namespace {

using morvik::test::Date;
using morvik::test::Lines;
using morvik::test::WriteFile;

// This time gives the name part 04030709: year 04, month 03, day 07, hour 09.
const morvik::T_Time Stamp = Date(2004, 3, 7, 9);

TEST(CreateName, WritesTheDatedName) {
    struct Case {
        morvik::T_Time time;
        const char* root;
        const char* extension;
        std::optional<std::size_t> field;  // Name a fixed-length field of this length; none: a std::string
        std::string name;
    };
    // Minutes are dropped and a fractional hour is cut down, so 23:59 gives 23 and 12.9 gives 12.
    // An empty root and extension still leave the dot. "/data/run/04030709.hdf" is exactly 22
    // characters, so a 22-character field takes it unpadded.
    const std::vector<Case> cases = {
        {Stamp, "/data/run/", "hdf", {}, "/data/run/04030709.hdf"},
        {Date(1998, 12, 31, 23, 59), "run_", "dat", {}, "run_98123123.dat"},
        {Date(2000, 1, 1), "", "", {}, "00010100."},
        {Date(2019, 10, 5, 12.9f), "root   ", "log  ", {}, "root19100512.log"},  // trailing blanks go
        {Date(99, 1, 2, 3), " r/", "x", {}, " r/99010203.x"},
        {Stamp, "/data/run/", "hdf", 25, "/data/run/04030709.hdf   "},
        {Stamp, "/data/run/", "hdf", 22, "/data/run/04030709.hdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The '#' fill shows that every character is replaced; the std::string starts at 40
        // characters so the check also shows it shrinks to the name.
        std::string name(c.field.value_or(40), '#');  // a std::string is replaced whole
        if (c.field) {
            morvik::CreateName(std::span<char>(name), c.root, c.extension, c.time);
        } else {
            morvik::CreateName(name, c.root, c.extension, c.time);
        }
        EXPECT_EQ(name, c.name);
    }
}

TEST(CreateNameDeathTest, ANameTooShortStops) {
    // 21 characters is one short of the 22 this name needs, so the call stops.
    char name[21];
    EXPECT_MORVIK_STOP(morvik::CreateName(std::span(name), "/data/run/", "hdf", Stamp),
                       "\n Root too long.\nSUBROUTINE CreateName; Module ModuleEnterData. ERR01.\n");
}

class FileNameIndex : public morvik::test::KeywordFileTest {
protected:
    // The index lives in the test's own folder.
    void SetUp() override { morvik::SetFileIndexPath(scratch_.Path().string()); }

    struct Result {
        std::string fileName;
        std::int32_t status = -1;
    };
    // field: FileName a fixed-length field of this length; none: a std::string.
    static Result Read(const char* keyword, std::optional<std::string_view> clientModule = {},
                       const morvik::T_Time* time = nullptr, std::optional<std::string_view> extension = {},
                       std::optional<std::size_t> field = {}) {
        // A fixed field starts as '#' of its length so padding is visible; a std::string starts
        // empty.
        Result result{std::string(field.value_or(0), '#')};
        if (field) {
            morvik::ReadFileName(keyword, std::span<char>(result.fileName), clientModule, time, extension,
                                 &result.status);
        } else {
            morvik::ReadFileName(keyword, result.fileName, clientModule, time, extension, &result.status);
        }
        return result;
    }
};
using FileNameIndexDeathTest = FileNameIndex;

TEST_F(FileNameIndex, GivesTheIndexedNameOrADatedOneUnderTheRoot) {
    EXPECT_EQ(morvik::FileIndexName(), scratch_.File("nomfich.dat"));
    WriteFile("nomfich.dat",
              Lines({"MODEL_FILE : results/model.hdf", "WINDOWS : C:\\runs\\a.dat", "ROOT : /data/run/"}));
    struct Case {
        const char* keyword;
        const morvik::T_Time* time;
        std::optional<std::string_view> extension;
        std::optional<std::size_t> field;
        std::string fileName;
        std::int32_t status;
    };
    // A keyword that is found ignores time and extension. A missing one with both given gets the
    // dated name under ROOT. A missing one lacking either gets stars, filling a fixed field to its
    // length, with status 6.
    const std::vector<Case> cases = {
        {"MODEL_FILE", nullptr, {}, {}, "results/model.hdf", 0},
        {"MODEL_FILE", &Stamp, "hdf", 20, "results/model.hdf   ", 0},
        {"WINDOWS", nullptr, {}, {}, "C:\\runs\\a.dat", 0},
        {"HYDRO_FILE", &Stamp, "hdf", {}, "/data/run/04030709.hdf", 0},
        {"HYDRO_FILE", &Stamp, "hdf", 24, "/data/run/04030709.hdf  ", 0},
        {"HYDRO_FILE", nullptr, "hdf", {}, "************", 6},
        {"HYDRO_FILE", &Stamp, {}, {}, "************", 6},
        {"HYDRO_FILE", &Stamp, {}, 8, "********", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const Result result = Read(c.keyword, {}, c.time, c.extension, c.field);
        EXPECT_EQ(result.fileName, c.fileName);
        EXPECT_EQ(result.status, c.status);
    }

    // One std::string through several calls takes each name whole.
    std::string name;
    // The defaults give no time or extension, so a missing keyword yields the stars.
    morvik::ReadFileName("HYDRO_FILE", name);
    EXPECT_EQ(name, "************");
    morvik::ReadFileName("MODEL_FILE", name);
    EXPECT_EQ(name, "results/model.hdf");
    morvik::ReadFileName("WINDOWS", name);
    EXPECT_EQ(name, "C:\\runs\\a.dat");
    // Read again on every call, and given back each time.
    EXPECT_FALSE(morvik::UnitOfFile("nomfich.dat"));
    WriteFile("nomfich.dat", "MODEL_FILE : other.hdf\n");
    EXPECT_EQ(Read("MODEL_FILE").fileName, "other.hdf");
}

TEST_F(FileNameIndex, RaizStandsInForRootAndMissingKeywordsAreLogged) {
    WriteFile("nomfich.dat", Lines({"RAIZ : /a/root/path/longer/than/the/null/text/"}));
    const Result result = Read("HYDRO_FILE", "ModuleHydro", &Stamp, "hdf");
    // With no ROOT entry, the RAIZ entry serves as the root of the dated name.
    EXPECT_EQ(result.fileName, "/a/root/path/longer/than/the/null/text/04030709.hdf");
    EXPECT_EQ(result.status, 0);
    // Two blocks are logged: the missing keyword under the client module, then ROOT under a fixed
    // client text.
    EXPECT_EQ(ErrorLog(),
              "\n\nModuleHydro\nKeyword: HYDRO_FILE not found\n\n"
              "\n\nRoot path not found in nomfich.\nKeyword: ROOT not found\n\n");
}

TEST_F(FileNameIndex, AMissingIndexGivesThree) {
    // With no index file the status is 3 and the name is left empty.
    const Result result = Read("MODEL_FILE");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.fileName, "");

    std::filesystem::create_directory("sub");
    // A relative index path is taken from the working directory, which is the test's folder.
    morvik::SetFileIndexPath("sub");
    WriteFile("sub/nomfich.dat", "MODEL_FILE : sub.hdf\n");
    EXPECT_EQ(Read("MODEL_FILE").fileName, "sub.hdf");
}

TEST_F(FileNameIndexDeathTest, NoRootAndALongNameStop) {
    WriteFile("nomfich.dat", Lines({"MODEL_FILE : results/model.hdf"}));
    // A dated name with no root stops with ERR01. The 17-character indexed name does not fit a
    // 10-character field, so that read stops too.
    morvik::test::ExpectStops({
        {"no root", [] { Read("HYDRO_FILE", {}, &Stamp, "hdf"); },
         "\n Keyword ROOT not found in nomfich.dat\nSUBROUTINE ReadFileName; Module ModuleEnterData. "
         "ERR01\n"},
        {"a name longer than its field", [] { Read("MODEL_FILE", {}, nullptr, {}, 10); },
         "GetData (ReadString_New); ModuleEnter_Data. ERR04.\n"},
    });
}

}  // namespace
