/*
 * Tests the text-file layer: splitting bytes into lines with their detected line ends, joining
 * them back, and reading, writing and appending files with a status for each failure. The on-disk
 * tests each use a fresh temporary folder. They check that a failed write leaves the old file
 * whole, that permissions and symbolic links survive a rewrite, and that an append continues in
 * the file's own line end.
 */
#include "DataFileTestSupport.h"
#include "datafile/TextFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace selvane;
using selvane::test::readBytes;
using selvane::test::writeBytes;

namespace {

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
    LineEnd ending;
};

TEST(TextFileLines, SplitsLfAndCrlf) {
    // The file's ending is the first line end met, so "a\nb\r\n" counts as LF, and an empty input
    // defaults to LF. A final line end adds no empty line, and when the file has an LF, a lone CR
    // stays inside its line.
    const SplitCase cases[] = {
        {"", {}, LineEnd::LF},
        {"\n", {""}, LineEnd::LF},
        {"a\nb\n", {"a", "b"}, LineEnd::LF},
        {"a\nb", {"a", "b"}, LineEnd::LF},
        {"a\r\nb\r\n", {"a", "b"}, LineEnd::CRLF},
        {"a\r\n\r\nb", {"a", "", "b"}, LineEnd::CRLF},
        {"a\r\nb\r", {"a", "b"}, LineEnd::CRLF},
        {"a\rb\n", {"a\rb"}, LineEnd::LF},
        {"a\nb\r\n", {"a", "b"}, LineEnd::LF},
        {"x\xBA"
         "C\n",
         {"x\xBA"
          "C"},
         LineEnd::LF},
    };
    for (const auto& c : cases) {
        const TextLines text = TextFile_SplitLines(c.bytes);
        EXPECT_EQ(text.Lines, c.lines) << c.bytes;
        EXPECT_EQ(text.Ending, c.ending) << c.bytes;
        EXPECT_EQ(text.LineCount, c.lines.size()) << c.bytes;
        // The count alone must agree with the full split, so callers can count without splitting.
        EXPECT_EQ(TextFile_CountLines(c.bytes), c.lines.size()) << c.bytes;
    }
}

// A file without LF (saved by old Mac editors) has lone CRs as line ends.
TEST(TextFileLines, SplitsCrOnlyFiles) {
    // A single "\r" gives one empty line, just as "\n" does in the LF cases.
    const SplitCase cases[] = {
        {"a\rb\r", {"a", "b"}, LineEnd::CR},
        {"a\r\rb", {"a", "", "b"}, LineEnd::CR},
        {"\r", {""}, LineEnd::CR},
    };
    for (const auto& c : cases) {
        const TextLines text = TextFile_SplitLines(c.bytes);
        EXPECT_EQ(text.Lines, c.lines) << c.bytes;
        EXPECT_EQ(text.Ending, c.ending) << c.bytes;
        EXPECT_EQ(TextFile_CountLines(c.bytes), c.lines.size()) << c.bytes;
    }
}

// Each line keeps its own line end, so the lines joined again are the very
// bytes they were split from, whatever mix of line ends and CRs they hold.
TEST(TextFileLines, EachLineKeepsItsOwnLineEnd) {
    const std::string cases[] = {
        "",       "a\nb\r\n", "a\r\r\n",           "a\r",       "a\nb\r",   "a\rb\r",
        "\r\n\r", "x\r\ny",   "a\r\nb\n\nc\r\r\n", "a\nb\r\rc", "\r\r\n\n", "a\n\r",
    };
    for (const std::string& bytes : cases) {
        const TextLines text = TextFile_SplitLines(bytes);
        // There is one recorded end per line, None included for a last line without one, so the
        // join can rebuild each line exactly.
        ASSERT_EQ(text.Ends.size(), text.Lines.size()) << bytes;
        // Joining with the per-line ends must give back the input byte for byte, even for mixed
        // inputs such as "a\r\nb\n\nc\r\r\n".
        EXPECT_EQ(TextFile_JoinLines(text), bytes) << bytes;
    }
    // A CR at the end of a CRLF file is its last line end; in an LF file it
    // belongs to the line.
    const TextLines crlf = TextFile_SplitLines("a\r\r\nb\nc\r");
    // The CR just before a CRLF stays in its line, so "a\r\r\n" yields the line "a\r" with a CRLF
    // end.
    EXPECT_EQ(crlf.Lines, (std::vector<std::string>{"a\r", "b", "c"}));
    EXPECT_EQ(crlf.Ends, (std::vector<LineEnd>{LineEnd::CRLF, LineEnd::LF, LineEnd::CR}));
    const TextLines lf = TextFile_SplitLines("a\nb\r");
    EXPECT_EQ(lf.Lines, (std::vector<std::string>{"a", "b\r"}));
    EXPECT_EQ(lf.Ends, (std::vector<LineEnd>{LineEnd::LF, LineEnd::None}));
}

