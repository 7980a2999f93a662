/*
 * Remembers, per browser window, which files its helper has already read, and decides before each
 * read whether to probe again. An identity is the trimmed path with size and modification time, so
 * a rewritten file is new. The memory is a QObject child of the window, found by walking up the
 * parents.
 */
#include "window/ProbedFiles.h"

#include "base/FixedText.h"
#include "window/FileFailure.h"
#include "window/FileProbe.h"

#include <QWidget>

#include <sys/stat.h>

#include <algorithm>

namespace morvik {

std::optional<FileIdentity> IdentifyFile(std::string_view fileName) {
    FileIdentity identity;
    // Trimmed so that " a.hdf " and "a.hdf" give one identity.
    identity.path = std::string(TrimBlanks(fileName));
    struct stat status {};
    if (::stat(identity.path.c_str(), &status) != 0) return std::nullopt;
    identity.size = static_cast<std::int64_t>(status.st_size);
    // Seconds and nanoseconds fold into one count (2 s and 5 ns give 2000000005), so two writes
    // within one second still differ.
    identity.modifiedNanoseconds =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return identity;
}

ProbedFiles::ProbedFiles(QObject* window) : QObject(window) {}

bool ProbedFiles::contains(const FileIdentity& file) const {
    // Matches only when path, size and modification time are all equal.
    return std::find(files_.begin(), files_.end(), file) != files_.end();
}

void ProbedFiles::add(const FileIdentity& file) {
    // A file rewritten while its window is open is probed again: only its
    // latest identity matters.
    std::erase_if(files_, [&](const FileIdentity& known) { return known.path == file.path; });
    files_.push_back(file);
}

ProbedFiles* ProbedFiles::Of(QWidget* widget) {
    // Returns the first ProbedFiles that is a direct child of `widget` or of one of its ancestors;
    // a null widget gives null.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* memory = w->findChild<ProbedFiles*>(QString(), Qt::FindDirectChildrenOnly)) return memory;
    return nullptr;
}

bool ProbeBeforeReading(std::string_view fileName, QWidget* owner, ProbedFiles* probed) {
    const std::optional<FileIdentity> identity = IdentifyFile(fileName);
    // A missing file passes on for the reader to report; a file already probed as it is now skips
    // the helper.
    if (!identity || (probed && probed->contains(*identity))) return true;
    switch (ProbeFile(fileName, ProbeMode::CheckOnly).verdict) {
        case ProbeVerdict::Damaged:
            ShowDamagedFile(owner, fileName);
            return false;
        // Walked and Stopped both record the file, so it is not probed again until it changes.
        case ProbeVerdict::Walked:
        case ProbeVerdict::Stopped:
            if (probed) probed->add(*identity);
            return true;
        // Nothing is recorded, so the next read tries the probe again.
        case ProbeVerdict::NoHelper:
            return true;
    }
    return true;
}

}  // namespace morvik
