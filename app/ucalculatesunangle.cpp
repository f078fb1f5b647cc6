// The window of the sun position calculator.
#include "ucalculatesunangle.h"

#include "My/format.h"
#include "My/messages.h"
#include "My/sunangle.h"
#include "My/text.h"
#include "controls.h"
#include "options.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace sunvera;

namespace {
// Turns a date, a UTC time and a place typed by the user into the sun's azimuth and height.
// SetFormValues has to run first, because it stores the pointer to the settings object through
// which the values pass in both directions. A click on the button runs BtCalculateClick, which
// lets GetFormValues parse the edits straight into those settings, builds the moment from them and
// writes the result into two read-only edits.
constexpr int EditHeight = 23;

const char* const HelpText =
    "UTC is the \"Coordinated Universal Time\", which is equal to GMT (\"Greenwich mean time\").\r\r"
    "If you are in the time zone of Stockholm, Berlin, Paris, you have to subtract 1 hour from your local time "
    "to get UTC.\r\r"
    "During daylight saving (summer time), you have to subtract another 1 hour to get UTC.";

// Trimming lets an entry such as " 12 " parse, since the number check below accepts nothing but
// digits.
std::string Text(const TLabeledEdit* edit) {
    return CutSurroundingSpaces(edit->text().toStdString());
}

// A whole number of digits only (no sign) that fits the field.
bool ParseUnsigned(const std::string& s, uint16_t& value) {
    if (s.empty()) {
        return false;
    }
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses "12a", which from_chars alone would read as 12, and the limit refuses
    // 65536 while 65535 passes. On failure value keeps its old content.
    if (ec != std::errc() || end != s.data() + s.size() || v > std::numeric_limits<uint16_t>::max()) {
        return false;
    }
    value = static_cast<uint16_t>(v);
    return true;
}

// The shortest text that reads back as the same double, with a decimal point.
QString ShortestText(double v) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. No terminating
    // zero is written, hence the length computed from end.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? QString::fromLatin1(buf, static_cast<int>(end - buf)) : QString();
}

// A result in degrees: two decimals with the locale's separator, a space and the degree sign.
QString DegreesText(double v) {
    return QString::fromStdString(FormatFixed(v, 2)) + QString::fromUtf8(" °");
}
} // namespace

TFrmCalculateSunAngle::TFrmCalculateSunAngle(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculate sun angle"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The controls sit at absolute positions, so the size is fixed.
    setFixedSize(483, 279);
    // The texts given here and below are only starting values; SetFormValues overwrites the
    // inputs.
    EdYear = AddEdit("Year", "2006", 16, 28, 56);
    EdMonth = AddEdit("Month", "08", 84, 28, 44);
    EdDay = AddEdit("Day", "06", 140, 28, 44);
    EdHour = AddEdit("Hour", "06", 16, 84, 44);
    EdMinute = AddEdit("Minute", "00", 72, 84, 44);
    Label1 = new QLabel(QStringLiteral("UTC"), this);
    Label1->setGeometry(124, 84, 40, EditHeight);
    EdLongitude = AddEdit("Longitude", "11.6", 16, 140, 80);
    EdLatitude = AddEdit("Latitude", "48.1", 108, 140, 80);
    BtCalculate = new QToolButton(this);
    BtCalculate->setText(QStringLiteral("Calculate"));
    BtCalculate->setGeometry(16, 184, 172, 28);
    LbSunAzimuth = AddEdit("Sun Azimuth", "", 16, 240, 80);
    LbSunHeight = AddEdit("Sun Height", "", 108, 240, 80);
    for (TLabeledEdit* result : {LbSunAzimuth, LbSunHeight}) {
        result->setReadOnly(true);
    }
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(212, 8, 263, 263);
    auto* layout = new QVBoxLayout(panel);
    auto* caption = new QLabel(QStringLiteral("Help"), panel);
    caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(caption);
    LbHelp = new QLabel(panel);
    LbHelp->setWordWrap(true);
    LbHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(LbHelp, 1);
    connect(BtCalculate, &QToolButton::clicked, this, &TFrmCalculateSunAngle::BtCalculateClick);
}

TFrmCalculateSunAngle::~TFrmCalculateSunAngle() = default;

TLabeledEdit* TFrmCalculateSunAngle::AddEdit(const char* caption, const char* text, int left, int top, int width) {
    auto* edit = new TLabeledEdit(QString::fromUtf8(caption), this);
    edit->setText(QString::fromUtf8(text));
    edit->setGeometry(left, top, width, EditHeight);
    // The caption lies above the edit: for top = 28 it covers 10 to 26, which leaves two pixels.
    // An edit therefore needs at least 18 pixels of room above it.
    edit->EditLabel->setGeometry(left, top - 18, width + 40, 16);
    return edit;
}

void TFrmCalculateSunAngle::SetFormValues(TOptions& options) {
    // Only the address is kept, so the settings object must live for as long as the window uses
    // it.
    m_options = &options;
    // The help text marks its line breaks with carriage returns, which become line feeds for the
    // label.
    LbHelp->setText(QString::fromUtf8(HelpText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EdYear->setText(QString::number(options.Year));
    EdMonth->setText(QString::number(options.Month));
    EdDay->setText(QString::number(options.Day));
    EdHour->setText(QString::number(options.Hour));
    EdMinute->setText(QString::number(options.Minute));
    EdLongitude->setText(ShortestText(options.Longitude));
    EdLatitude->setText(ShortestText(options.Latitude));
    update();
}

void TFrmCalculateSunAngle::GetFormValues(int32_t& Status) {
    // Failure is the preset, so each early return below reports it without setting Status again.
    Status = 1;
    if (!m_options) {
        return;
    }
    struct TIntegerField {
        TLabeledEdit* Edit;
        // A reference into the settings, so a successful parse stores its value at once. If the
        // day fails, a new year and month are already stored.
        uint16_t& Value;
        const char* Message;
    };
    const TIntegerField integers[] = {
        {EdYear, m_options->Year, "Year must be a positive integer."},
        {EdMonth, m_options->Month, "Month must be a positive integer."},
        {EdDay, m_options->Day, "Day must be a positive integer."},
        {EdHour, m_options->Hour, "Hour must be a positive integer."},
        {EdMinute, m_options->Minute, "Minute must be a positive integer."},
    };
    for (const TIntegerField& field : integers) {
        // The loop ends at the first bad field, so the user sees one message per click.
        if (!ParseUnsigned(Text(field.Edit), field.Value)) {
            ErrorMessage(field.Message, "Error");
            return;
        }
    }
    if (!ParsePointReal(Text(EdLongitude), m_options->Longitude)) {
        ErrorMessage("Longitude must be a real value.", "Error");
        return;
    }
    if (!ParsePointReal(Text(EdLatitude), m_options->Latitude)) {
        ErrorMessage("Latitude must be a real value.", "Error");
        return;
    }
    Status = 0;
}

void TFrmCalculateSunAngle::BtCalculateClick() {
    int32_t status = 0;
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    const TOptions& o = *m_options;
    // Parsing checks only for whole numbers, so month 13 gets this far; the encoding reports it
    // with an exception, before the result edits change.
    try {
        InputTime = EncodeDate(o.Year, o.Month, o.Day) + EncodeTime(o.Hour, o.Minute, 0, 0);
    } catch (const EConvertError& e) {
        ErrorMessage(e.what(), "Error");
        return;
    }
    CalculateSunAngle(InputTime, o.Longitude, o.Latitude, SunAzimuth, SunHeight);
    LbSunAzimuth->setText(DegreesText(SunAzimuth));
    LbSunHeight->setText(DegreesText(SunHeight));
}
