// Weather data matching onto the own PV times for the five weather sets: overlap, partial overlap,
// touching periods and no overlap, with the tabs, colours and constant fields they touch.
#include "import_fixture.h"

#include "My/curve.h"
#include "My/diagram.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <ostream>

using namespace sunvera;

namespace {
enum class TField { None, Temperature, WindSpeed };

// One row of the test table. The pointers to members let a single test body reach the curves and
// the diagram of whichever weather set is being run.
struct TSetCase {
    const char* Name;
    TWeather Weather;
    // The series as read from its file, which is the input of the match.
    TCurve TPlantDocument::*Loaded;
    // The result of the match: values at the own PV times, or a copy of the loaded series when the
    // periods do not overlap.
    TCurve TPlantDocument::*Used;
    std::unique_ptr<TDiagram> TWindowDiagrams::*Diagram;
    const char* Tab; // the page by name
    const char* NoOverlapMessage;
    // The field greyed by a match with overlap.
    TField Field;
    // Whether a match without overlap drops the own PV data and empties the power diagram, instead
    // of keeping both.
    bool RemovesOwnPVData;
    // The colour the curve takes when its tab is shown; without a value it keeps the colour it was
    // loaded with.
    std::optional<std::uint32_t> ShowColor;
};

const TSetCase Sets[] = {
    {"Temperature", TWeather::Temperature, &TPlantDocument::TemperatureDataLoaded, &TPlantDocument::TemperatureData,
     &TWindowDiagrams::Temperature, "TSTemperature", "No time overlap between temperature data and own PV data",
     TField::Temperature, false, 0x008000},
    {"WindSpeed", TWeather::WindSpeed, &TPlantDocument::WindSpeedDataLoaded, &TPlantDocument::WindSpeedData,
     &TWindowDiagrams::WindSpeed, "TSWindSpeed", "No time overlap between wind speed data and own PV data",
     TField::WindSpeed, false, 0x808080},
    {"MeasuredGHI", TWeather::MeasuredGHI, &TPlantDocument::MeasuredGHIDataLoaded, &TPlantDocument::MeasuredGHIData,
     &TWindowDiagrams::Insolation, "TSInsolation", "No time overlap between Insolation data and own PV data",
     TField::None, false, 0x0073E5},
    {"ModuleTemperature", TWeather::ModuleTemperature, &TPlantDocument::ModuleTemperatureDataLoaded,
     &TPlantDocument::ModuleTemperatureData, &TWindowDiagrams::ModuleTemperature, "TSModuleTemperature",
     "No time overlap between measured module temperature data and own PV data", TField::Temperature, true,
     std::nullopt},
    {"GlobalTiltedIrradiance", TWeather::GlobalTiltedIrradiance, &TPlantDocument::GlobalTiltedIrradianceDataLoaded,
     &TPlantDocument::GlobalTiltedIrradianceData, &TWindowDiagrams::GlobalTiltedIrradiance, "TSGlobalTiltedIrradiance",
     "No time overlap between measured global tilted irradiance data and own PV data", TField::Temperature, true,
     std::nullopt},
};

// Names the set in test output instead of dumping its bytes.
void PrintTo(const TSetCase& set, std::ostream* os) {
    *os << set.Name;
}

// Differs from each ShowColor in the table, so a test can tell whether showing the tab recoloured
// the curve.
constexpr std::uint32_t LoadedColor = 0x123456;
const QColor Grey(0x80, 0x80, 0x80);

class TMatching : public TImportFixture, public ::testing::WithParamInterface<TSetCase> {
protected:
    void SetUp() override {
        TImportFixture::SetUp();
        // Own PV data on 8 July 2019, 10:00 to 14:00 UTC, hourly.
        Fill(frm->Document().OwnPVData, 8, 10 * 60, 14 * 60, 60);
    }

    // The call and the member access bind tighter than .*, so this applies the pointer
    // GetParam().Loaded to the document without parentheses.
    TCurve& Loaded() const { return frm->Document().*GetParam().Loaded; }
    TCurve& Used() const { return frm->Document().*GetParam().Used; }
    void Match(bool showTab) const { frm->MatchWeatherData(GetParam().Weather, showTab); }
    QWidget* Tab() const { return Widget<QWidget>(*frm, GetParam().Tab); }
    // The parentheses are needed here: a leading * binds tighter than .* and would otherwise be
    // applied to the result of Diagrams() instead of the unique_ptr.
    const TDiagram& Diagram() const { return *(frm->Diagrams().*GetParam().Diagram); }

