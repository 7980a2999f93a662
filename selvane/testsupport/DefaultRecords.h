#pragma once
// The advection-diffusion and settling records with every field at the value
// the block reader gives when its keyword is absent from a block. The values
// are spelled out here rather than taken from the reader, so that a test
// built on them notices when the reader's defaults change.

#include "datafile/PropertyRecords.h"

namespace selvane::test {

inline AdvectionDiffusionRecord DefaultAdvectionDiffusion() {
    AdvectionDiffusionRecord record;
    record.DecayTime = 0;
    record.BoundaryCondition = 1;
    record.SchmidtNumberH = 1;
    record.SchmidtCoefV = 1;
    record.SchmidtBackgroundV = 1E-08f;
    record.AdvectionUpDC = 1;
    record.AdvectionVImpExp = 0;
    record.DiffusionVImpExp = 0;
    record.AdvectionHImpExp = 1;
    record.BoundaryConditionFlags = {true, false, false, false, false, false, false};
    return record;
}

// SaltIntValue holds the reader's value for a SALTINT block without one.
inline FreeVerticalMovementRecord DefaultFreeVerticalMovement() {
    FreeVerticalMovementRecord record;
    record.WSValue = NotSetValue;
    record.ConstantWS = false;
    record.CHS = 4;
    record.KL = 0.006f;
    record.KL1 = 0.1f;
    record.M = 1;
    record.ML = 4.65f;
    record.FreeVertImpExp = 0;
    record.SaltInt = false;
    record.SaltIntValue = 3;
    return record;
}

}  // namespace selvane::test
