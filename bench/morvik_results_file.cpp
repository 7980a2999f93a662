// The results-file module writing and reading a results file, beside a plain
// program that makes the same SD and V calls with HDF4 directly.
//
// The file: 2,000 two-dimensional data sets of 100 x 100 noisy float32 values
// in 20 groups of 100. Writing is what a scalar writer does for each data
// set: the data set (created, deflated at level 5, fill value, one write,
// range, the five attributes, data strings), its group (found by name, or
// created), the group's "Minimum" and "Maximum" and its "NumeroInstantes".
// Reading brings every data set back into a 100 x 100 array, by reference
// (as the browser's export does) and by group and name (as a model does).
//
// One large group: 500, 1,000 or 2,000 data sets of 10 x 10 values in one
// group, each read back by group and name, beside a plain program that finds
// each by name with SDnametoindex. The fields are small so that finding the
// data set, not reading it, is what the time shows; the time per read stays
// flat when the search is linear in the group's size. The reads alone are
// timed, not the opening and closing of the file.
//
// The instants: 200 output instants of a model run, each with a horizontal
// velocity and a temperature on a grid of 50 x 40 x 10 cells, written through
// the public writers (HDFWriteHorizontalVelocity, HDFWriteScalar3D with a
// generated name): per instant three 3D data sets reordered K fastest, the
// velocity's three groups made by the first, the largest speed into the
// velocity's group.
//
// Each benchmark runs the plain program and the module in every iteration,
// so that a busy machine slows both alike: the iteration time is the
// module's, the counter ratio is module / plain.

#include <benchmark/benchmark.h>
#include <hdf/mfhdf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "hdf/ModuleHDFOutput.h"

namespace {

using namespace morvik;
using bench::MorvikBenchFile;

constexpr int Groups = 20;
constexpr int DataSetsPerGroup = 100;
constexpr int DataSets = Groups * DataSetsPerGroup;
constexpr int NI = 100;
constexpr int NJ = 100;
constexpr int DistinctFields = 16;
constexpr float FillValue = -99.0f;

// Smooth fields with noise on them; data set n takes field n % 16.
const std::vector<BoundedArray<float, 2>>& Fields() {
    static const std::vector<BoundedArray<float, 2>> fields = [] {
        std::mt19937 random(20240611);
        std::normal_distribution<float> noise(0.0f, 0.5f);
        std::vector<BoundedArray<float, 2>> all;
        for (int f = 0; f < DistinctFields; ++f) {
            BoundedArray<float, 2> field({1, 1}, {NI, NJ});
            for (int j = 1; j <= NJ; ++j)
                for (int i = 1; i <= NI; ++i)
                    field(i, j) =
                        10.0f + f + 5.0f * std::sin(i / 10.0f) * std::cos(j / 10.0f) + noise(random);
            all.push_back(std::move(field));
        }
        return all;
    }();
    return fields;
}

// The instants: 200 of them on 50 x 40 x 10 cells.
constexpr int Instants = 200;
constexpr int CI = 50, CJ = 40, CK = 10;
constexpr int DistinctInstants = 8;

// Smooth 3D fields with noise on them, 3 kinds (u, v, temperature) of 8
// each: instant t takes field t % 8 of each kind.
struct InstantFields {
    std::vector<BoundedArray<float, 3>> u, v, temperature;
};
const InstantFields& FieldsOfInstants() {
    static const InstantFields fields = [] {
        std::mt19937 random(20240612);
        std::normal_distribution<float> noise(0.0f, 0.05f);
        const auto make = [&](int f, float scale, float base) {
            BoundedArray<float, 3> field({1, 1, 1}, {CI, CJ, CK});
            for (int k = 1; k <= CK; ++k)
                for (int j = 1; j <= CJ; ++j)
                    for (int i = 1; i <= CI; ++i)
                        field(i, j, k) =
                            base + scale * std::sin((i + f) / 7.0f) * std::cos(j / 9.0f) / k + noise(random);
            return field;
        };
        InstantFields all;
        for (int f = 0; f < DistinctInstants; ++f) {
            all.u.push_back(make(f, 0.8f, 0.0f));
            all.v.push_back(make(f + 3, 0.6f, 0.1f));
            all.temperature.push_back(make(f, 2.0f, 15.0f));
        }
        return all;
    }();
    return fields;
}

std::string GroupName(int n) { return "Property " + std::to_string(n % Groups); }
std::string DataSetName(int n) { return GroupName(n) + "_" + std::to_string(n / Groups + 1); }

// ---------------------------------------------------------------- module

std::vector<std::int32_t> ModuleWrite(const std::string& path) {
    std::vector<std::int32_t> refs;
    refs.reserve(DataSets);
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessCreate);
    for (int n = 0; n < DataSets; ++n) {
        HDFSetCurrentItem(obj, {.VGName = GroupName(n),
                                .VGClass = "Scalar",
                                .SDSName = DataSetName(n),
                                .Units = "mg/l",
                                .FillValue = FillValue,
                                .ILB = 1,
                                .IUB = NI,
                                .JLB = 1,
                                .JUB = NJ});
        Write_Lock(obj);
        obj->SDSRank = 2;
        obj->Edges = {NI, NJ, 0};
        WriteSDS2D(*obj, Fields()[n % DistinctFields]);
        InsertObj2VG(*obj, 720);
        UpdateMinMax(*obj);
        UpdateNumbersOfInstants(*obj);
        Write_Unlock(obj);
        refs.push_back(obj->SDSRef);
    }
    HDFCloseFile(obj);
    return refs;
}

