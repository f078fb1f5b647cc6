// Support for the window tests: the Qt application, a fresh program folder with a stand-in
// background program, and answering the next modal message box.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

class QMessageBox;

// The control of owner whose objectName is name, as T. Throws when there is none of that type, which
// fails the running test with the name.
template <class T> T* Widget(const QObject& owner, const std::string& name) {
    auto* found = dynamic_cast<T*>(owner.findChild<QObject*>(QString::fromStdString(name)));
    if (found == nullptr) {
        throw std::logic_error("no control " + name + " of type " + typeid(T).name());
    }
    return found;
}

// Creates the one QApplication of the test program on first use.
void EnsureQApplication();

// A fresh temporary program folder; ExecutablePath names the (absent) program file in it.
class TProgramFolder {
public:
    TProgramFolder();
    QString ExecutablePath() const;
    // The folder with its trailing separator.
    std::string Folder() const;
    // Full path of name in the folder.
    std::string Path(const std::string& name) const;
    // Puts the stand-in background program into the folder under the platform's name.
    void AddPlenwick() const;
    // Puts the real background program into the folder under the platform's name.
    void AddRealPlenwick() const;
    void WriteFile(const std::string& name, const std::string& content) const;
    // Lines of a text file (without line ends); empty when it is missing.
    std::vector<std::string> ReadLines(const std::string& name) const;
    // The whole file, bytes as they are.
    std::string ReadAll(const std::string& name) const;

private:
    QTemporaryDir m_dir;
};

// Calls answer with the next modal message box once it is open (polling the event loop);
// answer must close the box. Returns at once; the box is answered while someone waits in exec().
void AnswerNextMessageBox(std::function<void(QMessageBox&)> answer);

// True while a process with this id exists (zombies do not count).
bool ProcessRunning(long long pid);
