// Start, layout and close of the main window, and the About command.
#include "umain.h"
#include "plenwick/job_format.h"

#include "document/plantdocument.h"

#include "My/files.h"
#include "My/messages.h"
#include "filedrop.h"
#include "options.h"
#include "plantcheckstate.h"
#include "qtcanvas.h"
#include "recentfiles.h"
#include "toolsmenu.h"
#include "uabout.h"
#include "ucleanup.h"
#include "udate.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"
#include "windowplace.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace sunvera;

namespace {
constexpr int MinClientWidth = 1060;
constexpr int MinClientHeight = 500;
constexpr int PowerDiagramTop = 312;
constexpr int SmallDiagramMaxFontSize = 9; // points: 1.5 % of 600 pixels

// Deletes the file at path if there is one; a folder of that name stays.
void DeleteIfPresent(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) {
        std::filesystem::remove(p, ec);
    }
}

// The size of image or, on a tab page not shown yet (whose layout has not run), of the page area
// of its page control, which the image fills once its tab is shown.
QSize LaidOutSize(const TImage* image) {
    if (!image->isVisible()) {
        if (const QWidget* page = image->parentWidget()) {
            if (const auto* pages = qobject_cast<const QStackedWidget*>(page->parentWidget());
                pages && pages->isVisible()) {
                return pages->size();
            }
        }
    }
    return image->size();
}

// Runs draw on a canvas over the bitmap of image, made the control's size if it has none yet,
// and repaints the image.
template <class F> void DrawOn(TImage* image, F draw) {
    if (image->Bitmap.isNull()) {
        const QSize size = LaidOutSize(image);
        image->SetBitmapSize(size.width(), size.height());
    }
    {
        TQtCanvas canvas(image->Bitmap);
        draw(canvas);
    }
    image->update();
}
} // namespace

TFrmMain::TFrmMain(const QString& executablePath, QWidget* parent)
    : QMainWindow(parent), m_document(std::make_unique<TPlantDocument>()), m_executablePath(executablePath),
      m_client(new QWidget(this)) {
    Run.TempFolder = DefaultTempFolder();
    setWindowTitle(QStringLiteral("Sunvera"));
    // The pixel layout of the window is made for this font (Arial's metrics).
    setFont(QFont(QStringLiteral("Arial"), 9));
    setCentralWidget(m_client);
    CreateMenu();
    CreatePanel();
    CreatePages();
    ImagePower = new TImage(m_client);
    SetHint(ImagePower, "PV power in kW");
    StatusBar = new QStatusBar(this);
    setStatusBar(StatusBar);
    CreatePlantCheck();
    CreateDialogs();
    CreateWindows();
    NameControls();
    SetUpSeveralFiles(*this);
    m_tools = new TToolsMenu(*this, Options, LastFolders);
    m_tools->Connect(MICalculateSunAngle, MIConvertMeterLog, MITest2, MICleanUpDataFile, MiSimplifyOneDayDataFile);
    ConnectParameterEvents();
    ConnectDataSetCommands();
    ConnectSettingsCommands();
    ConnectSimulationEvents();
    ConnectRecentFiles();
    SetTabOrder();
    ensurePolished();
    m_panel->adjustSize();
    LbPower->adjustSize();
    LbRedCurves->adjustSize();
    const int labelTop = PowerDiagramTop - LbPower->height() - 2;
    LbPower->move(8, labelTop);
    LbRedCurves->move(LbPower->x() + LbPower->width() + 24, labelTop);
    resize(1052, 741);
}

TFrmMain::~TFrmMain() {
    EndSimulationRun();
    if (m_link) {
        m_link->End();
    }
}

