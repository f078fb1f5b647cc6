// The plant check of the window: results, texts of the day table, corrections with their undo, the fit.
#include "plantcheckstate.h"

#include "My/datetime.h"
#include "My/format.h"
#include "check/checktext.h"
#include "check/timecheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

using namespace sunvera;

namespace sunvera {

namespace {

// Indexed from 0 for January, like the turbidity arrays in EndFit.
constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string FromCapital(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Rounds to the nearest multiple of unit, halves away from zero: 6.237 with unit 0.01 gives 6.24.
double Rounded(double value, double unit) {
    return std::round(value / unit) * unit;
}

} // namespace

std::string PeopleNumber(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    // A small negative value rounds to minus zero, which compares equal to 0 and is replaced by
    // it: -0.04 with one decimal would otherwise show a minus sign before the zero.
    return FormatFixed(r == 0 ? 0 : r, decimals);
}

// The last line ends with a line end too. Cells are joined as they are, so a tab inside a cell
// would start a new column.
std::string TabSeparated(const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            text += (i > 0 ? "\t" : "") + line[i];
        }
        text += "\n";
    }
    return text;
}

void TPlantCheckState::Run(const TCurve& measured, const TCurve& expected, const TCheckPlant& plant,
                           const TCurve* measuredGHI) {
    // Compared before m_path takes the new path. Reading the same file again keeps the undo list;
    // Undo itself then finds out by the fingerprint whether moved points are still there.
    if (measured.Path != m_path) {
        m_undo.clear();
    }
    m_path = measured.Path;
    // Too little data still counts as a result: m_has becomes true and the error text is what
    // Summary and TimeCheckNote show.
    if (measured.Count < 2 || expected.Count < 2) {
        m_result = TPlantCheck{};
        m_result.Error = "The check needs own PV data and their expected power.";
    } else {
        m_result = RunPlantCheck(measured, expected, plant, {}, measuredGHI);
    }
    m_has = true;
    std::vector<std::string> findings;
    for (const TTimeFinding& f : m_result.TimeFindings) {
        findings.push_back(f.Text);
    }
    // The flag stays up over several checks until TakeFindingsChanged fetches it. Findings that
    // vanish do not raise it, but they empty the remembered list, so the same finding coming back
    // raises it again. Clear leaves that list alone: the same findings after it are not news.
    m_findingsChanged = m_findingsChanged || (findings != m_lastFindings && !findings.empty());
    m_lastFindings = std::move(findings);
}

void TPlantCheckState::Clear() {
    m_result = TPlantCheck{};
    m_has = false;
}

bool TPlantCheckState::TakeFindingsChanged() {
    // Reads the flag and lowers it in one step, so a second call without a new check gives false.
    return std::exchange(m_findingsChanged, false);
}

namespace {
std::size_t DaysWithShift(const TPlantCheck& r) {
    // A day without a determined shift has an empty ShiftMinutes and does not count as a day with
    // enough sun.
    return static_cast<std::size_t>(
        std::count_if(r.Days.begin(), r.Days.end(), [](const TDayRow& d) { return d.ShiftMinutes.has_value(); }));
}
} // namespace

std::string TPlantCheckState::TimeCheckNote() const {
    if (!m_has) {
        return "The time check runs after each simulation.";
    }
    if (!m_result.Error.empty()) {
        return m_result.Error;
    }
    // Findings come before the count of sunny days, so an existing finding is never covered by the
    // note about too few days.
    if (!m_result.TimeFindings.empty()) {
        return "";
    }
    const std::size_t sunny = DaysWithShift(m_result);
    // Without this test, "no fault" would be claimed on data that cannot show one.
    if (sunny < static_cast<std::size_t>(TTimeCheckRule::MinDays)) {
        return "The time check needs at least " + std::to_string(TTimeCheckRule::MinDays) +
               " days with enough sun; these data have " + std::to_string(sunny) + ".";
    }
    return "No fault of the clock or of the time settings is seen in the data.";
}

std::string TPlantCheckState::Summary() const {
    if (!m_has) {
        return "The plant check runs after each simulation.";
    }
    if (!m_result.Error.empty()) {
        return m_result.Error;
    }
    // Clear days and days with a shift are counted apart: the first serve the fit, the second the
    // time check.
    const auto clear = static_cast<std::size_t>(
        std::count_if(m_result.Days.begin(), m_result.Days.end(), [](const TDayRow& d) { return d.Clear; }));
    const std::size_t findings = m_result.TimeFindings.size();
    return Plural(m_result.Days.size(), "day", "days") + ", " + Plural(clear, "clear day", "clear days") + ", " +
           (findings > 0 ? Plural(findings, "time finding", "time findings")
            : DaysWithShift(m_result) < static_cast<std::size_t>(TTimeCheckRule::MinDays)
                ? "too few days with sun for the time check"
                : "no clock fault") +
           ". " + m_result.EnergyNote + " " + m_result.StampNote;
}

