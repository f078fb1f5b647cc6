// The zone boxes of the "Time Formats" page: per data set UTC, a fixed offset or a zone of the tz
// database from a list that finds a zone by any part of its name, and the zone proposed for the plant.
#include "options.h"
#include "umain.h"

#include "My/messages.h"
#include "My/text.h"
#include "My/timebasis.h"
#include "My/zoneplaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cmath>

using namespace sunvera;

namespace {

// The first entry of a box: the hours and the daylight-saving switch of the row count.
const QString ByHours = QStringLiteral("hours and switch");

// The box must be made editable before its completer and line edit are used below, since a combo
// box that is not editable has neither. NoInsert keeps a typed offset such as UTC+05:30 as the
// text of the box without adding it to the list.
QComboBox* NewZoneBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(ByHours);
    box->addItem(QStringLiteral("UTC"));
    for (const std::string& name : ZoneNames()) {
        box->addItem(QString::fromStdString(name));
    }
    // Typing any part of a name ("Den") offers the zones that hold it (America/Denver).
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // A match in the middle of a name cannot be completed in place behind the cursor, so the
    // matches come up as a list.
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->setMinimumContentsLength(14);
    const QString hint =
        QStringLiteral("The clock of this file: \"hours and switch\" as set beside, UTC, a fixed offset "
                       "such as UTC+05:30, or a zone (type a part of its name)");
    SetHint(box, hint);
    SetHint(box->lineEdit(), hint);
    return box;
}

} // namespace

// Ties one data set to its zone text in the settings, its controls for hours and switch, and the
// handler that runs after a change. Pointers to members let the loops below treat the data sets
// alike.
struct TFrmMain::TZoneRow {
    std::string TOptions::*Zone;
    TLabeledEdit* TFrmMain::*Edit;
    TUpDown* TFrmMain::*UpDown;
    QCheckBox* TFrmMain::*DaylightSaving;
    void (TFrmMain::*Change)();
};

// The index of a row is also the index in CBZone and the offset of the box in the grid. The own PV
// data must stay in row 0, because the button for the proposed zone sets row 0.
const std::array<TFrmMain::TZoneRow, 6>& TFrmMain::ZoneRows() {
    static const std::array<TZoneRow, 6> rows{{
        {&TOptions::PVDataZone, &TFrmMain::EdPVDataTimeZone, &TFrmMain::UDPVDataTimeZone,
         &TFrmMain::ChBPVDataDaylightSaving, &TFrmMain::EdPVDataTimeZoneChange},
        {&TOptions::TemperatureDataZone, &TFrmMain::EdTemperatureDataTimeZone, &TFrmMain::UDTemperatureDataTimeZone,
         &TFrmMain::ChBTemperatureDataDaylightSaving, &TFrmMain::EdTemperatureDataTimeZoneChange},
        {&TOptions::WindSpeedDataZone, &TFrmMain::EdWindSpeedDataTimeZone, &TFrmMain::UDWindSpeedDataTimeZone,
         &TFrmMain::ChBWindSpeedDataDaylightSaving, &TFrmMain::EdWindSpeedDataTimeZoneChange},
        {&TOptions::ModuleTemperatureDataZone, &TFrmMain::EdModuleTemperatureDataTimeZone,
         &TFrmMain::UDModuleTemperatureDataTimeZone, &TFrmMain::ChBModuleTemperatureDataDaylightSaving,
         &TFrmMain::EdModuleTemperatureDataTimeZoneChange},
        {&TOptions::GlobalTiltedIrradianceDataZone, &TFrmMain::EdGlobalTiltedIrradianceDataTimeZone,
         &TFrmMain::UDGlobalTiltedIrradianceDataTimeZone, &TFrmMain::ChBGlobalTiltedIrradianceDataDaylightSaving,
         &TFrmMain::EdGlobalTiltedIrradianceDataTimeZoneChange},
        {&TOptions::MeasuredGHIDataZone, &TFrmMain::EdMeasuredGHIDataTimeZone, &TFrmMain::UDMeasuredGHIDataTimeZone,
         &TFrmMain::ChBMeasuredGHIDataDaylightSaving, &TFrmMain::EdMeasuredGHIDataTimeZoneChange},
    }};
    return rows;
}

void TFrmMain::CreateZoneBoxes(QGridLayout* grid, int firstRow) {
    QWidget* page = grid->parentWidget();
    for (std::size_t k = 0; k < ZoneRows().size(); ++k) {
        QComboBox* box = CBZone[k] = NewZoneBox(page);
        grid->addWidget(box, firstRow + static_cast<int>(k), 4);
        // activated reports a pick by the user, editingFinished a text confirmed with Enter or by
        // leaving the field. One choice can arrive through both; ZoneChosen drops the repeat
        // because the zone is then already stored.
        connect(box, &QComboBox::activated, this, [this, k, box](int) { ZoneChosen(k, box->currentText()); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, k, box] { ZoneChosen(k, box->currentText()); });
    }
    const int row = firstRow + static_cast<int>(ZoneRows().size());
    LbZoneProposal = new QLabel(page);
    LbZoneProposal->setWordWrap(true);
    BtUseZoneProposal = new QPushButton(QStringLiteral("Use for own PV data"), page);
    SetHint(LbZoneProposal, QStringLiteral("The zone whose centre lies nearest to the plant's longitude and latitude"));
    SetHint(BtUseZoneProposal, QStringLiteral("Read the own PV data with the proposed zone"));
    grid->addWidget(LbZoneProposal, row, 0, 1, 4);
    grid->addWidget(BtUseZoneProposal, row, 4);
    connect(BtUseZoneProposal, &QPushButton::clicked, this,
            [this] { SetZoneOfSet(0, ProposedZone(Options->Latitude, Options->Longitude)); });
}

