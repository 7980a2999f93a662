// A writable data file in a folder that takes no new file: the file is
// replaced through a new file beside it, so the rewrite fails; the file must
// stay as it was and the message must name the folder as the reason.
#include "DataFileTestSupport.h"
#include "MessageRecorder.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/TextFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace selvane;

namespace {

// Makes a folder refuse new files while it lives: read-only permissions for
// a normal user, the immutable attribute for root (whom permissions do not
// stop). Locked() is false when neither can be done here.
class LockedFolder {
public:
    explicit LockedFolder(const std::string& folder) : folder(folder) {
        if (geteuid() != 0) {
            locked = chmod(folder.c_str(), 0555) == 0;
            return;
        }
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        int immutable = flags | FS_IMMUTABLE_FL;
        locked = ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
    }
    ~LockedFolder() {
        if (geteuid() != 0) chmod(folder.c_str(), 0755);
        else if (locked) ioctl(fd, FS_IOC_SETFLAGS, &flags);
        if (fd >= 0) close(fd);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    bool Locked() const { return locked; }

private:
    std::string folder;
    int fd = -1;
    int flags = 0;
    bool locked = false;
};

class FolderNotWritable : public test::DataFileTest {};

TEST_F(FolderNotWritable, TheRewriteIsRefusedWithTheFolderAsReason) {
    test::MessageRecorder recorder;
    const std::string original = "G : 1\n\n<beginproperty>\nNAME : oxygen\n<endproperty>\n";
    load(original);
    LockedFolder lock(dir.path().toStdString());
    if (!lock.Locked()) GTEST_SKIP() << "the folder cannot be made to refuse new files here";

    ModuleDataHandler_SetGlobalKeyword("G", "2");
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(recorder.texts().size(), 1u);
    EXPECT_EQ(recorder.texts()[0],
              "The file \"" + path +
                  "\" could not be written: its folder does not allow a new file, which a safe "
                  "rewrite of the file needs. The file was left as it was.");
}

}  // namespace
