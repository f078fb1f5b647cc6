// The plant check in the window with the real Plenwick: the day table after a simulation, its sorting, copy
// and CSV file, the clipping strip under the power diagram, "Correct" and "Undo" of time findings (a clock an
// hour late, daylight saving applied twice), and the fit to clear days answered yes and no.
#include "plantcheck_fixture.h"

#include "check/checktext.h"
#include "diagramexport.h"
#include "diagramview.h"
#include "plantcheckview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace sunvera;

namespace {

constexpr double Hour = 1.0 / 24;
constexpr double Minute = 1.0 / 1440;
constexpr int Step = 5; // minutes
const TDateTime June3 = EncodeDate(2024, 6, 3);
const TDateTime June17 = EncodeDate(2024, 6, 17);
const TDateTime ClipFrom = EncodeDate(2024, 6, 5), ClipTo = EncodeDate(2024, 6, 8);
const TDateTime GapDay = EncodeDate(2024, 6, 10);
constexpr double ClipKW = 4.2;

// kW to the 0.1 W that the file keeps.
double AsWritten(double kW) {
    return std::round(kW * 1e4) / 1e4;
}

// The measured power of the late logger at a local stamp (UTC+2 in June): the power of one hour before, held
// at 4.2 kW on three days, and missing 10:00 to 12:25 on one day.
struct TLateLogger {
    const TCurve& Expected;
    double operator()(TDateTime stamp) const {
        if (std::floor(stamp) == GapDay && stamp >= GapDay + 10 * Hour - 1e-9 && stamp < GapDay + 12.5 * Hour - 1e-9) {
            return -1;
        }
        double kW = std::max(Expected.Y(stamp - 3 * Hour), 0.0);
        if (stamp >= ClipFrom && stamp < ClipTo) {
            kW = std::min(kW, ClipKW);
        }
        return AsWritten(kW);
    }
};

// The y of the point at x (to a tenth of a second); not a number without one.
double PointAt(const TCurve& c, TDateTime x) {
    const std::int32_t i = c.IndexBefore(x + 1e-6);
    return i >= 0 && std::fabs(c.Item[static_cast<std::size_t>(i)].X - x) < 1e-6 ? c.Item[static_cast<std::size_t>(i)].Y
                                                                                 : std::nan("");
}

// Energy per local day (kWh) by trapezoids between points at most three steps apart.
std::map<TDateTime, double> HandCount(const TCurve& written) {
    std::map<TDateTime, double> days;
    for (std::int32_t i = 0; i + 1 < written.Count; ++i) {
        const TCurveItem& a = written.Item[static_cast<std::size_t>(i)];
        const TCurveItem& b = written.Item[static_cast<std::size_t>(i) + 1];
        if (b.X - a.X <= 3 * Step * Minute + 1e-9 && std::floor(a.X + 1e-9) == std::floor(b.X - 1e-9)) {
            days[std::floor(a.X + 1e-9)] += 0.5 * (a.Y + b.Y) * (b.X - a.X) * 24;
        }
    }
    return days;
}

class TPlantCheckWindow : public TPlantCheckWindowTest {
protected:
    // The late logger's file of 3 to 16 June 2024; written keeps its points at their local stamps (kW).
    std::string LateFile() {
        expected = ExpectedPower(June3 - 3 * Hour, June17 - 2 * Hour, Step);
        const TLateLogger logger{expected};
        written.Init();
        return WriteLoggerFile("late_pv.csv", June3, June17, Step, [&](TDateTime stamp) {
            const double kW = logger(stamp);
            if (kW >= 0) {
                written.AddItem(stamp, kW);
            }
            return kW;
        });
    }

    const TPlantCheck& Check() const { return frm->PlantCheck->Result(); }

    std::vector<std::string> Findings() const {
        std::vector<std::string> texts;
        for (QLabel* label : Widget<TTimeCheckView>(*frm, "TimeCheckView")->LbFindings) {
            texts.push_back(label->text().toStdString());
        }
        return texts;
    }

