/*
 * Keeps two pieces of process-wide state in function-local statics: the file-name index name and a
 * property list of parallel name and identifier vectors. The list is filled from PropertyTable on
 * the first call of any look-up or of AddPropList, since each goes through ConstructPropList
 * first, and is then checked for repeated names or identifiers. Look-ups scan the vectors in order
 * and return the first match. Entries appended later go to the end and never replace or remove one
 * already there.
 */
#include "base/GlobalData.h"

#include <algorithm>
#include <vector>

#include "base/FixedText.h"
#include "base/RunTime.h"

namespace morvik {

namespace {

// Names are compared only within their first 128 characters, as ListedName cuts them.
constexpr std::size_t PropertyNameLength = 128;

struct PropertyEntry {
    std::int32_t Identifier;
    std::string_view Name;
};

// The list in its order; three places depart from the order of the
// identifiers (25 after 17, 114 after 103, 115 to 117 last).
constexpr PropertyEntry PropertyTable[] = {
    {1, "temperature"},
    {2, "salinity"},
    {3, "phytoplankton"},
    {4, "zooplankton"},
    {5, "particulate organic phosphorus"},
    {6, "dissolved refractory organic phosphorus"},
    {7, "dissolved non-refractory organic phosphorus"},
    {8, "inorganic phosphorus"},
    {9, "particulate organic nitrogen"},
    {10, "dissolved refractory organic nitrogen"},
    {11, "dissolved non-refractory organic nitrogen"},
    {12, "ammonia"},
    {13, "nitrate"},
    {14, "nitrite"},
    {15, "biochemical oxygen demand"},
    {16, "oxygen"},
    {17, "cohesive sediment"},
    {25, "fecal coliforms"},
    {18, "oil"},
    {19, "ciliate"},
    {20, "bacteria"},
    {21, "particulate arsenic"},
    {22, "dissolved arsenic"},
    {23, "larvae"},
    {24, "age"},
    {26, "fish"},
    {27, "fish food"},
    {28, "macroalgae"},
    {29, "microphytobenthos"},
    {30, "particulated ammonia"},
    {31, "particulated refractory organic nitrogen"},
    {32, "nitrogen gas"},
    {33, "heterotrophic microorganism nitrogen"},
    {34, "anaerobic microorganism nitrogen"},
    {35, "autotrophic microorganism nitrogen"},
    {36, "anaerobic microorganism carbon"},
    {37, "autotrophic microorganism carbon"},
    {38, "heterotrophic microorganism carbon"},
    {39, "particulate organic carbon"},
    {40, "particulated refractory organic carbon"},
    {41, "generic property"},
    {50, "grossprod"},
    {51, "nutrientlim"},
    {52, "lightlim"},
    {53, "temperaturelim"},
    {101, "water level"},
    {102, "velocity U"},
    {103, "velocity V"},
    {114, "velocity W"},
    {104, "water flux X"},
    {105, "water flux Y"},
    {106, "coriolis X"},
    {107, "baroclinic force X"},
    {108, "horizontal transport X"},
    {109, "coriolis Y"},
    {110, "baroclinic force Y"},
    {111, "horizontal transport Y"},
    {112, "barotropic velocity U"},
    {113, "barotropic velocity V"},
    {10001, "N1_p"},
    {10002, "N3_n"},
    {10003, "N4_n"},
    {10004, "N5_s"},
    {10005, "N6_r"},
    {10006, "B1_c"},
    {10007, "B1_n"},
    {10008, "B1_p"},
    {10009, "P1_c"},
    {10010, "P2_c"},
    {10011, "P3_c"},
    {10012, "P4_c"},
    {10013, "P1_n"},
    {10014, "P2_n"},
    {10015, "P3_n"},
    {10016, "P4_n"},
    {10017, "P1_p"},
    {10018, "P2_p"},
    {10019, "P3_p"},
    {10020, "P4_p"},
    {10021, "P1_s"},
    {10022, "P2_s"},
    {10023, "P3_s"},
    {10024, "P4_s"},
    {10025, "PL_i"},
    {10026, "Z3_c"},
    {10027, "Z4_c"},
    {10028, "Z3_n"},
    {10029, "Z4_n"},
    {10030, "Z3_p"},
    {10031, "Z4_p"},
    {10032, "Z5_c"},
    {10033, "Z6_c"},
    {10034, "Z5_n"},
    {10035, "Z6_n"},
    {10036, "Z5_p"},
    {10037, "Z6_p"},
    {10038, "R1_c"},
    {10039, "R1_n"},
    {10040, "R1_p"},
    {10041, "R1_s"},
    {10042, "R6_c"},
    {10043, "R6_n"},
    {10044, "R6_p"},
    {10045, "R6_s"},
    {10046, "R6_m"},
    {10047, "O2_o"},
    {115, "shear velocity"},
    {116, "particulate contaminant"},
    {117, "dissolved contaminant"},
};

// A function-local static, so it is initialised on first use and shared by FileIndexName and
// SetFileIndexPath.
std::string& IndexName() {
    static std::string name = "nomfich.dat";
    return name;
}

// Names and Identifiers are parallel: entry i is Names[i] with Identifiers[i], and Append keeps
// both the same length.
struct PropertyList {
    bool FirstUse = true;
    std::vector<std::string> Names;  // trailing blanks removed
    std::vector<std::int32_t> Identifiers;

