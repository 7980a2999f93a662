/*
 * Writes one instant's date as a six-value data set in the current item's group. It labels that
 * data set with time, day and hour attributes, plus tide and amplitude ones when given, and counts
 * their references.
 */
#include "hdf/HDFInstantWriter.h"

#include <string>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "base/RunTimeFormat.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFReferenceNumbers.h"
#include "hdf/HDFScalarWriters.h"

namespace morvik {

namespace {

constexpr const char* Routine = "HDFWriteInstant";

// " 9h 5min" after a blank: the hour and the minute in 2 columns each.
std::string HourText(std::int32_t hour, std::int32_t minute) {
    // Only trailing blanks go, so hour 9 and minute 5 give "  9h 5min": the leading blank and the
    // blank of the hour's first column stay.
    return std::string(TrimRight(" " + FormatI(hour, 2) + "h" + FormatI(minute, 2) + "min"));
}

}  // namespace

void HDFWriteInstant(T_HDFOutput* Obj, float Time, const std::array<std::int32_t, 6>& Date,
                     std::optional<std::int32_t> HighTideHour, std::int32_t HighTideMinute,
                     std::optional<float> Amplitude, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    // "Tempo", "dia", "hora", and "amplitude" and "preia_mar" when given.
    const std::int32_t attributes = 3 + (Amplitude ? 1 : 0) + (HighTideHour ? 1 : 0);
    // With both optionals given the count is 5, with neither it is 3; the check runs before the
    // lock, so a refusal writes nothing.
    CheckReferenceNumbers(*Obj, HDFGuardedRoutine::WriteInstant, {.InstantAttributes = attributes});
    Write_Lock(Obj);
    T_HDFOutput& obj = *Obj;

    const std::int32_t callerILB = obj.ILB, callerIUB = obj.IUB;
    obj.ILB = 1;
    obj.IUB = 6;
    obj.Edges[0] = 6;
    obj.SDSRank = 1;
    obj.SDSName = "Instante_" + HDFInstantNumberText(obj.Instant);

    std::array<float, 6> values{};
    // Each Date part becomes a real, so the seconds survive only in these values.
    for (std::size_t n = 0; n < values.size(); ++n) values[n] = static_cast<float>(Date[n]);
    WriteSDS1D(obj, BoundedArrayView<const float, 1>(values.data(), {{1}, {6}}));
    InsertObj2VG(obj, TagDataSet);

    // On the data set just written: its identifier still takes attributes.
    hdf4::SetAttribute(obj.SDSID, "Tempo", Time, hdf4::IstatSite(Routine, 1));
    if (Amplitude) hdf4::SetAttribute(obj.SDSID, "amplitude", *Amplitude, hdf4::IstatSite(Routine, 2));
    const std::string day = std::string(
        TrimRight(" " + FormatI(Date[0], 4) + "/" + FormatI(Date[1], 2) + "/" + FormatI(Date[2], 2)));
    hdf4::SetAttribute(obj.SDSID, "dia", day, hdf4::IstatSite(Routine, 3));
    hdf4::SetAttribute(obj.SDSID, "hora", HourText(Date[3], Date[4]), hdf4::IstatSite(Routine, 4));
    if (HighTideHour)
        hdf4::SetAttribute(obj.SDSID, "preia_mar", HourText(*HighTideHour, HighTideMinute),
                           hdf4::IstatSite(Routine, 5));
    // Uses the same attribute count as the check above, each attribute taking
    // HDFAttributeReferences references.
    CountObjects(obj, attributes * HDFAttributeReferences);

    obj.ILB = callerILB;
    obj.IUB = callerIUB;
    UpdateNumbersOfInstants(obj);
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void GetHDFCodes(std::int32_t* First, std::int32_t* Second) {
    SetStatus(First, 0);
    SetStatus(Second, 4);
}

}  // namespace morvik
