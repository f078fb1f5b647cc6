// The import preview window showing its state: the controls, the parsed lines and the summary.
#include "upreview.h"

#include "My/datetime.h"
#include "My/importpreview.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <cctype>
#include <array>

using namespace sunvera;

namespace {

// Carries the preview's state into the window. Refresh sets the choice controls from m_preview
// with their signals blocked, then calls ShowColumn for the role of the selected column and
// FillGrid for the parsed lines, the summary and the OK button. A change therefore goes into
// m_preview first and becomes visible through Refresh, as the sheet choice does it. On OK, accept
// hands the layout's name to the caller through m_query.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString StampText(TDateTime x) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(x, year, month, day);
    DecodeTime(x, hour, minute, second, ms);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

// The position in Order has to equal the separator's position in CbSeparator. Runs of blanks count
// as the space and give 3 whatever Separator holds; a tab gives 2, and a character outside the
// list gives -1, which leaves the box without a choice.
int SeparatorIndex(const TTableLayout& l) {
    static constexpr std::array<char, 5> Order = {';', ',', '\t', ' ', '|'};
    const char s = l.BlankRuns ? ' ' : l.Separator;
    const auto it = std::find(Order.begin(), Order.end(), s);
    return it == Order.end() ? -1 : static_cast<int>(it - Order.begin());
}

// The grid takes ownership of the item when setItem receives it.
QTableWidgetItem* Cell(const QString& text, bool skipped) {
    auto* item = new QTableWidgetItem(text);
    if (skipped) {
        item->setForeground(QColor(128, 128, 128));
    }
    return item;
}

// The decimal mark the read values of the shown lines are written with: ',' or '.' when only that
// one stands between digits, 0 when both or neither do (a detected mark of "either" shows it).
char ShownDecimalMark(const TImportPreview& preview) {
    // ValueColumn counts from 1; with 0 or less the loop below passes over each row and the result
    // is 0.
    const std::size_t column = static_cast<std::size_t>(std::max(preview.Choices().ValueColumn, 0));
    bool comma = false, point = false;
    for (const TPreviewRow& row : preview.Rows()) {
        if (!row.Read || column < 1 || column > row.Fields.size()) {
            continue;
        }
        const std::string& field = row.Fields[column - 1];
        // Both neighbours of i must exist, and i + 1 < size() also holds for an empty field, where
        // size() - 1 would wrap around. "12,5" sets comma; "1,234.5" sets both and so decides
        // nothing.
        for (std::size_t i = 1; i + 1 < field.size(); ++i) {
            const bool between = std::isdigit(static_cast<unsigned char>(field[i - 1])) != 0 &&
                                 std::isdigit(static_cast<unsigned char>(field[i + 1])) != 0;
            comma = comma || (between && field[i] == ',');
            point = point || (between && field[i] == '.');
        }
    }
    return comma == point ? '\0' : comma ? ',' : '.';
}

} // namespace

void TFrmPreview::Refresh() {
    const TPreviewChoices& c = m_preview.Choices();
    const TTableLayout& l = c.Layout;
    {
        // Without the blockers, setting a control here would signal a change as if the user had
        // made it. They end with this block, before ShowColumn and FillGrid run.
        const QSignalBlocker b1(CbSeparator), b2(CbDecimalMark), b3(CbDateOrder), b4(SpFirstLine), b5(CbSeries),
            b6(CbUnit), b7(SpTimeZone), b8(ChDaylightSaving), b9(ChOffsets), b10(CbColumn);
        CbSeparator->setCurrentIndex(SeparatorIndex(l));
        // A layout without a definite mark shows the one seen in the values; index 0 stays for the
        // case that these do not decide it either.
        const char mark = l.DecimalMark != '\0' ? l.DecimalMark : ShownDecimalMark(m_preview);
        CbDecimalMark->setCurrentIndex(mark == '.' ? 1 : mark == ',' ? 2 : 0);
        // The list has no entry for Unknown, so the order's number is shifted down by one; -1
        // shows that the order is still to be chosen.
        CbDateOrder->setCurrentIndex(
            l.OrderUndecided || l.Order == TDateOrder::Unknown ? -1 : static_cast<int>(l.Order) - 1);
        SpFirstLine->setValue(l.FirstBodyRow);
        CbSeries->clear();
        for (const std::string& key : l.Keys) {
            CbSeries->addItem(Q(key));
        }
        CbSeries->setCurrentText(Q(c.Key));
        CbSeries->setEnabled(l.KeyColumn != 0);
        CbUnit->setCurrentIndex(static_cast<int>(c.Unit));
        SpTimeZone->setValue(c.TimeZone);
        ChDaylightSaving->setChecked(c.DaylightSaving);
        // The box states the opposite of the flag: checked means that offsets in the time stamps
        // are used. It can be changed only if the stamps have offsets.
        ChOffsets->setChecked(!l.IgnoreOffsets);
        ChOffsets->setEnabled((l.Features & StampOffset) != 0);
        // While the user is typing here, setting the text would replace unfinished input and move
        // the cursor.
        if (!EdMissing->hasFocus()) {
            EdMissing->setText(Q(m_preview.MissingValuesText()));
        }
        // Taken before clear(), which loses the selection. If the new layout has fewer columns the
        // last one is selected: index 5 becomes 3 with four columns, and -1 with none.
        const int current = std::max(CbColumn->currentIndex(), 0);
        CbColumn->clear();
        for (std::int32_t k = 1; k <= m_preview.Columns(); ++k) {
            CbColumn->addItem(QStringLiteral("%1: %2").arg(Q(m_preview.ColumnNumber(k)), Q(m_preview.ColumnName(k))));
        }
        CbColumn->setCurrentIndex(std::min(current, CbColumn->count() - 1));
    }
    // Has to follow the refill of CbColumn, whose index it reads; the blocked signal does not
    // trigger it.
    ShowColumn();
    FillGrid();
}

