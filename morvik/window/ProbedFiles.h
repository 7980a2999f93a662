#pragma once
// Which files a browser window has had its helper read (FileProbe.h): a file
// is probed once per window and file identity (path, size, modification
// time), so that the commands that open it again do not probe it again, yet
// a file changed since is probed anew.

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace morvik {

struct FileIdentity {
    std::string path;  // as given, without blanks around it
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file of that name as it is now; nothing when there is
// no such file.
std::optional<FileIdentity> IdentifyFile(std::string_view fileName);

// The memory of one browser window: a child of the window.
class ProbedFiles : public QObject {
    Q_OBJECT
public:
    explicit ProbedFiles(QObject* window);

    bool contains(const FileIdentity& file) const;
    void add(const FileIdentity& file);

    // The memory of the window `widget` is or lies in, or null.
    static ProbedFiles* Of(QWidget* widget);

private:
    std::vector<FileIdentity> files_;
};

// Before browser work reads a file in the host's process: has the helper
// read it first, unless `probed` (may be null) says it has already done so
// for the file as it is now. Returns false after showing the damaged-file
// message, owned by `owner`: the file must not be read here. A file that
// does not exist is left to the reader to report.
bool ProbeBeforeReading(std::string_view fileName, QWidget* owner, ProbedFiles* probed);

}  // namespace morvik