    TCurve expected;
    TCurve written;
};

TEST_F(TPlantCheckWindow, TheDayTableAfterASimulationHoldsEachDayOfTheLateLogger) {
    ASSERT_TRUE(OpenAndSimulate(LateFile())) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    ASSERT_EQ(Check().Error, "");
    const std::map<TDateTime, double> hand = HandCount(written);
    ASSERT_EQ(Check().Days.size(), 14u);
    for (std::size_t i = 0; i < Check().Days.size(); ++i) {
        const TDayRow& d = Check().Days[i];
        SCOPED_TRACE(IsoDate(d.Date));
        EXPECT_EQ(d.Date, June3 + static_cast<double>(i));
        EXPECT_NEAR(d.MeasuredKWh, hand.at(d.Date), 1e-6);
        const bool clipped = d.Date >= ClipFrom && d.Date < ClipTo;
        if (clipped) {
            EXPECT_GT(d.ClippedMinutes, 60);
            EXPECT_NE(d.Remark.find("clipped"), std::string::npos) << d.Remark;
            EXPECT_NE(d.Remark.find("at 4.2 kW"), std::string::npos) << d.Remark;
            EXPECT_LT(d.RatioPct, 98);
        } else {
            EXPECT_EQ(d.ClippedMinutes, 0);
        }
        if (d.Date == GapDay) {
            EXPECT_NEAR(d.MissingMinutes, 150, 1e-6);
            EXPECT_NE(d.Remark.find("gap 09:55\u201312:30"), std::string::npos) << d.Remark;
        } else {
            EXPECT_EQ(d.MissingMinutes, 0);
            if (!clipped) {
                EXPECT_TRUE(d.Clear) << "every unclipped whole day is clear";
                EXPECT_NEAR(d.RatioPct, 100, 1.5);
            }
        }
        ASSERT_TRUE(d.ShiftMinutes.has_value());
        EXPECT_NEAR(*d.ShiftMinutes, 60, 3);
        EXPECT_NE(d.Remark.find("clock 60 min late"), std::string::npos) << d.Remark;
    }

    // The table shows the rows and their words, sorted by date at first.
    const TPlantCheckView& view = *Widget<TPlantCheckView>(*frm, "PlantCheckView");
    const QAbstractItemModel& shown = *view.Table->model();
    ASSERT_EQ(shown.rowCount(), 14);
    ASSERT_EQ(shown.columnCount(), 9);
    const std::vector<std::string> headings = {"Date",        "Measured kWh", "Expected kWh", "Ratio %", "Clear day",
                                               "Clipped min", "Missing min",  "Shift min",    "Remark"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(shown.headerData(c, Qt::Horizontal).toString().toStdString(), headings[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(shown.index(0, 0).data().toString(), QStringLiteral("2024-06-03"));
    EXPECT_EQ(shown.index(7, 6).data().toString(), QStringLiteral("150"));
    EXPECT_EQ(shown.index(7, 8).data().toString().toStdString(), Check().Days[7].Remark);
    EXPECT_NE(view.LbSummary->text().toStdString().find("14 days"), std::string::npos);
    EXPECT_NE(view.LbSummary->text().toStdString().find("gaps of up to 3 steps"), std::string::npos);

    // Sorted by ratio, the clipped days come first; by remark, as words.
    view.Table->sortByColumn(static_cast<int>(TDayColumn::Ratio), Qt::AscendingOrder);
    double last = -1;
    for (int r = 0; r < shown.rowCount(); ++r) {
        const double ratio = shown.index(r, 3).data(Qt::UserRole).toDouble();
        EXPECT_GE(ratio, last);
        last = ratio;
    }
    const TDateTime firstShown = shown.index(0, 0).data(Qt::UserRole).toDouble();
    EXPECT_TRUE(firstShown >= ClipFrom && firstShown < ClipTo) << IsoDate(firstShown);

    // Ctrl+C copies the selected cells with their headings, tab-separated, in the order shown.
    view.Table->selectAll();
    view.Table->setFocus();
    QTest::keyClick(view.Table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0].toStdString(),
              "Date\tMeasured kWh\tExpected kWh\tRatio %\tClear day\tClipped min\tMissing min\tShift min\tRemark");
    EXPECT_TRUE(lines[1].startsWith(shown.index(0, 0).data().toString() + QLatin1Char('\t')));

    // The daily shift is drawn on the time check page, with the zero line.
    EXPECT_EQ(Widget<TTimeCheckView>(*frm, "TimeCheckView")->DiagramShift.CurveCount, 2);
}

TEST_F(TPlantCheckWindow, ClippedMinutesAreMarkedAlongTheBottomOfThePowerDiagram) {
    ASSERT_TRUE(OpenAndSimulate(LateFile()));
    ASSERT_FALSE(Check().Clipping.empty());
    const TDiagram& d = *frm->Diagrams().Power;
    const QImage& bitmap = Widget<TImage>(*frm, "ImagePower")->Bitmap;
    auto orange = [&](int x) { return bitmap.pixelColor(x, d.Y2 - 2) == QColor(255, 128, 0); };
    auto column = [&](TDateTime utc) {
        return d.X1 + static_cast<int>(std::lround((utc - d.XStart) / (d.XEnd - d.XStart) * (d.X2 - d.X1)));
    };
    for (const TClipSpan& s : Check().Clipping) {
        SCOPED_TRACE(IsoDate(s.StartUTC));
        EXPECT_TRUE(orange(column(0.5 * (s.StartUTC + s.EndUTC))));
    }
    // Nights and the unclipped days stay free of the strip.
    for (const TDateTime utc : {June3 + 10 * Hour, June3 + 22 * Hour, GapDay + 10 * Hour}) {
        EXPECT_FALSE(orange(column(utc))) << IsoDate(utc);
    }
    const auto& legend = d.Legend;
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(), [](const TLegendItem& i) { return i.Text == "Clipped"; }));

    // A saved picture of the diagram carries the strip as well.
    const std::string png = folder.Path("power.png");
    ASSERT_TRUE(SaveDiagramPicture(*frm->PaneOf(Widget<TImage>(*frm, "ImagePower")), png, 1).Ok);
    const QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), bitmap.size());
    for (const TClipSpan& s : Check().Clipping) {
        EXPECT_EQ(picture.pixelColor(column(0.5 * (s.StartUTC + s.EndUTC)), d.Y2 - 2), QColor(255, 128, 0));
    }

    // New own PV data end the check that belonged to the old ones.
    frm->RemoveOwnPVData();
    EXPECT_FALSE(frm->PlantCheck->HasResult());
    EXPECT_EQ(Widget<TPlantCheckView>(*frm, "PlantCheckView")->Table->model()->rowCount(), 0);
}