bool TFrmMain::FormCreate() {
    Run.StartupPhase = true;
    Run.StartTime = Now();
    Run.WorkDir = ChooseWorkDir(m_executablePath);
    if (Run.WorkDir.empty()) {
        ErrorMessage("Neither the program folder\r\r" + NoFileName(m_executablePath.toStdString()) +
                         "\r\rnor a data folder of the user can be written.",
                     "Error");
        return false;
    }
    // "PV.ini" is looked for in the folder of the program path.
    SetProgramPath(Run.WorkDir + FileName(m_executablePath.toStdString()));
    m_link = std::make_unique<TPlenwickLink>(m_executablePath, Run.WorkDir);
    m_created = true;

    ChBCorrectWithMeasuredGHIData->setVisible(GHI_Correction);
    if (!GHI_Correction) {
        ChBCorrectWithMeasuredGHIData->setChecked(false);
    }
    MIOpenMeasuredGHIData->setVisible(GHI_Correction);
    PCCurves->setTabVisible(PCCurves->indexOf(TSInsolation), GHI_Correction);
    CreateCurves();
    CreateDiagramPanes();

    Options = &m_document->Options;
    Options->LoadFromIniFile();
    ReadRecentFiles();
    SetFormValues();

    // No result of an earlier run may be taken for a new one.
    DeleteIfPresent(Run.WorkDir + plenwick::JobFileName);
    DeleteIfPresent(Run.WorkDir + plenwick::PowerFileName);

    if (StartPlenwick && !m_link->Start(this)) {
        return false;
    }
    // Measured GHI corrects the simulated irradiance and power: the one correction in use.
    Options->GHI_Correction_Type = 0;
    Run.StartupPhase = false;
    return true;
}

void TFrmMain::CreateCurves() {
    for (std::unique_ptr<TDiagram>* diagram :
         {&m_diagrams.Power, &m_diagrams.Temperature, &m_diagrams.Inverter, &m_diagrams.Module, &m_diagrams.WindSpeed,
          &m_diagrams.ModuleTemperature, &m_diagrams.GlobalTiltedIrradiance, &m_diagrams.Insolation}) {
        *diagram = std::make_unique<TDiagram>();
    }
    // The type of the small diagrams grows with their width; the pages now take all the width right
    // of the panel, so it stops at the size it has on a page 600 pixels wide.
    for (TDiagram* small :
         {m_diagrams.Temperature.get(), m_diagrams.Inverter.get(), m_diagrams.Module.get(), m_diagrams.WindSpeed.get(),
          m_diagrams.ModuleTemperature.get(), m_diagrams.GlobalTiltedIrradiance.get(), m_diagrams.Insolation.get()}) {
        small->MaxFontSize = SmallDiagramMaxFontSize;
    }
}

namespace {
// Whether folder is the bin folder of an installed copy (PREFIX/bin beside PREFIX/share/metainfo):
// such a copy keeps the user's files in the user's data folder even where it could write into its
// own folder (run as root from /usr/bin), so that no settings or exchange files land among programs.
bool InstalledProgramFolder(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/../share/metainfo/org.sunvera.Sunvera.metainfo.xml")).isFile();
}
} // namespace

std::string TFrmMain::ChooseWorkDir(const QString& executablePath) {
    const QFileInfo programFolder(QFileInfo(executablePath).absolutePath());
    if (programFolder.isDir() && programFolder.isWritable() && !InstalledProgramFolder(programFolder.filePath())) {
        return NoFileName(executablePath.toStdString());
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data) || !QFileInfo(data).isWritable()) {
        return std::string();
    }
    return QDir::toNativeSeparators(QDir(data).absolutePath()).toStdString() + PathDelim;
}

int TFrmMain::ClientHeight() const {
    return height() - m_client->y();
}

