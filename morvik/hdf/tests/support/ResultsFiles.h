#pragma once
// Test helpers for the results-file module, with HDF4's own calls: a writer
// of fixture files (groups, data sets of any number type, odd members), a
// reader of what a file stores (data sets with their values and attributes,
// groups with their members and attributes), and the output of HDF4's
// command-line dumpers, as independent readers of the files the module
// writes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <hdf/mfhdf.h>

#include "base/RunTime.h"
#include "hdf/ModuleHDFOutput.h"

namespace morvik::test {

// An instance of the module opened on a file; closed at the end, or let go
// when a stop caught in a test left it locked.
class OpenInstance {
public:
    OpenInstance(const std::string& path, std::int32_t access) {
        T_HDFOutput* out = nullptr;
        HDFOpenFile(obj, out, path, access);
    }
    ~OpenInstance() { Close(); }
    OpenInstance(const OpenInstance&) = delete;
    OpenInstance& operator=(const OpenInstance&) = delete;

    void Close() {
        if (!obj) return;
        std::int32_t ready = 0;
        ReadyHDFObj(obj, ready);
        if (ready == ReadyCodes.Idle) HDFCloseFile(obj);
        else AbandonHDFObj(obj);
    }

    T_HDFOutput* obj = nullptr;
};

// Runs the action inside a FatalStopScope and hands back the stop it ended
// in, or nothing when it returned.
template <class Action>
std::optional<FatalStop> StopOf(Action action) {
    try {
        FatalStopScope scope;
        action();
    } catch (const FatalStop& stop) {
        return stop;
    }
    return std::nullopt;
}

inline void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("results file helper: ") + what + " failed");
}

// Writes a results file with HDF4 directly.
class FixtureResults {
public:
    explicit FixtureResults(const std::string& path) {
        fileId_ = Hopen(path.c_str(), DFACC_CREATE, 0);
        Require(fileId_ != FAIL, "Hopen");
        Require(Vstart(fileId_) != FAIL, "Vstart");
        sdId_ = SDstart(path.c_str(), DFACC_WRITE);
        Require(sdId_ != FAIL, "SDstart");
    }
    ~FixtureResults() { Close(); }
    FixtureResults(const FixtureResults&) = delete;
    FixtureResults& operator=(const FixtureResults&) = delete;

    // A new lone group; its reference.
    int32 AddGroup(const std::string& name) {
        const int32 id = Vattach(fileId_, -1, "w");
        Require(id != FAIL, "Vattach");
        Require(Vsetname(id, name.c_str()) != FAIL, "Vsetname");
        const int32 ref = VQueryref(id);
        Vdetach(id);
        return ref;
    }

    // A data set of the number type with the extents listed slowest first,
    // holding values converted to that type, put into the group when one is
    // given; its reference.
    int32 AddDataSet(const std::string& name, int32 numberType, std::vector<int32> extents,
                     const std::vector<double>& values, int32 groupRef = 0) {
        const int32 id =
            SDcreate(sdId_, name.c_str(), numberType, static_cast<int32>(extents.size()), extents.data());
        Require(id != FAIL, "SDcreate");
        std::vector<unsigned char> stored = Converted(numberType, values);
        std::vector<int32> start(extents.size(), 0);
        Require(SDwritedata(id, start.data(), nullptr, extents.data(), stored.data()) != FAIL, "SDwritedata");
        const int32 ref = SDidtoref(id);
        SDendaccess(id);
        if (groupRef != 0) AddMember(groupRef, DFTAG_NDG, ref);
        return ref;
    }

    int32 AddFloatDataSet(const std::string& name, std::vector<int32> extents,
                          const std::vector<double>& values, int32 groupRef = 0) {
        return AddDataSet(name, DFNT_FLOAT32, std::move(extents), values, groupRef);
    }