TEST_F(TPlantCheckWindow, CorrectSetsTheTimeZoneOfTheOwnPVDataAndUndoSetsItBack) {
    ASSERT_TRUE(OpenAndSimulate(LateFile()));
    const TDateTime firstLate = frm->Document().OwnPVData.Item.front().X;
    ASSERT_EQ(Findings(), std::vector<std::string>{"The data look like UTC+2, not UTC+1"});
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TimeCheckView"))
        << "the time check comes forward with a finding";
    EXPECT_FALSE(Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->isEnabled());

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtCorrect.at(0)->click();
    ASSERT_TRUE(AwaitSimulation());

    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), QStringLiteral("2"));
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 2);
    EXPECT_TRUE(Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->isChecked());
    EXPECT_NEAR(frm->Document().OwnPVData.Item.front().X, firstLate - Hour, 1e-9) << "the file was read again as UTC+2";
    ASSERT_TRUE(frm->Document().Simulated);
    ASSERT_TRUE(frm->PlantCheck->HasResult());
    EXPECT_TRUE(Check().TimeFindings.empty());
    EXPECT_TRUE(Findings().empty());
    for (const TDayRow& d : Check().Days) {
        ASSERT_TRUE(d.ShiftMinutes.has_value()) << IsoDate(d.Date);
        EXPECT_NEAR(*d.ShiftMinutes, 0, 2) << IsoDate(d.Date);
        EXPECT_EQ(d.Remark.find("clock"), std::string::npos) << d.Remark;
    }
    EXPECT_EQ(Check().Days.size(), 14u);
    ASSERT_TRUE(Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->isEnabled());
    EXPECT_EQ(Widget<TTimeCheckView>(*frm, "TimeCheckView")->LbUndo->text().toStdString(),
              "Undo: The data look like UTC+2, not UTC+1");

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->click();
    ASSERT_TRUE(AwaitSimulation());

    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), QStringLiteral("1"));
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 1);
    EXPECT_NEAR(frm->Document().OwnPVData.Item.front().X, firstLate, 1e-9);
    EXPECT_EQ(Findings(), std::vector<std::string>{"The data look like UTC+2, not UTC+1"});
    EXPECT_FALSE(Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->isEnabled());
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
}