void ModuleWriteInstants(const std::string& path) {
    const InstantFields& fields = FieldsOfInstants();
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessCreate);
    for (int t = 1; t <= Instants; ++t) {
        const int f = t % DistinctInstants;
        HDFSetCurrentItem(obj, {.VGName = "Horizontal Velocity",
                                .VGClass = "HorizontalVelocity",
                                .Instant = t,
                                .Units = "m/s",
                                .FillValue = FillValue,
                                .ILB = 1,
                                .IUB = CI,
                                .JLB = 1,
                                .JUB = CJ,
                                .KLB = 1,
                                .KUB = CK});
        HDFWriteHorizontalVelocity(obj, fields.u[f], fields.v[f]);
        HDFSetCurrentItem(
            obj, {.VGName = "Temperature", .VGClass = "Scalar", .SDSName = "NotDefined", .Units = "C"});
        HDFWriteScalar3D(obj, fields.temperature[f]);
    }
    HDFCloseFile(obj);
}

double ModuleReadByReference(const std::string& path, const std::vector<std::int32_t>& refs) {
    double sum = 0;
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessRead);
    BoundedArray<float, 2> field({1, 1}, {NI, NJ});
    for (const std::int32_t ref : refs) {
        HDFSetCurrentItem(obj, {.ILB = 1, .IUB = NI, .JLB = 1, .JUB = NJ});
        HDFReadScalar(obj, field, ref);
        sum += field(NI, NJ);
    }
    HDFCloseFile(obj);
    return sum;
}

double ModuleReadByName(const std::string& path) {
    double sum = 0;
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessRead);
    BoundedArray<float, 2> field({1, 1}, {NI, NJ});
    for (int n = 0; n < DataSets; ++n) {
        HDFSetCurrentItem(
            obj,
            {.VGName = GroupName(n), .SDSName = DataSetName(n), .ILB = 1, .IUB = NI, .JLB = 1, .JUB = NJ});
        HDFReadScalar(obj, field);
        sum += field(NI, NJ);
    }
    HDFCloseFile(obj);
    return sum;
}

// One group of `members` data sets of SmallN x SmallN values, named
// LargeGroupDataSetName(m), written through the public scalar writer.
constexpr int SmallN = 10;
const char* const LargeGroup = "Large group";
std::string LargeGroupDataSetName(int m) { return "Field_" + std::to_string(m); }

void ModuleWriteLargeGroup(const std::string& path, int members) {
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessCreate);
    BoundedArray<float, 2> field({1, 1}, {SmallN, SmallN});
    for (int m = 0; m < members; ++m) {
        for (int j = 1; j <= SmallN; ++j)
            for (int i = 1; i <= SmallN; ++i) field(i, j) = static_cast<float>(m + i * j);
        HDFSetCurrentItem(obj, {.VGName = LargeGroup,
                                .VGClass = "Scalar",
                                .SDSName = LargeGroupDataSetName(m),
                                .Units = "mg/l",
                                .FillValue = FillValue,
                                .ILB = 1,
                                .IUB = SmallN,
                                .JLB = 1,
                                .JUB = SmallN});
        HDFWriteScalar2D(obj, field);
    }
    HDFCloseFile(obj);
}

