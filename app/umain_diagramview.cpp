// The main window's diagram panes: titles and legends before each drawing, the link of the time
// axes, and the "Diagram" menu with its views and exports.
#include "document/plantdocument.h"
#include "document/powerdiagram.h"
#include "umain.h"

#include "My/messages.h"
#include "diagramexport.h"
#include "diagramview.h"
#include "options.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cmath>

using namespace sunvera;

namespace {

// The hint serves twice, for the status bar while the mouse is over the item and for its tooltip.
// Captions and hints are read as UTF-8, since some contain characters such as "…". The menu owns
// the returned action, so callers keep the pointer without deleting it.
QAction* AddDiagramItem(QMenu* menu, const char* caption, const char* hint) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setStatusTip(QString::fromUtf8(hint));
    item->setToolTip(QString::fromUtf8(hint));
    return item;
}

} // namespace

void TFrmMain::CreateDiagramMenu() {
    MIDiagram = menuBar()->addMenu(QStringLiteral("&Diagram"));
    MISaveDiagram = AddDiagramItem(MIDiagram, "&Save diagram as…",
                                   "Save the diagram last clicked (else the power diagram) as a PNG picture at the "
                                   "window's size or as an SVG drawing");
    MISaveDiagram2x = AddDiagramItem(MIDiagram, "Save diagram at &twice the size…",
                                     "Save the diagram last clicked as a PNG picture twice the window's size");
    MISaveShownData = AddDiagramItem(MIDiagram, "Save shown &data as CSV…",
                                     "Save the data of the visible span as a CSV table with UTC and local time");
    MIDiagram->addSeparator();
    // An action group is exclusive by default: checking one of the three views unchecks the other
    // two, so no handler has to do that.
    auto* views = new QActionGroup(this);
    MILines = AddDiagramItem(MIDiagram, "&Lines over time", "Draw the power curves over the time axis");
    MIDays24h = AddDiagramItem(MIDiagram, "&24 h overlay",
                               "Draw the days of the visible span over one day's axis, early days light, late dark");
    MIDailyEnergy = AddDiagramItem(MIDiagram, "Daily &energy",
                                   "Bars of measured and expected kWh per day (per month beyond 90 days)");
    for (QAction* item : {MILines, MIDays24h, MIDailyEnergy}) {
        item->setCheckable(true);
        views->addAction(item);
    }
    // Sets the check mark alone. setChecked does not emit triggered, the signal the views are
    // connected to, so no mode is sent to a pane here.
    MILines->setChecked(true);
    MIDiagram->addSeparator();
    MIShowAll = AddDiagramItem(MIDiagram, "Show &all", "Show the whole span of the diagram last clicked (Home)");
    MILinkTimeAxes = AddDiagramItem(MIDiagram, "Lin&k time axes",
                                    "Zoom and pan the power diagram and the weather diagrams together");
    MILinkTimeAxes->setCheckable(true);
    // Checked before the toggled handler below is connected, so this does not write
    // TimeAxisLink.Enabled. The check mark and the initial value of that field have to agree by
    // themselves.
    MILinkTimeAxes->setChecked(true);

    connect(MISaveDiagram, &QAction::triggered, this, [this] { MISaveDiagramClick(1); });
    connect(MISaveDiagram2x, &QAction::triggered, this, [this] { MISaveDiagramClick(2); });
    connect(MISaveShownData, &QAction::triggered, this, &TFrmMain::MISaveShownDataClick);
    // The pane is looked up at each click and not stored, so the menu can be built before the
    // panes exist. The mode goes to the power diagram whichever pane was clicked last. The slots
    // below capture setMode by value because this local object ends with the method.
    const auto setMode = [this](TDiagramMode mode) {
        if (TDiagramPane* pane = PaneOf(ImagePower)) {
            pane->SetMode(mode);
        }
    };
    connect(MILines, &QAction::triggered, this, [setMode] { setMode(TDiagramMode::Lines); });
    connect(MIDays24h, &QAction::triggered, this, [setMode] { setMode(TDiagramMode::Days24h); });
    connect(MIDailyEnergy, &QAction::triggered, this, [setMode] { setMode(TDiagramMode::DailyEnergy); });
    // The view is changed directly here, so the redraw and the update of the linked panes must be
    // asked for explicitly, in this order after Home().
    connect(MIShowAll, &QAction::triggered, this, [this] {
        if (TDiagramPane* pane = ActivePane()) {
            pane->View().Home();
            pane->Redraw();
            FollowLinkedPanes(*pane);
        }
    });
    // Switching the link changes the flag alone. No pane is moved or redrawn at that moment; the
    // linked panes are next dealt with when FollowLinkedPanes runs.
    connect(MILinkTimeAxes, &QAction::toggled, this, [this](bool on) { TimeAxisLink.Enabled = on; });
}