TEST(TextFileLines, JoinEndsEveryLine) {
    // This form uses one ending for every line and ends the last line as well; an empty list gives
    // no bytes at all.
    EXPECT_EQ(TextFile_JoinLines({"a", "", "b"}, LineEnd::LF), "a\n\nb\n");
    EXPECT_EQ(TextFile_JoinLines({"a", "", "b"}, LineEnd::CRLF), "a\r\n\r\nb\r\n");
    EXPECT_EQ(TextFile_JoinLines({}, LineEnd::CRLF), "");
}

class TextFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets the tests build paths by plain concatenation.
        folder = dir.path().toStdString() + "/";
    }
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    std::string folder;
};

TEST_F(TextFileOnDisk, CrlfAndLatin1RoundTripByteForByte) {
    const std::string path = folder + "a.dat";
    // The bytes above 0x7F and the blank CRLF line check that reading and writing apply no text
    // decoding and no line-end rewriting.
    const std::string bytes =
        "UNITS : \xBA"
        "C\r\n\r\n\xFF\x80 mixed\r\n";
    writeBytes(path, bytes);
    TextLines text;
    ASSERT_EQ(TextFile_ReadAllLines(path, text), TextFileStatus::Ok);
    // Writing back with the detected Ending restores CRLF on every line, which matches here
    // because every line ended in CRLF.
    ASSERT_EQ(TextFile_WriteAllLines(path, text.Lines, text.Ending), TextFileStatus::Ok);
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(TextFileOnDisk, ReadReportsWhyItCannot) {
    TextLines text;
    EXPECT_EQ(TextFile_ReadAllLines("", text), TextFileStatus::EmptyPath);
    EXPECT_EQ(TextFile_ReadAllLines(folder + "none.dat", text), TextFileStatus::Missing);
    // A missing parent folder is told apart from a missing file, and a path naming a folder gives
    // NotAFile.
    EXPECT_EQ(TextFile_ReadAllLines(folder + "no/such/a.dat", text), TextFileStatus::FolderMissing);
    EXPECT_EQ(TextFile_ReadAllLines(folder, text), TextFileStatus::NotAFile);
    EXPECT_FALSE(TextFile_Exists(folder));
    EXPECT_FALSE(TextFile_Exists(""));

    const std::string locked = folder + "locked.dat";
    writeBytes(locked, "x\n");
    ::chmod(locked.c_str(), 0);
    // The check is skipped when reading is still allowed, because mode 0 does not stop a
    // privileged user.
    if (::access(locked.c_str(), R_OK) != 0) {  // root reads anything
        EXPECT_EQ(TextFile_ReadAllLines(locked, text), TextFileStatus::NotReadable);
    }
    // The message quotes the path, so the reader can see which file failed.
    EXPECT_NE(TextFile_StatusMessage(TextFileStatus::Missing, "/x/a.dat").find("\"/x/a.dat\""),
              std::string::npos);
}

TEST_F(TextFileOnDisk, WriteKeepsPermissions) {
    const std::string path = folder + "a.dat";
    writeBytes(path, "old\n");
    ::chmod(path.c_str(), 0640);
    // The file is rewritten yet keeps mode 0640, rather than taking the default mode of a newly
    // created file.
    ASSERT_EQ(TextFile_WriteAllLines(path, {"new"}, LineEnd::LF), TextFileStatus::Ok);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(path), "new\n");
}

