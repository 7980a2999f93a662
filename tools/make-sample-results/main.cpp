// Writes a small model results file for trying Morvik's browser: lone groups
// of scalar fields, a velocity group with nested groups, an instant group and
// a particle trajectory, with data sets of rank 1 to 3 and attributes of the
// three types (text, float32, int32), laid out as the model writes them.
//
// Usage: make-sample-results OUTPUT.hdf

#include <hdf/mfhdf.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Writer {
    int32 fileId = FAIL;
    int32 sdId = FAIL;
    bool ok = true;

    void check(bool good, const char* what) {
        if (!good && ok) std::fprintf(stderr, "make-sample-results: %s failed\n", what);
        ok = ok && good;
    }

    int32 group(const std::string& name, const std::string& className, int32 parentRef = 0) {
        const int32 id = Vattach(fileId, -1, "w");
        check(id != FAIL, "Vattach");
        check(Vsetname(id, name.c_str()) != FAIL, "Vsetname");
        check(Vsetclass(id, className.c_str()) != FAIL, "Vsetclass");
        const int32 ref = VQueryref(id);
        Vdetach(id);
        if (parentRef != 0) member(parentRef, DFTAG_VG, ref);
        return ref;
    }

    void member(int32 groupRef, int32 tag, int32 ref) {
        const int32 id = Vattach(fileId, groupRef, "w");
        check(id != FAIL && Vaddtagref(id, tag, ref) != FAIL, "Vaddtagref");
        Vdetach(id);
    }

    // Group attributes as the model keeps them: the number of instants and
    // the extremes of the data sets written into the group.
    void groupAttributes(int32 groupRef, int32 instants, float minimum, float maximum) {
        const int32 id = Vattach(fileId, groupRef, "w");
        check(Vsetattr(id, "NumeroInstantes", DFNT_INT32, 1, &instants) != FAIL, "Vsetattr");
        check(Vsetattr(id, "Minimum", DFNT_FLOAT32, 1, &minimum) != FAIL, "Vsetattr");
        check(Vsetattr(id, "Maximum", DFNT_FLOAT32, 1, &maximum) != FAIL, "Vsetattr");
        Vdetach(id);
    }

    // One float32 data set; `extents` slowest first; `value` gives element i.
    template <typename Value>
    void dataSet(int32 groupRef, const std::string& name, const std::string& units,
                 std::vector<int32> extents, int32 instant, Value value) {
        const int32 id =
            SDcreate(sdId, name.c_str(), DFNT_FLOAT32, static_cast<int32>(extents.size()), extents.data());
        check(id != FAIL, "SDcreate");
        comp_info deflate{};
        deflate.deflate.level = 5;
        SDsetcompress(id, COMP_CODE_DEFLATE, &deflate);

        std::size_t size = 1;
        for (int32 e : extents) size *= static_cast<std::size_t>(e);
        std::vector<float32> data(size);
        float minimum = 0, maximum = 0;
        double sum = 0;
        for (std::size_t i = 0; i < size; ++i) {
            data[i] = value(i);
            minimum = i == 0 ? data[i] : std::fmin(minimum, data[i]);
            maximum = i == 0 ? data[i] : std::fmax(maximum, data[i]);
            sum += data[i];
        }
        const float mean = static_cast<float>(sum / static_cast<double>(size));
        std::vector<int32> start(extents.size(), 0);
        check(SDwritedata(id, start.data(), nullptr, extents.data(), data.data()) != FAIL, "SDwritedata");
        SDsetrange(id, &maximum, &minimum);
        check(SDsetattr(id, "Name", DFNT_CHAR8, static_cast<int32>(name.size()), name.c_str()) != FAIL,
              "SDsetattr");
        SDsetattr(id, "Maximum", DFNT_FLOAT32, 1, &maximum);
        SDsetattr(id, "Minimum", DFNT_FLOAT32, 1, &minimum);
        SDsetattr(id, "Media", DFNT_FLOAT32, 1, &mean);
        SDsetattr(id, "Units", DFNT_CHAR8, static_cast<int32>(units.size()), units.c_str());
        SDsetattr(id, "Instant", DFNT_INT32, 1, &instant);
        const int32 ref = SDidtoref(id);
        SDendaccess(id);
        member(groupRef, DFTAG_NDG, ref);
    }
};