// Reads every data set of the group by name into `sum`, in a file opened
// before and closed after the reads: the seconds the reads took.
double ModuleReadLargeGroupByName(const std::string& path, int members, double& sum) {
    T_HDFOutput* obj = nullptr;
    T_HDFOutput* out = nullptr;
    HDFOpenFile(obj, out, path, HDFAccessRead);
    BoundedArray<float, 2> field({1, 1}, {SmallN, SmallN});
    const double seconds = bench::SecondsOf([&] {
        for (int m = 0; m < members; ++m) {
            HDFSetCurrentItem(obj, {.VGName = LargeGroup,
                                    .SDSName = LargeGroupDataSetName(m),
                                    .ILB = 1,
                                    .IUB = SmallN,
                                    .JLB = 1,
                                    .JUB = SmallN});
            HDFReadScalar(obj, field);
            sum += field(SmallN, SmallN);
        }
    });
    HDFCloseFile(obj);
    return seconds;
}

// ---------------------------------------------------------------- plain

// The first value of a group attribute read as the module reads it: the
// buffer sized by Vattrinfo2 and the number of records of the values.
float32 PlainGroupValue(int32 fileId, int32 group, intn index) {
    char name[H4_MAX_NC_NAME + 1];
    int32 type = 0, count = 0, size = 0, fields = 0;
    uint16 valuesRef = 0;
    Vattrinfo2(group, index, name, &type, &count, &size, &fields, &valuesRef);
    const int32 values = VSattach(fileId, valuesRef, "r");
    const int32 records = VSelts(values);
    VSdetach(values);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(std::max(size, 4) * std::max(records, 1)));
    Vgetattr(group, index, buffer.data());
    if (type == DFNT_INT32) return static_cast<float32>(*reinterpret_cast<int32*>(buffer.data()));
    return *reinterpret_cast<float32*>(buffer.data());
}

float32 PlainDataSetValue(int32 sds, const char* attribute) {
    const int32 index = SDfindattr(sds, attribute);
    char name[H4_MAX_NC_NAME + 1];
    int32 type = 0, count = 0;
    SDattrinfo(sds, index, name, &type, &count);
    float32 value = 0;
    SDreadattr(sds, index, &value);
    return value;
}

// The statistics of a field, as the module's writers compute them.
struct PlainStatistics {
    float32 minimum = 1.0E35f, maximum = 0, mean = FillValue;
};
PlainStatistics Statistics(const float* field, std::size_t size) {
    PlainStatistics stats;
    stats.maximum = field[0];
    double sum = 0;
    int count = 0;
    for (std::size_t n = 0; n < size; ++n) {
        const float v = field[n];
        stats.maximum = std::max(stats.maximum, v);
        if (v > FillValue) {
            stats.minimum = std::min(stats.minimum, v);
            sum += v;
            ++count;
        }
    }
    if (count > 0) stats.mean = static_cast<float32>(sum / count);
    return stats;
}

// A data set of the dimensions (slowest first) holding `stored`, described
// with the statistics of `field` (the same values in the field's own order):
// its identifier, its access ended, and its reference.
struct PlainSet {
    int32 sds, ref;
};
PlainSet PlainDataSet(int32 sdId, const std::string& name, const char* units, std::vector<int32> dims,
                      const float* stored, const float* field) {
    std::size_t size = 1;
    for (const int32 d : dims) size *= static_cast<std::size_t>(d);
    const int32 rank = static_cast<int32>(dims.size());
    std::vector<int32> start(dims.size(), 0), stride(dims.size(), 1);
    comp_info deflate{};
    deflate.deflate.level = 5;
    const int32 sds = SDcreate(sdId, name.c_str(), DFNT_FLOAT32, rank, dims.data());
    const int32 ref = SDidtoref(sds);
    SDsetcompress(sds, COMP_CODE_DEFLATE, &deflate);
    float32 fill = FillValue;
    SDsetfillvalue(sds, &fill);
    SDwritedata(sds, start.data(), stride.data(), dims.data(), const_cast<float*>(stored));
    benchmark::DoNotOptimize(SDnametoindex(sdId, name.c_str()));
    PlainStatistics stats = Statistics(field, size);
    SDsetrange(sds, &stats.maximum, &stats.minimum);
    SDsetattr(sds, "Name", DFNT_CHAR8, static_cast<int32>(name.size()), name.c_str());
    SDsetattr(sds, "Maximum", DFNT_FLOAT32, 1, &stats.maximum);
    SDsetattr(sds, "Minimum", DFNT_FLOAT32, 1, &stats.minimum);
    SDsetattr(sds, "Media", DFNT_FLOAT32, 1, &stats.mean);
    SDsetattr(sds, "Units", DFNT_CHAR8, static_cast<int32>(std::strlen(units)), units);
    SDsetdatastrs(sds, name.c_str(), units, " ", " ");
    SDendaccess(sds);
    return {sds, ref};
}

