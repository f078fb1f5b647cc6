// The parameter panel: filling it from the settings, reading and checking it back, the keystroke
// filters of the numeric edits and the handlers that re-load data when a time zone changes.
#include "umain.h"

#include "document/plantdocument.h"

#include "inifile.h"
#include "options.h"
#include "options_limits.h"

#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "My/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

using namespace sunvera;

namespace {

// An efficiency-curve path that names a folder (the program folder, where its open dialog starts
// while no curve was chosen) shows as an empty field; an empty field keeps that folder.
void ShowCurvePath(QLineEdit* edit, const std::string& path) {
    edit->setText(DirExist(path) ? QString() : QString::fromStdString(path));
}
void ReadCurvePath(const QLineEdit* edit, std::string& path) {
    const std::string text = edit->text().toStdString();
    // An empty field is ambiguous, and the old path decides. If it names a folder, that folder
    // stays; if it names a file, the user has cleared the field and the path becomes empty. Text
    // in the field replaces the path in both cases.
    if (!text.empty() || !DirExist(path)) {
        path = text;
    }
}

// Reads text as a real by ParseNumber; infinite and not-a-number values are refused too.
bool ReadReal(const QLineEdit* edit, double& value) {
    double v = 0;
    int status = 0;
    ParseNumber(edit->text().toStdString(), v, status);
    if (status != 0 || !std::isfinite(v)) {
        return false;
    }
    // The caller's value is written only after both checks, so a refused text leaves it unchanged.
    value = v;
    return true;
}

// Reads text as a plain signed whole number (blanks around it allowed).
bool ReadInteger(const QLineEdit* edit, int32_t& value) {
    // Callers go by the returned flag and put in 0 themselves after a refusal, so they do not
    // depend on what value holds then.
    return StrToInt32(CutSurroundingSpaces(edit->text().toStdString()), value);
}

// One edit of the panel together with the option it fills. Field is a reference, so reading a row
// writes straight into the settings. Accepts is a plain function pointer, which a lambda with
// captures would not fit.
struct TRealRow {
    QLineEdit* Edit;
    double& Field;
    bool (*Accepts)(double);
    const char* Message;                // for a text that is no number, and for a refused value
    const char* RangeMessage = nullptr; // for a refused value when it differs
};

// For rows without a range. Infinite and not-a-number values do not get this far, as ReadReal has
// refused them.
bool AnyValue(double) {
    return true;
}

// Reads one real row: a number is stored even when out of range; a refusal shows the row's message.
bool ReadRealRow(const TRealRow& row) {
    double v = 0;
    const bool isNumber = ReadReal(row.Edit, v);
    if (isNumber) {
        row.Field = v;
    }
    // The range test runs only for a real number; after an unreadable text v is still 0 and would
    // be judged in its place.
    if (isNumber && row.Accepts(v)) {
        return true;
    }
    // For the latitude row, "abc" shows "Latitude must be a real value." and a number outside the
    // range shows LatitudeLimit.Message. A row without a RangeMessage shows Message in both cases.
    ErrorMessage(isNumber && row.RangeMessage ? row.RangeMessage : row.Message, "Error");
    return false;
}

// Stops at the first refusal, so the user gets one message at a time and the options of the later
// rows keep their old values.
bool ReadRealRows(std::initializer_list<TRealRow> rows) {
    for (const TRealRow& row : rows) {
        if (!ReadRealRow(row)) {
            return false;
        }
    }
    return true;
}

// Reads a time-zone edit into field (0 after a refusal); Status 0 or 1.
void ReadTimeZone(const QLineEdit* edit, int32_t& field, const char* message, int32_t& Status) {
    int32_t v = 0;
    if (!ReadInteger(edit, v)) {
        field = 0;
        ErrorMessage(message, "Error");
        Status = 1;
        return;
    }
    field = v;
    Status = 0;
}

bool HoldsUsableData(const TCurve* curve) {
    return curve && curve->OK;
}

QString Real(double v) {
    return QString::fromStdString(FormatGeneral(v, 15));
}

// The text is set after the up-down, so the edit ends up with the stored zone whatever SetPosition
// may have written there. These calls can fire change handlers, which is why SetFormValues holds
// m_fillingPanel meanwhile.
void SetTimeZone(TUpDown* upDown, QLineEdit* edit, QCheckBox* daylightSaving, int32_t zone, bool dst) {
    upDown->SetPosition(zone);
    edit->setText(QString::number(zone));
    daylightSaving->setChecked(dst);
}

} // namespace