// Count stands for the number of columns and is no column itself; it shares the fallback with
// Remark here, in Cell and in SortKey.
std::string TPlantCheckState::Heading(TDayColumn column) {
    switch (column) {
    case TDayColumn::Date:
        return "Date";
    case TDayColumn::Measured:
        return "Measured kWh";
    case TDayColumn::Expected:
        return "Expected kWh";
    case TDayColumn::Ratio:
        return "Ratio %";
    case TDayColumn::Clear:
        return "Clear day";
    case TDayColumn::Clipped:
        return "Clipped min";
    case TDayColumn::Missing:
        return "Missing min";
    case TDayColumn::Shift:
        return "Shift min";
    case TDayColumn::Remark:
    case TDayColumn::Count:
        break;
    }
    return "Remark";
}

// The row is an index into the days of the last check, not a position in a sorted table. A ratio
// that is not finite and a missing shift give an empty cell, so that no made-up number is shown.
std::string TPlantCheckState::Cell(std::size_t row, TDayColumn column) const {
    if (row >= m_result.Days.size()) {
        return "";
    }
    const TDayRow& d = m_result.Days[row];
    switch (column) {
    case TDayColumn::Date:
        return IsoDate(d.Date);
    case TDayColumn::Measured:
        return PeopleNumber(d.MeasuredKWh, 2);
    case TDayColumn::Expected:
        return PeopleNumber(d.ExpectedKWh, 2);
    case TDayColumn::Ratio:
        return std::isfinite(d.RatioPct) ? PeopleNumber(d.RatioPct, 1) : "";
    case TDayColumn::Clear:
        return d.Clear ? "yes" : "";
    case TDayColumn::Clipped:
        return PeopleNumber(d.ClippedMinutes, 0);
    case TDayColumn::Missing:
        return PeopleNumber(d.MissingMinutes, 0);
    case TDayColumn::Shift:
        return d.ShiftMinutes ? PeopleNumber(*d.ShiftMinutes, 1) : "";
    case TDayColumn::Remark:
    case TDayColumn::Count:
        break;
    }
    return d.Remark;
}

double TPlantCheckState::SortKey(std::size_t row, TDayColumn column) const {
    // Minus infinity lies below every finite number, so days without a value gather at one end of
    // the table. Remarks have this same key in each row, so sorting by that column cannot order
    // them by this key.
    constexpr double none = -std::numeric_limits<double>::infinity();
    if (row >= m_result.Days.size()) {
        return none;
    }
    const TDayRow& d = m_result.Days[row];
    switch (column) {
    case TDayColumn::Date:
        return d.Date;
    case TDayColumn::Measured:
        return d.MeasuredKWh;
    case TDayColumn::Expected:
        return d.ExpectedKWh;
    case TDayColumn::Ratio:
        return std::isfinite(d.RatioPct) ? d.RatioPct : none;
    case TDayColumn::Clear:
        return d.Clear ? 1 : 0;
    case TDayColumn::Clipped:
        return d.ClippedMinutes;
    case TDayColumn::Missing:
        return d.MissingMinutes;
    case TDayColumn::Shift:
        return d.ShiftMinutes ? *d.ShiftMinutes : none;
    case TDayColumn::Remark:
    case TDayColumn::Count:
        break;
    }
    return none;
}

std::string TPlantCheckState::FindingText(std::size_t finding) const {
    // An index beyond the findings, as may be left over from an earlier check, gives an empty
    // text.
    return finding < m_result.TimeFindings.size() ? FromCapital(m_result.TimeFindings[finding].Text) : "";
}

TCurve TPlantCheckState::ShiftCurve() const {
    TCurve c;
    c.UseDate = true;
    c.UseTime = true;
    for (const TDayRow& d : m_result.Days) {
        if (d.ShiftMinutes) {
            c.AddItem(d.Date + 0.5, *d.ShiftMinutes);
        }
    }
    // Without a day that has a shift the curve is returned empty and not OK, and its limits are
    // not computed, since there are no points to take them from.
    c.OK = c.Count > 0;
    if (c.Count > 0) {
        c.SetXMinMax();
        c.SetYMinMax();
    }
    return c;
}

// Count, not the size of Item, tells how many items are valid, so the last point is at Count - 1.
// An empty curve leaves First and Last at 0. The times are compared exactly, which works because
// untouched points keep the same values.
TPlantCheckState::TFingerprint TPlantCheckState::FingerprintOf(const TCurve& c) {
    TFingerprint f;
    f.Path = c.Path;
    f.Count = c.Count;
    if (c.Count > 0) {
        f.First = c.Item.front().X;
        f.Last = c.Item[static_cast<std::size_t>(c.Count - 1)].X;
    }
    return f;
}