// Puts the data set into the group of that name, made with the class when
// there is none; the group's reference.
int32 PlainInsert(int32 fileId, const std::string& groupName, const char* groupClass, int32 ref) {
    int32 groupRef = Vfind(fileId, groupName.c_str());
    int32 group = 0;
    if (groupRef == 0) {
        group = Vattach(fileId, -1, "w");
        Vsetname(group, groupName.c_str());
        Vsetclass(group, groupClass);
        groupRef = Vfind(fileId, groupName.c_str());
    } else {
        group = Vattach(fileId, groupRef, "w");
    }
    Vaddtagref(group, DFTAG_NDG, ref);
    Vdetach(group);
    return groupRef;
}

// Widens the group's "Minimum" and "Maximum" to take in low and high.
void PlainRange(int32 fileId, int32 groupRef, float32 low, float32 high) {
    const int32 group = Vattach(fileId, groupRef, "w");
    intn index = Vfindattr(group, "Minimum");
    if (index == FAIL) Vsetattr(group, "Minimum", DFNT_FLOAT32, 1, &low);
    else if (PlainGroupValue(fileId, group, index) > low) Vsetattr(group, "Minimum", DFNT_FLOAT32, 1, &low);
    index = Vfindattr(group, "Maximum");
    if (index == FAIL) Vsetattr(group, "Maximum", DFNT_FLOAT32, 1, &high);
    else if (PlainGroupValue(fileId, group, index) < high) Vsetattr(group, "Maximum", DFNT_FLOAT32, 1, &high);
    Vdetach(group);
}

// Counts one more instant in the group.
void PlainCount(int32 fileId, int32 groupRef) {
    const int32 group = Vattach(fileId, groupRef, "w");
    const intn index = Vfindattr(group, "NumeroInstantes");
    int32 instants = 1;
    if (index != FAIL) instants = static_cast<int32>(PlainGroupValue(fileId, group, index)) + 1;
    Vsetattr(group, "NumeroInstantes", DFNT_INT32, 1, &instants);
    Vdetach(group);
}

// The data set into its group, with the group's range from the data set's own
// attributes and its instant count.
void PlainIntoGroup(int32 fileId, const PlainSet& set, const std::string& groupName, const char* groupClass) {
    const int32 groupRef = PlainInsert(fileId, groupName, groupClass, set.ref);
    PlainRange(fileId, groupRef, PlainDataSetValue(set.sds, "Minimum"),
               PlainDataSetValue(set.sds, "Maximum"));
    PlainCount(fileId, groupRef);
}

struct PlainFile {
    explicit PlainFile(const std::string& path) {
        fileId = Hopen(path.c_str(), DFACC_CREATE, 0);
        Vstart(fileId);
        sdId = SDstart(path.c_str(), DFACC_WRITE);
        SDsetfillmode(sdId, SD_NOFILL);
    }
    ~PlainFile() {
        SDend(sdId);
        Vend(fileId);
        Hclose(fileId);
    }
    int32 fileId = FAIL, sdId = FAIL;
};

void PlainWrite(const std::string& path) {
    const PlainFile file(path);
    for (int n = 0; n < DataSets; ++n) {
        const float* field = Fields()[n % DistinctFields].data();
        PlainIntoGroup(file.fileId, PlainDataSet(file.sdId, DataSetName(n), "mg/l", {NJ, NI}, field, field),
                       GroupName(n), "Scalar");
    }
}

// A 3D field reordered K fastest, into `work`.
void KFastest(const BoundedArray<float, 3>& field, std::vector<float>& work) {
    work.resize(field.size());
    const float* value = field.data();
    for (int k = 0; k < CK; ++k)
        for (int j = 0; j < CJ; ++j)
            for (int i = 0; i < CI; ++i) work[(static_cast<std::size_t>(j) * CI + i) * CK + k] = *value++;
}