// A plant in Colorado whose logger follows US daylight saving, read as UTC-7 without it: the finding names
// America/Denver; "Correct" puts the zone into the own PV data's box and reads the file with it; "Undo" takes
// the hours and the switch again.
TEST_F(TPlantCheckWindow, CorrectReadsTheFileWithTheZoneTheCheckNamesAndUndoTakesItBack) {
    Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("-105.17");
    Widget<TLabeledEdit>(*frm, "EdLatitude")->setText("39.74");
    Widget<TUpDown>(*frm, "UDPVDataTimeZone")->SetPosition(-7);
    Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(false);
    const TDateTime from = EncodeDate(2024, 2, 25);
    const TDateTime to = EncodeDate(2024, 3, 25);
    expected = ExpectedPower(from + 6 * Hour, to + 6 * Hour, 10);
    TClock denver(TTimeBasis{TTimeBasis::TKind::Zone, 0, "America/Denver"});
    const std::string path = WriteLoggerFile("denver_pv.csv", from, to, 10, [&](TDateTime stamp) {
        const TDateTime utc = denver.ToUTC(stamp);
        if (std::fabs(denver.ToLocal(utc) - stamp) > Minute) {
            return -1.0; // the hour the logger skips in spring
        }
        return AsWritten(std::max(expected.Y(utc), 0.0));
    });
    ASSERT_TRUE(OpenAndSimulate(path));
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_NE(Findings()[0].find("America/Denver"), std::string::npos) << Findings()[0];
    EXPECT_NE(Findings()[0].find("2024-03-10"), std::string::npos) << "the first day of US summer time";

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtCorrect.at(0)->click();
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_TRUE(Findings().empty()) << Findings().at(0);
    EXPECT_EQ(frm->Document().Options.PVDataZone, "America/Denver");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBZone" + std::to_string(0))->currentText(), QStringLiteral("America/Denver"));
    EXPECT_EQ(frm->Document().OwnPVData.TimeZoneName, "America/Denver");

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->click();
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_EQ(frm->Document().Options.PVDataZone, "");
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, -7);
    EXPECT_FALSE(frm->Document().Options.PVDataDaylightSaving);
    ASSERT_EQ(Findings().size(), 1u);
}