    // Points of day d of July 2019 from minute first to minute last in steps; y = x in hours of day.
    static void Fill(TCurve& curve, int day, int first, int last, int step) {
        // Both ends are included: minutes 600 to 840 in steps of 60 give five points with y = 10,
        // 11, 12, 13, 14. As y is the hour of day, the value expected at a time can be read off
        // the clock. Init comes first so that a refill does not append to older points.
        curve.Init();
        for (int m = first; m <= last; m += step) {
            curve.AddItem(At(2019, 7, day, m / 60, m % 60), m / 60.0);
        }
        curve.UseDate = curve.UseTime = true;
        curve.OK = true;
        curve.Color = LoadedColor;
        // Has to follow the loop, since the x range is taken from the points added.
        curve.SetXMinMax();
    }

    // Loads the weather series and matches it, with its tab shown or not.
    void LoadAndMatch(int day, int first, int last, bool showTab = true) {
        Fill(Loaded(), day, first, last, 30);
        Match(showTab);
    }

    std::vector<double> UsedValues() const {
        std::vector<double> y;
        for (int i = 0; i < Used().Count; ++i) {
            y.push_back(Used().Item[static_cast<std::size_t>(i)].Y);
        }
        return y;
    }

    // Whether the measured series is marked as replacing the constant of field.
    bool Replaced(TField field) const {
        // Any field other than WindSpeed reads the temperature edit, so callers must rule out
        // TField::None before asking.
        const TLabeledEdit* edit = field == TField::WindSpeed ? Widget<TLabeledEdit>(*frm, "EdWindSpeed")
                                                              : Widget<TLabeledEdit>(*frm, "EdTemperature");
        return edit->palette().color(QPalette::Text) == Grey;
    }

    // Compares pointers to members, which identifies the set without relying on its name.
    bool IsGTI() const { return GetParam().Used == &TPlantDocument::GlobalTiltedIrradianceData; }

    // Checks everything a match with overlap leaves behind. shown says whether the tab was
    // requested: only then is the diagram expected to hold the curve and the curve to have its
    // display colour.
    void ExpectMatchedOntoOwnTimes(const std::vector<double>& values, bool shown = true) {
        const TCurve& own = frm->Document().OwnPVData;
        // Guards the indexing in the loop below. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(Used().Count, own.Count);
        for (int i = 0; i < own.Count; ++i) {
            // Compared without tolerance: the matched curve must carry exactly the own times, not
            // times computed anew.
            EXPECT_EQ(Used().Item[static_cast<std::size_t>(i)].X, own.Item[static_cast<std::size_t>(i)].X);
        }
        EXPECT_EQ(UsedValues(), values);
        EXPECT_TRUE(Used().OK);
        EXPECT_TRUE(Used().UseDate && Used().UseTime);
        EXPECT_EQ(Used().XMin, own.XMin);
        EXPECT_EQ(Used().XMax, own.XMax);
        if (shown) {
            EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Tab());
            EXPECT_EQ(Diagram().UseCurve, &Used());
            EXPECT_EQ(Used().Color, GetParam().ShowColor.value_or(LoadedColor));
        } else {
            EXPECT_EQ(Diagram().CurveCount, 0);
            EXPECT_EQ(Used().Color, LoadedColor);
        }
        EXPECT_TRUE(messages.Messages.empty());
        if (GetParam().Field != TField::None) {
            EXPECT_TRUE(Replaced(GetParam().Field));
        }
        if (IsGTI()) {
            EXPECT_TRUE(Widget<QCheckBox>(*frm, "ChBUseGTI")->isEnabled());
        }
    }
};
} // namespace

TEST_P(TMatching, WholeOverlapInterpolatesAtTheOwnTimes) {
    // The loaded series runs half-hourly from 9:00 to 15:00, so each own hour falls on one of its
    // samples and the values can be compared exactly.
    LoadAndMatch(8, 9 * 60, 15 * 60);
    ExpectMatchedOntoOwnTimes({10, 11, 12, 13, 14});
}

TEST_P(TMatching, MorningSeriesHoldsItsLastValueAfterwards) {
    // The last sample is at 11:30 with y = 11.5. The own times 10:00 and 11:00 lie inside the
    // series, while 12:00, 13:00 and 14:00 lie after it and take 11.5.
    LoadAndMatch(8, 6 * 60, 11 * 60 + 30);
    ExpectMatchedOntoOwnTimes({10, 11, 11.5, 11.5, 11.5});
}

// A constant matched series is not drawn here: its diagram would report the empty y range.
TEST_P(TMatching, SeriesEndingAtTheFirstOwnTimeCountsAsOverlapping) {
    // The series ends at minute 600, exactly the first own time. This single shared instant is
    // enough for a match, and its value 10 is held for the other four times.
    LoadAndMatch(8, 6 * 60, 10 * 60, false);
    ExpectMatchedOntoOwnTimes({10, 10, 10, 10, 10}, false);
}