void PlainWriteInstants(const std::string& path) {
    const InstantFields& fields = FieldsOfInstants();
    const PlainFile file(path);
    std::vector<float> work;
    const auto write3D = [&](const BoundedArray<float, 3>& field, const std::string& name, const char* units,
                             const std::string& groupName, const char* groupClass) {
        KFastest(field, work);
        PlainIntoGroup(file.fileId,
                       PlainDataSet(file.sdId, name, units, {CJ, CI, CK}, work.data(), field.data()),
                       groupName, groupClass);
    };
    for (int t = 1; t <= Instants; ++t) {
        const int f = t % DistinctInstants;
        const std::string instant = std::to_string(t);

        // The velocity's three groups, made by the first instant.
        int32 parentRef = Vfind(file.fileId, "Horizontal Velocity");
        if (parentRef == 0) {
            const int32 parent = Vattach(file.fileId, -1, "w");
            Vsetname(parent, "Horizontal Velocity");
            Vsetclass(parent, "HorizontalVelocity");
            parentRef = VQueryref(parent);
            const int32 x = Vattach(file.fileId, -1, "w");
            Vsetname(x, "Velocity - X");
            const int32 y = Vattach(file.fileId, -1, "w");
            Vsetname(y, "Velocity - Y");
            Vinsert(parent, x);
            Vinsert(parent, y);
            Vdetach(x);
            Vdetach(y);
            Vdetach(parent);
        }
        write3D(fields.u[f], "Velocity - X_" + instant, "m/s", "Velocity - X", "Auxilary");
        write3D(fields.v[f], "Velocity - Y_" + instant, "m/s", "Velocity - Y", "Auxilary");
        float largest = 0.0f;
        const float* u = fields.u[f].data();
        const float* v = fields.v[f].data();
        for (std::size_t n = 0; n < fields.u[f].size(); ++n) {
            if (u[n] <= -55.0f || v[n] <= -55.0f) continue;
            largest = std::max(largest, std::sqrt(u[n] * u[n] + v[n] * v[n]));
        }
        PlainRange(file.fileId, parentRef, 0.0f, largest);
        PlainCount(file.fileId, parentRef);

        write3D(fields.temperature[f], "Temperature_" + instant, "C", "Temperature", "Scalar");
    }
}

// Reads one selected data set into the field.
void PlainReadSelected(int32 sds, BoundedArray<float, 2>& field) {
    char name[H4_MAX_NC_NAME + 1];
    int32 rank = 0, dims[H4_MAX_VAR_DIMS], type = 0, attributes = 0;
    SDgetinfo(sds, name, &rank, dims, &type, &attributes);
    int32 start[2] = {0, 0}, stride[2] = {1, 1};
    SDreaddata(sds, start, stride, dims, field.data());
    SDendaccess(sds);
}

double PlainReadByReference(const std::string& path, const std::vector<std::int32_t>& refs) {
    double sum = 0;
    const int32 fileId = Hopen(path.c_str(), DFACC_READ, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_READ);
    BoundedArray<float, 2> field({1, 1}, {NI, NJ});
    for (const std::int32_t ref : refs) {
        PlainReadSelected(SDselect(sdId, SDreftoindex(sdId, ref)), field);
        sum += field(NI, NJ);
    }
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
    return sum;
}

double PlainReadByName(const std::string& path) {
    double sum = 0;
    const int32 fileId = Hopen(path.c_str(), DFACC_READ, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_READ);
    BoundedArray<float, 2> field({1, 1}, {NI, NJ});
    for (int n = 0; n < DataSets; ++n) {
        const std::string wanted = DataSetName(n);
        const int32 group = Vattach(fileId, Vfind(fileId, GroupName(n).c_str()), "r");
        const int32 members = Vntagrefs(group);
        std::vector<int32> tags(static_cast<std::size_t>(members)), refs(tags.size());
        Vgettagrefs(group, tags.data(), refs.data(), members);
        int32 found = -1;
        for (int32 m = 0; m < members; ++m) {
            if (tags[m] != DFTAG_NDG) continue;
            const int32 index = SDreftoindex(sdId, refs[m]);
            const int32 sds = SDselect(sdId, index);
            char name[H4_MAX_NC_NAME + 1];
            int32 rank = 0, dims[H4_MAX_VAR_DIMS], type = 0, attributes = 0;
            SDgetinfo(sds, name, &rank, dims, &type, &attributes);
            if (wanted == name) found = index;
            SDendaccess(sds);
        }
        PlainReadSelected(SDselect(sdId, found), field);
        Vdetach(group);
        sum += field(NI, NJ);
    }
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
    return sum;
}