    // A float32 data set that declares more than it stores: extents listed
    // slowest first (0 first for an unlimited dimension), stored in deflated
    // chunks of the `chunk` extents when they are given, holding only the
    // values written over `written` from its origin (none when it is empty).
    int32 AddDeclaredDataSet(const std::string& name, std::vector<int32> extents, std::vector<int32> chunk,
                             std::vector<int32> written, const std::vector<double>& values) {
        const int32 id =
            SDcreate(sdId_, name.c_str(), DFNT_FLOAT32, static_cast<int32>(extents.size()), extents.data());
        Require(id != FAIL, "SDcreate");
        if (!chunk.empty()) {
            HDF_CHUNK_DEF definition{};
            std::copy(chunk.begin(), chunk.end(), definition.comp.chunk_lengths);
            definition.comp.comp_type = COMP_CODE_DEFLATE;
            definition.comp.cinfo.deflate.level = 1;
            Require(SDsetchunk(id, definition, HDF_CHUNK | HDF_COMP) != FAIL, "SDsetchunk");
        }
        if (!written.empty()) {
            std::vector<unsigned char> stored = Converted(DFNT_FLOAT32, values);
            std::vector<int32> start(written.size(), 0);
            Require(SDwritedata(id, start.data(), nullptr, written.data(), stored.data()) != FAIL,
                    "SDwritedata");
        }
        const int32 ref = SDidtoref(id);
        SDendaccess(id);
        return ref;
    }

    // A group attribute of the number type (int32 or float64 here).
    void SetGroupAttribute(int32 groupRef, const std::string& name, int32 numberType, double value) {
        const int32 id = Vattach(fileId_, groupRef, "w");
        Require(id != FAIL, "Vattach");
        const std::vector<unsigned char> stored = Converted(numberType, {value});
        Require(Vsetattr(id, name.c_str(), numberType, 1, stored.data()) != FAIL, "Vsetattr");
        Vdetach(id);
    }

    // Makes a group attribute malformed the way a hostile writer could: its
    // values' Vdata gets `records` more records of `value`.
    void AppendGroupAttributeRecords(const std::string& name, int32 records, int32 value) {
        const int32 vdata = VSattach(fileId_, VSfind(fileId_, name.c_str()), "w");
        Require(vdata != FAIL, "VSattach");
        Require(VSsetfields(vdata, "VALUES") != FAIL && VSseek(vdata, VSelts(vdata)) != FAIL, "VSseek");
        std::vector<int32> values(static_cast<std::size_t>(records), value);
        Require(VSwrite(vdata, reinterpret_cast<uint8*>(values.data()), records, FULL_INTERLACE) == records,
                "VSwrite");
        VSdetach(vdata);
    }

    // One more member of any tag and reference, whether or not it exists.
    void AddMember(int32 groupRef, int32 tag, int32 ref) {
        const int32 id = Vattach(fileId_, groupRef, "w");
        Require(id != FAIL, "Vattach");
        Require(Vaddtagref(id, tag, ref) != FAIL, "Vaddtagref");
        Vdetach(id);
    }

    void Close() {
        if (fileId_ == FAIL) return;
        SDend(sdId_);
        Vend(fileId_);
        Hclose(fileId_);
        fileId_ = sdId_ = FAIL;
    }

private:
    template <class T>
    static void Append(std::vector<unsigned char>& bytes, double value) {
        const T stored = static_cast<T>(value);
        const auto* raw = reinterpret_cast<const unsigned char*>(&stored);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }

    static std::vector<unsigned char> Converted(int32 numberType, const std::vector<double>& values) {
        std::vector<unsigned char> bytes;
        for (const double v : values) {
            switch (numberType) {
                case DFNT_FLOAT32:
                    Append<float32>(bytes, v);
                    break;
                case DFNT_FLOAT64:
                    Append<float64>(bytes, v);
                    break;
                case DFNT_INT8:
                    Append<int8>(bytes, v);
                    break;
                case DFNT_CHAR8:
                    Append<char8>(bytes, v);
                    break;
                case DFNT_UINT8:
                    Append<uint8>(bytes, v);
                    break;
                case DFNT_INT16:
                    Append<int16>(bytes, v);
                    break;
                case DFNT_UINT16:
                    Append<uint16>(bytes, v);
                    break;
                case DFNT_INT32:
                    Append<int32>(bytes, v);
                    break;
                case DFNT_UINT32:
                    Append<uint32>(bytes, v);
                    break;
                default:
                    throw std::runtime_error("results file helper: number type not handled");
            }
        }
        return bytes;
    }

    int32 fileId_ = FAIL;
    int32 sdId_ = FAIL;
};

