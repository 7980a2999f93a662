/*
 * Caches learnt member names per group name and drops all of them once the HDF4 layout-change
 * count differs from the one last seen.
 */
#include "hdf/HDFGroupMemberNames.h"

#include <utility>

#include "hdf/HDF4Calls.h"

namespace morvik {

const HDFGroupMemberNames::Names* HDFGroupMemberNames::Find(const std::string& groupName) {
    ForgetWhenOutOfDate();
    const auto at = groups_.find(groupName);
    return at == groups_.end() ? nullptr : &at->second;
}

const HDFGroupMemberNames::Names& HDFGroupMemberNames::Remember(const std::string& groupName, Names names) {
    // insert_or_assign replaces names already kept under that group name; the returned reference
    // lives until the next clear.
    return groups_.insert_or_assign(groupName, std::move(names)).first->second;
}

void HDFGroupMemberNames::ForgetWhenOutOfDate() {
    const std::uint64_t changes = hdf4::LayoutChanges();
    if (changes == learntAt_) return;
    groups_.clear();
    learntAt_ = changes;
}

}  // namespace morvik