// Gives each of the eight diagrams a pane on its image and wires the pane back to the window
// through callbacks. The diagrams and images must exist by then, because their pointers are
// dereferenced or kept. Until a pane is in m_panes, PaneOf finds nothing for its image and
// DrawDiagram draws the diagram directly.
void TFrmMain::CreateDiagramPanes() {
    const std::pair<TDiagram*, TImage*> pairs[] = {
        {m_diagrams.Power.get(), ImagePower},
        {m_diagrams.Temperature.get(), ImageTemperature},
        {m_diagrams.Inverter.get(), ImageInverter},
        {m_diagrams.Module.get(), ImageModule},
        {m_diagrams.WindSpeed.get(), ImageWindSpeed},
        {m_diagrams.ModuleTemperature.get(), ImageModuleTemperature},
        {m_diagrams.GlobalTiltedIrradiance.get(), ImageGlobalTiltedIrradiance},
        {m_diagrams.Insolation.get(), ImageInsolation},
    };
    for (const auto& [diagram, image] : pairs) {
        auto* pane = new TDiagramPane(*diagram, image);
        // The callbacks capture the pane pointer by value, as the loop variable is gone when they
        // run. A redraw wanted by the pane goes through ShowDiagram, the same entry the window
        // uses for new data.
        pane->RedrawRequest = [this, pane] { ShowDiagram(pane->Diagram(), pane->Image()); };
        if (image == ImagePower) {
            pane->Overlay = [this](TCanvas& canvas) { DrawPlantCheckBand(canvas); };
        }
        // A pane whose view is changed becomes the active one, which the save items and "Show all"
        // then act on. The active pane is set first, then the linked time axes are brought along.
        pane->ViewChanged = [this](TDiagramPane& source) {
            m_activePane = &source;
            FollowLinkedPanes(source);
        };
        // The context menu reuses the actions of the main menu, which work on ActivePane(). The
        // pane must therefore become active before the user can pick an item, or the picture of
        // another diagram would be saved.
        pane->FillContextMenu = [this](TDiagramPane& source, QMenu& menu) {
            m_activePane = &source;
            menu.addAction(MISaveDiagram);
            menu.addAction(MISaveDiagram2x);
            menu.addAction(MISaveShownData);
            menu.addSeparator();
            menu.addAction(MIShowAll);
        };
        // These two diagrams have nominal power and irradiance on their x axes, not time, so
        // linking them would apply a time span to an unrelated quantity. The link gets the address
        // of the view, by which FollowLinkedPanes later finds the pane again.
        if (image != ImageInverter && image != ImageModule) {
            TimeAxisLink.Add(&pane->View());
        }
        m_panes.push_back(pane);
        pane->show();
    }
}

// Searches by the image's address. The result is nullptr for an image without a pane and before
// CreateDiagramPanes has run, so callers have to test it.
TDiagramPane* TFrmMain::PaneOf(const TImage* image) const {
    for (TDiagramPane* pane : m_panes) {
        if (pane->Image() == image) {
            return pane;
        }
    }
    return nullptr;
}

// Before any pane has been zoomed, panned or opened for a context menu, the power diagram stands
// in. The result can still be nullptr when no panes exist, which is why the menu handlers check
// it.
TDiagramPane* TFrmMain::ActivePane() const {
    return m_activePane != nullptr ? m_activePane : PaneOf(ImagePower);
}

// Follow returns the views to be redrawn after the source's change. They are matched to panes by
// address, since a view by itself cannot draw. The source is not redrawn here as such; a caller
// that changed its view directly does that itself.
void TFrmMain::FollowLinkedPanes(TDiagramPane& source) {
    for (TDiagramView* view : TimeAxisLink.Follow(source.View())) {
        for (TDiagramPane* pane : m_panes) {
            if (&pane->View() == view) {
                pane->Redraw();
            }
        }
    }
}

