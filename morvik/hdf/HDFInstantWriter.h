#pragma once
// The instant writer: each output instant of a run is recorded by a small
// data set that holds its date and time, so that the fields written for the
// same instant number can be matched to a calendar time.
//
// HDFWriteInstant writes the six numbers of Date (year, month, day, hour,
// minute, second) as reals into a one-dimensional data set named "Instante_"
// and the current item's instant ("Instante_1", "Instante_24";
// HDFInstantNumberText), in the current item's group (VGName, made with
// VGClass when missing), with the current item's units and fill value, and
// labels it with the attributes
//   "Tempo"      float32  Time
//   "amplitude"  float32  Amplitude, when given
//   "dia"        text     " 2003/ 1/15": a blank, the year in 4 columns, "/",
//                         the month in 2, "/", the day in 2
//   "hora"       text     "  9h 5min": a blank, the hour in 2 columns, "h",
//                         the minute in 2, "min"
//   "preia_mar"  text     the high tide's hour and minute as "hora" has them,
//                         when HighTideHour is given
// (a number too wide for its columns fills them with asterisks; the seconds
// are only in the values). The group counts one more instant; its range is
// left alone. The record keeps the instant's name in SDSName; its ILB and
// IUB are put back after the write.
//
// An idle instance is needed (otherwise STAT is its ready code and nothing
// is written); its write lock is held for the whole call; STAT 0.
//
// A write whose file could not close within HDF4's reference numbers is
// refused, before anything is written (HDFReferenceNumbers.h).

#include <array>
#include <cstdint>
#include <optional>

#include "hdf/HDFFileInstance.h"

namespace morvik {

void HDFWriteInstant(T_HDFOutput* Obj, float Time, const std::array<std::int32_t, 6>& Date,
                     std::optional<std::int32_t> HighTideHour = std::nullopt, std::int32_t HighTideMinute = 0,
                     std::optional<float> Amplitude = std::nullopt, std::int32_t* STAT = nullptr);

// Sets each present output: the first to 0, the second to 4. Needs no
// instance.
void GetHDFCodes(std::int32_t* First = nullptr, std::int32_t* Second = nullptr);

}  // namespace morvik
