// Key-press handlers for edits.
#include "keypress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace {
char KeyChar(const QKeyEvent& event) {
    // The named keys are told by their key code, before the text is looked at. A result of 0 means
    // that the handler is not asked.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Tab:
        return '\t';
    case Qt::Key_Backspace:
        return '\b';
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event.text();
    // Accepts codes 32 to 126. Cursor keys without text, letters such as "ä" and control
    // characters such as that of Ctrl+C give 0 and so reach the edit untouched.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127) {
        return static_cast<char>(text[0].unicode());
    }
    return 0;
}

int QtKey(char key) {
    switch (key) {
    case '\r':
        return Qt::Key_Return;
    case '\t':
        return Qt::Key_Tab;
    case '\b':
        return Qt::Key_Backspace;
    case 27:
        return Qt::Key_Escape;
    default:
        // Qt's key codes for letters are those of the capitals, so 'a' gives Qt::Key_A; the case
        // survives in the text of the event.
        return QChar(key).toUpper().unicode();
    }
}

class TKeyPressFilter : public QObject {
public:
    TKeyPressFilter(QLineEdit* edit, std::function<void(char&)> handler)
        : QObject(edit), m_edit(edit), m_handler(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The replacement sent below passes through this filter again. Without m_resending the
        // handler would be called for its own result, possibly without end.
        if (watched != m_edit || event->type() != QEvent::KeyPress || m_resending) {
            return false;
        }
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const char typed = KeyChar(*keyEvent);
        if (typed == 0) {
            return false;
        }
        char key = typed;
        m_handler(key);
        if (key == typed) {
            return false;
        }
        if (key != 0) {
            // Control characters get no text, so the edit acts on the key code alone and does not
            // insert them.
            const QString text = key >= 32 ? QString(QChar(key)) : QString();
            QKeyEvent replacement(QEvent::KeyPress, QtKey(key), keyEvent->modifiers(), text);
            m_resending = true;
            // sendEvent returns only after the event has been handled, so the event can live on
            // the stack and the flag covers exactly this one key.
            QCoreApplication::sendEvent(m_edit, &replacement);
            m_resending = false;
        }
        return true;
    }

private:
    QLineEdit* m_edit;
    std::function<void(char&)> m_handler;
    bool m_resending = false;
};
} // namespace

void OnKeyPress(QLineEdit* edit, std::function<void(char& key)> handler) {
    // The edit owns the filter. A second call for the same edit adds another one, and Qt asks the
    // filter installed last first.
    edit->installEventFilter(new TKeyPressFilter(edit, std::move(handler)));
}
