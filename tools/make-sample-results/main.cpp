// Writes a small model results file for trying Morvik's browser, through the
// results-file module's own writers, as a model run writes one: the grid with
// its bathymetry, three output instants, and at each of them the water level
// (2D), the temperature and salinity (3D), the horizontal velocity (3D, two
// components) and a particle cloud. An island of land cells holds the fill
// value in every field.
//
// Usage: make-sample-results OUTPUT.hdf

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/RunTime.h"
#include "hdf/ModuleHDFOutput.h"

namespace {

using namespace morvik;

// The grid is NI by NJ cells with NK layers, each index counted from 1; Land is written into land
// cells and given to the writers as FillValue, and CellSize spaces the grid lines.
constexpr std::int32_t NI = 30, NJ = 20, NK = 5, Instants = 3, Particles = 40;
constexpr float Land = -99.0f;
constexpr float CellSize = 100.0f;

// Land is the disc of cells whose squared distance from cell (21, 8) is under 10: (24, 8) at 9 is
// land, (24, 9) at 10 is not, so the island lies within i 18..24 and j 5..11.
bool IsLand(std::int32_t i, std::int32_t j) { return (i - 21) * (i - 21) + (j - 8) * (j - 8) < 10; }

// A field over the cells (and layers), land cells at the fill value.
template <std::size_t Rank, class Value>
BoundedArray<float, Rank> CellField(Value value) {
    // Bounds run 1..NI along i and 1..NJ along j, plus 1..NK along k for rank 3; a rank-2 field
    // runs the k loop once with k = 1, so `value` is always called with three indices, and never
    // for a land cell.
    std::array<std::int32_t, Rank> lower{}, upper{};
    lower.fill(1);
    upper[0] = NI;
    upper[1] = NJ;
    if constexpr (Rank == 3) upper[2] = NK;
    BoundedArray<float, Rank> field(lower, upper);
    for (std::int32_t k = 1; k <= (Rank == 3 ? NK : 1); ++k)
        for (std::int32_t j = 1; j <= NJ; ++j)
            for (std::int32_t i = 1; i <= NI; ++i) {
                const float v = IsLand(i, j) ? Land : value(i, j, k);
                if constexpr (Rank == 2) field(i, j) = v;
                else field(i, j, k) = v;
            }
    return field;
}

void WriteGrid(T_HDFOutput* obj) {
    // There is one more grid line than cells in each direction: XX holds NJ + 1 = 21 values along
    // j from 0 to 2000, and YY holds NI + 1 = 31 values along i from 0 to 3000.
    BoundedArray<float, 1> xx({1}, {NJ + 1}), yy({1}, {NI + 1});
    for (std::int32_t j = 1; j <= NJ + 1; ++j) xx(j) = CellSize * static_cast<float>(j - 1);
    for (std::int32_t i = 1; i <= NI + 1; ++i) yy(i) = CellSize * static_cast<float>(i - 1);
    // Each cell's layer field holds its layer number k, and the depth rises with i and ripples
    // with j: cell (1, 1) gives 2 + 0.6 + 3 sin 0.3, about 3.49.
    const BoundedArray<float, 3> layers = CellField<3>([](int, int, int k) { return static_cast<float>(k); });
    const BoundedArray<float, 2> depth = CellField<2>([](int i, int j, int) {
        return 2.0f + 0.6f * static_cast<float>(i) + 3.0f * std::sin(0.3f * static_cast<float>(j));
    });
    HDFSetCurrentItem(obj, {.ILB = 1, .IUB = NI, .JLB = 1, .JUB = NJ, .KLB = 1, .KUB = NK});
    HDFWriteGrid(obj, depth, {.XX = xx, .YY = yy, .ZZ = layers});
}

void WriteInstant(T_HDFOutput* obj, std::int32_t t) {
    HDFSetCurrentItem(
        obj, {.VGName = "Instant", .VGClass = "Instant", .Instant = t, .Units = "-", .FillValue = Land});
    // Instants fall three hours apart from hour 9: t = 1, 2, 3 give hours 9, 12 and 15, that is
    // 32400, 43200 and 54000 seconds.
    const std::int32_t hour = 9 + 3 * (t - 1);
    // Only the second instant passes the three further values to HDFWriteInstant; the other two
    // leave them out.
    if (t == 2)
        HDFWriteInstant(obj, 3600.0f * static_cast<float>(hour), {2024, 6, 1, hour, 5, 0}, 14, 30, 1.8f);
    else HDFWriteInstant(obj, 3600.0f * static_cast<float>(hour), {2024, 6, 1, hour, 5, 0});
}

void WriteFields(T_HDFOutput* obj, std::int32_t t) {
    // The phase is the instant number, so each field shifts from one instant to the next; the
    // salinity formula divides by it, and t starts at 1.
    const float phase = static_cast<float>(t);
    const CurrentItemFields cells{.Instant = t,
                                  .SDSName = "NotDefined",
                                  .FillValue = Land,
                                  .ILB = 1,
                                  .IUB = NI,
                                  .JLB = 1,
                                  .JUB = NJ,
                                  .KLB = 1,
                                  .KUB = NK};
    // The instant, fill value and full cell bounds are set once here; each field's call below
    // gives only its group name, class, data set name and units.
    HDFSetCurrentItem(obj, cells);

    HDFSetCurrentItem(obj,
                      {.VGName = "WaterLevel", .VGClass = "Scalar", .SDSName = "NotDefined", .Units = "m"});
    HDFWriteScalar2D(obj, CellField<2>([&](int i, int j, int) {
                         return 1.2f * std::sin(0.2f * static_cast<float>(i) + phase) *
                                std::cos(0.1f * static_cast<float>(j));
                     }));

    HDFSetCurrentItem(obj,
                      {.VGName = "Temperature", .VGClass = "Scalar", .SDSName = "NotDefined", .Units = "C"});
    // Temperature falls 0.8 per layer and rises 0.3 per instant: cell (1, 1) in layer 1 at t = 1
    // gives 18 - 0.8 + 0.1 + 0.3 = 17.6.
    HDFWriteScalar3D(obj, CellField<3>([&](int i, int j, int k) {
                         return 18.0f - 0.8f * static_cast<float>(k) + 0.05f * static_cast<float>(i + j) +
                                0.3f * phase;
                     }));

    HDFSetCurrentItem(obj,
                      {.VGName = "Salinity", .VGClass = "Scalar", .SDSName = "NotDefined", .Units = "psu"});
    // Cell (2, 3) in layer 1 at t = 2 gives 35 + 0.1 - 0.02 * 6 / 2 = 35.04.
    HDFWriteScalar3D(obj, CellField<3>([&](int i, int j, int k) {
                         return 35.0f + 0.1f * static_cast<float>(k) -
                                0.02f * static_cast<float>(i * j) / phase;
                     }));

    // A gyre turning with the instants.
    const auto u = CellField<3>([&](int, int j, int k) {
        // Both components shrink with depth as 1/k, so layer 5 carries a fifth of layer 1's speed.
        return -0.4f * std::sin(0.2f * static_cast<float>(j) + phase) / static_cast<float>(k);
    });
    const auto v = CellField<3>([&](int i, int, int k) {
        return 0.4f * std::cos(0.2f * static_cast<float>(i) + phase) / static_cast<float>(k);
    });
    HDFSetCurrentItem(obj,
                      {.VGName = "Horizontal Velocity", .VGClass = "HorizontalVelocity", .Units = "m/s"});
    HDFWriteHorizontalVelocity(obj, u, v);
}

void WriteParticles(T_HDFOutput* obj, std::int32_t t) {
    static const std::vector<std::string> names{"X", "Y", "Thickness"}, units{"m", "m", "mm"};
    // One row per particle, with columns 1 to 3 in the order of `names` and `units`.
    BoundedArray<float, 2> cloud({1, 1}, {Particles, 3});
    for (std::int32_t p = 1; p <= Particles; ++p) {
        // The angle steps 0.157 per particle, so the 40 particles go about once round a circle (40
        // x 0.157 = 6.28). The circle's radius grows 40 per instant and its centre moves 60 in X,
        // so at t = 1 the radius is 40 around (1260, 800).
        const float angle = 0.157f * static_cast<float>(p), spread = 40.0f * static_cast<float>(t);
        cloud(p, 1) = 1200.0f + spread * std::cos(angle) + 60.0f * static_cast<float>(t);
        cloud(p, 2) = 800.0f + spread * std::sin(angle);
        // Thickness goes as 2/t, plus a step of 0.01 that repeats every 7 particles: particle 1 at
        // t = 1 gives 2.01.
        cloud(p, 3) = 2.0f / static_cast<float>(t) + 0.01f * static_cast<float>(p % 7);
    }
    // Only the fill value is set before the cloud is written.
    HDFSetCurrentItem(obj, {.FillValue = Land});
    HDFWriteParticleCloud(obj, cloud, names, units, t, true, 0, "Oil spill");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-results OUTPUT.hdf\n");
        return 2;
    }
    // The file is written under OUTPUT.part and renamed to OUTPUT only once complete, so OUTPUT is
    // never a half-written file; a .part left from an earlier run is removed first.
    const std::string output = argv[1];
    const std::string partial = output + ".part";
    std::remove(partial.c_str());

    // A failure of the module ends in a FatalStop here, so that no half-written
    // file is left in place of the sample.
    T_HDFOutput* obj = nullptr;
    try {
        FatalStopScope scope;
        T_HDFOutput* out = nullptr;
        HDFOpenFile(obj, out, partial, HDFAccessCreate);
        WriteGrid(obj);
        for (std::int32_t t = 1; t <= Instants; ++t) {
            WriteInstant(obj, t);
            WriteFields(obj, t);
            WriteParticles(obj, t);
        }
        HDFCloseFile(obj);
    } catch (const FatalStop& stop) {
        AbandonHDFObj(obj);
        std::remove(partial.c_str());
        // The partial file is removed before the error is reported, and status 1 tells this apart
        // from the usage error's 2.
        std::fprintf(stderr, "make-sample-results: could not write %s: %s\n", output.c_str(), stop.what());
        return 1;
    }
    // When the rename fails, the complete .part file is removed all the same and status 1 is
    // returned.
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        std::fprintf(stderr, "make-sample-results: could not write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
