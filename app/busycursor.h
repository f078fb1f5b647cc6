// The busy cursor of long file work, and the arrow that a question shows meanwhile.
#pragma once

#include <QApplication>

// Shows the busy cursor for its lifetime; the cursor before it returns on every exit.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// While a window asks the user, the arrow replaces a busy cursor that a long operation has set.
class TQuestionCursor {
public:
    TQuestionCursor() : m_active(QApplication::overrideCursor() != nullptr) {
        if (m_active) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~TQuestionCursor() {
        if (m_active) {
            QApplication::restoreOverrideCursor();
        }
    }
    TQuestionCursor(const TQuestionCursor&) = delete;
    TQuestionCursor& operator=(const TQuestionCursor&) = delete;

private:
    bool m_active;
};
