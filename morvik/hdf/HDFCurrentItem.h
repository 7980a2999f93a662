#pragma once
// The description of the current item of an HDF instance (the group, the
// data set's name, units, fill value, instant, item code and the bounds of
// its array), which the writers and the reader take from the instance, and
// three small group and data-set operations of the same module.
//
// Texts are stored with leading and trailing blanks removed, cut at
// HDFItemNameLength characters. The one-field setters check nothing and take
// no lock (a null instance is left alone); HDFSetCurrentItem, HDFGetSDSRef,
// HDFCreateVG and HDFInsertVGtoVG need an idle instance: otherwise they do
// nothing and STAT is the ready code. Failed HDF4 calls are fatal.
// HDFCreateVG and HDFInsertVGtoVG refuse, before anything is written, a
// call whose file could not close within HDF4's reference numbers
// (HDFReferenceNumbers.h).

#include <cstdint>
#include <optional>
#include <string_view>

#include "hdf/HDFFileInstance.h"

namespace morvik {

void SetVGName(T_HDFOutput* Obj, std::string_view VGName);
void SetVGClass(T_HDFOutput* Obj, std::string_view VGClass);
void SetSDSName(T_HDFOutput* Obj, std::string_view SDSName);
void SetSDSUnits(T_HDFOutput* Obj, std::string_view Units);
void SetInstant(T_HDFOutput* Obj, std::int32_t Instant);
void SetItemCode(T_HDFOutput* Obj, std::int32_t ItemCode);
void SetFillValue(T_HDFOutput* Obj, float FillValue);
void SetILB(T_HDFOutput* Obj, std::int32_t ILB);
void SetIUB(T_HDFOutput* Obj, std::int32_t IUB);
void SetJLB(T_HDFOutput* Obj, std::int32_t JLB);
void SetJUB(T_HDFOutput* Obj, std::int32_t JUB);
void SetKLB(T_HDFOutput* Obj, std::int32_t KLB);
void SetKUB(T_HDFOutput* Obj, std::int32_t KUB);

// The optional arguments of HDFSetCurrentItem, in its order; an absent one
// leaves its field unchanged:
//   HDFSetCurrentItem(obj, {.VGName = "Salinity", .ILB = 1, .IUB = ni});
struct CurrentItemFields {
    std::optional<std::string_view> VGName = std::nullopt;
    std::optional<std::string_view> VGClass = std::nullopt;
    std::optional<std::int32_t> Instant = std::nullopt;
    std::optional<std::int32_t> ItemCode = std::nullopt;
    std::optional<std::string_view> SDSName = std::nullopt;
    std::optional<std::string_view> Units = std::nullopt;
    std::optional<float> FillValue = std::nullopt;
    std::optional<std::int32_t> ILB = std::nullopt;
    std::optional<std::int32_t> IUB = std::nullopt;
    std::optional<std::int32_t> JLB = std::nullopt;
    std::optional<std::int32_t> JUB = std::nullopt;
    std::optional<std::int32_t> KLB = std::nullopt;
    std::optional<std::int32_t> KUB = std::nullopt;
};

// Stores every present field through its setter; STAT 0.
void HDFSetCurrentItem(T_HDFOutput* Obj, const CurrentItemFields& Fields, std::int32_t* STAT = nullptr);

// The reference number of the first data set named SDSName (trailing blanks
// removed), or -1 when the file holds no data set of that name; STAT 0.
void HDFGetSDSRef(T_HDFOutput* Obj, std::string_view SDSName, std::int32_t& SDSRef,
                  std::int32_t* STAT = nullptr);

// Creates a group named Name (blanks around it removed), without a class,
// returns its reference in VGRef and, with ParentRef, puts it into that
// group; STAT 0.
void HDFCreateVG(T_HDFOutput* Obj, std::string_view Name, std::int32_t& VGRef,
                 std::optional<std::int32_t> ParentRef = std::nullopt, std::int32_t* STAT = nullptr);

// Puts the group ChildRef into the group ParentRef; STAT 0.
void HDFInsertVGtoVG(T_HDFOutput* Obj, std::int32_t ParentRef, std::int32_t ChildRef,
                     std::int32_t* STAT = nullptr);

}  // namespace morvik