namespace {
// Moved points may have passed points that stayed, so sorting comes first. The holes found at the
// old times no longer hold and are cleared before the new search.
void Resorted(TCurve& c) {
    c.Sort();
    c.MissingData.clear();
    c.MissingDataCount = 0;
    c.AnalyzeDataHoles();
    c.SetXMinMax();
}
} // namespace

// There are two ways: a ShiftPoints correction changes ownPV here, while other kinds leave ownPV
// and plant alone and return the settings for the caller to put in force. Both add an entry to the
// undo list, so the caller must carry out the step it gets.
TCorrectionStep TPlantCheckState::Correct(std::size_t finding, TCurve& ownPV, const TCheckPlant& plant) {
    TCorrectionStep step;
    if (finding >= m_result.TimeFindings.size()) {
        step.Error = "There is no such time finding.";
        return step;
    }
    const TTimeFinding& f = m_result.TimeFindings[finding];
    // The text and the correction are copied, because the next check replaces the findings they
    // come from.
    TUndo undo{FromCapital(f.Text), f.Correction, {}, {}, {}, 0};
    if (f.Correction.Kind == TTimeCorrection::TKind::ShiftPoints) {
        // The copy must be made before ApplyTimeCorrection moves the points, and it takes just the
        // Count valid items. The holes and the main step go with it, so that Undo can restore them
        // without a new analysis.
        undo.Points.assign(ownPV.Item.begin(), ownPV.Item.begin() + ownPV.Count);
        undo.MissingData = ownPV.MissingData;
        undo.DXMain = ownPV.DXMain;
        ApplyTimeCorrection(ownPV, f.Correction);
        Resorted(ownPV);
        // Taken after moving and sorting, since this is the state Undo has to find. A fingerprint
        // from before the move would describe points that are no longer there.
        undo.Data = FingerprintOf(ownPV);
        step.Action = TCorrectionStep::TAction::PointsMoved;
    } else {
        const TCheckPlant corrected = CorrectedPlant(plant, f.Correction);
        // Undo goes back to the settings the data were read with.
        undo.Correction.OldTimeZone = plant.TimeZone;
        undo.Correction.OldDaylightSaving = plant.DaylightSaving;
        step.Action = TCorrectionStep::TAction::SetTimeSettings;
        step.TimeZone = corrected.TimeZone;
        step.DaylightSaving = corrected.DaylightSaving;
        // For a correction of kind Zone the basis by name counts; for the others the hours and the
        // daylight saving switch do.
        step.UseZone = f.Correction.Kind == TTimeCorrection::TKind::Zone;
        step.Zone = corrected.Zone;
        step.IgnoreStampOffsets = f.Correction.IgnoreStampOffsets;
    }
    m_undo.push_back(std::move(undo));
    return step;
}

// Corrections are undone in reverse order, the last one first. Depending on its kind, an entry
// puts the saved points into ownPV or returns the former settings without touching the points.
TCorrectionStep TPlantCheckState::Undo(TCurve& ownPV) {
    TCorrectionStep step;
    if (m_undo.empty()) {
        step.Error = "There is no correction to undo.";
        return step;
    }
    // A copy, because pop_back destroys the entry. It leaves the list even if the undo is refused
    // below, so the next call reaches the correction before it.
    const TUndo undo = m_undo.back();
    m_undo.pop_back();
    if (undo.Correction.Kind != TTimeCorrection::TKind::ShiftPoints) {
        step.Action = TCorrectionStep::TAction::SetTimeSettings;
        step.TimeZone = undo.Correction.OldTimeZone;
        step.DaylightSaving = undo.Correction.OldDaylightSaving;
        step.UseZone = undo.Correction.Kind == TTimeCorrection::TKind::Zone;
        step.Zone = undo.Correction.OldZone;
        step.IgnoreStampOffsets = false;
        return step;
    }
    // The saved points replace the whole series, so they may go back only onto the data the
    // correction left behind. Other data, for instance with another number of points, stay as they
    // are.
    if (!(FingerprintOf(ownPV) == undo.Data)) {
        step.Error = "The own PV data have been read again since this correction: their points are as in the file.";
        return step;
    }
    ownPV.Item = undo.Points;
    // Points holds exactly the valid items from before the move, so its size is the count. They
    // come back in their former order and need no sorting.
    ownPV.Count = static_cast<std::int32_t>(undo.Points.size());
    ownPV.MissingData = undo.MissingData;
    ownPV.MissingDataCount = static_cast<std::int32_t>(undo.MissingData.size());
    ownPV.DXMain = undo.DXMain;
    ownPV.SetXMinMax();
    step.Action = TCorrectionStep::TAction::PointsMoved;
    return step;
}

