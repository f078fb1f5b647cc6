// Weather data matching: each weather series resampled onto the times of the own PV data, shown
// on its tab, and the constant air temperature and wind speed of the panel marked as replaced.
#include "controls.h"
#include "document/plantdocument.h"
#include "qtcanvas.h"
#include "umain.h"
#include "weathersets.h"

#include "My/curve.h"
#include "My/diagram.h"
#include "My/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QPalette>
#include <QTabWidget>

using namespace sunvera;

namespace {
constexpr std::uint32_t clGreyText = 0x808080;

// The edit's palette is copied, changed in one role and set back, so its other colours stay as
// they are. Colour and hint are both set whichever way the switch goes, so the call can be
// repeated and reversed freely.
void MarkConstant(TLabeledEdit* edit, bool constant, const char* constantHint, const char* measuredHint) {
    QPalette palette = edit->palette();
    // The normal colour comes from the application's palette for this edit, not from the edit
    // itself, whose own palette may still hold the grey of an earlier call.
    palette.setColor(QPalette::Text,
                     constant ? QApplication::palette(edit).color(QPalette::Text) : ToQColor(clGreyText));
    edit->setPalette(palette);
    edit->SetHint(QString::fromUtf8(constant ? constantHint : measuredHint));
}
} // namespace

// A field that is neither of the two changes nothing, so ShowMatch can pass the MatchedField of a
// weather set without testing it first.
void TFrmMain::MarkConstantField(TConstantField field, bool constant) {
    if (field == TConstantField::Temperature) {
        ConstantTemperature(constant);
    } else if (field == TConstantField::WindSpeed) {
        ConstantWindSpeed(constant);
    }
}

// The document finishes the matching before ShowMatch starts, as the result is one of its
// arguments.
void TFrmMain::MatchWeatherData(TWeather weather, bool ShowTab) {
    ShowMatch(weather, m_document->MatchWeatherData(weather), ShowTab);
}

// With ShowTab set, each matched series brings its own page forward in turn, so the last one drawn
// stays in front.
void TFrmMain::RematchWeatherData(bool ShowTab) {
    for (const auto& [weather, match] : m_document->RematchWeather()) {
        ShowMatch(weather, match, ShowTab);
    }
}

void TFrmMain::ShowMatch(TWeather weather, const TMatchResult& m, bool ShowTab) {
    const TWeatherSet set = WeatherSet(weather);
    const bool gti = weather == TWeather::GlobalTiltedIrradiance;
    // The GTI switch goes off first and comes back on only at the end of the matched path; a
    // skipped match or one without overlap returns with it disabled.
    if (gti) {
        ChBUseGTI->setEnabled(false);
    }
    ShowResult(m.Result);
    switch (m.Outcome) {
    case TMatchOutcome::Skipped:
        return;
    case TMatchOutcome::NoOverlap:
        // Without overlap the series is shown even if ShowTab is false.
        ShowWeatherData(weather);
        if (m.OwnPVRemoved) {
            RemoveOwnPVData();
        } else {
            MarkConstantField(set.Data.MatchedField, true);
        }
        return;
    case TMatchOutcome::Matched:
        break;
    }
    // Reached only after a successful match; the panel is marked even when the page is not to be
    // shown.
    MarkConstantField(set.Data.MatchedField, false);
    if (ShowTab) {
        ShowWeatherData(weather);
    }
    if (gti) {
        ChBUseGTI->setEnabled(true);
    }
}

void TFrmMain::ShowWeatherData(TWeather weather) {
    const TWeatherSet set = WeatherSet(weather);
    TCurve& used = set.Data.Used;
    // Fewer than two points make no line. Returning here leaves the page in front and the old
    // drawing as they were.
    if (used.Count < 2) {
        return;
    }
    if (set.SetsShowColor) {
        used.Color = set.ShowColor;
    }
    // A page that has never been in front has no size yet: bring it forward first and draw on a
    // picture of the size it then has.
    PCCurves->setCurrentWidget(set.Tab);
    if (set.Image->Bitmap.size() != set.Image->size()) {
        set.Image->SetBitmapSize(set.Image->width(), set.Image->height());
    }
    TDiagram& diagram = set.Diagram;
    // A simulated curve of the data before would be drawn over the new times.
    RemoveAllCurves(diagram, set.Image);
    diagram.Add(&used);
    diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
    // UseCurve keeps the address of the curve, so the curve has to stay in place as long as the
    // diagram uses it.
    diagram.UseCurve = &used;
    diagram.ShowYAxisAsPercentage = false;
    diagram.YDigits = 3;
    ShowDiagram(diagram, set.Image);
}

void TFrmMain::MatchTemperatureData(bool ShowTab) {
    MatchWeatherData(TWeather::Temperature, ShowTab);
}
void TFrmMain::MatchWindSpeedData(bool ShowTab) {
    MatchWeatherData(TWeather::WindSpeed, ShowTab);
}
void TFrmMain::MatchMeasuredGHIData(bool ShowTab) {
    MatchWeatherData(TWeather::MeasuredGHI, ShowTab);
}
void TFrmMain::MatchModuleTemperatureData(bool ShowTab) {
    MatchWeatherData(TWeather::ModuleTemperature, ShowTab);
}
void TFrmMain::MatchGlobalTiltedIrradianceData(bool ShowTab) {
    MatchWeatherData(TWeather::GlobalTiltedIrradiance, ShowTab);
}

void TFrmMain::ShowTemperatureData() {
    ShowWeatherData(TWeather::Temperature);
}
void TFrmMain::ShowWindSpeedData() {
    ShowWeatherData(TWeather::WindSpeed);
}
void TFrmMain::ShowMeasuredGHIData() {
    ShowWeatherData(TWeather::MeasuredGHI);
}
void TFrmMain::ShowModuleTemperatureData() {
    ShowWeatherData(TWeather::ModuleTemperature);
}
void TFrmMain::ShowGlobalTiltedIrradianceData() {
    ShowWeatherData(TWeather::GlobalTiltedIrradiance);
}

// B is true while the constant of the panel applies and false once a measured series has replaced
// it.
void TFrmMain::ConstantTemperature(bool B) {
    MarkConstant(EdTemperature, B, "Constant temperature", "Time dependent temperature from measured curve used.");
}

void TFrmMain::ConstantWindSpeed(bool B) {
    MarkConstant(EdWindSpeed, B, "Constant wind speed", "Time dependent wind speed from measured curve used.");
}
