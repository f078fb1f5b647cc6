// The day table and the time check page of the plant check.
#include "plantcheckview.h"
#include "windowfeedback.h"

#include "controls.h"
#include "plantcheckstate.h"
#include "qtcanvas.h"

#include "My/seriescolors.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace sunvera;

namespace {

// Count has to stay the last enumerator and the others have to run from 0 without gaps, because
// ColumnOf turns a column number directly into a TDayColumn.
constexpr int Columns = static_cast<int>(TDayColumn::Count);
constexpr int SmallDiagramMaxFontSize = 9; // points, as the other small diagrams

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

TDayColumn ColumnOf(int section) {
    // A number out of range becomes the nearest column, so -1 gives the first one, and the cast
    // cannot yield Count.
    return static_cast<TDayColumn>(std::clamp(section, 0, Columns - 1));
}

bool Numeric(TDayColumn c) {
    return c != TDayColumn::Date && c != TDayColumn::Remark && c != TDayColumn::Clear;
}

} // namespace

TDayTableModel::TDayTableModel(const TPlantCheckState& state, QObject* parent)
    : QAbstractTableModel(parent), m_state(state) {}

int TDayTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children, so Qt expects 0 for it.
    // HasResult is tested before Result() is touched.
    return parent.isValid() || !m_state.HasResult() ? 0 : static_cast<int>(m_state.Result().Days.size());
}

int TDayTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant TDayTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const TDayColumn column = ColumnOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Q(m_state.Cell(row, column));
    case Qt::UserRole:
        // UserRole is the role the proxy sorts by. Remarks sort by their text, the other columns
        // by SortKey instead of the text shown, in which "10" would come before "9".
        if (column == TDayColumn::Remark) {
            return Q(m_state.Cell(row, column));
        }
        return m_state.SortKey(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (Numeric(column) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant TDayTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return Q(TPlantCheckState::Heading(ColumnOf(section)));
    }
    // Other roles and the vertical header get Qt's standard answers.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TDayTableModel::Refresh() {
    // Nothing happens between the two calls because the state has already changed by then. The
    // reset makes the proxy and the table read the row count and cells anew; the selection is lost
    // with it. Without it the table would go on showing rows that may no longer exist.
    beginResetModel();
    endResetModel();
}

TDayTable::TDayTable(QWidget* parent) : QTableView(parent) {
    // Single cells can be selected, so a copy may hold just a few columns; SelectedText copes with
    // gaps in the selection.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
}

QString TDayTable::SelectedText() const {
    // A view has no selection model until it is given a model, hence the test for null.
    const QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty()) {
        return {};
    }
    // Rows in the order shown, columns in the order of the headings as they stand.
    std::set<int> rows;
    std::set<int> shownColumns;
    std::map<std::pair<int, int>, QString> text;
    for (const QModelIndex& cell : cells) {
        const int visual = horizontalHeader()->visualIndex(cell.column());
        // These are rows of the model set on the table, which is the sorting proxy in
        // TPlantCheckView. Ascending numbers are therefore the order on the screen, whatever the
        // sorting.
        rows.insert(cell.row());
        shownColumns.insert(visual);
        text[{cell.row(), visual}] = cell.data(Qt::DisplayRole).toString();
    }
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> heading;
    for (const int visual : shownColumns) {
        heading.push_back(
            model()->headerData(horizontalHeader()->logicalIndex(visual), Qt::Horizontal).toString().toStdString());
    }
    lines.push_back(heading);
    for (const int row : rows) {
        std::vector<std::string> line;
        for (const int visual : shownColumns) {
            const auto found = text.find({row, visual});
            // Cells that are not selected become empty fields so that the columns stay aligned.
            // Selecting the first column of one row and the second of the next gives two lines of
            // two fields, each with one of them empty.
            line.push_back(found == text.end() ? std::string() : found->second.toStdString());
        }
        lines.push_back(line);
    }
    return Q(TabSeparated(lines));
}

void TDayTable::CopySelection() const {
    const QString text = SelectedText();
    // With nothing selected the clipboard keeps what it had.
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
    }
}

void TDayTable::keyPressEvent(QKeyEvent* event) {
    // QKeySequence::Copy stands for the copy keys of the platform. The other keys go to the base
    // class, which moves the current cell with them.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

TPlantCheckView::TPlantCheckView(const TPlantCheckState& state, QWidget* parent)
    : QWidget(parent), LbSummary(new QLabel(this)),
      BtFitToClearDays(new QPushButton(QStringLiteral("Fi&t to clear days"), this)),
      BtSaveDayTable(new QPushButton(QStringLiteral("Save as &CSV…"), this)), Table(new TDayTable(this)),
      Model(new TDayTableModel(state, this)), Sorted(new QSortFilterProxyModel(this)), m_state(state) {
    LbSummary->setWordWrap(true);
    // The label's width hint is ignored, so a long summary wraps instead of forcing a minimum
    // width on the page.
    LbSummary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SetHint(BtFitToClearDays, "Fit the peak power and the monthly Linke turbidity to the clear days; the values are "
                              "shown before they are applied");
    SetHint(BtSaveDayTable, "Save the day table as a CSV file");
    SetHint(Table, "Measured against expected energy per day of the plant's local calendar. Click a heading to sort; "
                   "Ctrl+C copies the selected cells");
    // The table shows Sorted, which reads Model, which reads the state. A click on a heading thus
    // reorders only the proxy, and the days in the state keep their order.
    Sorted->setSourceModel(Model);
    Sorted->setSortRole(Qt::UserRole);
    Table->setModel(Sorted);
    Table->sortByColumn(static_cast<int>(TDayColumn::Date), Qt::AscendingOrder);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(LbSummary, 1);
    top->addWidget(BtFitToClearDays);
    top->addWidget(BtSaveDayTable);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 2);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(Table, 1);
    // Called last, since it works on the label, the buttons and the table set up above.
    Refresh();
}

