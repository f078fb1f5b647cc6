// The date-and-time-columns window: the file's first lines and one meaning list per column.
#include "utimecolumns.h"

#include "importdialogs.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace sunvera;

namespace {
// Shows the first lines of a file above six lists, each giving the meaning of one column. Prepare
// fills the window from a query and hides the lists whose code is 0; after OK, Code turns a list's
// choice back into a code. A code is the item's position in this table plus 1, so the blank item
// is 1, Year is 2 and Value is 10. Reordering the items changes the meaning of the codes on both
// ways.
const char* const MeaningItems[] = {"",       "Year",   "Month",     "Day",       "Hour",
                                    "Minute", "Second", "full date", "full time", "Value"};
constexpr int ListLeft = 12;
// Lists 100 wide with gaps of 12; the sixth starts at 12 + 5 * 112 = 572 and ends at 672, within
// the window's 697.
constexpr int ListPitch = 112;
} // namespace

TFrmTimeColumns::TFrmTimeColumns(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Date and time columns"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(697, 427);
    Lb = new QLabel(this);
    QFont font = Lb->font();
    font.setPixelSize(16);
    Lb->setFont(font);
    Lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lb->setGeometry(12, 8, 673, 44);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setGeometry(12, 56, 673, 254);
    for (int k = 0; k < 6; ++k) {
        LbCol[k] = new QLabel(QStringLiteral("Column %1").arg(k + 1), this);
        LbCol[k]->move(ListLeft + k * ListPitch, 318);
        CB[k] = new QComboBox(this);
        CB[k]->setEditable(true);
        // Typed text must not become an item of its own, because Code would then return numbers
        // beyond the table.
        CB[k]->setInsertPolicy(QComboBox::NoInsert);
        for (const char* item : MeaningItems) {
            CB[k]->addItem(QString::fromLatin1(item));
        }
        CB[k]->setGeometry(ListLeft + k * ListPitch, 338, 100, 26);
    }
    BtOK = new QPushButton(QStringLiteral("OK"), this);
    BtOK->setGeometry(500, 384, 85, 30);
    BtOK->setDefault(true);
    BtCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtCancel->setGeometry(600, 384, 85, 30);
    connect(BtOK, &QPushButton::clicked, this, &TFrmTimeColumns::BtOKClick);
    connect(BtCancel, &QPushButton::clicked, this, &TFrmTimeColumns::BtCancelClick);
}

TFrmTimeColumns::~TFrmTimeColumns() = default;

void TFrmTimeColumns::Prepare(const TTimeColumnsQuery& query) {
    setWindowTitle(QString::fromStdString(query.Caption));
    // Messages separate their lines by a carriage return, while the label breaks at a line feed.
    Lb->setText(QString::fromStdString(query.Message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ShowFileLines(Memo, query.Lines);
    for (int k = 0; k < 6; ++k) {
        const int code = query.Codes[static_cast<std::size_t>(k)];
        CB[k]->setVisible(code != 0);
        LbCol[k]->setVisible(code != 0);
        CB[k]->setCurrentIndex(code - 1);
        // Typed text can remain even without a selected item, and Code would look it up; the empty
        // text makes it return 0.
        if (code < 1) {
            CB[k]->setEditText(QString());
        }
    }
}

int TFrmTimeColumns::Code(int k) const {
    const QComboBox* list = CB[static_cast<std::size_t>(k)];
    const int index = list->currentIndex();
    const QString text = list->currentText();
    // While the user types, the index can still point to the earlier item, so it counts only if
    // the text agrees with it.
    if (index >= 0 && list->itemText(index) == text) {
        return index + 1;
    }
    // Without this case the search below would find the blank item and return 1 instead of 0.
    if (index < 0 && text.isEmpty()) {
        return 0;
    }
    // The search ignores case: "month" is found at index 2 and gives 3. Unknown text gives -1 + 1
    // = 0.
    return list->findText(text, Qt::MatchFixedString) + 1;
}

// Closes whatever the lists hold; text that names no item shows up as 0 in Code.
void TFrmTimeColumns::BtOKClick() {
    accept();
}

void TFrmTimeColumns::BtCancelClick() {
    reject();
}
