#pragma once
// Builds HDF4 files for the browser's tests the way results files are
// written: data sets in the SD interface, groups in the V interface, a data
// set put into a group by its tag 720 and reference.

#include <cstdint>
#include <string>
#include <vector>

namespace morvik::test {

class FixtureFile {
public:
    enum class Interfaces {
        GroupsAndDataSets,
        GroupsOnly,
        // The existing file opened again to add groups, without its SD
        // interface: the SD interface's own group stays where it was.
        GroupsAddedToExisting,
    };

    // Creates (or replaces) the file, or opens it for GroupsAddedToExisting.
    explicit FixtureFile(const std::string& path, Interfaces interfaces = Interfaces::GroupsAndDataSets);
    ~FixtureFile();
    FixtureFile(const FixtureFile&) = delete;
    FixtureFile& operator=(const FixtureFile&) = delete;

    // A new group, lone unless a parent is given; returns its reference.
    std::int32_t addGroup(const std::string& name, std::int32_t parentRef = 0);
    // Puts one more member group into a group.
    void insertGroup(std::int32_t parentRef, std::int32_t childRef);

    // A new float32 data set with the extents the file lists (slowest first),
    // put into the group when one is given; returns its reference. Its values
    // are `values` in stored order, or 1.5 each when none are given.
    std::int32_t addDataSet(const std::string& name, const std::vector<std::int32_t>& extents,
                            std::int32_t groupRef = 0, const std::vector<float>& values = {});
    void insertDataSet(std::int32_t groupRef, std::int32_t dataSetRef);
    // Many members at once, whether or not data sets of these references exist.
    void insertDataSets(std::int32_t groupRef, const std::vector<std::int32_t>& dataSetRefs);

    void setGroupText(std::int32_t groupRef, const std::string& name, const std::string& text);
    void setGroupFloats(std::int32_t groupRef, const std::string& name, const std::vector<float>& values);
    void setGroupInts(std::int32_t groupRef, const std::string& name,
                      const std::vector<std::int32_t>& values);
    void setDataSetText(std::int32_t dataSetRef, const std::string& name, const std::string& text);
    void setDataSetFloats(std::int32_t dataSetRef, const std::string& name, const std::vector<float>& values);
    void setDataSetInts(std::int32_t dataSetRef, const std::string& name,
                        const std::vector<std::int32_t>& values);
    void setDataSetDoubles(std::int32_t dataSetRef, const std::string& name,
                           const std::vector<double>& values);

    // Makes the file malformed the way a hostile writer could: the stored
    // values of the group attribute `name` (one record of its count of
    // values) get `records` more records of the same size.
    void appendGroupAttributeRecords(const std::string& name, std::int32_t records);

    // Writes and closes the file (also done by the destructor).
    void close();

private:
    void addGroupMember(std::int32_t groupRef, std::int32_t tag, std::int32_t ref);
    void setGroupAttribute(std::int32_t groupRef, const std::string& name, std::int32_t type,
                           std::int32_t count, const void* values);
    void setDataSetAttribute(std::int32_t dataSetRef, const std::string& name, std::int32_t type,
                             std::int32_t count, const void* values);

    std::int32_t fileId_ = -1;
    std::int32_t sdId_ = -1;
};

}  // namespace morvik::test
