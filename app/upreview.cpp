// The import preview window, built in code: choices on top, raw and parsed lines side by side.
#include "upreview.h"

#include "controls.h"
#include "importdialogs.h"

#include "My/importpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

using namespace sunvera;

namespace {

struct TSeparatorChoice {
    char Separator;
    const char* Caption;
};
// The order here is the order of the combo box, and the handler in Connect looks the character up
// by the chosen index: entry 1 is the comma in both places.
constexpr std::array<TSeparatorChoice, 5> Separators = {
    {{';', "; semicolon"}, {',', ", comma"}, {'\t', "tab"}, {' ', "blanks"}, {'|', "| bar"}}};
// Shared in the same way by the role box and its handler, so entries may be reordered here without
// touching either.
constexpr std::array<TColumnRole, 6> Roles = {TColumnRole::Ignored,  TColumnRole::Date,  TColumnRole::Time,
                                              TColumnRole::DateTime, TColumnRole::Value, TColumnRole::Key};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A label with a mnemonic for its control, both with the hint.
QLabel* Labeled(QGridLayout* grid, int row, int col, const char* caption, QWidget* control, const char* hint) {
    // The label takes the control's parent, so the control must have been created with one. Each
    // pair fills two neighbouring cells, which is why the callers pass the even columns 0, 2, 4
    // and 6.
    auto* label = new QLabel(QString::fromUtf8(caption), control->parentWidget());
    // The buddy gets the focus when the label's access key is pressed.
    label->setBuddy(control);
    SetHint(label, QString::fromUtf8(hint));
    SetHint(control, QString::fromUtf8(hint));
    grid->addWidget(label, row, col);
    grid->addWidget(control, row, col + 1);
    return label;
}

} // namespace

// Builds the controls first, then connects them, then shows the first state. The three Create
// methods for the choices share one grid: CreateChoices fills rows 0 and 2, CreateColumnChoices
// row 1.
TFrmPreview::TFrmPreview(TImportPreview& preview, TPreviewQuery& query, QWidget* parent)
    : QDialog(parent), m_preview(preview), m_query(query) {
    setWindowTitle(Q(query.Caption));
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    CreateChoices(grid);
    CreateColumnChoices(grid);
    CreateSheetChoice(grid);

    QSplitter* splitter = CreateLinesViews();

    ChRemember = new QCheckBox(QStringLiteral("&Remember this layout as"), this);
    ChRemember->setChecked(!query.RememberName.empty());
    SetHint(ChRemember, "The next file with the same heading is read with this layout without asking");
    EdName = new QLineEdit(Q(query.RememberName), this);
    SetHint(EdName, "Name of the layout (\"Extras\" > \"Import layouts...\" renames and deletes)");
    LbSummary = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // Only the caption changes; the button keeps its accept role, so accepted is still emitted for
    // it.
    m_ok->setText(QStringLiteral("&Import"));
    SetHint(m_ok, "Import the whole file with exactly these choices");
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmPreview::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFrmPreview::reject);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(ChRemember);
    // Spare width is shared 1 to 2 between the name and the summary; the check box and the buttons
    // get none.
    bottom->addWidget(EdName, 1);
    bottom->addWidget(LbSummary, 2);
    bottom->addWidget(buttons);

    StatusBar = new QStatusBar(this);
    // The dialog has a size grip of its own, so the status bar does not add a second one.
    StatusBar->setSizeGripEnabled(false);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 0);
    main->addLayout(grid);
    main->addWidget(splitter, 1);
    main->addLayout(bottom);
    main->addWidget(StatusBar);
    resize(1060, 500);
    // Waits until all controls exist, because handlers read more than their own control: the time
    // zone and daylight saving handlers each read the other's.
    Connect();
    Refresh();
    ShowFileLines(MemoFile, preview.Lines());
}

