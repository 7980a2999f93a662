#include "hdf/HDFVelocityWriters.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/FixedText.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4GroupSearch.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFDataSetWriting.h"
#include "hdf/HDFItemRanges.h"
#include "hdf/HDFReferenceNumbers.h"
#include "hdf/HDFScalarWriters.h"

namespace morvik {

namespace {

// A component at or below this value marks a point without a velocity.
constexpr float NoVelocity = -55.0f;

// The component groups of a parent, with the error numbers of their naming.
struct Components {
    std::string_view Parent;
    std::string_view First, Second;
    const char* FirstError;
    const char* SecondError;
};

constexpr std::array<Components, 4> KnownParents{{
    {"Horizontal Velocity", "Velocity - X", "Velocity - Y", "2", "3"},
    {"Residual Velocity", "Residual Velocity - X", "Residual Velocity - Y", "4", "5"},
    {"Residual Flux", "Residual Flux - X", "Residual Flux - Y", "4a", "5a"},
    {"Residual Flux Vel.", "Residual Flux Vel. - U", "Residual Flux Vel. - V", "4b", "5b"},
}};

// What differs between the 2D and the 3D writer.
struct VelocityTexts {
    const char* Routine;
    HDFGuardedRoutine Guarded;
    const char* OtherFirstError;   // naming "X"
    const char* OtherSecondError;  // naming "Y"
    int InsertFirst, InsertSecond;
    int DetachFirst, DetachSecond, DetachParent;
};
constexpr VelocityTexts Velocity2D{
    "HDFWriteHorizontalVelocity2D", HDFGuardedRoutine::WriteHorizontalVelocity2D, "6", "7", 8, 9, 10, 11, 12};
constexpr VelocityTexts Velocity3D{
    "HDFWriteHorizontalVelocity", HDFGuardedRoutine::WriteHorizontalVelocity, "4c", "5c", 6, 7, 8, 9, 10};

// The messages of the component groups' calls name the 3D writer, whichever
// writer makes them.
hdf4::SiteText ComponentSite(std::string_view number) {
    return hdf4::IstatSite("HDFWriteHorizontalVelocity", number);
}
hdf4::SiteText ComponentSite(int number) { return hdf4::IstatSite("HDFWriteHorizontalVelocity", number); }

Components ComponentsOf(std::string_view parent, const VelocityTexts& texts) {
    for (const Components& known : KnownParents)
        if (known.Parent == parent) return known;
    return {parent, "X", "Y", texts.OtherFirstError, texts.OtherSecondError};
}

// Makes the parent group (named VGName, of class VGClass) with its two
// component groups inside; its reference.
std::int32_t MakeGroups(T_HDFOutput& obj, const std::string& parentName, const Components& names,
                        const VelocityTexts& texts) {
    hdf4::Group parent = AttachNewGroup(obj);
    obj.VGID = parent.ID();
    hdf4::SetGroupName(parent.ID(), parentName, hdf4::IstatSite(texts.Routine, "1"));
    hdf4::SetGroupClass(parent.ID(), std::string(TrimRight(obj.VGClass)),
                        hdf4::IstatSite(texts.Routine, "2"));
    obj.VGRef = hdf4::GroupRef(parent.ID(), hdf4::Unchecked);

    hdf4::Group first = AttachNewGroup(obj);
    hdf4::SetGroupName(first.ID(), std::string(names.First), ComponentSite(names.FirstError));
    hdf4::Group second = AttachNewGroup(obj);
    hdf4::SetGroupName(second.ID(), std::string(names.Second), ComponentSite(names.SecondError));

    hdf4::InsertGroup(parent.ID(), first.ID(), ComponentSite(texts.InsertFirst));
    hdf4::InsertGroup(parent.ID(), second.ID(), ComponentSite(texts.InsertSecond));
    first.Close(ComponentSite(texts.DetachFirst));
    second.Close(ComponentSite(texts.DetachSecond));
    parent.Close(ComponentSite(texts.DetachParent));
    return obj.VGRef;
}

// The largest speed over the item's ranges; points where either component is
// at or below NoVelocity are left out.
template <std::size_t Rank>
float LargestSpeed(const ArrayBounds<Rank>& ranges, BoundedArrayView<const float, Rank> x,
                   BoundedArrayView<const float, Rank> y) {
    float largest = 0.0f;
    const auto take = [&](float u, float v) {
        if (u <= NoVelocity || v <= NoVelocity) return;
        const float speed = std::sqrt(u * u + v * v);
        if (speed > largest) largest = speed;
    };
    if (ranges.Size() == 0) return largest;
    const std::int32_t k0 = Rank == 3 ? ranges.Lower[Rank - 1] : 0,
                       k1 = Rank == 3 ? ranges.Upper[Rank - 1] : 0;
    for (std::int32_t k = k0; k <= k1; ++k)
        for (std::int32_t j = ranges.Lower[1]; j <= ranges.Upper[1]; ++j) {
            const float *u, *v;
            if constexpr (Rank == 2) u = &x(ranges.Lower[0], j), v = &y(ranges.Lower[0], j);
            else u = &x(ranges.Lower[0], j, k), v = &y(ranges.Lower[0], j, k);
            for (std::size_t i = 0; i < ranges.Extent(0); ++i) take(u[i], v[i]);
        }
    return largest;
}

template <std::size_t Rank>
void WriteVelocity(T_HDFOutput* Obj, BoundedArrayView<const float, Rank> VelocityX,
                   BoundedArrayView<const float, Rank> VelocityY, std::int32_t* STAT,
                   const VelocityTexts& texts) {
    if (!HDFObjIdle(Obj, STAT)) return;
    T_HDFOutput& obj = *Obj;
    const ArrayBounds<Rank> ranges = ItemRanges<Rank>(obj);
    // Both arrays checked before anything is written, and before the lock: a
    // stop leaves the file and the instance as they were.
    CheckRanges<Rank>(ranges, VelocityX.Bounds(), texts.Routine, "VelocityX");
    CheckRanges<Rank>(ranges, VelocityY.Bounds(), texts.Routine, "VelocityY");
    const std::string parentName(TrimRight(obj.VGName));
    const Components names = ComponentsOf(parentName, texts);
    const std::array<std::string, 2> components{std::string(names.First), std::string(names.Second)};
    CheckReferenceNumbers(obj, texts.Guarded, {.Groups = components});
    Write_Lock(Obj);

    std::int32_t parentRef = hdf4::FindGroup(obj.FileID, parentName, hdf4::Unchecked);
    obj.VGRef = parentRef;
    if (parentRef == 0) parentRef = MakeGroups(obj, parentName, names, texts);

    obj.VGClass = "Auxilary";
    const auto writeComponent = [&](std::string_view group, BoundedArrayView<const float, Rank> field) {
        obj.VGName = std::string(group);
        obj.SDSName = "NotDefined";
        if constexpr (Rank == 2) HDFWriteScalar2D_1(obj, field);
        else HDFWriteScalar3D_1(obj, field);
    };
    writeComponent(names.First, VelocityX);
    writeComponent(names.Second, VelocityY);

    // The parent group takes the largest speed and counts the instant; the
    // record then goes back to describing the second component group.
    const float speed = LargestSpeed<Rank>(ranges, VelocityX, VelocityY);
    const std::int32_t componentRef = obj.VGRef, componentID = obj.VGID;
    obj.VGRef = parentRef;
    UpdateMinMax(obj, speed);
    UpdateNumbersOfInstants(obj);
    obj.VGRef = componentRef;
    obj.VGID = componentID;

    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace

void HDFWriteHorizontalVelocity2D(T_HDFOutput* Obj, BoundedArrayView<const float, 2> VelocityX,
                                  BoundedArrayView<const float, 2> VelocityY, std::int32_t* STAT) {
    WriteVelocity<2>(Obj, VelocityX, VelocityY, STAT, Velocity2D);
}

void HDFWriteHorizontalVelocity(T_HDFOutput* Obj, BoundedArrayView<const float, 3> VelocityX,
                                BoundedArrayView<const float, 3> VelocityY, std::int32_t* STAT) {
    WriteVelocity<3>(Obj, VelocityX, VelocityY, STAT, Velocity3D);
}

}  // namespace morvik