// An attribute as stored: its number type with its values as reals, or its
// text.
struct StoredAttribute {
    int32 numberType = 0;
    std::vector<double> values;
    std::string text;
};

struct StoredDataSet {
    std::string name;
    int32 ref = 0;
    int32 numberType = 0;
    std::vector<int32> extents;  // slowest first
    std::vector<float> values;   // as stored, last index fastest
    std::vector<std::string> attributeOrder;
    std::map<std::string, StoredAttribute> attributes;
    int32 compression = 0;  // COMP_CODE_*
    int32 deflateLevel = 0;
};

struct StoredGroup {
    std::string name;
    std::string groupClass;
    int32 ref = 0;
    std::vector<std::array<int32, 2>> members;  // tag, reference
    std::map<std::string, StoredAttribute> attributes;
};

// A results file opened for reading with HDF4 directly.
class StoredResults {
public:
    explicit StoredResults(const std::string& path) {
        fileId_ = Hopen(path.c_str(), DFACC_READ, 0);
        Require(fileId_ != FAIL, "Hopen");
        Require(Vstart(fileId_) != FAIL, "Vstart");
        sdId_ = SDstart(path.c_str(), DFACC_READ);
        Require(sdId_ != FAIL, "SDstart");
    }
    ~StoredResults() {
        SDend(sdId_);
        Vend(fileId_);
        Hclose(fileId_);
    }
    StoredResults(const StoredResults&) = delete;
    StoredResults& operator=(const StoredResults&) = delete;

    int32 DataSetCount() const {
        int32 dataSets = 0, attributes = 0;
        SDfileinfo(sdId_, &dataSets, &attributes);
        return dataSets;
    }

    // Every data set in the order of the SD interface.
    std::vector<StoredDataSet> DataSets() const {
        std::vector<StoredDataSet> all;
        for (int32 i = 0; i < DataSetCount(); ++i) all.push_back(DataSetAt(i));
        return all;
    }

