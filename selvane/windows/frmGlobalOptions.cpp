/*
 * Edits two global keywords of the data file: the reference density and the density formula.
 * Form_Load re-reads the file, fills the density box, and selects the formula option through the
 * same handlers the user's clicks run. Those handlers keep the three member flags matched to the
 * checked option, with at most one of them true. OK checks the density text, writes both keywords
 * in turn, and closes the window only when both writes succeed.
 */
#include "windows/frmGlobalOptions.h"

#include "ui_frmGlobalOptions.h"

#include "datafile/DataFile.h"
#include "datafile/DataFileRewrite.h"
#include "datafile/MessageBox.h"
#include "datafile/NumberFormat.h"
#include "windows/ParameterBoxes.h"
#include "windows/TextBoxNumbers.h"
#include "windows/Topmost.h"
#include "windows/WindowControls.h"
#include "windows/WindowSetup.h"

namespace selvane {
namespace {

constexpr float DefaultReferenceDensity = 1027;
// 2 is Unesco, the formula selected when DENSITY_METHOD is absent.
constexpr std::int16_t DefaultDensityMethod = 2;

// Density formula codes of DENSITY_METHOD; 0 is written when none is chosen.
constexpr int Leendertse = 1;
constexpr int Unesco = 2;
constexpr int Linear = 3;
constexpr int NoMethod = 0;

}  // namespace

frmGlobalOptions::frmGlobalOptions(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmGlobalOptions>()) {
    SetUpWindow(*this, *ui);

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmGlobalOptions::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmGlobalOptions::cmdCancel_Click);
    ConnectOption(ui->optLeendertse, this, &frmGlobalOptions::optLeendertse_Click);
    ConnectOption(ui->optUnesco, this, &frmGlobalOptions::optUnesco_Click);
    ConnectOption(ui->optLinear, this, &frmGlobalOptions::optLinear_Click);

    Form_Load();
}

frmGlobalOptions::~frmGlobalOptions() = default;

void frmGlobalOptions::Form_Load() {
    MakeTopmost(*this);
    // Re-read first so the window shows what the file holds now.
    ModuleDataHandler_ReReadUntilClean();
    LoadGlobalOptions();
}

void frmGlobalOptions::LoadGlobalOptions() {
    density = GlobalSingle("REFERENCE_DENSITY", DefaultReferenceDensity);
    ui->txtboxDensity->setText(TextBoxNumberText(density));

    // A file holding DENSITY_METHOD 4 leaves all three flags false, and OK then writes 0.
    switch (GlobalInteger("DENSITY_METHOD", DefaultDensityMethod)) {
        case Leendertse:
            optLeendertse_Click();
            break;
        case Unesco:
            optUnesco_Click();
            break;
        case Linear:
            optLinear_Click();
            break;
        default:
            break;  // an unknown code selects no formula
    }
}

void frmGlobalOptions::optLeendertse_Click() {
    Select(ui->optLeendertse);
    leendertse = true;
    // Clearing the other two flags keeps at most one true, matching the single checked option.
    unesco = linear = false;
}

void frmGlobalOptions::optUnesco_Click() {
    Select(ui->optUnesco);
    unesco = true;
    leendertse = linear = false;
}

void frmGlobalOptions::optLinear_Click() {
    Select(ui->optLinear);
    linear = true;
    leendertse = unesco = false;
}

void frmGlobalOptions::cmdOK_Click() {
    bool ok = false;
    SaveGlobalOptions(ok);
    if (ok) accept();
}

void frmGlobalOptions::cmdCancel_Click() { reject(); }

void frmGlobalOptions::SaveGlobalOptions(bool& ok) {
    // Reset first so every early return reports failure.
    ok = false;
    const QString text = ui->txtboxDensity->text();
    if (text.isEmpty()) {
        ShowMessage("Please fill with water density value.", MessageIcon::Exclamation);
        return;
    }
    // Text that is no number is refused too: writing 0 as the density of
    // sea water would spoil the model run without a word.
    const std::optional<float> value = LocaleNumberValue(text);
    if (!value) {
        ShowMessage("Please fill with a numeric water density value.", MessageIcon::Exclamation);
        return;
    }
    density = *value;
    // If this write fails, DENSITY_METHOD isn't attempted and the window stays open.
    if (!ModuleDataHandler_SetGlobalKeyword("REFERENCE_DENSITY", FormatShortDecimal(density))) return;

    // The flags are tested in order, but the handlers keep at most one of them set.
    const int code = leendertse ? Leendertse : unesco ? Unesco : linear ? Linear : NoMethod;
    if (!ModuleDataHandler_SetGlobalKeyword("DENSITY_METHOD", FormatShortDecimal(code))) return;
    ok = true;
}

}  // namespace selvane
