#pragma once
// Fills the three current records of ModuleProperty from the property block
// of a given name in the data-file image (look-ups in block scope).
//
// Every look-up has the field's reader default, so an absent keyword is never
// an error. A switch is on only when its value is 1. Keywords of older files
// are accepted: SINKS_SOURCES ("WQM", "PARTITION"), OUTPUT_TIME in a block,
// CONVECTION_* (before ADVECTION_*) and FREEVERT_IMPEXP_CONV (before
// FREEVERT_IMPEXP_ADV). A block that lacks an initialization file or values,
// or a statistics file, gives an exclamation message and the read goes on.
//
// The records are never cleared: fields a block does not reach (behind a
// switch that is off, another method's fields and flag, the method part of an
// OLD property, IS_COEF) keep the values of the property read before.

#include <cstdint>
#include <string>

namespace selvane {

// Runs the part readers below in order: identity, initialization, processes
// (with advection-diffusion and free vertical movement), output.
void ModuleProperty_ReadPropertyBlock(const std::string& Name);

void ModuleProperty_ReadIdentity(const std::string& Name);
void ModuleProperty_ReadInitialization();
void ModuleProperty_ReadProcesses();
void ModuleProperty_ReadAdvectionDiffusion();
void ModuleProperty_ReadFreeVerticalMovement();
void ModuleProperty_ReadOutput();

// Clears the seven boundary condition flags of the current advection-diffusion
// record and sets the one of Code (1, 2, 3, 4, 5, 6, 8); any other code sets
// the first.
void ModuleProperty_SetBoundaryConditionFlags(std::int16_t Code);

}  // namespace selvane
