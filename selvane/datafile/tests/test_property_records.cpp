/*
 * Tests the module's current-property state: the not-set marker and units constants, whole records
 * passed in and out by copy, and the selected name and data folder. The fixture resets the state
 * after each test, so values set in one test never reach another.
 */
#include "datafile/PropertyRecords.h"

#include <gtest/gtest.h>

using namespace selvane;

class PropertyRecords : public ::testing::Test {
protected:
    // Without this reset, the empty-state checks would see the record and name left by an earlier
    // test.
    void TearDown() override { ModuleProperty_Reset(); }
};

TEST_F(PropertyRecords, NotSetValueIsTheSingleNearestToMinus9Point9E16) {
    // Comparing to float(-9.9E+16) pins the constant to the float nearest that double value.
    EXPECT_EQ(NotSetValue, float(-9.9E+16));
    EXPECT_EQ(std::string(TemperatureUnits), std::string("\xBA"
                                                         "C"));
    // Exactly two bytes shows the first character is stored as one byte rather than as a multibyte
    // sequence.
    EXPECT_EQ(std::string(TemperatureUnits).size(), 2u);
}

TEST_F(PropertyRecords, CopiesAreWholeAndIndependent) {
    PropertyRecord record;
    record.Identity.Name = "temperature";
    record.Identity.Units = TemperatureUnits;
    record.Initialization.MinValue = NotSetValue;
    record.Output.StatisticsFile = "stats.hdf";
    ModuleProperty_SetPropertyRecord(record);
    // Changing the local record after the set must not reach the stored one, so the setter keeps
    // its own copy.
    record.Identity.Name = "changed after set";

    PropertyRecord copy;
    ModuleProperty_GetPropertyRecord(copy);
    EXPECT_EQ(copy.Identity.Name, "temperature");
    EXPECT_EQ(copy.Output.StatisticsFile, "stats.hdf");
    copy.Identity.Name = "changed copy";
    // The record handed back is separate too: editing it leaves the module's current property as
    // it was.
    EXPECT_EQ(ModuleProperty_CurrentProperty().Identity.Name, "temperature");

    AdvectionDiffusionRecord advection;
    advection.BoundaryConditionFlags[6] = true;
    advection.SchmidtBackgroundV = 1E-08f;
    ModuleProperty_SetAdvectionDiffusionRecord(advection);
    AdvectionDiffusionRecord advectionCopy;
    ModuleProperty_GetAdvectionDiffusionRecord(advectionCopy);
    EXPECT_TRUE(advectionCopy.BoundaryConditionFlags[6]);
    EXPECT_EQ(advectionCopy.SchmidtBackgroundV, 1E-08f);

    FreeVerticalMovementRecord settling;
    settling.WSValue = NotSetValue;
    settling.FreeVertImpExp = 1;
    ModuleProperty_SetFreeVerticalMovementRecord(settling);
    FreeVerticalMovementRecord settlingCopy;
    ModuleProperty_GetFreeVerticalMovementRecord(settlingCopy);
    EXPECT_EQ(settlingCopy.WSValue, NotSetValue);
    EXPECT_EQ(settlingCopy.FreeVertImpExp, 1);
}

TEST_F(PropertyRecords, ModuleStateStartsEmptyAndHoldsTheSelectedName) {
    EXPECT_EQ(ModuleProperty_GetSelectedPropertyName(), "");
    EXPECT_EQ(ModuleProperty_CurrentProperty().Identity.Name, "");
    EXPECT_FALSE(ModuleProperty_CurrentProperty().Processes.AdvectionDiffusion);
    ModuleProperty_SetSelectedPropertyName("oxygen");
    std::string name;
    ModuleProperty_GetSelectedPropertyName(name);
    EXPECT_EQ(name, "oxygen");
    ModuleProperty_SetDataFolder("/other/");
    std::string folder;
    ModuleProperty_GetDataFolder(folder);
    EXPECT_EQ(folder, "/other/");
}