void TFrmMain::FormResize() {
    if (layout()) {
        layout()->activate();
    }
    int clientWidth = width();
    int clientHeight = ClientHeight();
    if (clientWidth < MinClientWidth || clientHeight < MinClientHeight) {
        const int growWidth = std::max(0, MinClientWidth - clientWidth);
        const int growHeight = std::max(0, MinClientHeight - clientHeight);
        resize(width() + growWidth, height() + growHeight);
        clientWidth += growWidth;
        clientHeight += growHeight;
    }
    const int statusHeight = StatusBar->height();

    const int imageHeight = std::max(clientHeight - PowerDiagramTop - statusHeight, 1);
    ImagePower->setGeometry(0, PowerDiagramTop, clientWidth, imageHeight);
    ImagePower->SetBitmapSize(clientWidth, imageHeight);
    PlacePlantCheck();
    if (m_diagrams.Power) {
        DeleteDiagram(*m_diagrams.Power, ImagePower);
        ShowDiagram(*m_diagrams.Power, ImagePower);
    }
    ImagePower->update();

    m_panel->layout()->invalidate();
    m_panel->layout()->activate();
    const int panelRight = m_panel->x() + EdPVTilt->geometry().x() + EdPVTilt->width();
    // The pages take all the width right of the panel, so that no gap opens on a wide window.
    const int pagesWidth = clientWidth - panelRight - 20;
    PCCurves->setGeometry(clientWidth - pagesWidth - 10, 10, pagesWidth,
                          clientHeight - imageHeight - 20 - statusHeight);

    // The temperature diagram follows the new size of its page; the other small diagrams keep
    // their pictures until the data they show change.
    if (m_diagrams.Temperature && m_diagrams.Temperature->CurveCount > 0) {
        ImageTemperature->setGeometry(TSTemperature->rect());
        ImageTemperature->SetBitmapSize(ImageTemperature->width(), ImageTemperature->height());
        DeleteDiagram(*m_diagrams.Temperature, ImageTemperature);
        ShowDiagram(*m_diagrams.Temperature, ImageTemperature);
    }
}

void TFrmMain::ShowDiagram(TDiagram& diagram, TImage* image) {
    DrawOn(image, [&](TCanvas& canvas) { DrawDiagram(diagram, image, canvas); });
}

void TFrmMain::DeleteDiagram(TDiagram& diagram, TImage* image) {
    DrawOn(image, [&](TCanvas& canvas) { diagram.Delete(canvas); });
}

void TFrmMain::RemoveAllCurves(TDiagram& diagram, TImage* image) {
    DrawOn(image, [&](TCanvas& canvas) { diagram.RemoveAllCurves(canvas); });
}

void TFrmMain::FormClose() {
    if (!m_created || m_closed) {
        return;
    }
    m_closed = true;
    EndSimulationRun(); // a wait for Plenwick ends with the window
    m_link->SendStopSignal();
    if (StartPlenwick) {
        m_link->End();
    }
    // A refused field shows its message; the settings are saved whatever it held.
    int32_t status = 0;
    GetFormValues(status);
    WriteRecentFiles();
    Options->SaveToIniFile();
    Options = nullptr;
    CleanupTempFolder();
}

void TFrmMain::CreateWindows() {
    m_about = new TFrmAbout(this);
    m_cleanup = new TFrmCleanup(this);
    m_date = new TFrmDate(m_document->Options, this);
    m_qtDialogs = std::make_unique<TQtImportDialogs>(
        TImportWindows{this, new TFrmTimeColumns(this), new TFrmValueColumns(this), new TFrmTimeShift(this)});
    m_dialogs = m_qtDialogs.get();
}

TImportDialogs* TFrmMain::SetImportDialogs(TImportDialogs* dialogs) {
    TImportDialogs* before = m_dialogs;
    m_dialogs = dialogs != nullptr ? dialogs : m_qtDialogs.get();
    return before;
}

void TFrmMain::MIAboutClick() {
    m_about->exec();
}

void TFrmMain::KeyMod(char& Key) {
    if (Key == ',') {
        Key = '.';
    }
}

void TFrmMain::SetStatusText(const std::string& text) {
    StatusBar->showMessage(QString::fromStdString(text));
    StatusBar->repaint();
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFrmMain::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        // Its last place when that fits the screen, else centred at the size that the layout's
        // minimum gives it, no larger than the screen.
        if (QScreen* screen = this->screen()) {
            const QSize minimum(MinClientWidth, MinClientHeight + m_client->y());
            const QSize size(std::max(width(), minimum.width()),
                             std::max(ClientHeight() + m_client->y(), minimum.height()));
            setGeometry(PlaceMainWindow(size, minimum, m_savedGeometry, screen->availableGeometry(), AssumedFrame()));
        }
    }
    QMainWindow::showEvent(event);
    FormShow();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TFrmMain::keyPressEvent(QKeyEvent* event) {
    // Enter that no control has used presses the default button, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && BtSimulate->isEnabled()) {
        BtSimulate->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