// Simulate calls this before it writes the job and gives up when Status is not 0. The fields are
// read in a fixed order up to the first refusal. Nothing is rolled back: what was read before it
// is already in Options, and the rest keeps its old values.
void TFrmMain::GetFormValues(int32_t& Status) {
    Status = 0;
    TOptions& o = *Options;
    // The || skips GetPVPeakPower once a row has been refused, so a second message does not follow
    // the first.
    if (!ReadRealRows({
            {EdLongitude, o.Longitude, AnyValue, "Longitude must be a real value."},
            {EdLatitude, o.Latitude, LatitudeLimit.Accepts, "Latitude must be a real value.", LatitudeLimit.Message},
            {EdAltitude, o.Altitude, AnyValue, "Altitude must be a real value."},
            {EdTemperature, o.Temperature, AnyValue, "Temperature must be a real value."},
            {EdWindSpeed, o.WindSpeed, AnyValue, "Wind speed must be a real value."},
            {EdPVAzimuth, o.PVAzimuth, PVAzimuthLimit.Accepts, PVAzimuthLimit.Message},
            {EdPVTilt, o.PVTilt, PVTiltLimit.Accepts, PVTiltLimit.Message},
        }) ||
        !GetPVPeakPower()) {
        Status = 1;
        return;
    }
    // The list counts from 0 and PVType from 1, so the first entry is stored as 1. With nothing
    // selected the index is -1 and PVType becomes 0. SetFormSwitches subtracts the 1 again.
    o.PVType = CBPVType->currentIndex() + 1;
    if (!ReadRealRows({
            {EdPVTemperatureCoefficient, o.PVTemperatureCoefficient, PVTemperatureCoefficientLimit.Accepts,
             PVTemperatureCoefficientLimit.Message},
            {EdAlbedo, o.Albedo, AlbedoLimit.Accepts, AlbedoLimit.Message},
        }) ||
        !GetInverterEfficiency()) {
        Status = 1;
        return;
    }
    GetFormTimeZones(Status);
    if (Status != 0) {
        return;
    }
    GetFormSwitchesAndLimits(Status);
}

// Rows 13 to 18: each data set's time zone, then its daylight-saving flag.
void TFrmMain::GetFormTimeZones(int32_t& Status) {
    TOptions& o = *Options;
    // Each entry joins the method that reads a zone with the box and the option of the same data
    // set, so the loop below treats all sets alike. A new set needs a getter of this signature and
    // one more entry.
    const struct {
        void (TFrmMain::*Getter)(int32_t&);
        QCheckBox* DaylightSaving;
        bool& Field;
    } sets[] = {
        {&TFrmMain::GetPVDataTimeZone, ChBPVDataDaylightSaving, o.PVDataDaylightSaving},
        {&TFrmMain::GetTemperatureDataTimeZone, ChBTemperatureDataDaylightSaving, o.TemperatureDataDaylightSaving},
        {&TFrmMain::GetWindSpeedDataTimeZone, ChBWindSpeedDataDaylightSaving, o.WindSpeedDataDaylightSaving},
        {&TFrmMain::GetModuleTemperatureDataTimeZone, ChBModuleTemperatureDataDaylightSaving,
         o.ModuleTemperatureDataDaylightSaving},
        {&TFrmMain::GetGlobalTiltedIrradianceDataTimeZone, ChBGlobalTiltedIrradianceDataDaylightSaving,
         o.GlobalTiltedIrradianceDataDaylightSaving},
        {&TFrmMain::GetMeasuredGHIDataTimeZone, ChBMeasuredGHIDataDaylightSaving, o.MeasuredGHIDataDaylightSaving},
    };
    for (const auto& set : sets) {
        (this->*set.Getter)(Status);
        // If the wind speed zone is refused, the PV and temperature sets are already stored, the
        // wind speed zone is 0, and its daylight-saving flag and all later sets are unchanged.
        if (Status != 0) {
            return;
        }
        set.Field = set.DaylightSaving->isChecked();
    }
}