void TPlantCheckView::SetOutdated(bool outdated) {
    // The flag is kept because later calls of Refresh need it too. It stays set until a caller
    // passes false; a new result alone does not clear it.
    m_outdated = outdated;
    Refresh();
}

void TPlantCheckView::Refresh() {
    Model->Refresh();
    // Without a result there is no expected power that could be outdated, so the notice is left
    // out even when the flag is set.
    const bool outdated = m_outdated && m_state.HasResult();
    LbSummary->setText(Q(m_state.Summary() + (outdated ? "  The expected power was computed before the latest "
                                                         "change of the panel: simulate again."
                                                       : "")));
    LbSummary->setStyleSheet(outdated ? QStringLiteral("color: #b00000") : QString());
    // A result may hold no days at all, and then there is nothing to save. The tests run from left
    // to right, so Result() is not read without a result.
    const bool rows = m_state.HasResult() && !m_state.Result().Days.empty();
    BtSaveDayTable->setEnabled(rows);
    // The fit works on clear days, so a table without one leaves the button disabled.
    BtFitToClearDays->setEnabled(rows && std::any_of(m_state.Result().Days.begin(), m_state.Result().Days.end(),
                                                     [](const TDayRow& d) { return d.Clear; }));
    // Runs on each refresh, so widths the user has dragged give way to those of the new contents.
    Table->resizeColumnsToContents();
}

TTimeCheckView::TTimeCheckView(const TPlantCheckState& state, QWidget* parent)
    : QWidget(parent), LbNoFinding(new QLabel(this)), BtUndo(new QPushButton(QStringLiteral("&Undo"), this)),
      LbUndo(new QLabel(this)), ImageShift(new TImage(this)), m_state(state), m_rows(new QWidget),
      m_rowsLayout(new QVBoxLayout(m_rows)) {
    DiagramShift.MaxFontSize = SmallDiagramMaxFontSize;
    SetHint(ImageShift, "Minutes by which the measured power comes later than the expected power, per day with "
                        "enough sun");
    SetHint(BtUndo, "Undo the last correction of the time check");
    LbNoFinding->setWordWrap(true);
    LbUndo->setWordWrap(true);
    LbUndo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    m_rowsLayout->addWidget(LbNoFinding);
    // The stretch takes up the spare height and so keeps the lines at the top. Refresh inserts the
    // findings ahead of it and of LbNoFinding.
    m_rowsLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of m_rows, which was created without a parent.
    scroll->setWidget(m_rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    m_rows->setAutoFillBackground(false);
    // Sideways scrolling is not needed because the labels wrap to the width there is.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* undo = new QHBoxLayout;
    undo->addWidget(BtUndo);
    undo->addWidget(LbUndo, 1);
    auto* box = new QGroupBox(QStringLiteral("Time check"), this);
    auto* left = new QVBoxLayout(box);
    left->setContentsMargins(6, 4, 6, 6);
    left->addWidget(scroll, 1);
    left->addLayout(undo);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(ImageShift, 1);
    Refresh();
}

TTimeCheckView::~TTimeCheckView() = default;

void TTimeCheckView::Refresh() {
    // Later: the click of a row's own "Correct" may be what brought the new state.
    for (QWidget* row : m_findingRows) {
        // deleteLater leaves the row alive until control is back in the event loop, so it is
        // hidden and taken out of the layout now to make room for the new ones.
        row->hide();
        m_rowsLayout->removeWidget(row);
        row->deleteLater();
    }
    m_findingRows.clear();
    // These lists point into the rows just given up. They are emptied before SetCommandsEnabled
    // goes through BtCorrect at the end, which would otherwise reach old buttons.
    LbFindings.clear();
    BtCorrect.clear();
    const std::size_t n = m_state.HasResult() ? m_state.Result().TimeFindings.size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto* line = new QWidget(m_rows);
        auto* label = new QLabel(Q(m_state.FindingText(i)), line);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* button = new QPushButton(QStringLiteral("Correct"), line);
        // The first line stands level with the caption of its button.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Half the difference in height becomes the top margin: a button 26 high and text 16 high
        // give 5. A font taller than the button would make it negative, hence the 0.
        label->setContentsMargins(0, std::max(0, (button->sizeHint().height() - label->fontMetrics().height()) / 2), 0,
                                  0);
        SetHint(button, "Correct the own PV data as this line says and simulate again; Undo takes it back");
        // The button remembers the index of its finding, not the finding itself. Refresh therefore
        // has to follow each change of the findings, or a click would correct another line.
        connect(button, &QPushButton::clicked, this, [this, i] {
            // The callback may be unset, and then a click does nothing.
            if (CorrectClick) {
                CorrectClick(i);
            }
        });
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(label, 1);
        row->addWidget(button, 0, Qt::AlignTop);
        // Position i puts the findings in their own order ahead of the fixed items: with two of
        // them the layout holds finding 0, finding 1, the note and the stretch.
        m_rowsLayout->insertWidget(static_cast<int>(i), line);
        m_findingRows.push_back(line);
        LbFindings.push_back(label);
        BtCorrect.push_back(button);
    }
    LbNoFinding->setText(Q(m_state.TimeCheckNote()));
    // A hidden label takes no space in the layout, so an empty note leaves no gap.
    LbNoFinding->setVisible(!LbNoFinding->text().isEmpty());
    LbUndo->setText(Q(m_state.UndoText()));
    // The new buttons start out enabled, so the last setting has to be applied to them once all
    // exist. This also brings Undo in line with the new state.
    SetCommandsEnabled(m_enabled);
    DrawShift();
}

