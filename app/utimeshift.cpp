// The time-shift window, AskForTimeShift and the UTC marker search of GetTimeShift.
#include "utimeshift.h"

#include "My/files.h"
#include "My/messages.h"
#include "My/text.h"
#include "controls.h"
#include "importdialogs.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

using namespace sunvera;

namespace {
// Finds the time shift of a data file to UTC, in hours to add to the file's times. GetTimeShift
// looks for a UTC marker in the file's first lines and, if there is none, lets AskForTimeShift put
// the question through the dialogs. ReadInteger is the common number check for markers, for the
// answer and for the window's own field.
constexpr int MaxLinesSearched = 31;
// Plus and minus are not separators, so the sign stays with its marker, while the colon cuts
// "UTC+01:00" down to "UTC+01".
const std::string MarkerSeparators = " \t,;=:()";

// The digits that follow a marker: of up to three characters, every non-digit but the first goes.
std::string MarkerNumber(const std::string& word, int pos2) {
    std::string s = word.substr(static_cast<std::size_t>(pos2), 3);
    // Protects the loop's start value, which would wrap around for an empty string when nothing
    // follows the marker.
    if (s.size() >= 2) {
        // Runs backwards so that erasing does not move characters still to be checked. Index 0 is
        // kept for the sign: "+1h" becomes "+1".
        for (std::size_t i = s.size() - 1; i >= 1; --i) {
            if (!IsDigit(s[i])) {
                s.erase(i, 1);
            }
        }
    }
    return s;
}
} // namespace

TFrmTimeShift::TFrmTimeShift(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Time Shift"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(342, 148);
    LbTimeShift = new QLabel(QStringLiteral("Time shift to UTC:"), this);
    LbTimeShift->move(16, 12);
    EdTimeShift = new QLineEdit(QStringLiteral("0"), this);
    EdTimeShift->setGeometry(16, 32, 60, 24);
    UDTimeShift = new TUpDown(EdTimeShift, -25, 25, 0, this);
    UDTimeShift->setGeometry(77, 32, 17, 24);
    BTTimeShiftOK = new QPushButton(QStringLiteral("OK"), this);
    BTTimeShiftOK->setGeometry(250, 30, 75, 28);
    BTTimeShiftOK->setDefault(true);
    LbNote = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = LbNote->font();
    bold.setBold(true);
    LbNote->setFont(bold);
    LbNote->move(16, 72);
    // The examples follow the sign that FindUTCMarker returns: local time one hour ahead of UTC
    // needs -1.
    LbNote1 = new QLabel(QStringLiteral("This has to be -1 for middle european winter time."), this);
    LbNote1->move(16, 92);
    LbNote2 = new QLabel(QStringLiteral("and -2 for middle european summer time."), this);
    LbNote2->move(16, 112);
    connect(BTTimeShiftOK, &QPushButton::clicked, this, &TFrmTimeShift::BTTimeShiftOKClick);
}

TFrmTimeShift::~TFrmTimeShift() = default;

bool TFrmTimeShift::FormValueOK() {
    if (!ReadInteger(EdTimeShift->text().toStdString())) {
        ErrorMessage("Time Shift must be an integer value", "Error");
        return false;
    }
    return true;
}

// After a wrong entry the window stays open, so that the text can be corrected.
void TFrmTimeShift::BTTimeShiftOKClick() {
    if (FormValueOK()) {
        accept();
    }
}

std::optional<std::int32_t> ReadInteger(const std::string& s) {
    std::string t = CutSurroundingSpaces(s);
    // from_chars does not accept a plus sign, so it is removed first. A digit must follow, or
    // "+-5" would pass as -5.
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        if (t.empty() || !IsDigit(t[0])) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // The whole text has to be the number: "12a" stops before the end, and 3000000000 fails as out
    // of range for 32 bits.
    if (t.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> FindUTCMarker(const std::string& line) {
    std::string rest = line;
    while (!CutSurroundingSpaces(rest).empty()) {
        // The loop relies on this call taking the word off rest; it ends when only blanks are
        // left.
        const std::string word = GetFirstWordUntilSeparators(rest, MarkerSeparators);
        int pos1 = 0;
        int pos2 = 0;
        if (!ContainsIgnoringCase("utc", word, pos1, pos2)) {
            continue;
        }
        // A bare "UTC" means that the times are already in UTC.
        if (word.size() == 3) {
            return 0;
        }
        // The offset of the local time is negated to give the way back to UTC: "UTC+1" returns -1
        // and "UTC-5" returns 5. If no number follows, as in "UTC-time", the search goes on with
        // the next word.
        if (const auto n = ReadInteger(MarkerNumber(word, pos2))) {
            return -*n;
        }
    }
    return std::nullopt;
}

void AskForTimeShift(TImportDialogs& dialogs, const std::string& s, std::int32_t& timeShift) {
    const std::string text = dialogs.QueryTimeShift("Time Shift of " + s, std::to_string(timeShift));
    const auto value = ReadInteger(text);
    // The old value serves only as the suggested answer; an answer that is no integer sets the
    // shift to 0, not back to the old value.
    timeShift = value.value_or(0);
    if (!value) {
        ErrorMessage("Timeshift " + text + " is no integer.", "Error");
    }
}

void GetTimeShift(TImportDialogs& dialogs, const std::string& path, std::int32_t& timeShift) {
    TTextReader reader;
    if (!reader.Open(path)) {
        // When the file cannot be opened, timeShift keeps the caller's value and no question is
        // asked.
        IOError("Open " + path, reader.IOCode());
        return;
    }
    std::string line;
    // The limit is tested first, so no line beyond it is read.
    while (reader.LineNumber() < MaxLinesSearched && reader.ReadLine(line)) {
        if (const auto shift = FindUTCMarker(line)) {
            timeShift = *shift;
            return;
        }
    }
    // The file is not kept open while the question waits for an answer.
    reader.Close();
    AskForTimeShift(dialogs, FileName(path), timeShift);
}
