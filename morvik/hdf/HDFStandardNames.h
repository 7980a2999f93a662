#pragma once
// The 66 standard names of the results files (group kinds, property and group
// names) and GetHDFNames, which hands them out.

#include <array>
#include <span>
#include <string_view>

namespace morvik {

// The 66 standard names, in the order of GetHDFNames' outputs: the group
// kinds (1 to 10), then property and group names (11 to 66).
inline constexpr std::array<std::string_view, 66> HDFStandardNames = {
    "Scalar",
    "HorizontalVelocity",
    "VerticalVelocity",
    "ParticleTrajectory",
    "ParticleCloud",
    "Instant",
    "Auxilary",
    "Field",
    "Boundary",
    "NotDefined",
    "WaterLevel",
    "Velocity - X",
    "Velocity - Y",
    "Horizontal Velocity",
    "Horizontal Viscosity",
    "Vertical Velocity",
    "Vertical Viscosity",
    "Vertical Diffusivity",
    "Temperature",
    "Density",
    "Residual Velocity - X",
    "Residual Velocity - Y",
    "Residual Velocity",
    "Residual Vertical Velocity",
    "Time",
    "Bottom Shear Stress",
    "CotaCentro",
    "POSC3D_ZZ",
    "Instant",
    "Water Flux  - X",
    "Water Flux  - Y",
    "Water Flux  - Z",
    "Velocity Modulus",
    "Residual Flux",
    "Residual Flux - X",
    "Residual Flux - Y",
    "Salinity",
    "Residual Water Level",
    "Residual Flux Vel.",
    "Residual Flux Vel. - U",
    "Residual Flux Vel. - V",
    "Amonia",
    "Nitrato",
    "Nitrito",
    "AZ_O_D_Ref",
    "AZ_O_D_NRF",
    "AZ_Org_Par",
    "Fosf_Org",
    "Fosf_Inorg",
    "Fitoplanct",
    "Zooplancto",
    "Oxigenio",
    "BOD",
    "Sed_Coesiv",
    "Oleo",
    "Coliformes",
    "TKE",
    "Dissipation",
    "L",
    "NN",
    "SS",
    "Prod",
    "Buoy",
    "Surface ML depth",
    "Bottom ML depth",
    "Baroclinic Vert. Velocity",
};

// GetHDFNames' 66 outputs, in order; each is a fixed-length text field of
// the caller's (a std::string or a char array passes as one), and an output
// left empty is skipped:
//   std::string name(30, ' ');
//   GetHDFNames({.ScalarKind = name});
struct HDFNameOutputs {
    // Group kinds.
    std::span<char> ScalarKind{}, HorizontalVelocityKind{}, VerticalVelocityKind{}, ParticleTrajectoryKind{},
        ParticleCloudKind{}, InstantKind{}, AuxilaryKind{}, FieldKind{}, BoundaryKind{}, NotDefinedKind{};
    // Property and group names.
    std::span<char> WaterLevel{}, VelocityX{}, VelocityY{}, HorizontalVelocity{}, HorizontalViscosity{},
        VerticalVelocity{}, VerticalViscosity{}, VerticalDiffusivity{}, Temperature{}, Density{},
        ResidualVelocityX{}, ResidualVelocityY{}, ResidualVelocity{}, ResidualVerticalVelocity{}, Time{},
        BottomShearStress{}, CotaCentro{}, POSC3D_ZZ{}, Instant{}, WaterFluxX{}, WaterFluxY{}, WaterFluxZ{},
        VelocityModulus{}, ResidualFlux{}, ResidualFluxX{}, ResidualFluxY{}, Salinity{}, ResidualWaterLevel{},
        ResidualFluxVel{}, ResidualFluxVelU{}, ResidualFluxVelV{}, Amonia{}, Nitrato{}, Nitrito{},
        AZ_O_D_Ref{}, AZ_O_D_NRF{}, AZ_Org_Par{}, Fosf_Org{}, Fosf_Inorg{}, Fitoplanct{}, Zooplancto{},
        Oxigenio{}, BOD{}, Sed_Coesiv{}, Oleo{}, Coliformes{}, TKE{}, Dissipation{}, L{}, NN{}, SS{}, Prod{},
        Buoy{}, SurfaceMLDepth{}, BottomMLDepth{}, BaroclinicVertVelocity{};
};

// Each given output receives its name, blank-padded or cut to its length.
void GetHDFNames(const HDFNameOutputs& Names);

}  // namespace morvik
