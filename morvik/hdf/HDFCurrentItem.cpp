/*
 * Fills the current-item fields of an HDF instance and runs four group and data-set routines
 * through the HDF4 handles. Each one-field setter writes one member and leaves a null instance
 * alone. HDFSetCurrentItem, HDFGetSDSRef, HDFCreateVG and HDFInsertVGtoVG share one shape: check
 * HDFObjIdle and return early, leaving STAT as it set it; take the write lock; do the work;
 * unlock; report Success. A stop inside the work unwinds through the handles, which end their
 * access quietly.
 */
#include "hdf/HDFCurrentItem.h"

#include <string>

#include "HDFItem.h"
#include "base/FixedText.h"
#include "hdf/HDF4Calls.h"
#include "hdf/HDF4Handles.h"
#include "hdf/HDFReferenceNumbers.h"

namespace morvik {

namespace {

// The member pointer lets one helper serve all four text fields. Each text goes through StoredText
// with the HDFItemNameLength limit.
void SetText(T_HDFOutput* Obj, std::string T_HDFOutput::*field, std::string_view text) {
    if (Obj) Obj->*field = StoredText(text, HDFItemNameLength);
}

void SetNumber(T_HDFOutput* Obj, std::int32_t T_HDFOutput::*field, std::int32_t value) {
    if (Obj) Obj->*field = value;
}

}  // namespace

void SetVGName(T_HDFOutput* Obj, std::string_view VGName) { SetText(Obj, &T_HDFOutput::VGName, VGName); }
void SetVGClass(T_HDFOutput* Obj, std::string_view VGClass) { SetText(Obj, &T_HDFOutput::VGClass, VGClass); }
void SetSDSName(T_HDFOutput* Obj, std::string_view SDSName) { SetText(Obj, &T_HDFOutput::SDSName, SDSName); }
void SetSDSUnits(T_HDFOutput* Obj, std::string_view Units) { SetText(Obj, &T_HDFOutput::Units, Units); }
void SetInstant(T_HDFOutput* Obj, std::int32_t Instant) { SetNumber(Obj, &T_HDFOutput::Instant, Instant); }
void SetItemCode(T_HDFOutput* Obj, std::int32_t ItemCode) {
    SetNumber(Obj, &T_HDFOutput::ItemCode, ItemCode);
}
// FillValue is a float, so it cannot go through SetNumber, which takes only int32 members.
void SetFillValue(T_HDFOutput* Obj, float FillValue) {
    if (Obj) Obj->FillValue = FillValue;
}
void SetILB(T_HDFOutput* Obj, std::int32_t ILB) { SetNumber(Obj, &T_HDFOutput::ILB, ILB); }
void SetIUB(T_HDFOutput* Obj, std::int32_t IUB) { SetNumber(Obj, &T_HDFOutput::IUB, IUB); }
void SetJLB(T_HDFOutput* Obj, std::int32_t JLB) { SetNumber(Obj, &T_HDFOutput::JLB, JLB); }
void SetJUB(T_HDFOutput* Obj, std::int32_t JUB) { SetNumber(Obj, &T_HDFOutput::JUB, JUB); }
void SetKLB(T_HDFOutput* Obj, std::int32_t KLB) { SetNumber(Obj, &T_HDFOutput::KLB, KLB); }
void SetKUB(T_HDFOutput* Obj, std::int32_t KUB) { SetNumber(Obj, &T_HDFOutput::KUB, KUB); }

void HDFSetCurrentItem(T_HDFOutput* Obj, const CurrentItemFields& Fields, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    // Each present field is set on its own, in the struct's order. Fields with nothing given keep
    // their previous values.
    Write_Lock(Obj);
    if (Fields.VGName) SetVGName(Obj, *Fields.VGName);
    if (Fields.VGClass) SetVGClass(Obj, *Fields.VGClass);
    if (Fields.Instant) SetInstant(Obj, *Fields.Instant);
    if (Fields.ItemCode) SetItemCode(Obj, *Fields.ItemCode);
    if (Fields.SDSName) SetSDSName(Obj, *Fields.SDSName);
    if (Fields.Units) SetSDSUnits(Obj, *Fields.Units);
    if (Fields.FillValue) SetFillValue(Obj, *Fields.FillValue);
    if (Fields.ILB) SetILB(Obj, *Fields.ILB);
    if (Fields.IUB) SetIUB(Obj, *Fields.IUB);
    if (Fields.JLB) SetJLB(Obj, *Fields.JLB);
    if (Fields.JUB) SetJUB(Obj, *Fields.JUB);
    if (Fields.KLB) SetKLB(Obj, *Fields.KLB);
    if (Fields.KUB) SetKUB(Obj, *Fields.KUB);
    // The lock is released before the status is reported.
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFGetSDSRef(T_HDFOutput* Obj, std::string_view SDSName, std::int32_t& SDSRef, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    Write_Lock(Obj);
    // None of the results is tested: an unknown name selects nothing, and
    // the reference of nothing is Fail (-1).
    const std::int32_t index =
        hdf4::DataSetIndexOfName(Obj->SDID, std::string(TrimRight(SDSName)), hdf4::Unchecked);
    // With an index of Fail the handle is not open. CloseQuietly below then ends nothing, and a
    // selected data set has its access ended.
    hdf4::DataSet dataSet = hdf4::DataSet::Select(Obj->SDID, index, hdf4::Unchecked);
    SDSRef = hdf4::DataSetRef(dataSet.ID(), hdf4::Unchecked);
    dataSet.CloseQuietly();
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFCreateVG(T_HDFOutput* Obj, std::string_view Name, std::int32_t& VGRef,
                 std::optional<std::int32_t> ParentRef, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    // The check runs before the lock is taken and before the group is made, so a refused call
    // writes nothing.
    CheckReferenceNumbers(*Obj, HDFGuardedRoutine::CreateVG);
    Write_Lock(Obj);
    hdf4::Group group = AttachNewGroup(*Obj);
    hdf4::SetGroupName(group.ID(), std::string(TrimBlanks(Name)),
                       {"HDFCreateVG - ModuleHDFOutPut - Error 1"});
    // The reference is read while the new group is still attached, because the checked detach
    // comes last.
    VGRef = hdf4::GroupRef(group.ID(), hdf4::Unchecked);
    if (ParentRef) {
        // The parent is attached for writing without a check. A bad ParentRef shows up as
        // InsertGroup's Error 2.
        hdf4::Group parent = hdf4::Group::Attach(Obj->FileID, *ParentRef, "w", hdf4::Unchecked);
        hdf4::InsertGroup(parent.ID(), group.ID(), {"HDFCreateVG - ModuleHDFOutPut - Error 2"});
        // The parent is detached before the child. If either checked detach stops, the other
        // handle's destructor detaches it quietly.
        parent.Close({"HDFCreateVG - ModuleHDFOutPut - Error 3"});
    }
    group.Close({"HDFCreateVG - ModuleHDFOutPut - Error 4"});
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

void HDFInsertVGtoVG(T_HDFOutput* Obj, std::int32_t ParentRef, std::int32_t ChildRef, std::int32_t* STAT) {
    if (!HDFObjIdle(Obj, STAT)) return;
    // Refused only in a file whose close is already past the limit: a new
    // member takes no number.
    CheckReferenceNumbers(*Obj, HDFGuardedRoutine::InsertVGtoVG);
    Write_Lock(Obj);
    hdf4::Group parent = hdf4::Group::Attach(Obj->FileID, ParentRef, "w", hdf4::Unchecked);
    // The child is added by its tag and reference alone. It is never attached here, so it needs no
    // detach.
    hdf4::AddMember(parent.ID(), TagGroup, ChildRef, {"HDFInsertVGtoVG - ModuleHDFOutput - ERR01"});
    parent.Close({"HDFInsertVGtoVG - ModuleHDFOutput - ERR02"});
    Write_Unlock(Obj);
    SetStatus(STAT, StatusCode::Success);
}

}  // namespace morvik