    StoredDataSet DataSetAt(int32 index) const {
        const int32 id = SDselect(sdId_, index);
        Require(id != FAIL, "SDselect");
        StoredDataSet set;
        char name[H4_MAX_NC_NAME + 1] = {};
        int32 rank = 0, dims[H4_MAX_VAR_DIMS] = {}, attributes = 0;
        Require(SDgetinfo(id, name, &rank, dims, &set.numberType, &attributes) != FAIL, "SDgetinfo");
        set.name = name;
        set.ref = SDidtoref(id);
        set.extents.assign(dims, dims + rank);
        std::size_t size = 1;
        for (const int32 d : set.extents) size *= static_cast<std::size_t>(d);
        if (set.numberType == DFNT_FLOAT32 && size > 0) {
            set.values.resize(size);
            std::vector<int32> start(set.extents.size(), 0);
            Require(SDreaddata(id, start.data(), nullptr, set.extents.data(), set.values.data()) != FAIL,
                    "SDreaddata");
        }
        for (int32 k = 0; k < attributes; ++k) {
            char attrName[H4_MAX_NC_NAME + 1] = {};
            int32 type = 0, count = 0;
            Require(SDattrinfo(id, k, attrName, &type, &count) != FAIL, "SDattrinfo");
            std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * DFKNTsize(type) + 1);
            Require(SDreadattr(id, k, bytes.data()) != FAIL, "SDreadattr");
            set.attributeOrder.push_back(attrName);
            set.attributes[attrName] = Decoded(type, count, bytes);
        }
        comp_coder_t coder = COMP_CODE_NONE;
        comp_info info{};
        if (SDgetcompinfo(id, &coder, &info) != FAIL) {
            set.compression = coder;
            if (coder == COMP_CODE_DEFLATE) set.deflateLevel = info.deflate.level;
        }
        SDendaccess(id);
        return set;
    }

    std::optional<StoredDataSet> DataSetOfRef(int32 ref) const {
        const int32 index = SDreftoindex(sdId_, ref);
        if (index == FAIL) return std::nullopt;
        return DataSetAt(index);
    }

    // Every group of the file that is not one of the SD interface's own.
    std::vector<StoredGroup> Groups() const {
        std::vector<StoredGroup> groups;
        for (int32 ref = Vgetid(fileId_, -1); ref != FAIL; ref = Vgetid(fileId_, ref)) {
            StoredGroup group = GroupOfRef(ref);
            const std::string& c = group.groupClass;
            if (c == "Var0.0" || c == "Dim0.0" || c == "UDim0.0" || c == "CDF0.0" || c == "Attr0.0" ||
                c == "DimVal0.0" || c == "DimVal0.1" || c == "RIG0.0")
                continue;
            groups.push_back(std::move(group));
        }
        return groups;
    }

    // The groups of that name.
    std::vector<StoredGroup> GroupsNamed(const std::string& name) const {
        std::vector<StoredGroup> found;
        for (StoredGroup& group : Groups())
            if (group.name == name) found.push_back(std::move(group));
        return found;
    }

    StoredGroup GroupOfRef(int32 ref) const {
        const int32 id = Vattach(fileId_, ref, "r");
        Require(id != FAIL, "Vattach");
        StoredGroup group;
        group.ref = ref;
        char text[VGNAMELENMAX + 1] = {};
        Vgetname(id, text);
        group.name = text;
        char groupClass[VGNAMELENMAX + 1] = {};
        Vgetclass(id, groupClass);
        group.groupClass = groupClass;
        const int32 n = Vntagrefs(id);
        if (n > 0) {
            std::vector<int32> tags(static_cast<std::size_t>(n)), refs(tags.size());
            Vgettagrefs(id, tags.data(), refs.data(), n);
            for (int32 m = 0; m < n; ++m) group.members.push_back({tags[m], refs[m]});
        }
        for (intn k = 0; k < Vnattrs(id); ++k) {
            char attrName[H4_MAX_NC_NAME + 1] = {};
            int32 type = 0, count = 0, size = 0, fields = 0;
            uint16 valuesRef = 0;
            Require(Vattrinfo2(id, k, attrName, &type, &count, &size, &fields, &valuesRef) != FAIL,
                    "Vattrinfo2");
            // Vgetattr reads every record of the values.
            const int32 values = VSattach(fileId_, valuesRef, "r");
            const int32 records = VSelts(values);
            VSdetach(values);
            std::vector<unsigned char> bytes(static_cast<std::size_t>(size) * std::max(records, 1) + 1);
            Require(Vgetattr(id, k, bytes.data()) != FAIL, "Vgetattr");
            group.attributes[attrName] = Decoded(type, count, bytes);
        }
        Vdetach(id);
        return group;
    }

private:
    static StoredAttribute Decoded(int32 type, int32 count, const std::vector<unsigned char>& bytes) {
        StoredAttribute attribute;
        attribute.numberType = type;
        if (type == DFNT_CHAR8 || type == DFNT_UCHAR8) {
            attribute.text.assign(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<std::size_t>(count));
            return attribute;
        }
        for (int32 i = 0; i < count; ++i) {
            const unsigned char* at = bytes.data() + static_cast<std::size_t>(i) * DFKNTsize(type);
            switch (type) {
                case DFNT_FLOAT32:
                    attribute.values.push_back(*reinterpret_cast<const float32*>(at));
                    break;
                case DFNT_FLOAT64:
                    attribute.values.push_back(*reinterpret_cast<const float64*>(at));
                    break;
                case DFNT_INT32:
                    attribute.values.push_back(*reinterpret_cast<const int32*>(at));
                    break;
                default:
                    break;
            }
        }
        return attribute;
    }

    int32 fileId_ = FAIL;
    int32 sdId_ = FAIL;
};

// True while the HDF4 file identifier designates an open file. Hclose leaves
// a file open while any access to it (a Vdata, a data set's values) is still
// attached, so this also tells whether everything was given back.
inline bool FileIdOpen(std::int32_t fileId) {
    char* name = nullptr;
    intn access = 0, attach = 0;
    return Hfidinquire(fileId, &name, &access, &attach) == SUCCEED;
}

// What a command prints on its standard output (empty when it cannot run).
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// True when the HDF4 command-line tools (hdp, ncdump-hdf) can be run.
inline bool HDFToolsPresent() {
    return std::system("command -v hdp >/dev/null 2>&1 && command -v ncdump-hdf >/dev/null 2>&1") == 0;
}

}  // namespace morvik::test
