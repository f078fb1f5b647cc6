// Message boxes for the window's feedback.
#include "qtmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace sunvera;

namespace {
// While a box is open the arrow replaces a busy cursor that a long operation has set.
class TArrowCursor {
public:
    // Qt keeps override cursors on a stack, so the arrow is pushed over the busy cursor and popped
    // afterwards. The flag is set once, so the destructor pops only what this object pushed.
    TArrowCursor() : m_active(QApplication::overrideCursor() != nullptr) {
        if (m_active) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~TArrowCursor() {
        if (m_active) {
            QApplication::restoreOverrideCursor();
        }
    }
    TArrowCursor(const TArrowCursor&) = delete;
    TArrowCursor& operator=(const TArrowCursor&) = delete;

private:
    bool m_active;
};

// A modal dialog comes first, so a box raised from it belongs to that dialog and not to a window
// it blocks. With no active window the result is null and the box has no parent.
QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

void Prepare(QMessageBox& box, QMessageBox::Icon icon, const std::string& text, const std::string& title) {
    box.setIcon(icon);
    box.setWindowTitle(QString::fromStdString(title));
    // Without this Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
}
} // namespace

QString MessageBoxText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // The pairs must go first: replacing "\r" alone would turn "a\r\nb" into two breaks. "a\r\rb"
    // does give two, which shows as a blank line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

void TQtMessages::Show(TMessageKind kind, const std::string& text, const std::string& title) {
    // Declared before the box, so the busy cursor comes back only after the box is destroyed.
    TArrowCursor arrow;
    QMessageBox box(BoxParent());
    const QMessageBox::Icon icon = kind == TMessageKind::Error     ? QMessageBox::Critical
                                   : kind == TMessageKind::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    Prepare(box, icon, text, title);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool TQtMessages::Ask(const std::string& question, const std::string& title, bool defaultYes) {
    TArrowCursor arrow;
    QMessageBox box(BoxParent());
    Prepare(box, QMessageBox::Question, question, title);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(defaultYes ? yes : no);
    // Closing the box or pressing Escape makes this the clicked button, so the comparison below
    // yields false even when Yes is the default.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
