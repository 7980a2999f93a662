#pragma once
// ModuleHDFOutput, the module that writes and reads HDF4 results files, for
// callers that want all of it: the file instance and its routines.

#include "hdf/HDFFileInstance.h"
