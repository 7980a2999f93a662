#pragma once
// ModuleHDFOutput, the module that writes and reads HDF4 results files, for
// callers that want all of it: the file instance and its routines, the count
// of its reference numbers, the current item's description and the group
// helpers, the data-set writing that every writer shares, the standard names,
// the public writers (scalar fields, horizontal velocities, instants,
// particles, the grid), and the data-set reader.

#include "hdf/HDFCurrentItem.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFFileInstance.h"
#include "hdf/HDFGridWriter.h"
#include "hdf/HDFInstantWriter.h"
#include "hdf/HDFParticleWriters.h"
#include "hdf/HDFReader.h"
#include "hdf/HDFReferenceNumbers.h"
#include "hdf/HDFScalarWriters.h"
#include "hdf/HDFStandardNames.h"
#include "hdf/HDFVelocityWriters.h"