// The file's first lines as written beside the same lines as read.
QSplitter* TFrmPreview::CreateLinesViews() {
    MemoFile = new QPlainTextEdit(this);
    MemoFile->setReadOnly(true);
    // Without wrapping, one row is one line of the file, and the fixed-width font keeps aligned
    // columns aligned.
    MemoFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoFile->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SetHint(MemoFile, "The first lines of the file as written");
    GridParsed = new QTableWidget(this);
    GridParsed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole columns are selected because a role belongs to a column, not to a cell.
    GridParsed->setSelectionBehavior(QAbstractItemView::SelectColumns);
    GridParsed->verticalHeader()->setVisible(false);
    GridParsed->verticalHeader()->setDefaultSectionSize(GridParsed->fontMetrics().height() + 4);
    SetHint(GridParsed, "The same lines as read: one column per field with its role, the UTC time and value, "
                        "or why a line is skipped. Click a column to change its role.");
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(MemoFile);
    splitter->addWidget(GridParsed);
    // The parsed lines need the room: a field, its role, the UTC time, the value and the reason.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    GridParsed->horizontalHeader()->setStretchLastSection(true);
    return splitter;
}

void TFrmPreview::CreateChoices(QGridLayout* grid) {
    CbSeparator = new QComboBox(this);
    for (const TSeparatorChoice& s : Separators) {
        CbSeparator->addItem(QString::fromUtf8(s.Caption));
    }
    Labeled(grid, 0, 0, "&Separator:", CbSeparator, "The character between the fields of a line");
    CbDecimalMark = new QComboBox(this);
    // Connect translates these positions by hand: 0 to '\0' for either mark, 1 to the point and 2
    // to the comma. A change of order has to be made there too.
    CbDecimalMark->addItems({QStringLiteral("either"), QStringLiteral(". point"), QStringLiteral(", comma")});
    Labeled(grid, 0, 2, "Decimal &mark:", CbDecimalMark,
            "The decimal mark of the values; the other mark then groups thousands");
    CbDateOrder = new QComboBox(this);
    // Connect casts the index plus 1 to TDateOrder, so day-first is value 1 and year-first value
    // 3. The entries must keep the order of that enumeration.
    CbDateOrder->addItems(
        {QStringLiteral("day-first (DMY)"), QStringLiteral("month-first (MDY)"), QStringLiteral("year-first (YMD)")});
    Labeled(grid, 0, 4, "&Date order:", CbDateOrder, "The order of day, month and year in the dates");
    SpFirstLine = new QSpinBox(this);
    // A spin box stops at 99 by default, which is too low for a line number. Lines count from 1.
    SpFirstLine->setRange(1, 1 << 30);
    Labeled(grid, 0, 6, "&First data line:", SpFirstLine, "The line of the file where the data begin");
    SpTimeZone = new QSpinBox(this);
    // Whole hours only; with the prefix, 2 shows as "UTC 2" and -5 as "UTC -5".
    SpTimeZone->setRange(-12, 14);
    SpTimeZone->setPrefix(QStringLiteral("UTC "));
    Labeled(grid, 2, 0, "Time &zone:", SpTimeZone, "Hours east of UTC of the times written in the file");
    ChDaylightSaving = new QCheckBox(QStringLiteral("Dayli&ght saving"), this);
    SetHint(ChDaylightSaving, "The times of the file follow the summer time of the time zone");
    // A check box carries its own caption, so it spans both the label cell and the control cell of
    // a pair.
    grid->addWidget(ChDaylightSaving, 2, 2, 1, 2);
    ChOffsets = new QCheckBox(QStringLiteral("Stamp &offsets override"), this);
    SetHint(ChOffsets, "A time written with its UTC offset (+02:00, Z) gives the exact UTC whatever the time zone");
    grid->addWidget(ChOffsets, 2, 4, 1, 2);
    EdMissing = new QLineEdit(this);
    Labeled(grid, 2, 6, "Missing &values:", EdMissing,
            "Values that stand for no value, separated by blanks (such as -999 NA); they become gaps");
}

void TFrmPreview::CreateColumnChoices(QGridLayout* grid) {
    CbColumn = new QComboBox(this);
    Labeled(grid, 1, 0, "&Column:", CbColumn, "The column whose role to change (or click it in the table)");
    CbRole = new QComboBox(this);
    for (const TColumnRole r : Roles) {
        CbRole->addItem(QString::fromUtf8(RoleName(r)));
    }
    Labeled(grid, 1, 2, "R&ole:", CbRole, "What the column holds; a column set to value is the one read");
    CbSeries = new QComboBox(this);
    Labeled(grid, 1, 4, "S&eries:", CbSeries, "The series read from a file with a key column (long format)");
    CbUnit = new QComboBox(this);
    // Connect casts the index straight to TValueUnit, so this list has to follow the values of the
    // enumeration from 0 without a gap.
    for (const TValueUnit u : {TValueUnit::AsWritten, TValueUnit::W, TValueUnit::kW, TValueUnit::Wh, TValueUnit::kWh}) {
        CbUnit->addItem(QString::fromUtf8(UnitName(u)));
    }
    Labeled(grid, 1, 6, "&Unit:", CbUnit, "The unit of the values; energies per interval become mean power");
    // The box stays visible but locked when the query does not ask for a power unit.
    CbUnit->setEnabled(m_query.PowerUnit);
    // The odd columns 1, 3, 5 and 7 hold the controls and share the spare width; the label columns
    // stay as narrow as their text.
    for (int c = 1; c < 8; c += 2) {
        grid->setColumnStretch(c, 1);
    }
}