// Rows 19 to 29: the switches, the inverter limit, the curve paths, the unit and the time step.
void TFrmMain::GetFormSwitchesAndLimits(int32_t& Status) {
    // Status is written here only on a refusal, so it has to be 0 on entry; GetFormValues makes
    // sure of that by returning early otherwise.
    TOptions& o = *Options;
    o.UseIAM = ChBUseIAM->isChecked();
    // A ticked box counts only while usable GTI data are loaded. Without them the option becomes
    // false although the box stays ticked.
    o.UseGTI = ChBUseGTI->isChecked() && HoldsUsableData(&m_document->GlobalTiltedIrradianceData);
    o.UseInverterEfficiencyCurve = ChBUseInverterEfficiencyCurve->isChecked();
    o.UseModuleEfficiencyCurve = ChBUseModuleEfficiencyCurve->isChecked();
    o.CorrectWithMeasuredGHIData = ChBCorrectWithMeasuredGHIData->isChecked();
    o.AverageGHITimeIntervals = ChBAverageGHITimeIntervals->isChecked();
    if (!ReadRealRow(
            {EdMaxInverterPower, o.MaxInverterPower, MaxInverterPowerLimit.Accepts, MaxInverterPowerLimit.Message})) {
        Status = 1;
        return;
    }
    // The paths, the unit and the time step are read only after the inverter limit was accepted;
    // the switches above are stored in either case.
    ReadCurvePath(EdInverterEfficiencyCurvePath, o.InverterEfficiencyCurvePath);
    ReadCurvePath(EdModuleEfficiencyCurvePath, o.ModuleEfficiencyCurvePath);
    o.PVDataFileUnitkW = RBkW->isChecked();
    int32_t steps = 0;
    const bool isInteger = ReadInteger(EdMinTimeSteps, steps);
    // "abc" stores 0 and is refused, "-5" stores -5 and is refused, and "0" is accepted. The test
    // below needs isInteger as well, because the 0 of an unreadable text would pass as a valid
    // number.
    o.MinTimeSteps = isInteger ? steps : 0;
    if (!isInteger || steps < 0) {
        ErrorMessage(MinTimeStepsLimit.Message, "Error");
        Status = 1;
    }
}

// Reads this one field without touching the rest of the panel and returns true if the value was
// accepted. The single message serves both for a text that is no number and for a value out of
// range.
bool TFrmMain::GetPVPeakPower() {
    return ReadRealRow({EdPVPeakPower, Options->PVPeakPower, PVPeakPowerLimit.Accepts, PVPeakPowerLimit.Message});
}

bool TFrmMain::GetInverterEfficiency() {
    return ReadRealRow({EdInverterEfficiency, Options->InverterEfficiency, InverterEfficiencyLimit.Accepts,
                        InverterEfficiencyLimit.Message});
}

// This method and the five zone getters after it share one signature, which the table in
// GetFormTimeZones relies on to call them through a member pointer.
void TFrmMain::GetPVDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdPVDataTimeZone, Options->PVDataTimeZone, PVDataTimeZoneLimit.Message, Status);
}

void TFrmMain::GetTemperatureDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdTemperatureDataTimeZone, Options->TemperatureDataTimeZone, TemperatureDataTimeZoneLimit.Message,
                 Status);
}

void TFrmMain::GetWindSpeedDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdWindSpeedDataTimeZone, Options->WindSpeedDataTimeZone, WindSpeedDataTimeZoneLimit.Message, Status);
}

void TFrmMain::GetModuleTemperatureDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdModuleTemperatureDataTimeZone, Options->ModuleTemperatureDataTimeZone,
                 ModuleTemperatureDataTimeZoneLimit.Message, Status);
}

void TFrmMain::GetGlobalTiltedIrradianceDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdGlobalTiltedIrradianceDataTimeZone, Options->GlobalTiltedIrradianceDataTimeZone,
                 GlobalTiltedIrradianceDataTimeZoneLimit.Message, Status);
}

void TFrmMain::GetMeasuredGHIDataTimeZone(int32_t& Status) {
    ReadTimeZone(EdMeasuredGHIDataTimeZone, Options->MeasuredGHIDataTimeZone, MeasuredGHIDataTimeZoneLimit.Message,
                 Status);
}

