/*
 * Builds the HDF4 test files through two interfaces on one path: groups and their attributes go
 * through the V interface on the id from Hopen and Vstart, and data sets go through the SD
 * interface, which is started separately on the same path. Each add or set call attaches to one
 * object by its reference, writes, and detaches before it returns. A group takes members by tag
 * and reference. A failed library call throws. Closing ends SD first, then the V interface and the
 * file, and leaves both ids at -1.
 */
#include "window/tests/support/FixtureFile.h"

#include <hdf/mfhdf.h>

#include <stdexcept>

namespace morvik::test {
namespace {

// Turns a failed library call into an exception that names the call, e.g. "fixture file: Vattach
// failed", so a test stops at the first step that went wrong.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("fixture file: ") + what + " failed");
}

}  // namespace

FixtureFile::FixtureFile(const std::string& path, Interfaces interfaces) {
    // Only GroupsAddedToExisting opens with DFACC_WRITE and keeps what the file holds; the other
    // two modes create it anew.
    const bool existing = interfaces == Interfaces::GroupsAddedToExisting;
    fileId_ = Hopen(path.c_str(), existing ? DFACC_WRITE : DFACC_CREATE, 0);
    Check(fileId_ != FAIL, "Hopen");
    Check(Vstart(fileId_) != FAIL, "Vstart");
    // SD is started only for GroupsAndDataSets; in the other modes sdId_ stays -1, so the data-set
    // calls are for that mode only.
    if (interfaces == Interfaces::GroupsAndDataSets) {
        sdId_ = SDstart(path.c_str(), DFACC_WRITE);
        Check(sdId_ != FAIL, "SDstart");
    }
}

FixtureFile::~FixtureFile() {
    // Any exception from close is swallowed, so the destructor never throws.
    try {
        close();
    } catch (...) {}
}

void FixtureFile::close() {
    // A fileId_ of -1 marks the file as closed, so a second close (an explicit one, then the
    // destructor's) does nothing.
    if (fileId_ == -1) return;
    // SD is ended before Vend and Hclose, and only when it was started.
    if (sdId_ != -1) SDend(sdId_);
    Vend(fileId_);
    Hclose(fileId_);
    sdId_ = fileId_ = -1;
}

std::int32_t FixtureFile::addGroup(const std::string& name, std::int32_t parentRef) {
    // A reference of -1 with "w" makes a new group; its reference is read before Vdetach, because
    // the id is no longer valid after that.
    const int32 id = Vattach(fileId_, -1, "w");
    Check(id != FAIL, "Vattach");
    Check(Vsetname(id, name.c_str()) != FAIL, "Vsetname");
    const int32 ref = VQueryref(id);
    Vdetach(id);
    if (parentRef != 0) insertGroup(parentRef, ref);
    return ref;
}

void FixtureFile::insertGroup(std::int32_t parentRef, std::int32_t childRef) {
    addGroupMember(parentRef, DFTAG_VG, childRef);
}

std::int32_t FixtureFile::addDataSet(const std::string& name, const std::vector<std::int32_t>& extents,
                                     std::int32_t groupRef, const std::vector<float>& values) {
    // The element count is the product of the extents: {3, 4} gives 12 values, each 1.5 unless
    // `values` is given, which must then hold exactly 12 or the call throws.
    std::vector<int32> dims(extents.begin(), extents.end());
    const int32 id =
        SDcreate(sdId_, name.c_str(), DFNT_FLOAT32, static_cast<int32>(dims.size()), dims.data());
    Check(id != FAIL, "SDcreate");
    std::size_t size = 1;
    for (int32 d : dims) size *= static_cast<std::size_t>(d);
    std::vector<float32> data(size, 1.5f);
    if (!values.empty()) {
        Check(values.size() == size, "values for every element");
        data.assign(values.begin(), values.end());
    }
    std::vector<int32> start(dims.size(), 0);
    // A zero start and a null stride write the whole array in one call.
    Check(SDwritedata(id, start.data(), nullptr, dims.data(), data.data()) != FAIL, "SDwritedata");
    // The reference is read before SDendaccess ends the access id.
    const int32 ref = SDidtoref(id);
    SDendaccess(id);
    if (groupRef != 0) insertDataSet(groupRef, ref);
    return ref;
}

void FixtureFile::insertDataSet(std::int32_t groupRef, std::int32_t dataSetRef) {
    addGroupMember(groupRef, DFTAG_NDG, dataSetRef);
}

void FixtureFile::insertDataSets(std::int32_t groupRef, const std::vector<std::int32_t>& dataSetRefs) {
    const int32 id = Vattach(fileId_, groupRef, "w");
    Check(id != FAIL, "Vattach");
    // Attaches once for all the references and throws at the first one that is refused.
    for (const std::int32_t ref : dataSetRefs) Check(Vaddtagref(id, DFTAG_NDG, ref) != FAIL, "Vaddtagref");
    Vdetach(id);
}