// Each handler passes one choice to m_preview and then calls Refresh, so the window follows the
// preview's state and keeps none of its own. The combo boxes use activated, which only the user's
// choice emits; setting an index in code does not run these handlers.
void TFrmPreview::Connect() {
    connect(CbSeparator, &QComboBox::activated, this, [this](int i) {
        m_preview.SetSeparator(Separators[static_cast<std::size_t>(i)].Separator);
        Refresh();
    });
    connect(CbDecimalMark, &QComboBox::activated, this, [this](int i) {
        m_preview.SetDecimalMark(i == 0 ? '\0' : i == 1 ? '.' : ',');
        Refresh();
    });
    connect(CbDateOrder, &QComboBox::activated, this, [this](int i) {
        m_preview.SetDateOrder(static_cast<TDateOrder>(i + 1));
        Refresh();
    });
    connect(SpFirstLine, &QSpinBox::valueChanged, this, [this](int v) {
        // valueChanged is also emitted when code sets the box. A value that the layout already has
        // is skipped, so showing the layout's own first line does not set off another Refresh.
        if (v != m_preview.Choices().Layout.FirstBodyRow) {
            m_preview.SetFirstDataLine(v);
            Refresh();
        }
    });
    connect(CbColumn, &QComboBox::activated, this, [this](int) { ShowColumn(); });
    connect(CbRole, &QComboBox::activated, this, [this](int i) {
        // The box counts from 0 and the preview's columns from 1: the third entry, index 2, is
        // column 3.
        const std::int32_t column = CbColumn->currentIndex() + 1;
        const TColumnRole role = Roles[static_cast<std::size_t>(i)];
        // The value role has a call of its own, since it also selects the column that is read; the
        // other roles go through SetRole.
        role == TColumnRole::Value ? m_preview.SetValueColumn(column) : m_preview.SetRole(column, role);
        Refresh();
    });
    connect(CbSeries, &QComboBox::activated, this, [this](int) {
        // The series is passed by its text, not by its index as in the other boxes.
        m_preview.SetKey(CbSeries->currentText().toStdString());
        Refresh();
    });
    connect(CbUnit, &QComboBox::activated, this, [this](int i) {
        m_preview.SetUnit(static_cast<TValueUnit>(i));
        Refresh();
    });
    connect(SpTimeZone, &QSpinBox::valueChanged, this, [this](int v) {
        // Zone and daylight saving go to the preview in one call, so this handler and the next
        // each add the other control's present state.
        m_preview.SetTimeZone(v, ChDaylightSaving->isChecked());
        Refresh();
    });
    connect(ChDaylightSaving, &QCheckBox::toggled, this, [this](bool on) {
        m_preview.SetTimeZone(SpTimeZone->value(), on);
        Refresh();
    });
    connect(ChOffsets, &QCheckBox::toggled, this, [this](bool on) {
        m_preview.SetOffsetsOverride(on);
        Refresh();
    });
    // textEdited is emitted for typing but not for setText, so the preview follows every keystroke
    // and text set by code does not come back here.
    connect(EdMissing, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_preview.SetMissingValues(text.toStdString());
        Refresh();
    });
    connect(GridParsed->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Section 0 and the sections after the last field are not columns of the file, so clicks
        // there do nothing. Section 3 is column 3, which is index 2 in the column box.
        if (section >= 1 && section <= m_preview.Columns()) {
            CbColumn->setCurrentIndex(section - 1);
            // Setting the index in code does not emit activated, so the column's role has to be
            // shown by this call. The focus then moves to the role box, where the role can be
            // changed at once from the keyboard.
            ShowColumn();
            CbRole->setFocus();
        }
    });
}
