#pragma once
// The keywords of the process part of a property block, in the order the
// block writer writes them with every process switched on: the Selvane
// benchmarks build their data files from them.

namespace bench {

inline constexpr const char* ProcessKeywords[] = {
    "ADVECTION_DIFFUSION",
    "ADV_DIF_NUM_STABILITY",
    "BOUNDARY_CONDITION",
    "SCHMIDT_NUMBER_H",
    "SCHMIDT_COEF_V",
    "SCHMIDT_BACKGROUND_V",
    "ADVECTION_UP_DC",
    "ADVECTION_H_IMP_EXP",
    "ADVECTION_V_IMP_EXP",
    "DIFFUSION_V_IMP_EXP",
    "NULLDIF",
    "DECAY_TIME",
    "DISCHARGES",
    "DISCHARGES_TRACKING",
    "VERTICAL_MOVEMENT",
    "WS_VALUE",
    "SALTINT",
    "SALTINTVALUE",
    "CHS",
    "KL",
    "KL1",
    "ML",
    "M",
    "FREEVERT_IMPEXP_ADV",
    "SURFACE_FLUXES",
    "IRRIGATION",
    "BOTTOM_FLUXES",
    "DATA_ASSIMILATION",
    "SED_INTERFACE",
    "PARTITION",
    "WATER_QUALITY",
    "DT_INTERVAL",
};

}  // namespace bench
