// Operations of the simulation and the expected power that the parameter panel and the settings
// commands call. The simulation job and the efficiency-curve diagrams replace these bodies; until
// then no simulation result exists, so the simulate calls are never reached.
#include "umain.h"

#include "options.h"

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
