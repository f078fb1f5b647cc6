// The controls of the main window: parameter panel, page control with the small diagrams and the
// time formats, and the file dialogs.
#include "umain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

using namespace sunvera;

namespace {
// Packs the widgets from left to right without margins. With stretch, the spare width gathers at
// the right end and the widgets stay together on the left; without it, the widgets share the width
// themselves. The returned layout has no parent yet, so the caller must add it to another layout,
// which then owns it.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (QWidget* w : widgets) {
        row->addWidget(w);
    }
    if (stretch) {
        row->addStretch(1);
    }
    return row;
}

// For fields whose caption is a separate QLabel that the caller places; the parent widget owns the
// edit.
QLineEdit* ShortEdit(QWidget* parent, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(width);
    return edit;
}

// A sun over a module field, the picture of the Simulate button.
QIcon SimulateIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 150, 0), 2));
    p.setBrush(QColor(255, 200, 30));
    p.drawEllipse(QPointF(22, 9), 6, 6);
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(40, 80, 170));
    const QPointF module[] = {{2, 30}, {8, 16}, {24, 16}, {20, 30}};
    p.drawPolygon(module, 4);
    p.setPen(QPen(QColor(200, 210, 240), 1));
    p.drawLine(QPointF(5, 23), QPointF(22, 23));
    p.drawLine(QPointF(14, 16), QPointF(11, 30));
    return QIcon(pixmap);
}
} // namespace