// Titles with their units, and the power diagram's legend with measured drawn above expected.
void TFrmMain::PrepareDiagram(TDiagram& diagram, const TImage* image) {
    // While m_resultsOutdated is set, the expected curve still belongs to the earlier settings,
    // and the legend says so. ShowExpectedPower clears the flag before it draws again.
    if (image == ImagePower) {
        LabelPowerDiagram(diagram, &m_document->OwnPVData,
                          m_document->ExpectedLegend() + (m_resultsOutdated ? " (before the change)" : ""),
                          PlantCheckFoundClipping());
    } else if (image == ImageTemperature) {
        diagram.YAxisTitle = "Temperature / °C";
    } else if (image == ImageWindSpeed) {
        diagram.YAxisTitle = "Wind speed / m/s";
    } else if (image == ImageInsolation) {
        diagram.YAxisTitle = "GHI / W/m²";
        // Cleared first so that a legend from an earlier drawing does not stay when a curve has
        // gone. The names follow the order of the curves: index 0 must be the measured and index 1
        // the simulated irradiance. With a single curve there is no legend.
        diagram.Legend.clear();
        if (diagram.CurveNo.size() == 2) {
            diagram.Legend = {{"Measured GHI", diagram.CurveNo[0]->Color},
                              {"Simulated GHI", diagram.CurveNo[1]->Color}};
        }
    } else if (image == ImageModuleTemperature) {
        diagram.YAxisTitle = "Module temperature / °C";
    } else if (image == ImageGlobalTiltedIrradiance) {
        diagram.YAxisTitle = "GTI / W/m²";
    } else if (image == ImageInverter) {
        diagram.YAxisTitle = "Efficiency / %";
        diagram.XAxisTitle = "Power / nominal power";
    } else if (image == ImageModule) {
        diagram.YAxisTitle = "Efficiency factor / %";
        diagram.XAxisTitle = "Irradiance on the modules / W/m²";
    }
}

// Titles and legend are set before anything is drawn, because the drawing uses them. The pane
// draws only if it belongs to this image and also holds this very diagram, compared by address;
// otherwise the diagram paints itself on the canvas without the pane's view, mode and overlay.
void TFrmMain::DrawDiagram(TDiagram& diagram, TImage* image, TCanvas& canvas) {
    PrepareDiagram(diagram, image);
    TDiagramPane* pane = PaneOf(image);
    if (pane != nullptr && &pane->Diagram() == &diagram) {
        pane->Draw(canvas);
        if (image == ImagePower) {
            EndPlantCheckWithoutItsCurve();
        }
        pane->update();
    } else {
        diagram.Show(canvas);
    }
}

// Scale 1 offers PNG and SVG, scale 2 only PNG, as a drawing made of vectors gains nothing from
// twice the pixels. An empty or absent pane ends in a message before the dialog opens, and a
// cancelled dialog ends silently.
void TFrmMain::MISaveDiagramClick(int scale) {
    TDiagramPane* pane = ActivePane();
    if (pane == nullptr || pane->Empty()) {
        InfoMessage("There is no diagram to save yet.", "Save diagram");
        return;
    }
    TFileDialog dialog;
    dialog.Title = scale == 1 ? "Save diagram as" : "Save diagram at twice the size";
    dialog.Filter = scale == 1 ? "PNG picture (*.png);;SVG drawing (*.svg)" : "PNG picture (*.png)";
    dialog.Kind = TFileDialog::TKind::Save;
    dialog.DefaultSuffix = "png";
    dialog.Folders = &LastFolders;
    dialog.FolderKind = ExportFolderKind;
    dialog.PresetTo(Run.WorkDir + "diagram.png");
    if (!dialog.Execute(this)) {
        return;
    }
    // The result carries its own error text. The status bar reports the file only after success,
    // so a failed export cannot look like a saved one.
    const TExportResult result = SaveDiagramPicture(*pane, dialog.FileName, scale);
    if (!result.Ok) {
        ErrorMessage(result.Error, "Error");
        return;
    }
    SetStatusText("Diagram saved as " + dialog.FileName);
}

// Takes the same steps as MISaveDiagramClick: pane check, dialog, export, then error or status
// text. It passes the pane and not just its curves, because the visible span belongs to the pane's
// view.
void TFrmMain::MISaveShownDataClick() {
    TDiagramPane* pane = ActivePane();
    if (pane == nullptr || pane->Empty()) {
        InfoMessage("There is no data to save yet.", "Save shown data");
        return;
    }
    TFileDialog dialog;
    dialog.Title = "Save shown data as CSV";
    dialog.Filter = "CSV table (*.csv)";
    dialog.Kind = TFileDialog::TKind::Save;
    dialog.DefaultSuffix = "csv";
    dialog.Folders = &LastFolders;
    dialog.FolderKind = ExportFolderKind;
    dialog.PresetTo(Run.WorkDir + "shown_data.csv");
    if (!dialog.Execute(this)) {
        return;
    }
    const TExportResult result = SaveShownData(*pane, dialog.FileName);
    if (!result.Ok) {
        ErrorMessage(result.Error, "Error");
        return;
    }
    SetStatusText("Shown data saved as " + dialog.FileName);
}
