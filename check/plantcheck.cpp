// The plant check as a whole: the day table with its remarks, the clear days and the time findings.
#include "check/plantcheck.h"

#include "check/checktext.h"
#include "check/cleardays.h"
#include "check/clipping.h"
#include "check/clockremarks.h"
#include "check/dayanalysis.h"
#include "check/daygrid.h"
#include "check/timecheck.h"

#include "My/files.h"

#include <cmath>
#include <limits>

namespace sunvera {

namespace {

// A day's shift is told only when its level reaches this share of the plant's clear-day envelope.
constexpr double MinShiftLevel = 0.5;

// What one day yields before the plant's level and its ceilings are known.
struct TDayWork {
    // Energy and Shift come from the first pass of WorkOnDays, Clip and Clear from the second;
    // RunPlantCheck then adds the smoothness values to Clear.
    TDayEnergy Energy;
    TDayShift Shift;
    TDayClip Clip;
    TClearMeasures Clear;
};

// Energies, shifts and the plateaus of every day; then the plateaus at a ceiling are clipping, left out of
// the clear-day measures.
std::vector<TDayWork> WorkOnDays(const TGrid& g, const TCheckSettings& settings) {
    std::vector<TDayWork> work(g.Days.size());
    std::vector<std::vector<TPlateau>> plateaus(g.Days.size());
    // This pass must finish for all days before KeepCeilings, which judges the plateaus of the
    // whole period together. Within a day the shift comes first, as its lag aligns the plateau
    // search; a day without enough data for a shift uses lag 0.
    for (std::size_t i = 0; i < g.Days.size(); ++i) {
        TDayWork& w = work[i];
        w.Energy = DayEnergy(g, g.Days[i], settings);
        w.Shift = DayShift(g, g.Days[i]);
        plateaus[i] = DayPlateaus(g, g.Days[i], w.Shift.Enough ? w.Shift.Lag : 0, g.Plant.InverterLimitKW);
    }
    KeepCeilings(plateaus);
    // One buffer serves all days: ClipOfDay gets it first and MeasureDay reads it for the same
    // day, so the two calls must keep their order.
    std::vector<unsigned char> clipped;
    for (std::size_t i = 0; i < g.Days.size(); ++i) {
        TDayWork& w = work[i];
        w.Clip = ClipOfDay(g, g.Days[i], plateaus[i], clipped);
        w.Clear = MeasureDay(g, g.Days[i], w.Shift.Enough ? w.Shift.Lag : 0, clipped);
    }
    return work;
}

// Joins the parts that apply with "; ", in the order clock, clipping, gaps. A shift can stand in
// the row and still go unmentioned when shiftTold is false.
std::string Remark(const TDayRow& row, const TDayWork& w, bool shiftTold) {
    std::string r;
    auto add = [&](const std::string& part) { r += (r.empty() ? "" : "; ") + part; };
    if (row.ShiftMinutes && shiftTold) {
        const double s = *row.ShiftMinutes;
        add("clock " + Fixed(std::fabs(s), 0) + (s > 0 ? " min late" : " min early"));
    }
    if (w.Clip.Minutes > 0) {
        add("clipped " + Duration(w.Clip.Minutes) + " at " + Fixed(w.Clip.LevelKW, 1) + " kW");
    }
    // A day without data gets this one remark instead of a list of gaps.
    if (w.Energy.NoData) {
        add("no data");
    } else if (!w.Energy.FirstGap.empty()) {
        add("gap " + w.Energy.FirstGap +
            (w.Energy.MoreGaps > 0 ? " and " + std::to_string(w.Energy.MoreGaps) + " more" : ""));
    }
    return r;
}

std::string StampNote(TStampConvention stamps, double baseline, double stepMinutes) {
    std::string note = std::string("The measured values are taken as ") + StampConventionText(stamps) +
                       " (the plant file's \"PV Data Stamps\"); the expected power is compared in the same form.";
    // A baseline below one minute is not worth a sentence; positive means that the measured curve
    // is later than the expected.
    if (std::fabs(baseline) >= 1) {
        note += " The measured curve comes " + Fixed(std::fabs(baseline), 0) +
                (baseline > 0 ? " min later" : " min earlier") + " than the expected on most days: within half the " +
                Duration(stepMinutes) + " step, as where a mean sits within its interval; no day is remarked for it.";
    }
    return note;
}

// Doubles inner quotes, so that commas and quotes in a remark stay within one CSV field.
std::string Quoted(const std::string& text) {
    std::string q = "\"";
    for (const char c : text) {
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return q + "\"";
}

// Returns days, the unit of TDateTime. A shift of 10 min with a drift of 6 s per day is, 20 days
// after FromUTC, 10 + 120 / 60 = 12 min, or 12 / 1440 of a day.
double ShiftAt(const TPointShift& s, TDateTime x) {
    return (s.ShiftMinutes + s.DriftSecondsPerDay * (x - s.FromUTC) / 60.0) / 1440.0;
}

} // namespace

TPlantCheck RunPlantCheck(const TCurve& measured, const TCurve& expected, const TCheckPlant& plant,
                          const TCheckSettings& settings, const TCurve* measuredGHI) {
    TPlantCheck r;
    const TGrid g = BuildGrid(measured, expected, plant, settings, measuredGHI);
    if (!g.Error.empty()) {
        r.Error = g.Error;
        return r;
    }
    r.StepMinutes = g.Step * 1440;
    r.EnergyNote = "Energy counts across gaps of up to " + std::to_string(settings.GapLimitSteps) + " steps (" +
                   Duration(settings.GapLimitSteps * r.StepMinutes) +
                   ") between valid points; longer gaps count no energy, measured or expected.";
    std::vector<TDayWork> work = WorkOnDays(g, settings);
    const TDayProfiles profiles = DayProfiles(g);
    const std::vector<double> levels = EnvelopeLevels(g, profiles);
    std::vector<TDailyShift> shifts;
    // Holds one entry per grid day, empty where no shift is told, so that the result of
    // ClockRemarks can be read by day index; shifts holds only the days that have one.
    std::vector<std::optional<TShiftMeasure>> measures(g.Days.size());
    for (std::size_t i = 0; i < g.Days.size(); ++i) {
        TDayWork& w = work[i];
        // Both smoothness values must be set before IsClearDay reads w.Clear below. Without
        // measured GHI the second is 0.
        w.Clear.Smoothness = Smoothness(profiles.Profiles[i]);
        w.Clear.GHISmoothness = profiles.GHI.empty() ? 0 : GHISmoothness(profiles.GHI[i], profiles.Expected[i]);
        TDayRow row;
        row.Date = g.Days[i].Date;
        row.MeasuredKWh = w.Energy.MeasuredKWh;
        row.ExpectedKWh = w.Energy.ExpectedKWh;
        // A day without expected energy has no ratio; DayTableCSV leaves that field blank.
        row.RatioPct =
            row.ExpectedKWh > 0 ? 100 * row.MeasuredKWh / row.ExpectedKWh : std::numeric_limits<double>::quiet_NaN();
        row.ShapeNRMS = w.Clear.ShapeNRMS;
        row.Smoothness = w.Clear.Smoothness;
        row.Scale = w.Clear.Scale;
        row.Level = levels[i];
        row.Clear = IsClearDay(w.Clear, row.Level);
        row.ClippedMinutes = w.Clip.Minutes;
        row.MissingMinutes = w.Energy.MissingMinutes;
        // A day that fails this test keeps ShiftMinutes empty, and the fits then compare it
        // unshifted.
        if (w.Shift.Enough && row.Level >= MinShiftLevel) {
            row.ShiftMinutes = w.Shift.ShiftMinutes;
            shifts.push_back({row.Date, w.Shift.ShiftMinutes});
            measures[i] = TShiftMeasure{row.Date, w.Shift.ShiftMinutes, w.Shift.UncertaintyMinutes};
        }
        // Spans are appended in day order; the fits find a day's spans by binary search and rely
        // on that order.
        r.Clipping.insert(r.Clipping.end(), w.Clip.Spans.begin(), w.Clip.Spans.end());
        // There is one row per grid day, without exception: the fits rebuild the grid, compare the
        // counts and pair rows with days by index.
        r.Days.push_back(std::move(row));
    }
    // Needs the measures of all days, so the remarks are written in a second loop.
    const TClockRemarks told = ClockRemarks(measures, r.StepMinutes);
    for (std::size_t i = 0; i < r.Days.size(); ++i) {
        r.Days[i].Remark = Remark(r.Days[i], work[i], told.Told[i]);
    }
    r.StampNote = StampNote(plant.Stamps, told.BaselineMinutes, r.StepMinutes);
    // The last point is found through Count, not through the size of Item.
    r.TimeFindings = FindTimeFaults(shifts, plant, measured.Item.front().X,
                                    measured.Item[static_cast<std::size_t>(measured.Count - 1)].X);
    return r;
}

// The fields must follow the order of the header line. Ratio and shift are blank where the day has
// none.
std::string DayTableCSV(const std::vector<TDayRow>& days) {
    std::string out = "date,measured_kwh,expected_kwh,ratio_pct,clear,clipped_min,missing_min,shift_min,remark\n";
    for (const TDayRow& d : days) {
        out += IsoDate(d.Date) + "," + Fixed(d.MeasuredKWh, 3) + "," + Fixed(d.ExpectedKWh, 3) + "," +
               (Has(d.RatioPct) ? Fixed(d.RatioPct, 1) : "") + "," + (d.Clear ? "1" : "0") + "," +
               Fixed(d.ClippedMinutes, 0) + "," + Fixed(d.MissingMinutes, 0) + "," +
               (d.ShiftMinutes ? Fixed(*d.ShiftMinutes, 1) : "") + "," + Quoted(d.Remark) + "\n";
    }
    return out;
}

std::string WriteDayTableCSV(const std::string& path, const std::vector<TDayRow>& days) {
    return WriteTextReplacing(path, DayTableCSV(days));
}

// The local clock of the grid takes its time basis from here, so this choice decides where the
// days are cut.
TTimeBasis TimeBasisOfPlant(const TCheckPlant& plant) {
    return TimeBasisOf(plant.TimeZone, plant.DaylightSaving, plant.Zone);
}

TCheckPlant CorrectedPlant(const TCheckPlant& plant, const TTimeCorrection& c) {
    TCheckPlant p = plant;
    if (c.Kind == TTimeCorrection::TKind::TimeZone) {
        p.TimeZone = c.NewTimeZone;
    } else if (c.Kind == TTimeCorrection::TKind::DaylightSaving) {
        p.DaylightSaving = c.NewDaylightSaving;
    } else if (c.Kind == TTimeCorrection::TKind::Zone) {
        p.Zone = c.NewZone;
        // Must follow the new Zone, since the basis is computed from p; the older time zone and
        // daylight saving fields are then brought in line with it.
        LegacySettings(TimeBasisOfPlant(p), p.TimeZone, p.DaylightSaving);
        // A correction can switch the stamp offsets off, never on.
        p.StampOffsets = p.StampOffsets && !c.IgnoreStampOffsets;
    }
    return p;
}

// Moves points back by their shift: a clock 12 min late turns 12:00 into 11:48. Each shift tests
// the times left by the shifts before it, so their order matters.
void ApplyTimeCorrection(TCurve& curve, const TTimeCorrection& c) {
    for (const TPointShift& s : c.Shifts) {
        for (std::int32_t i = 0; i < curve.Count; ++i) {
            double& x = curve.Item[static_cast<std::size_t>(i)].X;
            if (x >= s.FromUTC && x <= s.ToUTC) {
                x -= ShiftAt(s, x);
            }
        }
    }
}

void UndoTimeCorrection(TCurve& curve, const TTimeCorrection& c) {
    // Runs through the shifts backwards, so that the last one applied is the first undone.
    for (auto s = c.Shifts.rbegin(); s != c.Shifts.rend(); ++s) {
        for (std::int32_t i = 0; i < curve.Count; ++i) {
            double& x = curve.Item[static_cast<std::size_t>(i)].X;
            // x = y − shift(y) is solved for y by fixed-point steps; the shift changes slowly with y.
            double y = x + ShiftAt(*s, x);
            // Each step shrinks the error by the drift per day: at 1 min per day, by a factor of
            // 1440.
            y = x + ShiftAt(*s, y);
            // The range is tested on the restored time y, as ApplyTimeCorrection tested it before
            // moving the point. A point 5 min after FromUTC with a shift of 12 min now lies 7 min
            // before it, and a test on x would miss it.
            if (y >= s->FromUTC && y <= s->ToUTC) {
                x = x + ShiftAt(*s, y);
            }
        }
    }
}

} // namespace sunvera
