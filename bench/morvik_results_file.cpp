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
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "hdf/ModuleHDFOutput.h"

namespace {

using namespace morvik;

constexpr int Groups = 20;
constexpr int DataSetsPerGroup = 100;
constexpr int DataSets = Groups * DataSetsPerGroup;
constexpr int NI = 100;
constexpr int NJ = 100;
constexpr int DistinctFields = 16;
constexpr float FillValue = -99.0f;

std::string BenchFile(const std::string& name) {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "morvik-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return (dir / name).string();
}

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

void PlainWrite(const std::string& path) {
    const int32 fileId = Hopen(path.c_str(), DFACC_CREATE, 0);
    Vstart(fileId);
    const int32 sdId = SDstart(path.c_str(), DFACC_WRITE);
    SDsetfillmode(sdId, SD_NOFILL);
    comp_info deflate{};
    deflate.deflate.level = 5;
    for (int n = 0; n < DataSets; ++n) {
        const std::string name = DataSetName(n);
        const std::string groupName = GroupName(n);
        const BoundedArray<float, 2>& field = Fields()[n % DistinctFields];

        // The data set.
        int32 dims[2] = {NJ, NI}, start[2] = {0, 0}, stride[2] = {1, 1};
        const int32 sds = SDcreate(sdId, name.c_str(), DFNT_FLOAT32, 2, dims);
        const int32 sdsRef = SDidtoref(sds);
        SDsetcompress(sds, COMP_CODE_DEFLATE, &deflate);
        float32 fill = FillValue;
        SDsetfillvalue(sds, &fill);
        SDwritedata(sds, start, stride, dims, const_cast<float*>(field.data()));
        benchmark::DoNotOptimize(SDnametoindex(sdId, name.c_str()));
        float32 minimum = 1.0E35f, maximum = field.data()[0], mean = FillValue;
        double sum = 0;
        int count = 0;
        for (const float v : field.Elements()) {
            maximum = std::max(maximum, v);
            if (v > FillValue) {
                minimum = std::min(minimum, v);
                sum += v;
                ++count;
            }
        }
        if (count > 0) mean = static_cast<float32>(sum / count);
        SDsetrange(sds, &maximum, &minimum);
        SDsetattr(sds, "Name", DFNT_CHAR8, static_cast<int32>(name.size()), name.c_str());
        SDsetattr(sds, "Maximum", DFNT_FLOAT32, 1, &maximum);
        SDsetattr(sds, "Minimum", DFNT_FLOAT32, 1, &minimum);
        SDsetattr(sds, "Media", DFNT_FLOAT32, 1, &mean);
        SDsetattr(sds, "Units", DFNT_CHAR8, 4, "mg/l");
        SDsetdatastrs(sds, name.c_str(), "mg/l", " ", " ");
        SDendaccess(sds);

        // Its group.
        int32 groupRef = Vfind(fileId, groupName.c_str());
        int32 group = 0;
        if (groupRef == 0) {
            group = Vattach(fileId, -1, "w");
            Vsetname(group, groupName.c_str());
            Vsetclass(group, "Scalar");
            groupRef = Vfind(fileId, groupName.c_str());
        } else {
            group = Vattach(fileId, groupRef, "w");
        }
        Vaddtagref(group, DFTAG_NDG, sdsRef);
        Vdetach(group);

        // The group's range, from the data set's attributes.
        const float32 low = PlainDataSetValue(sds, "Minimum");
        const float32 high = PlainDataSetValue(sds, "Maximum");
        group = Vattach(fileId, groupRef, "w");
        intn index = Vfindattr(group, "Minimum");
        if (index == FAIL) Vsetattr(group, "Minimum", DFNT_FLOAT32, 1, &low);
        else if (PlainGroupValue(fileId, group, index) > low)
            Vsetattr(group, "Minimum", DFNT_FLOAT32, 1, &low);
        index = Vfindattr(group, "Maximum");
        if (index == FAIL) Vsetattr(group, "Maximum", DFNT_FLOAT32, 1, &high);
        else if (PlainGroupValue(fileId, group, index) < high)
            Vsetattr(group, "Maximum", DFNT_FLOAT32, 1, &high);
        Vdetach(group);

        // Its instant count.
        group = Vattach(fileId, groupRef, "w");
        index = Vfindattr(group, "NumeroInstantes");
        int32 instants = 1;
        if (index != FAIL) instants = static_cast<int32>(PlainGroupValue(fileId, group, index)) + 1;
        Vsetattr(group, "NumeroInstantes", DFNT_INT32, 1, &instants);
        Vdetach(group);
    }
    SDend(sdId);
    Vend(fileId);
    Hclose(fileId);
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

// ---------------------------------------------------------------- pairs

const std::vector<std::int32_t>& WrittenFile() {
    static const std::vector<std::int32_t> refs = ModuleWrite(BenchFile("results-read.hdf"));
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
        state, [] { PlainWrite(BenchFile("results-plain.hdf")); },
        [] { benchmark::DoNotOptimize(ModuleWrite(BenchFile("results-module.hdf"))); });
}

void BM_ReadByReferenceModuleOverPlain(benchmark::State& state) {
    const std::string path = BenchFile("results-read.hdf");
    const std::vector<std::int32_t>& refs = WrittenFile();
    Pair(
        state, [&] { benchmark::DoNotOptimize(PlainReadByReference(path, refs)); },
        [&] { benchmark::DoNotOptimize(ModuleReadByReference(path, refs)); });
}

void BM_ReadByNameModuleOverPlain(benchmark::State& state) {
    const std::string path = BenchFile("results-read.hdf");
    WrittenFile();
    Pair(
        state, [&] { benchmark::DoNotOptimize(PlainReadByName(path)); },
        [&] { benchmark::DoNotOptimize(ModuleReadByName(path)); });
}

BENCHMARK(BM_WriteModuleOverPlain)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByReferenceModuleOverPlain)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByNameModuleOverPlain)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