void TFrmPreview::ShowColumn() {
    const QSignalBlocker block(CbRole);
    const std::int32_t column = CbColumn->currentIndex() + 1;
    // The roles in CbRole must stand in the order of TColumnRole, as the enum's number serves as
    // the index. Without a selected column, column is 0 and the role is left empty.
    CbRole->setCurrentIndex(column >= 1 ? static_cast<int>(m_preview.Role(column)) : -1);
}

void TFrmPreview::FillGrid() {
    const auto& rows = m_preview.Rows();
    const std::int32_t n = m_preview.Columns();
    const TPreviewChoices& c = m_preview.Choices();
    QStringList headings{QStringLiteral("Line")};
    for (std::int32_t k = 1; k <= n; ++k) {
        const TColumnRole role = m_preview.Role(k);
        // Several columns may have the role Value, but points come from ValueColumn alone, so only
        // that one is marked.
        const QString mark = role == TColumnRole::Value && k == c.ValueColumn ? QStringLiteral(" (read)") : QString();
        // The last three texts are inserted in one call, so that a "%1" within a column name from
        // the file is not taken for a placeholder.
        headings << QStringLiteral("%1 %2%3\n%4")
                        .arg(Q(m_preview.ColumnNumber(k)))
                        .arg(QString::fromUtf8(RoleName(role)), mark, Q(m_preview.ColumnName(k)));
    }
    headings << QStringLiteral("UTC time") << QStringLiteral("Value") << QStringLiteral("Skipped because");
    // Drops the old cells as well as the headings; otherwise a line that was read before and is
    // skipped now would keep its time and value. The column count must be set before the labels,
    // since labels beyond it are ignored.
    GridParsed->clear();
    GridParsed->setColumnCount(static_cast<int>(headings.size()));
    GridParsed->setRowCount(static_cast<int>(rows.size()));
    GridParsed->setHorizontalHeaderLabels(headings);
    int read = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TPreviewRow& row = rows[r];
        const int y = static_cast<int>(r);
        read += row.Read ? 1 : 0;
        GridParsed->setItem(y, 0, Cell(QString::number(row.Line), !row.Read));
        // Fields beyond the n columns are left out, as they would run into the three result
        // columns; a shorter line leaves its remaining cells empty.
        for (std::size_t k = 0; k < row.Fields.size() && static_cast<std::int32_t>(k) < n; ++k) {
            GridParsed->setItem(y, static_cast<int>(k) + 1, Cell(Q(row.Fields[k]), !row.Read));
        }
        if (row.Read) {
            // Column 0 is the line number and 1 to n are the fields. With n = 3, time, value and
            // reason stand in columns 4, 5 and 6.
            GridParsed->setItem(y, n + 1, Cell(StampText(row.Time), false));
            GridParsed->setItem(y, n + 2, Cell(QString::number(row.Value, 'g', 10), false));
        } else {
            GridParsed->setItem(y, n + 3, Cell(Q(row.Reason), true));
        }
    }
    GridParsed->resizeColumnsToContents();
    for (int k = 0; k < GridParsed->columnCount(); ++k) {
        // One long text would otherwise push the result columns out of view.
        GridParsed->setColumnWidth(k, std::min(GridParsed->columnWidth(k), 220));
    }
    const std::string problem = m_preview.Problem();
    LbSummary->setText(problem.empty()
                           ? QStringLiteral("%1 of the first %2 lines give points").arg(read).arg(rows.size())
                           : Q(problem));
    LbSummary->setStyleSheet(problem.empty() ? QString() : QStringLiteral("color: #b00000"));
    // OK is available only while the preview reports no problem. The button must exist before the
    // first Refresh, as m_ok starts as null.
    m_ok->setEnabled(problem.empty());
}

// Hints of the controls arrive here as status tip events and go to the dialog's own status bar; an
// empty tip clears it.
bool TFrmPreview::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TFrmPreview::accept() {
    // An empty name, also one of blanks only, tells ImportByPreview not to store the layout. After
    // Cancel the query keeps its earlier name.
    m_query.RememberName = ChRemember->isChecked() ? EdName->text().trimmed().toStdString() : std::string();
    QDialog::accept();
}