// A logger that applies daylight saving itself, read with daylight saving on: the summer points come an hour
// late. "Correct" moves them back, "Undo" puts them where the file has them.
TEST_F(TPlantCheckWindow, CorrectMovesThePointsOfDaylightSavingAppliedTwiceAndUndoMovesThemBack) {
    const TDateTime from = EncodeDate(2024, 3, 16);
    const TDateTime to = EncodeDate(2024, 4, 14);
    const TDateTime summer = EncodeDate(2024, 3, 31) + 2 * Hour; // local standard time of the switch
    expected = ExpectedPower(from - 4 * Hour, to, 10);
    const std::string path = WriteLoggerFile("doubled_pv.csv", from, to, 10, [&](TDateTime stamp) {
        // The logger's summer stamps are two hours ahead of standard time instead of one; the hours it skips
        // at the switch are not in the file.
        const bool inSummer = stamp >= summer + 2 * Hour;
        if (stamp >= summer && stamp < summer + 2 * Hour) {
            return -1.0;
        }
        return AsWritten(std::max(expected.Y(stamp - Hour - (inSummer ? 2 * Hour : 0)), 0.0));
    });
    ASSERT_TRUE(OpenAndSimulate(path));
    ASSERT_EQ(Check().TimeFindings.size(), 1u);
    EXPECT_EQ(Check().TimeFindings[0].Kind, TTimeFinding::TKind::DaylightSaving);
    EXPECT_NE(Findings().at(0).find("Daylight saving applied twice"), std::string::npos) << Findings().at(0);
    TCurve asRead;
    asRead.Assign(frm->Document().OwnPVData);

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtCorrect.at(0)->click();
    ASSERT_TRUE(AwaitSimulation());

    ASSERT_TRUE(frm->Document().Simulated);
    EXPECT_TRUE(Findings().empty()) << Findings().at(0);
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 1);
    EXPECT_TRUE(frm->Document().Options.PVDataDaylightSaving);
    const TCurve& moved = frm->Document().OwnPVData;
    ASSERT_EQ(moved.Count, asRead.Count);
    const TDateTime aprilNoon = EncodeDate(2024, 4, 5) + 10 * Hour; // UTC
    EXPECT_EQ(PointAt(moved, aprilNoon - Hour), PointAt(asRead, aprilNoon)) << "summer points an hour earlier";
    const TDateTime marchNoon = EncodeDate(2024, 3, 20) + 11 * Hour;
    EXPECT_EQ(PointAt(moved, marchNoon), PointAt(asRead, marchNoon)) << "winter points stay";
    for (const TDayRow& d : Check().Days) {
        if (d.ShiftMinutes) {
            EXPECT_NEAR(*d.ShiftMinutes, 0, 3) << IsoDate(d.Date);
        }
    }

    Widget<TTimeCheckView>(*frm, "TimeCheckView")->BtUndo->click();
    ASSERT_TRUE(AwaitSimulation());

    ASSERT_EQ(frm->Document().OwnPVData.Count, asRead.Count);
    for (std::int32_t k = 0; k < asRead.Count; ++k) {
        ASSERT_NEAR(frm->Document().OwnPVData.Item[static_cast<std::size_t>(k)].X,
                    asRead.Item[static_cast<std::size_t>(k)].X, 1e-8)
            << k;
    }
    ASSERT_EQ(Check().TimeFindings.size(), 1u);
    EXPECT_EQ(Check().TimeFindings[0].Kind, TTimeFinding::TKind::DaylightSaving);
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
}

TEST_F(TPlantCheckWindow, SaveAsCSVWritesTheDayTableWhereTheDialogSays) {
    ASSERT_TRUE(OpenAndSimulate(LateFile()));
    std::vector<TFileDialog> shownDialogs;
    std::string answer = folder.Path("table.csv");
    TFileDialog::SetAnswerer([&](TFileDialog& dialog) {
        shownDialogs.push_back(dialog);
        dialog.FileName = answer;
        return !answer.empty();
    });
    Widget<TPlantCheckView>(*frm, "PlantCheckView")->BtSaveDayTable->click();
    answer.clear();
    Widget<TPlantCheckView>(*frm, "PlantCheckView")->BtSaveDayTable->click();
    TFileDialog::SetAnswerer({});

    ASSERT_EQ(shownDialogs.size(), 2u);
    EXPECT_EQ(shownDialogs[0].Kind, TFileDialog::TKind::Save);
    EXPECT_EQ(shownDialogs[0].FileName, "late_pv_day_table.csv");
    EXPECT_EQ(shownDialogs[0].InitialDir, folder.Folder());
    const std::vector<std::string> lines = folder.ReadLines("table.csv");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "date,measured_kwh,expected_kwh,ratio_pct,clear,clipped_min,missing_min,shift_min,remark");
    EXPECT_EQ(folder.ReadAll("table.csv"), DayTableCSV(Check().Days));
    EXPECT_EQ(lines[8].substr(0, 11), "2024-06-10,");
    EXPECT_NE(lines[8].find(",150,"), std::string::npos) << lines[8];
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(),
              "Day table saved as " + folder.Path("table.csv"));
    EXPECT_TRUE(rec.Messages.empty());
}