std::string TPlantCheckState::UndoText() const {
    return m_undo.empty() ? "" : "Undo: " + m_undo.back().Text;
}

std::string TPlantCheckState::BeginFit(const TCurve& measured, const TCurve& expected, const TCheckPlant& plant,
                                       double peakPower, const std::array<double, 12>& turbidity) {
    // Ends a fit still running, so that after a refusal Fitting is false and FitNext names
    // nothing.
    m_fit.reset();
    const bool anyClear =
        std::any_of(m_result.Days.begin(), m_result.Days.end(), [](const TDayRow& d) { return d.Clear; });
    if (!m_has || !m_result.Error.empty() || !anyClear) {
        return "There are no clear days to fit the plant to. Simulate first; the day table marks the clear days.";
    }
    m_fit.emplace(measured, expected, m_result, plant, peakPower, turbidity);
    // EndFit shows these values as the present ones beside the fitted ones.
    m_fitPeakPower = peakPower;
    m_fitTurbidity = turbidity;
    return {};
}

// Ends the fit whether it succeeded or not; a second call finds no run and returns the error. The
// proposal changes nothing in the plant: it holds the values and the question to ask first.
TFitProposal TPlantCheckState::EndFit() {
    TFitProposal p;
    if (!m_fit) {
        p.Error = "The fit to the clear days failed.";
        return p;
    }
    // Copied before the reset, which destroys the run that owns the result.
    const TPlantFit fit = m_fit->Result();
    m_fit.reset();
    if (!fit.OK) {
        p.Error = fit.Error.empty() ? "The fit to the clear days failed." : fit.Error;
        return p;
    }
    p.OK = true;
    p.PeakPower = Rounded(fit.PeakPower, 0.01);
    p.Days = fit.Turbidity.Days;
    std::string months;
    for (std::size_t m = 0; m < 12; ++m) {
        const double old = TurbidityOrDefault(m_fitTurbidity[m]);
        const bool changed = fit.Source[m] != TMonthFit::Kept;
        // A kept month hands back the very entry BeginFit got, neither rounded nor replaced by the
        // default, so applying the proposal leaves it unchanged. The value after "now" does go
        // through TurbidityOrDefault.
        p.LinkeTurbidity[m] = changed ? Rounded(fit.LinkeTurbidity[m], 0.01) : m_fitTurbidity[m];
        if (changed) {
            const std::string how =
                fit.Source[m] == TMonthFit::Fitted
                    ? Plural(static_cast<std::size_t>(fit.Turbidity.Days[m]), "clear day", "clear days")
                    : std::string("interpolated");
            // The rounded value is shown, so the user sees what will be applied. A line reads like
            // "Mar: 3.20 (now 3.00, 4 clear days)"; months that keep their value get no line.
            months += std::string("\r") + MonthNames[m] + ": " + PeopleNumber(p.LinkeTurbidity[m], 2) + " (now " +
                      PeopleNumber(old, 2) + ", " + how + ")";
        }
    }
    std::string notes;
    for (const std::string& note : fit.Notes) {
        notes += note + "\r";
    }
    // Each note ends with its own line end, so one more makes an empty line before the closing
    // question; without notes it is left out.
    p.Question = "Fitted to " + Plural(static_cast<std::size_t>(fit.Days), "clear day", "clear days") +
                 ":\r\rPV peak power: " + PeopleNumber(p.PeakPower, 2) + " kW (now " + PeopleNumber(m_fitPeakPower, 2) +
                 " kW)\r\rLinke turbidity" + months + "\rThe other months keep theirs.\r\r" + notes +
                 (notes.empty() ? "" : "\r") + "Apply these values to the plant?";
    return p;
}

TFitProposal TPlantCheckState::Fit(const TCurve& measured, const TCurve& expected, const TCheckPlant& plant,
                                   double peakPower, const std::array<double, 12>& turbidity,
                                   const TExpectedOfTurbidity& simulate) {
    if (const std::string error = BeginFit(measured, expected, plant, peakPower, turbidity); !error.empty()) {
        TFitProposal p;
        p.Error = error;
        return p;
    }
    // Each pass asks for the next turbidities, simulates with them and hands the answer back,
    // which lets the run move on. An answer without a curve is handed on as well. The loop ends
    // when the run names no more, and EndFit then tells success from failure.
    while (FitNext()) {
        FitTake(simulate(*FitNext()));
    }
    return EndFit();
}

} // namespace sunvera
