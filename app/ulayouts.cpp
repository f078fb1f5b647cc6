// The remembered-layouts window, built in code.
#include "ulayouts.h"

#include "controls.h"
#include "layoutwords.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sunvera;

// Lets the user rename and delete remembered layouts in a table, while m_layouts keeps the list as
// it was handed in. Renaming and deleting change only the table; Result then builds the new list
// by finding the stored layout for each remaining row through the signature in column 1. Cancel
// does not undo the changes in the table, so a caller has to check how the dialog ended before
// using Result.
TFrmLayouts::TFrmLayouts(std::vector<TStoredLayout> layouts, QWidget* parent)
    : QDialog(parent), m_layouts(std::move(layouts)) {
    setWindowTitle(QStringLiteral("Import layouts"));
    GridLayouts = new QTableWidget(static_cast<int>(m_layouts.size()), 3, this);
    GridLayouts->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Files with"), QStringLiteral("Layout")});
    GridLayouts->verticalHeader()->setVisible(false);
    GridLayouts->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts with the edit key or a double click only, so stray typing does not change a
    // name.
    GridLayouts->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    SetHint(GridLayouts, "The remembered layouts; F2 renames, Del deletes");
    for (std::size_t i = 0; i < m_layouts.size(); ++i) {
        const int row = static_cast<int>(i);
        GridLayouts->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(m_layouts[i].Name)));
        for (int k = 1; k < 3; ++k) {
            auto* item =
                new QTableWidgetItem(QString::fromStdString(k == 1 ? m_layouts[i].Signature
                                                                   : LayoutInWords(m_layouts[i].Text)));
            // Only the name may be edited. Result looks layouts up by the signature text, so a
            // changed signature would lose its layout.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            GridLayouts->setItem(row, k, item);
        }
    }
    GridLayouts->resizeColumnsToContents();
    GridLayouts->horizontalHeader()->setStretchLastSection(true);
    if (!m_layouts.empty()) {
        GridLayouts->setCurrentCell(0, 0);
    }
    BtRename = new QPushButton(QStringLiteral("&Rename"), this);
    SetHint(BtRename, "Give the selected layout a new name (F2)");
    BtDelete = new QPushButton(QStringLiteral("&Delete"), this);
    SetHint(BtDelete, "Forget the selected layout (Del); its files are asked about again");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BtRename, &QPushButton::clicked, this, [this] {
        // Without a current row currentRow() is -1 and item() returns null, so the button then
        // does nothing.
        if (QTableWidgetItem* item = GridLayouts->item(GridLayouts->currentRow(), 0)) {
            GridLayouts->editItem(item);
        }
    });
    connect(BtDelete, &QPushButton::clicked, this, &TFrmLayouts::DeleteCurrent);
    auto* del = new QShortcut(QKeySequence::Delete, GridLayouts);
    connect(del, &QShortcut::activated, this, &TFrmLayouts::DeleteCurrent);
    auto* row = new QHBoxLayout();
    row->addWidget(BtRename);
    row->addWidget(BtDelete);
    row->addStretch(1);
    row->addWidget(buttons);
    StatusBar = new QStatusBar(this);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GridLayouts, 1);
    main->addLayout(row);
    main->addWidget(StatusBar);
    resize(900, 360);
}

void TFrmLayouts::DeleteCurrent() {
    const int row = GridLayouts->currentRow();
    if (row >= 0) {
        // Later rows move up, so from here on a row number no longer matches the index in
        // m_layouts.
        GridLayouts->removeRow(row);
    }
}

std::vector<TStoredLayout> TFrmLayouts::Result() const {
    std::vector<TStoredLayout> result;
    for (int row = 0; row < GridLayouts->rowCount(); ++row) {
        // The constructor fills all three cells of each row, and rows are only removed as a whole,
        // so the item exists.
        const std::string signature = GridLayouts->item(row, 1)->text().toStdString();
        for (const TStoredLayout& l : m_layouts) {
            if (l.Signature == signature) {
                TStoredLayout renamed = l;
                const std::string name = GridLayouts->item(row, 0)->text().trimmed().toStdString();
                // A name left empty or made of spaces falls back to the old one.
                renamed.Name = name.empty() ? l.Name : name;
                result.push_back(std::move(renamed));
            }
        }
    }
    return result;
}

bool TFrmLayouts::event(QEvent* e) {
    // Qt passes status tips up through the parent widgets as events. A plain dialog does not
    // display them, so they are shown here; an empty tip clears the line.
    if (e->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}
