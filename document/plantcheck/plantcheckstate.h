// The plant check as the window keeps it: the results of the last check, the time corrections applied and
// their undo, the texts of the day table and the fit of the plant to its clear days. No Qt: the window only
// shows what this holds and carries out the steps it returns.
#pragma once

#include "My/curve.h"
#include "check/clipband.h"
#include "check/fitpolicy.h"
#include "check/plantcheck.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sunvera {

// The columns of the day table, in the order the window shows them.
enum class TDayColumn : int { Date, Measured, Expected, Ratio, Clear, Clipped, Missing, Shift, Remark, Count };

// What the window does to carry out a correction or its undo.
struct TCorrectionStep {
    enum class TAction {
        None,            // nothing to do (Error may say why)
        SetTimeSettings, // put TimeZone and DaylightSaving on the Time Formats page; the data are read again
        PointsMoved      // the points of the own PV data were moved; simulate again
    } Action = TAction::None;
    std::int32_t TimeZone = 0;
    bool DaylightSaving = false;
    // With UseZone the own PV data's basis by name instead ("" takes the hours and the switch again), and
    // whether their stamps' own offsets are set aside.
    bool UseZone = false;
    std::string Zone;
    bool IgnoreStampOffsets = false;
    std::string Error;
};

// The fitted plant, shown before it is applied.
struct TFitProposal {
    bool OK = false;
    double PeakPower = 0;                    // kW, rounded to 0.01 kW
    std::array<double, 12> LinkeTurbidity{}; // rounded to 0.01; months without clear days keep theirs
    std::array<int, 12> Days{};              // clear days used per month
    std::string Question;                    // "Fitted to …\r\r…\r\rApply these values?"
    std::string Error;
};

// The last check of the window's data and the undo list of the corrections made from it.
class TPlantCheckState {
public:
    // Runs the check on the own PV data and the expected power (kW, UTC); measured gives the import's time
    // settings. Forgets the undo list when the own PV data now come from another file.
    void Run(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const sunvera::TCheckPlant& plant,
             const sunvera::TCurve* measuredGHI = nullptr);
    // Forgets the results (the data they belong to are gone); the undo list stays for the next check.
    void Clear();
    bool HasResult() const { return m_has; }
    const sunvera::TPlantCheck& Result() const { return m_result; }
    // True once after a check whose findings differ from those of the check before (the window brings the
    // time check forward then).
    bool TakeFindingsChanged();

    // One line for people above the day table: days, clear days, findings, how gaps count, or the error.
    std::string Summary() const;
    static std::string Heading(TDayColumn column);
    // The text of a cell for people (decimals in the locale's form); empty beyond the rows.
    std::string Cell(std::size_t row, TDayColumn column) const;
    // The value a column sorts by: numbers for the numeric columns (a missing value below every number).
    double SortKey(std::size_t row, TDayColumn column) const;
    // What the time check box says besides its findings: that the check runs after a simulation, why it
    // could not run, that it needs more days with sun, or that it sees no fault; empty with findings.
    std::string TimeCheckNote() const;
    // The finding's line for the time check box, from a capital letter.
    std::string FindingText(std::size_t finding) const;

    // Minutes of shift over the local dates (noon) of the days with enough sun, for the small diagram.
    sunvera::TCurve ShiftCurve() const;
    // The pixel columns of the clipped spans on a plot (see the free ClipColumns).
    std::vector<std::pair<int, int>> ClipColumns(double xanf, double xend, int x1, int x2) const {
        return sunvera::ClipColumns(m_result.Clipping, xanf, xend, x1, x2);
    }

    // Carries out finding's correction: moves the points of ownPV (sorted again) or returns the new time
    // settings; notes its undo.
    TCorrectionStep Correct(std::size_t finding, sunvera::TCurve& ownPV, const sunvera::TCheckPlant& plant);
    // Undoes the last correction: puts the points back as they were before it, or returns the time settings
    // before it. Refuses to touch data that have changed since (read again or another file). The points are
    // kept rather than moved back: at the edge of a shifted period a moved point may land on the time of one
    // that stayed, and the two could no longer be told apart.
    TCorrectionStep Undo(sunvera::TCurve& ownPV);
    bool CanUndo() const { return !m_undo.empty(); }
    // "Undo: the data look like UTC+2, not UTC+1"; empty without anything to undo.
    std::string UndoText() const;

    // The fit of the plant to the clear days of the last check (FitPlant), one simulation at a time:
    // BeginFit starts it (expected: the power the check compared with) or says why it cannot; while FitNext
    // names turbidities, the caller simulates with them and hands the expected power (none: the simulation
    // failed) to FitTake; EndFit then words the question that shows the fitted values, and ends the fit.
    std::string BeginFit(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const sunvera::TCheckPlant& plant,
                         double peakPower, const std::array<double, 12>& turbidity);
    bool Fitting() const { return m_fit.has_value(); }
    const std::optional<std::array<double, 12>>& FitNext() const { return m_fit ? m_fit->Next() : m_noFit; }
    void FitTake(const std::optional<sunvera::TCurve>& expected) {
        if (m_fit) {
            m_fit->Take(expected);
        }
    }
    TFitProposal EndFit();
    // The whole fit with a simulation that answers at once.
    TFitProposal Fit(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const sunvera::TCheckPlant& plant,
                     double peakPower, const std::array<double, 12>& turbidity, const sunvera::TExpectedOfTurbidity& simulate);
    // Whether the check is held back (while the fit runs its simulations).
    bool Paused = false;

private:
    std::optional<sunvera::TPlantFitRun> m_fit;
    std::optional<std::array<double, 12>> m_noFit;
    double m_fitPeakPower = 0;
    std::array<double, 12> m_fitTurbidity{};
    // What identifies the own PV data a correction moved.
    struct TFingerprint {
        std::string Path;
        std::int32_t Count = 0;
        double First = 0, Last = 0;
        bool operator==(const TFingerprint&) const = default;
    };
    static TFingerprint FingerprintOf(const sunvera::TCurve& c);
    struct TUndo {
        std::string Text;
        sunvera::TTimeCorrection Correction;
        TFingerprint Data;                           // after a move of points
        std::vector<sunvera::TCurveItem> Points;     // before it, with the curve's gap analysis
        std::vector<sunvera::TDataHole> MissingData; // and main step
        double DXMain = 0;
    };

    sunvera::TPlantCheck m_result;
    bool m_has = false;
    bool m_findingsChanged = false;
    std::vector<std::string> m_lastFindings;
    std::string m_path; // file of the own PV data of the last check
    std::vector<TUndo> m_undo;
};

// The text for people of a number with decimals in the locale's form.
std::string PeopleNumber(double value, int decimals);

// Lines of cells joined by tabs and line ends, for the clipboard.
std::string TabSeparated(const std::vector<std::vector<std::string>>& lines);

} // namespace sunvera
