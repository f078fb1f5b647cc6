// The window for the date of a data file without dates.
#include "udate.h"

#include "options.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace sunvera;

// Shows a year, a month and a day in three edits, with an OK button that accepts the dialog. The
// settings are held by reference and read again at each showing; the class itself never writes the
// edits back to them.
TFrmDate::TFrmDate(const TOptions& options, QWidget* parent)
    : QDialog(parent), EdYear(new QLineEdit(this)), EdMonth(new QLineEdit(this)), EdDay(new QLineEdit(this)),
      m_options(options) {
    setWindowTitle(QStringLiteral("Date"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Year"), EdYear);
    layout->addRow(QStringLiteral("Month"), EdMonth);
    layout->addRow(QStringLiteral("Day"), EdDay);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addRow(ok);
}

TFrmDate::~TFrmDate() = default;

void TFrmDate::FillFrom(const TOptions& options) {
    EdYear->setText(QString::number(options.Year));
    EdMonth->setText(QString::number(options.Month));
    EdDay->setText(QString::number(options.Day));
}

void TFrmDate::showEvent(QShowEvent* event) {
    // Runs before the base handler at each showing, so text typed during an earlier one is
    // replaced by the current settings.
    FillFrom(m_options);
    QDialog::showEvent(event);
}