void TTimeCheckView::SetCommandsEnabled(bool enabled) {
    // Kept so that Refresh can give the same setting to the buttons it creates. Undo needs CanUndo
    // as well, so enabling the commands does not by itself enable it.
    m_enabled = enabled;
    for (QPushButton* button : BtCorrect) {
        button->setEnabled(enabled);
    }
    BtUndo->setEnabled(enabled && m_state.CanUndo());
}

void TTimeCheckView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bitmap has the size of the widget, so it is made anew and drawn again after each change
    // of size.
    DrawShift();
}

void TTimeCheckView::DrawShift() {
    ImageShift->SetBitmapSize(ImageShift->width(), ImageShift->height());
    // The curve is a member, as is m_zero, because DiagramShift is handed their addresses and
    // lives on after this call.
    m_shift = m_state.ShiftCurve();
    {
        // The inner block ends the canvas, and with it the drawing on the bitmap, before update()
        // asks for the repaint.
        TQtCanvas canvas(ImageShift->Bitmap);
        ClearCanvas(canvas);
        // A line needs two points at different times. Written as a negation, the second test also
        // catches limits that are NaN, for which any comparison is false.
        if (m_shift.Count < 2 || !(m_shift.XMax > m_shift.XMin)) {
            canvas.Font.Size = SmallDiagramMaxFontSize;
            canvas.Font.Color = seriescolor::Muted;
            // Two short lines: the page may be narrow.
            const int line = canvas.TextHeight("H") + 2;
            canvas.TextOut(8, 8, "The daily shift is drawn");
            canvas.TextOut(8, 8 + line, m_state.HasResult() ? "from two days with enough sun." : "after a simulation.");
        } else {
            m_shift.Color = seriescolor::MeasuredPower;
            m_zero = TCurve();
            m_zero.UseDate = m_zero.UseTime = true;
            // The line of no shift runs from the first to the last day of the curve, so it adds
            // nothing to the range of the time axis.
            m_zero.AddItem(m_shift.XMin, 0);
            m_zero.AddItem(m_shift.XMax, 0);
            m_zero.Color = seriescolor::Muted;
            // Symmetric about no shift, at least ±30 min so that a few minutes do not look like a fault, and a
            // multiple of 30 min so that the labels fall on round minutes.
            const double largest = std::max(std::fabs(m_shift.YMin), std::fabs(m_shift.YMax)) * 1.1;
            // Shifts from -12 to 40 give 40 times 1.1 = 44, which is rounded up to 60, so the axis
            // runs from -60 to 60. A largest shift of 10 gives 11 and then 30. The added tenth
            // keeps the curve off the edge: 28 gives 30.8 and so 60.
            const double reach = std::max(30.0, std::ceil(largest / 30) * 30);
            DiagramShift.Init();
            DiagramShift.MaxFontSize = SmallDiagramMaxFontSize;
            DiagramShift.Add(&m_zero);
            DiagramShift.Add(&m_shift);
            DiagramShift.UseCurve = &m_shift;
            DiagramShift.TopCurve = &m_shift;
            DiagramShift.AutoXStart = DiagramShift.AutoXEnd = true;
            // Automatic limits are switched off for this axis so that YStart and YEnd below apply.
            DiagramShift.AutoYStart = DiagramShift.AutoYEnd = false;
            DiagramShift.YStart = -reach;
            DiagramShift.YEnd = reach;
            DiagramShift.YAxisTitle = "Shift / min";
            DiagramShift.ShowYAxisAsPercentage = false;
            DiagramShift.CurvePenWidth = 2;
            DiagramShift.Show(canvas, WindowFeedback());
        }
    }
    // Needed after the text as well as after the diagram, since both are drawn only into the
    // bitmap.
    ImageShift->update();
}