// A name with the instant right-aligned in three characters: "Salinity_  7".
std::string InstantName(const std::string& base, int instant) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", instant);
    return base + "_" + number;
}

constexpr int32 NI = 30, NJ = 20, NK = 5, Instants = 3;

void WriteScalar(Writer& w, const std::string& name, const std::string& units, bool threeD, float base,
                 float spread) {
    const int32 ref = w.group(name, "Scalar");
    for (int t = 1; t <= Instants; ++t) {
        auto value = [&](std::size_t i) {
            return base + spread * static_cast<float>(std::sin(0.05 * static_cast<double>(i) + t));
        };
        if (threeD) w.dataSet(ref, InstantName(name, t), units, {NJ, NI, NK}, t, value);
        else w.dataSet(ref, InstantName(name, t), units, {NJ, NI}, t, value);
    }
    w.groupAttributes(ref, Instants, base - spread, base + spread);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-results OUTPUT.hdf\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string partial = output + ".part";
    std::remove(partial.c_str());

    Writer w;
    w.fileId = Hopen(partial.c_str(), DFACC_CREATE, 0);
    w.check(w.fileId != FAIL, "Hopen");
    if (!w.ok) return 1;
    w.check(Vstart(w.fileId) != FAIL, "Vstart");
    w.sdId = SDstart(partial.c_str(), DFACC_WRITE);
    w.check(w.sdId != FAIL, "SDstart");

    if (w.ok) {
        const int32 grid = w.group("Grid", "Auxilary");
        w.dataSet(grid, "Bathymetry", "m", {NJ, NI}, 0,
                  [](std::size_t i) { return 5.0f + static_cast<float>(i % NI); });
        w.dataSet(grid, "Layer depths", "m", {NK}, 0,
                  [](std::size_t k) { return 2.0f * static_cast<float>(k + 1); });

        const int32 instant = w.group("Instant", "Auxilary");
        for (int t = 1; t <= Instants; ++t) {
            const float date[6] = {2024, 6, 1, static_cast<float>(t - 1), 0, 0};
            w.dataSet(instant, InstantName("Instant", t), "-", {6}, t,
                      [&](std::size_t i) { return date[i]; });
        }
        w.groupAttributes(instant, Instants, 0, 2024);

        WriteScalar(w, "Temperature", "C", true, 15.0f, 3.0f);
        WriteScalar(w, "Salinity", "psu", true, 35.0f, 0.5f);
        WriteScalar(w, "WaterLevel", "m", false, 0.0f, 1.2f);

        // Horizontal velocity: a group per component, and the residual
        // velocity one level deeper.
        const int32 velocity = w.group("Horizontal Velocity", "HorizontalVelocity");
        const char* components[] = {"Velocity - X", "Velocity - Y"};
        for (int c = 0; c < 2; ++c) {
            const int32 ref = w.group(components[c], "Scalar", velocity);
            for (int t = 1; t <= Instants; ++t)
                w.dataSet(ref, InstantName(components[c], t), "m/s", {NJ, NI, NK}, t, [&](std::size_t i) {
                    return 0.3f * static_cast<float>(std::cos(0.02 * static_cast<double>(i) + c + t));
                });
            w.groupAttributes(ref, Instants, -0.3f, 0.3f);
        }
        const int32 residual = w.group("Residual Velocity", "HorizontalVelocity", velocity);
        const int32 residualX = w.group("Residual Velocity - X", "Scalar", residual);
        w.dataSet(residualX, "Residual Velocity - X", "m/s", {NJ, NI}, 1,
                  [](std::size_t i) { return 0.01f * static_cast<float>(i % 7); });

        // A particle trajectory: positions per instant.
        const int32 tracer = w.group("Tracador   1", "ParticleTrajectory");
        for (int t = 1; t <= Instants; ++t)
            w.dataSet(tracer, "Instante   " + std::to_string(t), "m", {3}, t,
                      [&](std::size_t i) { return 100.0f * static_cast<float>(t) + static_cast<float>(i); });
    }

    if (w.sdId != FAIL) w.check(SDend(w.sdId) != FAIL, "SDend");
    w.check(Vend(w.fileId) != FAIL, "Vend");
    w.check(Hclose(w.fileId) != FAIL, "Hclose");
    if (!w.ok || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        std::fprintf(stderr, "make-sample-results: could not write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
