// The information window.
#include "uabout.h"

#include "My/timebasis.h"

#include "My/format.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

using namespace sunvera;

namespace {
// Builds the information window and places its controls by hand, without a Qt layout. The
// constructor creates the controls and fills in the picture and the text. Showing the window then
// runs FormShow for the version line, size and position, and a resize event runs FormResize, which
// computes the control positions from the current width and height. FormResize also decides
// whether the scroll hint is needed, by laying out the text a second time in a document of its
// own.
constexpr double Version = SUNVERA_VERSION;
// Serves both as the starting height and as the lower limit that FormResize enforces.
constexpr int MinHeight = 480;

// A sun above a tilted module with its power curve, the picture at the upper right.
QPixmap Picture() {
    QPixmap pixmap(96, 96);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the rounded
    // square stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(220, 235, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 94, 94), 10, 10);
    p.setBrush(QColor(255, 205, 40));
    p.drawEllipse(QPointF(66, 26), 13, 13);
    p.setPen(QPen(QColor(30, 45, 110), 1.5));
    p.setBrush(QColor(40, 80, 170));
    // The corners run lower left, upper left, upper right, lower right. The grid lines below
    // repeat these coordinates as numbers, so both must change together.
    const QPointF module[] = {{12, 86}, {26, 52}, {70, 52}, {60, 86}};
    p.drawPolygon(module, 4);
    p.setPen(QPen(QColor(200, 215, 245), 1));
    for (int i = 1; i < 3; ++i) {
        // With t at 1/3 and 2/3 the lines divide the module into 3 x 3 cells. For t = 1/3 the
        // first line runs level from about (16.7, 74.7) to (63.3, 74.7), the second from (40.7,
        // 52) on the upper edge down to (28, 86) on the lower one.
        const double t = i / 3.0;
        p.drawLine(QPointF(12 + 14 * t, 86 - 34 * t), QPointF(60 + 10 * t, 86 - 34 * t));
        p.drawLine(QPointF(26 + 44 * t, 52), QPointF(12 + 48 * t, 86));
    }
    QPainterPath curve;
    curve.moveTo(8, 44);
    // The control points at y = 6 only pull the curve upwards; its top is at (32, 15.5), halfway
    // between the two ends.
    curve.cubicTo(20, 6, 44, 6, 56, 44);
    p.setPen(QPen(QColor(220, 30, 30), 2));
    // The module's blue brush is still set here and would fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return pixmap;
}
} // namespace

namespace {
// The version of the tz data in use and the licence of the library that reads it, after the other components.
QString TimeZoneText() {
    // The leading line break follows the one that ends AboutText and so gives a blank line. The
    // text refers to the permission notice above it, so it has to stay behind AboutText.
    return QString::fromStdString("\ndate/tz\nTime zones come from the system's tz database (version " +
                                  TzDataVersion() +
                                  "), read with Howard Hinnant's date and tz library.\n"
                                  "Copyright (c) 2015 Howard Hinnant, 2016 Adrian Colomitchi, 2017 Florian Dang, "
                                  "2017 Paul Thompson, 2018 Tomasz Kaminski, 2019 Jiangang Zhuang and others, under "
                                  "the MIT (Expat) licence (the permission notice above applies alike).\n");
}
} // namespace

// Line breaks stand only at the ends of paragraphs and headings, so the text box can wrap each
// paragraph to its own width.
QString AboutText() {
    return QString::fromUtf8(
        "Sunvera tells the owner or installer of a photovoltaic plant whether the plant delivers what "
        "it should.\n"
        "\n"
        "Open the measured power curve of your plant in whatever text or CSV layout your inverter or data "
        "logger writes, describe the plant (place, altitude, module azimuth and tilt, peak power, mounting "
        "type, temperature coefficient, ground albedo, inverter efficiency or efficiency curve, maximum "
        "inverter power, module efficiency curve), add weather measurements if you have them (air "
        "temperature, wind speed, global horizontal irradiance, module temperature, irradiance in the module "
        "plane) and press Simulate.\n"
        "\n"
        "The background program Plenwick, started together with Sunvera, computes for every measured time "
        "point the power, the irradiance on the module plane and the global horizontal irradiance that the "
        "plant should show under a clear sky. Sunvera derives the expected power from it and draws it in red "
        "over the measured power. Optionally the simulation is scaled with measured irradiance, so that "
        "clouds are taken into account.\n"
        "\n"
        "All times are handled in Coordinated Universal Time (UTC). Every data file has its own time zone "
        "(by name, a fixed offset, or the hours and the daylight-saving flag) on the \"Time Formats\" tab: "
        "set them before loading data.\n"
        "\n"
        "The settings of the last run are kept in \"PV.ini\" beside the program, or in your data folder when "
        "the program's folder cannot be written (an installed program). Plant descriptions can be "
        "saved to and loaded from \".pv\" files.\n"
        "\n"
        "Components used\n"
        "\n"
        "Qt\n"
        "This program uses the Qt toolkit, Copyright (C) The Qt Company Ltd. and other contributors, under "
        "the GNU Lesser General Public License version 3 (LGPL v3). Qt is linked dynamically; you may "
        "replace the Qt libraries with your own build of a compatible version. The source code of Qt and "
        "the licence text are available at https://www.qt.io and https://www.gnu.org/licenses/lgpl-3.0.html.\n"
        "\n"
        "libzip, Expat and FreeXL\n"
        "Spreadsheet workbooks are read with libzip (Copyright (C) Dieter Baron and Thomas Klausner, "
        "3-clause BSD licence), Expat (Copyright (c) Thai Open Source Software Center Ltd, Clark Cooper and "
        "the Expat maintainers, MIT licence) and FreeXL (Copyright (C) Alessandro Furieri, under the Mozilla "
        "Public License 1.1, the GNU GPL v2 or later or the GNU LGPL v2.1 or later), each linked "
        "dynamically as the system provides it.\n"
        "\n"
        "SimpleIni\n"
        "Settings files are read and written with SimpleIni.\n"
        "Copyright (c) 2006-2012, Brodie Thiesfield\n"
        "\n"
        "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
        "associated documentation files (the \"Software\"), to deal in the Software without restriction, "
        "including without limitation the rights to use, copy, modify, merge, publish, distribute, "
        "sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is "
        "furnished to do so, subject to the following conditions:\n"
        "\n"
        "The above copyright notice and this permission notice shall be included in all copies or "
        "substantial portions of the Software.\n"
        "\n"
        "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT "
        "NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
        "NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES "
        "OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN "
        "CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n");
}

