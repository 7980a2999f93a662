#pragma once
// What the search of a group by name has learnt of the groups of one open
// results file: for each group name searched, the data-set members of the
// group by name, each name with the index (in the SD interface) of the last
// member of that name. The search selects every member of a group once to
// learn its names, and later searches of that group look the name up here.
//
// The names stay while nothing that could change them has happened: any call
// of the HDF4 layer that makes a data set, attaches a group for writing,
// names a group or adds a member (hdf4::LayoutChanges), in any file, makes
// everything learnt before out of date, and it is forgotten at the next look.
// They go with the file's instance when it is closed.

#include <cstdint>
#include <map>
#include <string>

namespace morvik {

class HDFGroupMemberNames {
public:
    // Data-set name (as the search compares it) -> index of the last member
    // of that name.
    using Names = std::map<std::string, std::int32_t>;

    // The names learnt of the group searched as groupName, or null when that
    // group is not known (or no longer: everything is forgotten first when
    // the layout has changed since it was learnt).
    const Names* Find(const std::string& groupName);

    // Keeps the names of the group searched as groupName, read after a Find
    // that did not know it; the kept names. Should the layout have changed
    // meanwhile, the next Find forgets them with the rest.
    const Names& Remember(const std::string& groupName, Names names);

private:
    // Forgets everything when the layout changed since it was learnt.
    void ForgetWhenOutOfDate();

    std::uint64_t learntAt_ = 0;  // hdf4::LayoutChanges() when the groups were learnt
    std::map<std::string, Names> groups_;
};

}  // namespace morvik