TEST_F(TextFileOnDisk, WriteFailingMidwayLeavesTheOriginalIntact) {
    const std::string path = folder + "a.dat";
    const std::string original = "precious\r\n" + std::string(100, 'x') + "\r\n";
    writeBytes(path, original);
    // These 2000 lines of 61 bytes each make 122,000 bytes, far past the 4096-byte limit, so the
    // write fails partway.
    const std::vector<std::string> bigger(2000, std::string(60, 'y'));
    {
        test::FileSizeLimit diskFull(4096);
        // NotWritable is reported, and the read that follows shows the original bytes unchanged.
        EXPECT_EQ(TextFile_WriteAllLines(path, bigger, LineEnd::LF), TextFileStatus::NotWritable);
    }
    EXPECT_EQ(readBytes(path), original);
    {
        // Smaller than the write buffer: the short write shows only when it is flushed.
        test::FileSizeLimit diskFull(512);
        EXPECT_EQ(TextFile_WriteAllLines(path, {std::string(600, 'z')}, LineEnd::LF),
                  TextFileStatus::NotWritable);
        // An append under the same limit also reports NotWritable.
        EXPECT_EQ(TextFile_AppendLines(path, {std::string(600, 'z')}, LineEnd::LF),
                  TextFileStatus::NotWritable);
    }
    // Only the original's length is compared, since a failed append may leave part of its line
    // after it.
    EXPECT_EQ(readBytes(path).substr(0, original.size()), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.dat"});  // no leftovers
}

TEST_F(TextFileOnDisk, ReadOnlyFileOrFolderIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only files and folders";
    const std::string sub = folder + "ro/";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    const std::string path = sub + "a.dat";
    writeBytes(path, "precious\r\n");
    ::chmod(sub.c_str(), 0555);  // no temporary file can be made beside it
    // The write fails with the folder read-only even though the file itself is writable, and the
    // file keeps its bytes.
    EXPECT_EQ(TextFile_WriteAllLines(path, {"new"}, LineEnd::LF), TextFileStatus::NotWritable);
    EXPECT_EQ(readBytes(path), "precious\r\n");
    ::chmod(sub.c_str(), 0755);

    ::chmod(path.c_str(), 0444);
    // Now the folder is writable again but the file is read-only, and the write is still refused.
    EXPECT_EQ(TextFile_WriteAllLines(path, {"new"}, LineEnd::LF), TextFileStatus::NotWritable);
    EXPECT_EQ(readBytes(path), "precious\r\n");
}

TEST_F(TextFileOnDisk, WriteThroughASymbolicLinkKeepsTheLink) {
    const std::string target = folder + "real.dat";
    const std::string link = folder + "link.dat";
    writeBytes(target, "old\n");
    // The link holds a relative target, which resolves against the link's own folder.
    ASSERT_EQ(::symlink("real.dat", link.c_str()), 0);
    ASSERT_EQ(TextFile_WriteAllLines(link, {"new"}, LineEnd::LF), TextFileStatus::Ok);
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    // lstat looks at the link itself, so this shows the write went through the link instead of
    // replacing it with a regular file.
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readBytes(target), "new\n");
}

TEST_F(TextFileOnDisk, PathsAreThePlatformsBytes) {
    // The name's bytes reach the file system as they stand, so the same std::string finds the file
    // again.
    const std::string path = folder + "\xC3\xA1gua.dat";  // UTF-8 file name
    ASSERT_EQ(TextFile_WriteAllLines(path, {"x"}, LineEnd::LF), TextFileStatus::Ok);
    EXPECT_EQ(readBytes(path), "x\n");
    EXPECT_TRUE(TextFile_Exists(path));
}

TEST_F(TextFileOnDisk, WriteIntoMissingFolderFails) {
    // The write does not create the missing folder; it reports FolderMissing.
    EXPECT_EQ(TextFile_WriteAllLines(folder + "none/a.dat", {"x"}, LineEnd::LF),
              TextFileStatus::FolderMissing);
    EXPECT_EQ(TextFile_WriteAllLines("", {"x"}, LineEnd::LF), TextFileStatus::EmptyPath);
}

TEST_F(TextFileOnDisk, AppendCreatesOrContinuesWithTheFilesLineEnd) {
    const std::string path = folder + "log.txt";
    // The file does not exist yet, so the given LF is used, and the leading empty string becomes a
    // lone line end.
    ASSERT_EQ(TextFile_AppendLines(path, {"", "first"}, LineEnd::LF), TextFileStatus::Ok);
    // The CRLF argument is ignored, since the file already ends its lines with LF.
    ASSERT_EQ(TextFile_AppendLines(path, {"second"}, LineEnd::CRLF), TextFileStatus::Ok);
    EXPECT_EQ(readBytes(path), "\nfirst\nsecond\n");

    const std::string crlf = folder + "crlf.txt";
    writeBytes(crlf, "a\r\nb");  // the last line has lost its line end
    ASSERT_EQ(TextFile_AppendLines(crlf, {"c"}, LineEnd::LF), TextFileStatus::Ok);
    // The missing end after "b" is added first, in the file's CRLF ending, before "c" is written.
    EXPECT_EQ(readBytes(crlf), "a\r\nb\r\nc\r\n");

    const std::string cr = folder + "cr.txt";
    writeBytes(cr, "\rTavro Selvane LOG\r");
    ASSERT_EQ(TextFile_AppendLines(cr, {"", "entry"}, LineEnd::LF), TextFileStatus::Ok);
    // In a CR-only file the appended lines end with CR, and the empty line becomes one more CR.
    EXPECT_EQ(readBytes(cr), "\rTavro Selvane LOG\r\rentry\r");
}

}  // namespace
