// Operations of the data sets, the simulation and the expected power that the parameter panel and
// the settings commands call. The data-set import, the simulation job and the efficiency-curve
// diagrams replace these bodies; until then no data set can hold points and no simulation result
// exists, so the re-load and simulate calls are never reached.
#include "umain.h"

#include "options.h"

void TFrmMain::LoadOwnPVData() {}

void TFrmMain::LoadTemperatureData(bool) {}

void TFrmMain::LoadWindSpeedData(bool) {}

void TFrmMain::LoadModuleTemperatureData(bool) {}

void TFrmMain::LoadGlobalTiltedIrradianceData(bool) {}

void TFrmMain::LoadMeasuredGHIData(bool) {}

void TFrmMain::Simulate() {}

// Reads the curve; drawing it on ImageInverter belongs to the expected-power work.
void TFrmMain::LoadInverterEfficiencyCurve(int32_t& Status) {
    InverterEfficiencyCurve->Init();
    InverterEfficiencyCurve->LoadFromFile(Options->InverterEfficiencyCurvePath, 2, Status);
}

// Reads the curve; drawing it on ImageModule belongs to the expected-power work.
void TFrmMain::LoadModuleEfficiencyCurve(int32_t& Status) {
    ModuleEfficiencyCurve->Init();
    ModuleEfficiencyCurve->LoadFromFile(Options->ModuleEfficiencyCurvePath, 2, Status);
}