TEST_P(TMatching, SeriesStartingAtTheLastOwnTimeCountsAsOverlapping) {
    // The mirror case: the first sample, at 14:00, is held backwards over the earlier own times.
    LoadAndMatch(8, 14 * 60, 18 * 60, false);
    ExpectMatchedOntoOwnTimes({14, 14, 14, 14, 14}, false);
}

TEST_P(TMatching, AnotherDayIsReportedAndShownAsLoaded) {
    // Greys the temperature field beforehand, as if a measured curve were in use, so that the
    // check for the constant being back has something to undo.
    if (GetParam().Field == TField::Temperature) {
        frm->MarkConstantField(TConstantField::Temperature, false);
    }
    // The same hours as in the whole overlap but one day later, so the date alone keeps the
    // periods apart.
    LoadAndMatch(9, 9 * 60, 15 * 60);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Kind, TMessageKind::Info);
    EXPECT_EQ(messages.Messages[0].Text, GetParam().NoOverlapMessage);
    EXPECT_EQ(messages.Messages[0].Title, "Information");
    // Without overlap the loaded points are taken over unchanged: 13 half-hourly points at their
    // own times, not five at the PV times.
    EXPECT_EQ(Used().Count, Loaded().Count);
    EXPECT_EQ(Used().Item[0].X, Loaded().Item[0].X);
    EXPECT_TRUE(Used().OK) << "the copy takes the OK flag of the series as loaded";
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Tab());
    if (GetParam().RemovesOwnPVData) {
        EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
        EXPECT_EQ(frm->Diagrams().Power->CurveCount, 0);
    } else {
        EXPECT_EQ(frm->Document().OwnPVData.Count, 5);
        if (GetParam().Field != TField::None) {
            EXPECT_FALSE(Replaced(GetParam().Field)) << "the constant is in use again";
        }
    }
    if (IsGTI()) {
        EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBUseGTI")->isEnabled());
    }
}

TEST_P(TMatching, NothingLoadedKeepsTheCurveUsed) {
    // Gives the used curve five points and OK = true, so the checks below show that the match
    // keeps the points and clears only the flag.
    Fill(Used(), 8, 10 * 60, 14 * 60, 60);
    Loaded().Init();
    Match(true);
    EXPECT_EQ(Used().Count, 5);
    EXPECT_FALSE(Used().OK);
    EXPECT_NE(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Tab());
}

TEST_P(TMatching, SinglePointIsNotDrawn) {
    // First and last minute are equal, so Fill adds one point and the own PV data shrink to 12:00.
    // The match still yields a value, but the tab stays closed although LoadAndMatch asks for it.
    Fill(frm->Document().OwnPVData, 8, 12 * 60, 12 * 60, 60);
    LoadAndMatch(8, 9 * 60, 15 * 60);
    EXPECT_EQ(Used().Count, 1);
    EXPECT_EQ(Diagram().CurveCount, 0);
    EXPECT_NE(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Tab());
}

// The set's name becomes part of the test name, so GoogleTest requires it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(WeatherSets, TMatching, ::testing::ValuesIn(Sets),
                         [](const ::testing::TestParamInfo<TSetCase>& set) { return set.param.Name; });

TEST_F(TImportFixture, ConstantFieldsShowWhetherAMeasuredCurveReplacesThem) {
    // Read before any marking, because the normal text colour depends on the palette in use and
    // cannot be written down as a fixed value.
    const QColor normal = Widget<TLabeledEdit>(*frm, "EdTemperature")->palette().color(QPalette::Text);
    frm->MarkConstantField(TConstantField::Temperature, false);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperature")->palette().color(QPalette::Text), Grey);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperature")->toolTip().toStdString(),
              "Time dependent temperature from measured curve used.");
    // true means that the constant itself is in use, so both the colour and the hint must return
    // to normal.
    frm->MarkConstantField(TConstantField::Temperature, true);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperature")->palette().color(QPalette::Text), normal);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperature")->toolTip().toStdString(), "Constant temperature");
    frm->MarkConstantField(TConstantField::WindSpeed, false);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdWindSpeed")->palette().color(QPalette::Text), Grey);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdWindSpeed")->toolTip().toStdString(),
              "Time dependent wind speed from measured curve used.");
    frm->MarkConstantField(TConstantField::WindSpeed, true);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdWindSpeed")->toolTip().toStdString(), "Constant wind speed");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdWindSpeed")->EditLabel->toolTip().toStdString(), "Constant wind speed");
}