void TFrmMain::SetFormValues() {
    // Change handlers that fire while the panel fills run their re-derivation or simulation after it.
    m_fillingPanel = true;
    const TOptions& o = *Options;
    EdLongitude->setText(Real(o.Longitude));
    EdLatitude->setText(Real(o.Latitude));
    EdAltitude->setText(Real(o.Altitude));
    EdPVAzimuth->setText(Real(o.PVAzimuth));
    EdTemperature->setText(Real(o.Temperature));
    EdWindSpeed->setText(Real(o.WindSpeed));
    EdPVTilt->setText(Real(o.PVTilt));
    SetTimeZone(UDPVDataTimeZone, EdPVDataTimeZone, ChBPVDataDaylightSaving, o.PVDataTimeZone, o.PVDataDaylightSaving);
    SetTimeZone(UDTemperatureDataTimeZone, EdTemperatureDataTimeZone, ChBTemperatureDataDaylightSaving,
                o.TemperatureDataTimeZone, o.TemperatureDataDaylightSaving);
    SetTimeZone(UDWindSpeedDataTimeZone, EdWindSpeedDataTimeZone, ChBWindSpeedDataDaylightSaving,
                o.WindSpeedDataTimeZone, o.WindSpeedDataDaylightSaving);
    SetTimeZone(UDModuleTemperatureDataTimeZone, EdModuleTemperatureDataTimeZone,
                ChBModuleTemperatureDataDaylightSaving, o.ModuleTemperatureDataTimeZone,
                o.ModuleTemperatureDataDaylightSaving);
    SetTimeZone(UDGlobalTiltedIrradianceDataTimeZone, EdGlobalTiltedIrradianceDataTimeZone,
                ChBGlobalTiltedIrradianceDataDaylightSaving, o.GlobalTiltedIrradianceDataTimeZone,
                o.GlobalTiltedIrradianceDataDaylightSaving);
    SetTimeZone(UDMeasuredGHIDataTimeZone, EdMeasuredGHIDataTimeZone, ChBMeasuredGHIDataDaylightSaving,
                o.MeasuredGHIDataTimeZone, o.MeasuredGHIDataDaylightSaving);
    EdMeasuredGHIDataTimeZone->setVisible(true);
    UDMeasuredGHIDataTimeZone->setVisible(true);
    ChBMeasuredGHIDataDaylightSaving->setVisible(true);
    ChBAverageGHITimeIntervals->setChecked(o.AverageGHITimeIntervals);
    SetZoneBoxes();
    SetFormSwitches();
    // The flag has to be cleared before the pending work starts, or changes made by that work
    // would still count as part of the filling. A return added further up would leave it set.
    m_fillingPanel = false;
    RunPendingReruns();
}

// The second half of SetFormValues: limits, module data, switches, paths, unit and time step.
void TFrmMain::SetFormSwitches() {
    const TOptions& o = *Options;
    EdMaxInverterPower->setText(Real(o.MaxInverterPower));
    EdInverterEfficiency->setText(Real(o.InverterEfficiency));
    EdPVTemperatureCoefficient->setText(Real(o.PVTemperatureCoefficient));
    EdAlbedo->setText(Real(o.Albedo));
    EdPVPeakPower->setText(Real(o.PVPeakPower));
    // Undoes the shift made when reading: PVType 1 selects index 0. A PVType of 0 gives -1, which
    // clears the selection.
    CBPVType->setCurrentIndex(o.PVType - 1);
    ChBUseIAM->setChecked(o.UseIAM);
    ChBUseGTI->setChecked(o.UseGTI);
    // The tick follows the option and the enabled state follows the data, so the box can be ticked
    // and disabled at once. GetFormSwitchesAndLimits tests the data again for that reason.
    ChBUseGTI->setEnabled(HoldsUsableData(&m_document->GlobalTiltedIrradianceData));
    ChBUseInverterEfficiencyCurve->setChecked(o.UseInverterEfficiencyCurve);
    ChBUseModuleEfficiencyCurve->setChecked(o.UseModuleEfficiencyCurve);
    ChBCorrectWithMeasuredGHIData->setVisible(true);
    ChBCorrectWithMeasuredGHIData->setChecked(o.CorrectWithMeasuredGHIData);
    // Averaging can be switched only while the correction with measured GHI is on. Disabling the
    // box does not clear its tick.
    ChBAverageGHITimeIntervals->setEnabled(o.CorrectWithMeasuredGHIData);
    ShowCurvePath(EdInverterEfficiencyCurvePath, o.InverterEfficiencyCurvePath);
    ShowCurvePath(EdModuleEfficiencyCurvePath, o.ModuleEfficiencyCurvePath);
    RBkW->setChecked(o.PVDataFileUnitkW);
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive group.
    // Going from kW to W, the line above alone would change nothing; checking RBW makes the
    // switch.
    RBW->setChecked(!o.PVDataFileUnitkW);
    EdMinTimeSteps->setText(QString::number(o.MinTimeSteps));
}
