/*
 * GetHDFNames fills each output span the caller gives with the standard name of the same position.
 * It pairs a table of member pointers into HDFNameOutputs with HDFStandardNames index for index,
 * and skips outputs left empty.
 */
#include "hdf/HDFStandardNames.h"

#include "base/FixedText.h"

namespace morvik {

void GetHDFNames(const HDFNameOutputs& Names) {
    using Output = std::span<char> HDFNameOutputs::*;
    // The position is the only link between an output and its name. Entry 0 (ScalarKind) gets
    // "Scalar" and entry 10 (WaterLevel) gets "WaterLevel", so an output added or moved here must
    // move with its name in HDFStandardNames.
    static constexpr std::array<Output, HDFStandardNames.size()> Outputs = {
        &HDFNameOutputs::ScalarKind,
        &HDFNameOutputs::HorizontalVelocityKind,
        &HDFNameOutputs::VerticalVelocityKind,
        &HDFNameOutputs::ParticleTrajectoryKind,
        &HDFNameOutputs::ParticleCloudKind,
        &HDFNameOutputs::InstantKind,
        &HDFNameOutputs::AuxilaryKind,
        &HDFNameOutputs::FieldKind,
        &HDFNameOutputs::BoundaryKind,
        &HDFNameOutputs::NotDefinedKind,
        &HDFNameOutputs::WaterLevel,
        &HDFNameOutputs::VelocityX,
        &HDFNameOutputs::VelocityY,
        &HDFNameOutputs::HorizontalVelocity,
        &HDFNameOutputs::HorizontalViscosity,
        &HDFNameOutputs::VerticalVelocity,
        &HDFNameOutputs::VerticalViscosity,
        &HDFNameOutputs::VerticalDiffusivity,
        &HDFNameOutputs::Temperature,
        &HDFNameOutputs::Density,
        &HDFNameOutputs::ResidualVelocityX,
        &HDFNameOutputs::ResidualVelocityY,
        &HDFNameOutputs::ResidualVelocity,
        &HDFNameOutputs::ResidualVerticalVelocity,
        &HDFNameOutputs::Time,
        &HDFNameOutputs::BottomShearStress,
        &HDFNameOutputs::CotaCentro,
        &HDFNameOutputs::POSC3D_ZZ,
        &HDFNameOutputs::Instant,
        &HDFNameOutputs::WaterFluxX,
        &HDFNameOutputs::WaterFluxY,
        &HDFNameOutputs::WaterFluxZ,
        &HDFNameOutputs::VelocityModulus,
        &HDFNameOutputs::ResidualFlux,
        &HDFNameOutputs::ResidualFluxX,
        &HDFNameOutputs::ResidualFluxY,
        &HDFNameOutputs::Salinity,
        &HDFNameOutputs::ResidualWaterLevel,
        &HDFNameOutputs::ResidualFluxVel,
        &HDFNameOutputs::ResidualFluxVelU,
        &HDFNameOutputs::ResidualFluxVelV,
        &HDFNameOutputs::Amonia,
        &HDFNameOutputs::Nitrato,
        &HDFNameOutputs::Nitrito,
        &HDFNameOutputs::AZ_O_D_Ref,
        &HDFNameOutputs::AZ_O_D_NRF,
        &HDFNameOutputs::AZ_Org_Par,
        &HDFNameOutputs::Fosf_Org,
        &HDFNameOutputs::Fosf_Inorg,
        &HDFNameOutputs::Fitoplanct,
        &HDFNameOutputs::Zooplancto,
        &HDFNameOutputs::Oxigenio,
        &HDFNameOutputs::BOD,
        &HDFNameOutputs::Sed_Coesiv,
        &HDFNameOutputs::Oleo,
        &HDFNameOutputs::Coliformes,
        &HDFNameOutputs::TKE,
        &HDFNameOutputs::Dissipation,
        &HDFNameOutputs::L,
        &HDFNameOutputs::NN,
        &HDFNameOutputs::SS,
        &HDFNameOutputs::Prod,
        &HDFNameOutputs::Buoy,
        &HDFNameOutputs::SurfaceMLDepth,
        &HDFNameOutputs::BottomMLDepth,
        &HDFNameOutputs::BaroclinicVertVelocity,
    };
    for (std::size_t n = 0; n < Outputs.size(); ++n) {
        // Names is const, but each span only points at the caller's characters, so writing through
        // it changes the caller's text, not the struct.
        const std::span<char> output = Names.*Outputs[n];
        // SetFieldText fills the whole span. "WaterLevel" in a 30-character field leaves 20
        // trailing blanks, and a field shorter than the name receives it cut. Inner blanks, as in
        // "Water Flux  - X", are kept.
        if (!output.empty()) SetFieldText(output.data(), output.size(), TrimRight(HDFStandardNames[n]));
    }
}

}  // namespace morvik