TEST_F(TPlantCheckWindow, TheDayTableTabTakesThePlaceOfThePowerDiagram) {
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    ASSERT_EQ(Widget<QTabBar>(*frm, "TabSetPowerArea")->count(), 2);
    EXPECT_EQ(Widget<QTabBar>(*frm, "TabSetPowerArea")->tabText(1), QStringLiteral("Day table"));
    Widget<QTabBar>(*frm, "TabSetPowerArea")->setCurrentIndex(1);
    EXPECT_TRUE(Widget<TPlantCheckView>(*frm, "PlantCheckView")->isVisible());
    EXPECT_FALSE(Widget<TImage>(*frm, "ImagePower")->isVisible());
    EXPECT_EQ(Widget<TPlantCheckView>(*frm, "PlantCheckView")->geometry(),
              Widget<TImage>(*frm, "ImagePower")->geometry());
    Widget<QTabBar>(*frm, "TabSetPowerArea")->setCurrentIndex(0);
    EXPECT_FALSE(Widget<TPlantCheckView>(*frm, "PlantCheckView")->isVisible());
    EXPECT_TRUE(Widget<TImage>(*frm, "ImagePower")->isVisible());
}

// Measured power is 90 % of the expected one on clear June days: the fit shows a peak power of 90 % and a
// turbidity near the 3.0 the data were made with, and applies them only after Yes.
TEST_F(TPlantCheckWindow, FitToClearDaysAsksBeforeItApplies) {
    Widget<TLabeledEdit>(*frm, "EdMaxInverterPower")->setText(QStringLiteral("10"));
    const TDateTime to = June3 + 12;
    expected = ExpectedPower(June3 - 2 * Hour, to - 2 * Hour, 10);
    const std::string path = WriteLoggerFile("fit_pv.csv", June3, to, 10, [&](TDateTime stamp) {
        return AsWritten(0.9 * std::max(expected.Y(stamp - 2 * Hour), 0.0));
    });
    ASSERT_TRUE(OpenAndSimulate(path));
    ASSERT_TRUE(Widget<TPlantCheckView>(*frm, "PlantCheckView")->BtFitToClearDays->isEnabled());
    const double peak = frm->Document().Options.PVPeakPower;

    rec.Answer(false);
    Widget<TPlantCheckView>(*frm, "PlantCheckView")->BtFitToClearDays->click();
    ASSERT_TRUE(AwaitSimulation());
    ASSERT_EQ(rec.Questions.size(), 1u) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
    const std::string question = rec.Questions[0].Text;
    EXPECT_EQ(rec.Questions[0].Title, "Fit to clear days");
    EXPECT_NE(question.find("PV peak power: 4.86 kW (now 5.40 kW)"), std::string::npos) << question;
    EXPECT_NE(question.find("Jun: "), std::string::npos) << question;
    EXPECT_NE(question.find("(now 3.00, 12 clear days)"), std::string::npos) << question;
    EXPECT_EQ(frm->Document().Options.PVPeakPower, peak);
    EXPECT_EQ(frm->Document().Options.LinkeTurbidity[5], 3.0) << "No leaves the turbidity as it was";
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_TRUE(frm->PlantCheck->HasResult());

    rec.Answer(true);
    Widget<TPlantCheckView>(*frm, "PlantCheckView")->BtFitToClearDays->click();
    ASSERT_TRUE(AwaitSimulation());
    ASSERT_EQ(rec.Questions.size(), 2u);
    EXPECT_EQ(rec.Questions[1].Text, question);
    EXPECT_NEAR(frm->Document().Options.PVPeakPower, 4.86, 1e-9);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->text(), QStringLiteral("4.86"));
    EXPECT_NEAR(frm->Document().Options.LinkeTurbidity[5], 3.0, 0.15);
    for (std::size_t m = 0; m < 12; ++m) {
        if (m != 5) {
            EXPECT_EQ(frm->Document().Options.LinkeTurbidity[m], 3.0) << "a month without clear days keeps its value";
        }
    }
    // Simulated again with the fitted plant: expected now matches measured on the clear days.
    ASSERT_TRUE(frm->PlantCheck->HasResult());
    for (const TDayRow& d : Check().Days) {
        EXPECT_NEAR(d.RatioPct, 100, 1.5) << IsoDate(d.Date);
    }
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
}

} // namespace