// Shared by insertGroup (DFTAG_VG) and insertDataSet (DFTAG_NDG): attaches the existing group for
// writing, adds the one member, and detaches.
void FixtureFile::addGroupMember(std::int32_t groupRef, std::int32_t tag, std::int32_t ref) {
    const int32 id = Vattach(fileId_, groupRef, "w");
    Check(id != FAIL, "Vattach");
    Check(Vaddtagref(id, tag, ref) != FAIL, "Vaddtagref");
    Vdetach(id);
}

void FixtureFile::setGroupAttribute(std::int32_t groupRef, const std::string& name, std::int32_t type,
                                    std::int32_t count, const void* values) {
    const int32 id = Vattach(fileId_, groupRef, "w");
    Check(id != FAIL, "Vattach");
    Check(Vsetattr(id, name.c_str(), type, count, values) != FAIL, "Vsetattr");
    Vdetach(id);
}

void FixtureFile::setDataSetAttribute(std::int32_t dataSetRef, const std::string& name, std::int32_t type,
                                      std::int32_t count, const void* values) {
    // SDselect takes an index, so the reference is turned into its index first.
    const int32 id = SDselect(sdId_, SDreftoindex(sdId_, dataSetRef));
    Check(id != FAIL, "SDselect");
    Check(SDsetattr(id, name.c_str(), type, count, values) != FAIL, "SDsetattr");
    SDendaccess(id);
}

void FixtureFile::appendGroupAttributeRecords(const std::string& name, std::int32_t records) {
    // A group attribute's values are a one-field vdata named after the attribute.
    const int32 ref = VSfind(fileId_, name.c_str());
    // VSfind signals "no vdata of that name" with 0, not FAIL.
    Check(ref != 0, "VSfind");
    const int32 vdata = VSattach(fileId_, ref, "w");
    Check(vdata != FAIL, "VSattach");
    Check(VSsetfields(vdata, "VALUES") != FAIL, "VSsetfields");
    const int32 recordSize = VSsizeof(vdata, const_cast<char*>("VALUES"));
    // Seeks past the last stored record, so the new records are appended rather than written over
    // the old ones.
    Check(recordSize > 0 && VSseek(vdata, VSelts(vdata)) != FAIL, "VSseek");
    // recordSize times records bytes of 'A': 3 records of 4 bytes each give 12 bytes.
    std::vector<uint8> bytes(static_cast<std::size_t>(recordSize) * static_cast<std::size_t>(records), 'A');
    // VSwrite returns how many records it wrote; any shortfall throws.
    Check(VSwrite(vdata, bytes.data(), records, FULL_INTERLACE) == records, "VSwrite");
    VSdetach(vdata);
}

void FixtureFile::setGroupText(std::int32_t groupRef, const std::string& name, const std::string& text) {
    // These wrappers pick the HDF number type that matches the element type and pass the element
    // count; for text that count is text.size(), so no terminating null is stored.
    setGroupAttribute(groupRef, name, DFNT_CHAR8, static_cast<int32>(text.size()), text.data());
}
void FixtureFile::setGroupFloats(std::int32_t groupRef, const std::string& name,
                                 const std::vector<float>& values) {
    setGroupAttribute(groupRef, name, DFNT_FLOAT32, static_cast<int32>(values.size()), values.data());
}
void FixtureFile::setGroupInts(std::int32_t groupRef, const std::string& name,
                               const std::vector<std::int32_t>& values) {
    setGroupAttribute(groupRef, name, DFNT_INT32, static_cast<int32>(values.size()), values.data());
}
void FixtureFile::setDataSetText(std::int32_t dataSetRef, const std::string& name, const std::string& text) {
    setDataSetAttribute(dataSetRef, name, DFNT_CHAR8, static_cast<int32>(text.size()), text.data());
}
void FixtureFile::setDataSetFloats(std::int32_t dataSetRef, const std::string& name,
                                   const std::vector<float>& values) {
    setDataSetAttribute(dataSetRef, name, DFNT_FLOAT32, static_cast<int32>(values.size()), values.data());
}
void FixtureFile::setDataSetInts(std::int32_t dataSetRef, const std::string& name,
                                 const std::vector<std::int32_t>& values) {
    setDataSetAttribute(dataSetRef, name, DFNT_INT32, static_cast<int32>(values.size()), values.data());
}
void FixtureFile::setDataSetDoubles(std::int32_t dataSetRef, const std::string& name,
                                    const std::vector<double>& values) {
    setDataSetAttribute(dataSetRef, name, DFNT_FLOAT64, static_cast<int32>(values.size()), values.data());
}

}  // namespace morvik::test