// The four builders share one grid and address its cells by fixed numbers: the site edits take
// rows 0 to 3, the peak power and the plant controls share rows 4 and 5, row 6 belongs to the
// plant controls, and the model controls fill rows 7 to 12. A new control needs a free cell, or it
// will lie on top of another one. The two labels made at the end belong to m_client and stay
// outside this grid.
void TFrmMain::CreatePanel() {
    m_panel = new QWidget(m_client);
    auto* grid = new QGridLayout(m_panel);
    grid->setContentsMargins(8, 4, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    CreateSiteEdits(grid);
    CreatePeakPower(grid);
    CreatePlantControls(grid);
    CreateModelControls(grid);

    LbPower = new QLabel(QStringLiteral("Power / kW:"), m_client);
    LbRedCurves = new QLabel(QStringLiteral("Simulated data is shown by red curves."), m_client);
    QPalette red = LbRedCurves->palette();
    // A QLabel draws its text with the WindowText role, so this is the role to recolour.
    red.setColor(QPalette::WindowText, Qt::red);
    LbRedCurves->setPalette(red);
    // This hint has to be set first, because the next line reads it back from the status tip of
    // LbPower.
    SetHint(LbPower, "Measured power in blue, expected power in red");
    SetHint(LbRedCurves, LbPower->statusTip());
}

// Fills two bands of four columns each. An edit needs two grid rows, the caption above and the
// field below, so the bands start at rows 0 and 2 and end at row 3. The texts given here are the
// values the fields start with.
void TFrmMain::CreateSiteEdits(QGridLayout* grid) {
    // The edit is passed as a reference to the member pointer, so the call itself fills the
    // member. For PV tilt with row 2 and column 3, the caption goes to cell (2, 3) and the field
    // to cell (3, 3). The captions pass through fromUtf8 because some of them hold a degree sign.
    auto labeled = [&](TLabeledEdit*& edit, const char* caption, const char* text, const QString& hint, int row,
                       int col) {
        edit = new TLabeledEdit(QString::fromUtf8(caption), m_panel);
        edit->SetHint(hint);
        edit->setText(QString::fromUtf8(text));
        edit->setFixedWidth(96);
        grid->addWidget(edit->EditLabel, row, col);
        grid->addWidget(edit, row + 1, col);
    };
    labeled(EdLatitude, "Latitude", "59.4062", "Latitude of the PV system in decimal format like 50.1234", 0, 0);
    labeled(EdLongitude, "Longitude", "13.581", "Longitude of the PV system in decimal format like 50.1234", 0, 1);
    labeled(EdAltitude, "Altitude / m", "0", "Height of the PV system above sea level", 0, 2);
    labeled(EdPVAzimuth, "PV Azimuth / °", "202",
            "Solar cell direction on compass scale (90=east, 180=south, 270=west)", 0, 3);
    labeled(EdTemperature, "Air Temperature / °C", "20", "Constant air temperature", 2, 0);
    labeled(EdWindSpeed, "Wind speed/(m/s)", "3", "Constant wind speed", 2, 1);
    labeled(EdInverterEfficiency, "Inverter Efficiency / %", "96",
            "Constant inverter efficiency in percent, used without an inverter efficiency curve", 2, 2);
    labeled(EdPVTilt, "PV tilt / °", "34", "Angle between solar cell plane and horizontal plane", 2, 3);
}

// Builds the bold red field with its two arrow buttons in column 0 of rows 4 and 5. The buttons
// get their look and hints here but no action.
void TFrmMain::CreatePeakPower(QGridLayout* grid) {
    EdPVPeakPower = new TLabeledEdit(QStringLiteral("PV Peak Power / kW"), m_panel);
    EdPVPeakPower->SetHint("Play with this value to match the simulation");
    EdPVPeakPower->setText(QStringLiteral("12"));
    EdPVPeakPower->setFixedWidth(74);
    // The casts give both list elements the same pointer type, without which the braces could not
    // form a list to loop over.
    for (QWidget* w : {static_cast<QWidget*>(EdPVPeakPower), static_cast<QWidget*>(EdPVPeakPower->EditLabel)}) {
        QFont font = w->font();
        font.setBold(true);
        w->setFont(font);
        QPalette palette = w->palette();
        // An edit field draws its text with the Text role and a label with WindowText. Setting the
        // same role on both would leave one of them in its old colour.
        palette.setColor(w == EdPVPeakPower ? QPalette::Text : QPalette::WindowText, Qt::red);
        w->setPalette(palette);
    }
    BtPowerUp = new QToolButton(m_panel);
    BtPowerDown = new QToolButton(m_panel);
    auto* powerButtons = new QVBoxLayout;
    powerButtons->setSpacing(0);
    // The layout stacks the buttons in the order of this list, so the up arrow ends above the down
    // arrow. At 11 pixels each and without spacing they are 22 pixels high together.
    for (QToolButton* button : {BtPowerUp, BtPowerDown}) {
        button->setArrowType(button == BtPowerUp ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(18, 11);
        SetHint(button, button == BtPowerUp ? "Raise the peak power by 1 % and simulate again"
                                            : "Lower the peak power by 1 % and simulate again");
        powerButtons->addWidget(button);
    }
    auto* peak = Row({EdPVPeakPower});
    // Row has put the edit at index 0 and a stretch at index 1. Inserting at 1 moves the stretch
    // behind the buttons and keeps them next to the edit; appending them would push them to the
    // right edge of the cell.
    peak->insertLayout(1, powerButtons);
    grid->addWidget(EdPVPeakPower->EditLabel, 4, 0);
    grid->addLayout(peak, 5, 0);
}

// Shares rows 4 and 5 with the peak power, which holds column 0: the PV type takes columns 1 and 2
// and the Simulate button column 3. Row 6 is split into two halves of two columns, for the
// inverter limit and the file unit.
void TFrmMain::CreatePlantControls(QGridLayout* grid) {
    LbPVType = new QLabel(QStringLiteral("PV type:"), m_panel);
    CBPVType = new QComboBox(m_panel);
    CBPVType->addItems({"glass/glass,  open rack", "glass/glass,  close roof", "glass/polymer,  open rack",
                        "glass/polymer,  insulated back"});
    // The index counts from 0, so 2 selects "glass/polymer,  open rack". An entry inserted further
    // up would shift this default to another type.
    CBPVType->setCurrentIndex(2);
    SetHint(CBPVType, "Module construction and mounting; they set how warm the modules get");
    SetHint(LbPVType, CBPVType->statusTip());
    grid->addWidget(LbPVType, 4, 1);
    grid->addWidget(CBPVType, 5, 1, 1, 2);

    BtSimulate = new QPushButton(SimulateIcon(), QStringLiteral("Si&mulate"), m_panel);
    SetHint(BtSimulate, "Simulate the plant's power at the times of the own PV data (F5)");
    // F5 beside the mnemonic: the usual key to compute again.
    auto* simulateKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The key goes through the button's own click instead of calling the simulation directly, so
    // F5 does nothing while the button is disabled, and whatever is connected to the button serves
    // both ways.
    connect(simulateKey, &QShortcut::activated, BtSimulate, &QPushButton::click);
    BtSimulate->setIconSize(QSize(32, 32));
    BtSimulate->setDefault(true);
    QFont bold = BtSimulate->font();
    bold.setBold(true);
    BtSimulate->setFont(bold);
    // A push button keeps a fixed height by default; the expanding policy lets it fill both rows
    // that it spans in the grid.
    BtSimulate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    grid->addWidget(BtSimulate, 4, 3, 2, 1);

    EdMaxInverterPower = new TLabeledEdit(QStringLiteral(" Max. Inverter Power / kW: "), m_panel);
    EdMaxInverterPower->SetHint("Maximum Inverter Power");
    EdMaxInverterPower->setText(QStringLiteral("10"));
    EdMaxInverterPower->setFixedWidth(50);
    grid->addLayout(Row({EdMaxInverterPower->EditLabel, EdMaxInverterPower}), 6, 0, 1, 2);
    LbPVDataFileUnit = new QLabel(QStringLiteral("PV datafile unit"), m_panel);
    RBW = new QRadioButton(QStringLiteral("W"), m_panel);
    RBkW = new QRadioButton(QStringLiteral("kW"), m_panel);
    // Radio buttons with the same parent exclude each other, so checking kW is enough to keep W
    // off. Another radio button placed directly on m_panel would join this pair and would need a
    // group of its own.
    RBkW->setChecked(true);
    SetHint(LbPVDataFileUnit, "Unit of the power values in the own PV data file");
    SetHint(RBW, "The own PV data file holds the power in W");
    SetHint(RBkW, "The own PV data file holds the power in kW");
    grid->addLayout(Row({LbPVDataFileUnit, RBW, RBkW}), 6, 2, 1, 2);
}

// Fills rows 7 to 12 from top to bottom: coefficients, two rows of check boxes, the two curve
// files and the time step. Hints shared by a label and its field are read back from the field's
// status tip, so the field has to get its hint first.
void TFrmMain::CreateModelControls(QGridLayout* grid) {
    LbPVTemperatureCoefficient = new QLabel(QStringLiteral("PV Temperature Coefficient:"), m_panel);
    EdPVTemperatureCoefficient = ShortEdit(m_panel, 50);
    // The sign matters: a negative value means less power from warmer modules. With -0.4, modules
    // that are 10 K warmer give 4 % less.
    EdPVTemperatureCoefficient->setText(QStringLiteral("-0.4"));
    SetHint(EdPVTemperatureCoefficient, "Power change in percent per Kelvin (default: -0.4)");
    SetHint(LbPVTemperatureCoefficient, EdPVTemperatureCoefficient->statusTip());
    LbPVTemperatureCoefficientUnit = new QLabel(QStringLiteral("%/K"), m_panel);
    SetHint(LbPVTemperatureCoefficientUnit, EdPVTemperatureCoefficient->statusTip());
    LbAlbedo = new QLabel(QStringLiteral("Albedo:"), m_panel);
    EdAlbedo = ShortEdit(m_panel, 50);
    EdAlbedo->setText(QStringLiteral("0.25"));
    SetHint(EdAlbedo, "Ground reflection (typically 0.25)");
    SetHint(LbAlbedo, EdAlbedo->statusTip());
    // This row is built without a stretch, because more follows in it: a gap of 18 pixels and then
    // the albedo pair. The stretch inside that nested row takes up the spare width, so both pairs
    // stay on the left.
    auto* coefficients =
        Row({LbPVTemperatureCoefficient, EdPVTemperatureCoefficient, LbPVTemperatureCoefficientUnit}, false);
    coefficients->addSpacing(18);
    coefficients->addLayout(Row({LbAlbedo, EdAlbedo}));
    grid->addLayout(coefficients, 7, 0, 1, 4);

    ChBUseIAM = new QCheckBox(QStringLiteral("Use incident angle modifier"), m_panel);
    SetHint(ChBUseIAM, "Include angle dependent glass reflection in the simulation");
    ChBUseGTI = new QCheckBox(QStringLiteral("UseGTI"), m_panel);
    SetHint(ChBUseGTI, "Simulate with the measured global tilted irradiance (GTI) instead of the clear sky");
    grid->addWidget(ChBUseIAM, 8, 0, 1, 2);
    grid->addWidget(ChBUseGTI, 8, 2, 1, 2);
    ChBCorrectWithMeasuredGHIData = new QCheckBox(QStringLiteral("Correct with meas. GHI"), m_panel);
    SetHint(ChBCorrectWithMeasuredGHIData, "GHI=global horizontal insolation (measured)");
    ChBAverageGHITimeIntervals = new QCheckBox(QStringLiteral("Average GHI time intervals"), m_panel);
    SetHint(ChBAverageGHITimeIntervals,
            "Average simulated GHI over time intervals of measured GHI to get the same time retardation");
    grid->addWidget(ChBCorrectWithMeasuredGHIData, 9, 0, 1, 2);
    grid->addWidget(ChBAverageGHITimeIntervals, 9, 2, 1, 2);

    // Creates one line for a curve file and stores its three controls in the members passed by
    // reference. The word given as what is put into all three hints, so they stay alike for both
    // curves. The check box covers columns 0 and 1, the path and its button columns 2 and 3.
    auto curveRow = [&](QCheckBox*& check, QLineEdit*& path, QToolButton*& button, const char* caption, int row,
                        const char* what) {
        check = new QCheckBox(QString::fromUtf8(caption), m_panel);
        path = new QLineEdit(m_panel);
        button = new QToolButton(m_panel);
        button->setText(QStringLiteral("..."));
        SetHint(check, QStringLiteral("Use the %1 curve file instead of a constant").arg(what));
        SetHint(path, QStringLiteral("The %1 curve file: two columns, tab separated").arg(what));
        SetHint(button, QStringLiteral("Choose the %1 curve file").arg(what));
        grid->addWidget(check, row, 0, 1, 2);
        // Without a stretch the path field takes the whole spare width, which leaves as much room
        // as possible for long paths and keeps the button at the right end.
        grid->addLayout(Row({path, button}, false), row, 2, 1, 2);
    };
    curveRow(ChBUseInverterEfficiencyCurve, EdInverterEfficiencyCurvePath, BtInverterEfficiencyCurve,
             "Use Inverter Efficiency Curve:", 10, "inverter efficiency");
    curveRow(ChBUseModuleEfficiencyCurve, EdModuleEfficiencyCurvePath, BtModuleEfficiencyCurve,
             "Use Module Efficiency Curve:", 11, "module efficiency");

    LbMinTimeSteps = new QLabel(QStringLiteral("Min Time Steps"), m_panel);
    SetHint(LbMinTimeSteps, "Reduce data density to speed up calculations.");
    EdMinTimeSteps = ShortEdit(m_panel, 50);
    EdMinTimeSteps->setText(QStringLiteral("0"));
    SetHint(EdMinTimeSteps,
            "Minimum time interval in seconds. Data points in between will be ignored.  Disable with zero.");
    LbMinTimeStepsUnit = new QLabel(QStringLiteral("s"), m_panel);
    SetHint(LbMinTimeStepsUnit, EdMinTimeSteps->statusTip());
    grid->addLayout(Row({LbMinTimeSteps, EdMinTimeSteps, LbMinTimeStepsUnit}), 12, 0, 1, 2);
}

// Makes a page that holds nothing but one image and hands the image back through the reference.
// The page has no parent until the tab widget takes it over in CreatePages. The hint goes on the
// page as well as on the image, because the page's status tip later becomes the tooltip of the
// tab; with an empty hint both stay without one.
QWidget* TFrmMain::CreateCurvePage(TImage*& image, const QString& hint) {
    auto* page = new QWidget;
    image = new TImage(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    if (!hint.isEmpty()) {
        SetHint(page, hint);
        SetHint(image, hint);
    }
    return page;
}

// The order of the add calls is the order of the tabs. Each curve page is built inside the
// argument of its call, so its image and its status tip exist before the tab is added.
void TFrmMain::CreatePages() {
    PCCurves = new TPageControl(m_client);
    // Copies the page's status tip into the tab's tooltip at this moment. A hint set on the page
    // later would not reach the tab.
    auto add = [this](QWidget* page, const char* caption) {
        const int index = PCCurves->addTab(page, QString::fromUtf8(caption));
        PCCurves->setTabToolTip(index, page->statusTip());
    };
    add(TSInsolation =
            CreateCurvePage(ImageInsolation, QString::fromUtf8("Global horizontal insolation (GHI) in W/m²")),
        "Insolation");
    add(TSTemperature = CreateCurvePage(ImageTemperature, QString::fromUtf8("Temperature in ° Celsius")), "Air Temp.");
    add(TSWindSpeed = CreateCurvePage(ImageWindSpeed, "Wind speed in m/s"), " Wind speed");
    add(TSInverter = CreateCurvePage(ImageInverter, "Inverter efficiency as a function of (power/nominal power)"),
        "Inverter");
    add(TSModule = CreateCurvePage(
            ImageModule,
            QString::fromUtf8("Extra module efficiency factor as a function of (insolation on modules/ (W/m²))")),
        "Module");
    // This page is added empty and gets its contents from CreateTimeFormats at the end. Its hint
    // must be set before add, which copies it to the tab, and CreateTimeFormats reads it again for
    // the UTC notice.
    TSTimeFormats = new QWidget;
    SetHint(TSTimeFormats, "Set time zones BEFORE loading data");
    add(TSTimeFormats, "Time Formats");
    add(TSModuleTemperature =
            CreateCurvePage(ImageModuleTemperature, QString::fromUtf8("Measured module temperature in ° Celsius")),
        "Module Temp.");
    add(TSGlobalTiltedIrradiance = CreateCurvePage(
            ImageGlobalTiltedIrradiance, QString::fromUtf8("Measured global tilted irradiance (GTI) in W/m²")),
        "GTI");
    // A tab widget shows the first page added to it, here Insolation. This line brings up the time
    // formats instead, whose settings have to be made before data are loaded.
    PCCurves->setCurrentWidget(TSTimeFormats);
    CreateTimeFormats();
}

// Row 0 holds the notice across six columns, row 1 is a gap of 6 pixels, and the zone lines follow
// from row 2. It needs TSTimeFormats with its hint, so CreatePages has to make that page first.
void TFrmMain::CreateTimeFormats() {
    auto* grid = new QGridLayout(TSTimeFormats);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(6);
    LbUTC = new QLabel(
        QStringLiteral(
            "This program internally uses Coordinated Universal Time (UTC) and displays the curves with UTC."),
        TSTimeFormats);
    LbUTC->setWordWrap(true);
    SetHint(LbUTC, TSTimeFormats->statusTip());
    QFont bold = LbUTC->font();
    bold.setBold(true);
    LbUTC->setFont(bold);
    grid->addWidget(LbUTC, 0, 0, 1, 6);
    grid->setRowMinimumHeight(1, 6);
    int row = 2;
    // Adds one line and moves on: row is captured by reference and counted up at the end, so the
    // six calls below fill rows 2 to 7 in the order in which they stand. Columns 0 to 3 are used
    // up by the caption, the field, the arrows and the check box.
    auto zone = [&](TLabeledEdit*& edit, TUpDown*& upDown, QCheckBox*& daylightSaving, const char* caption) {
        edit = new TLabeledEdit(QString::fromUtf8(caption), TSTimeFormats);
        edit->setFixedWidth(44);
        // These limits are repeated as text in the hint below, so a change of the range has to be
        // made in both places.
        upDown = new TUpDown(edit, -24, 24, 1, TSTimeFormats);
        daylightSaving = new QCheckBox(QStringLiteral("Daylight Saving"), TSTimeFormats);
        edit->SetHint("Hours the times of this file are ahead of UTC (-24 to 24)");
        // The arrows are widgets of their own, so they are given the field's hint one by one. The
        // list type is written out so that the different pointers convert to QWidget*.
        for (QWidget* w : std::initializer_list<QWidget*>{upDown, upDown->BtUp, upDown->BtDown}) {
            SetHint(w, edit->statusTip());
        }
        SetHint(daylightSaving, "The times of this file follow daylight saving time in summer");
        grid->addWidget(edit->EditLabel, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(upDown, row, 2);
        grid->addWidget(daylightSaving, row, 3);
        ++row;
    };
    zone(EdPVDataTimeZone, UDPVDataTimeZone, ChBPVDataDaylightSaving, "Own PV Data Time Zone:");
    zone(EdTemperatureDataTimeZone, UDTemperatureDataTimeZone, ChBTemperatureDataDaylightSaving,
         "Air Temperature Data Time Zone:");
    zone(EdWindSpeedDataTimeZone, UDWindSpeedDataTimeZone, ChBWindSpeedDataDaylightSaving,
         "Own Wind Speed Data Time Zone:");
    zone(EdModuleTemperatureDataTimeZone, UDModuleTemperatureDataTimeZone, ChBModuleTemperatureDataDaylightSaving,
         "Module Temperature Data Time Zone");
    zone(EdGlobalTiltedIrradianceDataTimeZone, UDGlobalTiltedIrradianceDataTimeZone,
         ChBGlobalTiltedIrradianceDataDaylightSaving, "Global Tilted Irradiance Data Time Zone");
    zone(EdMeasuredGHIDataTimeZone, UDMeasuredGHIDataTimeZone, ChBMeasuredGHIDataDaylightSaving,
         "Own Measured GHI Data Time Zone:");
    // The 2 is the row where the zone lines begin, the same number that row starts with above. If
    // the zone lines move down, both numbers have to change together.
    CreateZoneBoxes(grid, 2);
    grid->setColumnStretch(5, 1);
    // After the six zones row is 8, so the empty row 9 receives the spare height and the lines
    // stay together at the top. Column 5 does the same for the spare width.
    grid->setRowStretch(row + 1, 1);
}

// Only sets the texts and options of the dialogs; nothing is opened here. The dialogs are members,
// so what is set once holds for each later use.
void TFrmMain::CreateDialogs() {
    const std::string pv = "*.pv (*.pv)";
    DiaOpenOwnPVData.Title = "Open file with own PV power data";
    DiaOpenMeasuredGHIData.Title = "Open file with global horizontal insolation (GHI) data";
    DiaOpenTemperatureData.Title = "Open file with air temperature data";
    DiaOpenWindSpeedData.Title = "Open file with wind speed data";
    DiaOpenModuleTemperatureData.Title = "Open file with module temperature data";
    DiaOpenGlobalTiltedIrradianceData.Title = "Open file with Global Tilted Irradiation (GTI) Data";
    DiaOpenInverterEfficiencyCurve.Title = "Open Inverter Efficiency Curve";
    DiaOpenModuleEfficiencyCurve.Title = "Open Module Efficiency Curve";
    DiaLoadSettings.Title = "Load Settings";
    DiaLoadSettings.Filter = pv;
    DiaSaveSettings.Title = "Save Settings";
    DiaSaveSettings.Filter = pv;
    DiaSaveSettings.Kind = TFileDialog::TKind::Save;
    // Saving into an existing settings file only updates its keys.
    DiaSaveSettings.ConfirmOverwrite = false;
    // A name without extension is saved as a plant file that "Load Settings" lists.
    DiaSaveSettings.DefaultSuffix = "pv";
    // The table holds pointers, so the loop below works on the members themselves and not on
    // copies. Loading and saving settings are given the same kind, "Settings", while each data set
    // and each curve has its own. A new dialog needs a line here to take part in LastFolders.
    const std::pair<TFileDialog*, const char*> kinds[] = {
        {&DiaOpenOwnPVData, "Own PV Data"},
        {&DiaOpenMeasuredGHIData, "Measured GHI Data"},
        {&DiaOpenTemperatureData, "Temperature Data"},
        {&DiaOpenWindSpeedData, "Wind Speed Data"},
        {&DiaOpenModuleTemperatureData, "Module Temperature Data"},
        {&DiaOpenGlobalTiltedIrradianceData, "Global Tilted Irradiance Data"},
        {&DiaOpenInverterEfficiencyCurve, "Inverter Efficiency Curve"},
        {&DiaOpenModuleEfficiencyCurve, "Module Efficiency Curve"},
        {&DiaLoadSettings, "Settings"},
        {&DiaSaveSettings, "Settings"},
    };
    for (const auto& [dialog, kind] : kinds) {
        dialog->RememberFoldersIn(LastFolders, kind);
    }
    // The export folder has no dialog in the table above, so its entry is added by hand. emplace
    // leaves an entry that is already there as it is, so a folder known before is not lost.
    LastFolders.emplace(ExportFolderKind, std::string());
    // Several files of one data set open together and are joined.
    for (TFileDialog* dialog :
         {&DiaOpenOwnPVData, &DiaOpenTemperatureData, &DiaOpenWindSpeedData, &DiaOpenMeasuredGHIData,
          &DiaOpenModuleTemperatureData, &DiaOpenGlobalTiltedIrradianceData}) {
        dialog->MultipleFiles = true;
    }
    DiaCalendar.Title = "Select day";
    DiaCalendar.OkCaption = "&OK";
    DiaCalendar.CancelCaption = "&Cancel";
}