// The controls are children of the window and are deleted with it, which is why the destructor has
// no work of its own.
TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent), LbName(new QLabel(QStringLiteral("Sunvera"), this)), LbVersion(new QLabel(this)),
      ImagePicture(new QLabel(this)),
      LbScroll(new QLabel(QStringLiteral("Please scroll to read the whole text:"), this)),
      MemoText(new QTextEdit(this)), BtClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setWindowTitle(QStringLiteral("About Sunvera"));
    QFont nameFont = LbName->font();
    nameFont.setPointSize(26);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    LbName->setFont(nameFont);
    LbName->setAlignment(Qt::AlignCenter);
    LbVersion->setAlignment(Qt::AlignCenter);
    ImagePicture->setPixmap(Picture());
    // FormResize reads the label's width and bottom edge, so the label must have the size of the
    // picture before the first layout.
    ImagePicture->adjustSize();
    MemoText->setReadOnly(true);
    MemoText->setAcceptRichText(false);
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long lines wrap instead of scrolling sideways; the line count in FormResize relies on this
    // wrapping.
    MemoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoText->setPlainText(AboutText() + TimeZoneText());
    BtClose->setDefault(true);
    connect(BtClose, &QPushButton::clicked, this, &QDialog::accept);
    // The width stays at 560 when the window is shown, while FormShow replaces the height if it
    // finds a screen.
    resize(560, MinHeight);
}

TFrmAbout::~TFrmAbout() = default;

void TFrmAbout::FormShow() {
    LbVersion->setText(QString::fromStdString("Version " + FormatGeneral(Version)));
    // On a work area of 1920 x 1040 at (0, 0) the window becomes 728 high and goes to (680, 156),
    // which leaves 15 % free above and below. Adding the area's own x and y keeps this right on a
    // second screen or beside a task bar.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(width(), static_cast<int>(std::lround(area.height() * 0.7)));
        move(area.x() + (area.width() - width()) / 2, area.y() + static_cast<int>(std::lround(area.height() * 0.15)));
    }
}

void TFrmAbout::FormResize() {
    // A work area 600 high would give 420 in FormShow, which is raised to 480 here. The lines
    // below read height() afresh and so use the raised value.
    if (height() < MinHeight) {
        resize(width(), MinHeight);
    }
    // At a width of 560 the picture, 96 wide, starts at 458; name and version are centred in the
    // 458 pixels to its left.
    const int pictureLeft = width() - ImagePicture->width() - 6;
    ImagePicture->move(pictureLeft, 6);
    LbName->setGeometry(0, 8, pictureLeft, LbName->sizeHint().height());
    // QRect::bottom() is the last row inside the rectangle, so adding 4 leaves three free rows.
    LbVersion->setGeometry(0, LbName->geometry().bottom() + 4, pictureLeft, LbVersion->sizeHint().height());
    // The hint starts below whichever reaches lower, the version line or the picture.
    const int scrollTop = std::max(LbVersion->geometry().bottom(), ImagePicture->geometry().bottom()) + 8;
    // The hint keeps its place even while hidden, so the text box does not jump when the
    // visibility changes.
    LbScroll->setGeometry(3, scrollTop, width() - 6, LbScroll->sizeHint().height());
    const int memoTop = LbScroll->geometry().bottom() + 4;
    const QSize button = BtClose->sizeHint().expandedTo(QSize(90, 0));
    BtClose->setGeometry(width() - button.width() - 8, height() - button.height() - 6, button.width(), button.height());
    // The box fills the space between hint and button; the lower bound of 1 keeps its height
    // positive if the two come too close.
    MemoText->setGeometry(3, memoTop, width() - 6, std::max(BtClose->y() - memoTop - 6, 1));

    // The lines of the text as they wrap in the box's width (a scroll bar's width kept free).
    QTextDocument layout;
    // Font and margin must equal those of the text box, or the lines would wrap at other places
    // than on screen.
    layout.setDefaultFont(MemoText->font());
    layout.setDocumentMargin(MemoText->document()->documentMargin());
    layout.setPlainText(MemoText->toPlainText());
    // The scroll bar's width is taken off whether or not the bar is visible, so the result does
    // not depend on its present state. With a box of 554, a frame of 1 and a bar of 16, the text
    // gets 536.
    layout.setTextWidth(MemoText->width() - 2 * MemoText->frameWidth() -
                        MemoText->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The lower bound of 1 guards the division below against zero.
    const int lineHeight = std::max(MemoText->fontMetrics().height(), 1);
    const int lines = static_cast<int>(std::ceil(layout.size().height() / lineHeight));
    // One spare line is asked for: a text 1000 high with lines of 15 counts as 67 lines, so the
    // hint shows while the box is lower than 68 * 15 = 1020.
    LbScroll->setVisible(MemoText->height() < (lines + 1) * lineHeight);
}

// Size and position are set before the base class handles the event.
void TFrmAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFrmAbout::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}