double PlainReadLargeGroupByName(const std::string& path, int members, double& sum) {
    const int32 fileId = Hopen(path.c_str(), DFACC_READ, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_READ);
    BoundedArray<float, 2> field({1, 1}, {SmallN, SmallN});
    const double seconds = bench::SecondsOf([&] {
        for (int m = 0; m < members; ++m) {
            PlainReadSelected(SDselect(sdId, SDnametoindex(sdId, LargeGroupDataSetName(m).c_str())), field);
            sum += field(SmallN, SmallN);
        }
    });
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
    return seconds;
}

// ---------------------------------------------------------------- pairs

const std::vector<std::int32_t>& WrittenFile() {
    static const std::vector<std::int32_t> refs = ModuleWrite(MorvikBenchFile("results-read.hdf"));
    return refs;
}

template <class Plain, class Module>
void Pair(benchmark::State& state, Plain plain, Module module) {
    using Clock = std::chrono::steady_clock;
    double plainSeconds = 0, moduleSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plain();
        const auto t1 = Clock::now();
        module();
        const auto t2 = Clock::now();
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double moduleTime = std::chrono::duration<double>(t2 - t1).count();
        moduleSeconds += moduleTime;
        state.SetIterationTime(moduleTime);
    }
    state.counters["plain_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = moduleSeconds / plainSeconds;
}

void BM_WriteModuleOverPlain(benchmark::State& state) {
    Fields();
    Pair(
        state, [] { PlainWrite(MorvikBenchFile("results-plain.hdf")); },
        [] { benchmark::DoNotOptimize(ModuleWrite(MorvikBenchFile("results-module.hdf"))); });
}

void BM_WriteInstantsModuleOverPlain(benchmark::State& state) {
    FieldsOfInstants();
    Pair(
        state, [] { PlainWriteInstants(MorvikBenchFile("instants-plain.hdf")); },
        [] { ModuleWriteInstants(MorvikBenchFile("instants-module.hdf")); });
}

void BM_ReadByReferenceModuleOverPlain(benchmark::State& state) {
    const std::string path = MorvikBenchFile("results-read.hdf");
    const std::vector<std::int32_t>& refs = WrittenFile();
    Pair(
        state, [&] { benchmark::DoNotOptimize(PlainReadByReference(path, refs)); },
        [&] { benchmark::DoNotOptimize(ModuleReadByReference(path, refs)); });
}

void BM_ReadByNameModuleOverPlain(benchmark::State& state) {
    const std::string path = MorvikBenchFile("results-read.hdf");
    WrittenFile();
    Pair(
        state, [&] { benchmark::DoNotOptimize(PlainReadByName(path)); },
        [&] { benchmark::DoNotOptimize(ModuleReadByName(path)); });
}

// The file of one group of that many members, written once per size.
const std::string& LargeGroupFile(int members) {
    static std::map<int, std::string> paths;
    auto [at, made] = paths.try_emplace(members);
    if (made) {
        at->second = MorvikBenchFile("large-group-" + std::to_string(members) + ".hdf");
        ModuleWriteLargeGroup(at->second, members);
    }
    return at->second;
}

// Only the reads are timed: opening a file of thousands of data sets
// (HDF4's SDstart) costs the module and the plain program alike, and more
// than all the reads together.
void BM_ReadLargeGroupByNameModuleOverPlain(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const std::string& path = LargeGroupFile(members);
    double plainSeconds = 0, moduleSeconds = 0;
    for (auto _ : state) {
        double plainSum = 0, moduleSum = 0;
        plainSeconds += PlainReadLargeGroupByName(path, members, plainSum);
        const double moduleTime = ModuleReadLargeGroupByName(path, members, moduleSum);
        moduleSeconds += moduleTime;
        state.SetIterationTime(moduleTime);
        if (moduleSum != plainSum) state.SkipWithError("the module read other values than the plain program");
    }
    state.counters["plain_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = moduleSeconds / plainSeconds;
    // The module's time per read: flat when reading the group is linear.
    state.counters["per_read"] = benchmark::Counter(
        members, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(members);
}

BENCHMARK(BM_WriteModuleOverPlain)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInstantsModuleOverPlain)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByReferenceModuleOverPlain)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByNameModuleOverPlain)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargeGroupByNameModuleOverPlain)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