    void Append(std::int32_t identifier, std::string_view name) {
        Names.emplace_back(name);
        Identifiers.push_back(identifier);
    }

    // True when either the name or the identifier is taken, so an entry that clashes on only one
    // of them is still refused.
    bool Holds(std::string_view name, std::int32_t identifier) const {
        return std::find(Names.begin(), Names.end(), name) != Names.end() ||
               std::find(Identifiers.begin(), Identifiers.end(), identifier) != Identifiers.end();
    }
};

// A property name as the list holds it: a 128-character field without its
// trailing blanks.
std::string_view ListedName(std::string_view name) { return TrimRight(name.substr(0, PropertyNameLength)); }

// The same static pattern as IndexName; the list is never cleared, so it lasts for the whole
// process.
PropertyList& List() {
    static PropertyList list;
    return list;
}

}  // namespace

const std::string& FileIndexName() { return IndexName(); }

void SetFileIndexPath(std::string_view Path) {
    if (TrimBlanks(Path).empty()) return;
    // Only trailing blanks go, so "out  " becomes "out/nomfich.dat".
    IndexName() = std::string(TrimRight(Path)) + "/nomfich.dat";
}

void AddPropList(std::int32_t Identifier, std::string_view Name, std::int32_t& Count, bool LastCall) {
    // A caller's append goes after the built list, whenever it comes.
    ConstructPropList();
    // The entries go straight into the list, so the last call has nothing to
    // hand over: it never removes an entry.
    if (LastCall) return;
    PropertyList& list = List();
    // A caller's append never shadows an entry that the list already answers.
    const std::string_view name = ListedName(Name);
    if (!list.Holds(name, Identifier)) list.Append(Identifier, name);
    // Count is set even when the entry was refused, so it reports the list's current size.
    Count = static_cast<std::int32_t>(list.Names.size());
}

void ConstructPropList() {
    PropertyList& list = List();
    // FirstUse is cleared before the table is appended, so every later call, including those made
    // from the look-ups and AddPropList, returns here.
    if (!list.FirstUse) return;
    list.FirstUse = false;
    // The table's own repeats are left for the check below.
    for (const PropertyEntry& entry : PropertyTable) list.Append(entry.Identifier, ListedName(entry.Name));
    // Every pair i < j is compared on both name and identifier, so a repeat within the table
    // itself is caught too; any one clash stops the program.
    for (std::size_t i = 0; i < list.Names.size(); ++i) {
        for (std::size_t j = i + 1; j < list.Names.size(); ++j) {
            if (list.Names[i] == list.Names[j] || list.Identifiers[i] == list.Identifiers[j]) {
                StopProgram("ConstructPropList - GlobalData, ERR01");
            }
        }
    }
}

bool CheckPropertyName(std::string_view Name, std::int32_t* Identifier) {
    ConstructPropList();
    const PropertyList& list = List();
    // Only trailing blanks are removed from the probe, so " oxygen" and "Oxygen" are not found;
    // the first matching entry wins.
    const std::string_view name = TrimRight(Name);
    for (std::size_t i = 0; i < list.Names.size(); ++i) {
        if (list.Names[i] == name) {
            // Identifier is optional; with a null pointer the call only asks whether the name
            // exists.
            if (Identifier) *Identifier = list.Identifiers[i];
            return true;
        }
    }
    return false;
}

void GetPropertyName(std::int32_t Identifier, std::string& Name, std::int32_t& STAT) {
    // STAT is set to -99 first and overwritten only on a match, so an unknown identifier leaves it
    // at -99 and Name untouched.
    STAT = -99;
    ConstructPropList();
    const PropertyList& list = List();
    for (std::size_t i = 0; i < list.Identifiers.size(); ++i) {
        if (list.Identifiers[i] == Identifier) {
            Name = list.Names[i];
            STAT = 0;
            return;
        }
    }
}

// The count includes any entries appended by AddPropList.
std::int32_t PropertyListCount() {
    ConstructPropList();
    return static_cast<std::int32_t>(List().Names.size());
}

}  // namespace morvik
