// The views of the plant check: the day table beside the power diagram and the time check page with the
// daily shift. They show a sunvera::TPlantCheckState and pass the clicks on; the window carries them out.
#pragma once

#include "My/curve.h"
#include "My/diagram.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QSortFilterProxyModel;
class QVBoxLayout;
class TImage;
namespace sunvera {
class TPlantCheckState;
}
using sunvera::TPlantCheckState;

// The rows of the day table; Qt::UserRole holds the value a column sorts by.
class TDayTableModel : public QAbstractTableModel {
public:
    explicit TDayTableModel(const sunvera::TPlantCheckState& state, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Shows the state's rows of now.
    void Refresh();

private:
    const sunvera::TPlantCheckState& m_state;
};

// A table whose Ctrl+C copies the selected cells, with their headings, as tab-separated lines.
class TDayTable : public QTableView {
public:
    explicit TDayTable(QWidget* parent);
    // The selected cells as the clipboard gets them (rows and columns in the order shown).
    QString SelectedText() const;
    void CopySelection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The "Day table" page: a line on the check, "Fit to clear days", "Save as CSV…", and the sortable table.
class TPlantCheckView : public QWidget {
public:
    TPlantCheckView(const sunvera::TPlantCheckState& state, QWidget* parent);
    // Shows the state of now; the buttons are enabled where the state has something to act on.
    void Refresh();
    // Marks the table as computed with other settings than the panel holds now (until false).
    void SetOutdated(bool outdated);

    QLabel* LbSummary;
    QPushButton* BtFitToClearDays;
    QPushButton* BtSaveDayTable;
    TDayTable* Table;
    TDayTableModel* Model;
    QSortFilterProxyModel* Sorted;

private:
    const sunvera::TPlantCheckState& m_state;
    bool m_outdated = false;
};

// The "Time check" page: each finding in words with its "Correct" button, "Undo", and a small diagram of the
// daily shift over the dates.
class TTimeCheckView : public QWidget {
public:
    TTimeCheckView(const sunvera::TPlantCheckState& state, QWidget* parent);
    ~TTimeCheckView() override;
    TTimeCheckView(const TTimeCheckView&) = delete;
    TTimeCheckView& operator=(const TTimeCheckView&) = delete;
    // Shows the findings and the shifts of now and draws the diagram.
    void Refresh();
    // Enables or disables the buttons (off while a simulation or the fit runs).
    void SetCommandsEnabled(bool enabled);

    // Called with the finding's index when its "Correct" is clicked.
    std::function<void(std::size_t)> CorrectClick;
    std::vector<QLabel*> LbFindings;
    std::vector<QPushButton*> BtCorrect;
    QLabel* LbNoFinding;
    QPushButton* BtUndo;
    QLabel* LbUndo;
    TImage* ImageShift;
    sunvera::TDiagram DiagramShift;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawShift();

    const sunvera::TPlantCheckState& m_state;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    std::vector<QWidget*> m_findingRows;
    sunvera::TCurve m_shift, m_zero;
    bool m_enabled = true;
};