void TFrmMain::SetZoneOfSet(std::size_t set, const std::string& zone) {
    QComboBox* box = CBZone[set];
    const QString text = zone.empty() ? ByHours : QString::fromStdString(zone);
    {
        const QSignalBlocker block(box);
        box->setCurrentText(text);
    }
    // setCurrentText does not emit activated, which answers to the user alone, so the choice is
    // passed on by hand.
    ZoneChosen(set, text);
}

// Turns the text of a box into the stored zone: an empty stored text means hours and switch,
// anything else is in the form TimeBasisText gives. Does nothing while there are no settings.
void TFrmMain::ZoneChosen(std::size_t set, const QString& text) {
    if (!Options) {
        return;
    }
    const TZoneRow& row = ZoneRows()[set];
    std::string& zone = (*Options).*row.Zone;
    std::string chosen = text.trimmed().toStdString();
    TTimeBasis basis;
    std::string error;
    if (chosen == ByHours.toStdString() || chosen.empty()) {
        chosen.clear();
    } else if (!TimeBasisFromText(chosen, basis, error)) {
        ErrorMessage(error, "Error");
        // The stored zone is still the old one here, so the box can fall back to it.
        const QSignalBlocker block(CBZone[set]);
        CBZone[set]->setCurrentText(zone.empty() ? ByHours : QString::fromStdString(zone));
        return;
    } else {
        chosen = TimeBasisText(basis);
    }
    // Without this return a repeated report of the same choice would run the data set's Change
    // handler again.
    if (chosen == zone) {
        return;
    }
    zone = chosen;
    // basis is filled only when a zone or offset was read. Going back to hours and switch
    // therefore leaves these controls at the values they show.
    if (!zone.empty()) {
        // The hours and the switch show what comes nearest, for versions that know no zones.
        std::int32_t hours = 0;
        bool daylightSaving = false;
        LegacySettings(basis, hours, daylightSaving);
        // The flag marks changes to the three controls that come from the zone box; it is cleared
        // before Change runs.
        m_zoneFromBox = true;
        (this->*row.UpDown)->SetPosition(hours);
        (this->*row.Edit)->setText(QString::number(hours));
        (this->*row.DaylightSaving)->setChecked(daylightSaving);
        m_zoneFromBox = false;
    }
    // No reload here: typed text that differs from the stored form counts as changed in
    // SetZoneBoxes, and Change would then run twice, there and again below.
    SetZoneBoxes(false);
    (this->*row.Change)();
}

// Brings the boxes in line with the settings; with reload it also runs Change for each box whose
// text differed. Returns at once while CreateZoneBoxes has not yet filled CBZone.
void TFrmMain::SetZoneBoxes(bool reload) {
    if (!Options || !CBZone[0]) {
        return;
    }
    for (std::size_t k = 0; k < ZoneRows().size(); ++k) {
        const std::string& zone = (*Options).*ZoneRows()[k].Zone;
        const QString text = zone.empty() ? ByHours : QString::fromStdString(zone);
        // Compared before the text is set, as the old text of the box is gone afterwards.
        const bool changed = CBZone[k]->currentText() != text;
        {
            const QSignalBlocker block(CBZone[k]);
            CBZone[k]->setCurrentText(text);
        }
        if (changed && reload) {
            (this->*ZoneRows()[k].Change)(); // a settings file brought another zone: its data set is read again
        }
        for (QWidget* w : std::initializer_list<QWidget*>{this->*ZoneRows()[k].Edit, this->*ZoneRows()[k].UpDown,
                                                          this->*ZoneRows()[k].DaylightSaving}) {
            // Hours and switch can be edited only while no zone is stored.
            w->setEnabled(zone.empty());
        }
    }
    UpdateZoneProposal();
}

// Uses Options and the proposal's label and button unchecked, so both must exist; SetZoneBoxes
// tests this before it calls.
void TFrmMain::UpdateZoneProposal() {
    // The position as the panel shows it, also before it is read into the settings.
    double latitude = Options->Latitude, longitude = Options->Longitude;
    int status = 0;
    double v = 0;
    ParseNumber(EdLatitude->text().toStdString(), v, status);
    // Each number falls back by itself: with an unreadable latitude and 10 as longitude, the
    // latitude comes from the settings and the longitude is 10.
    latitude = status == 0 && std::isfinite(v) ? v : latitude;
    status = 0;
    ParseNumber(EdLongitude->text().toStdString(), v, status);
    longitude = status == 0 && std::isfinite(v) ? v : longitude;
    const std::string proposal = ProposedZone(latitude, longitude);
    LbZoneProposal->setText(
        proposal.empty()
            ? QStringLiteral("No single zone is proposed for the plant's position: choose the zone of its clock.")
            : QString::fromStdString("Proposed for the plant's position: " + proposal +
                                     " (a proposal from the nearest zone centre; check it)"));
    BtUseZoneProposal->setEnabled(!proposal.empty() && proposal != Options->PVDataZone);
    m_zoneProposal = proposal;
}
