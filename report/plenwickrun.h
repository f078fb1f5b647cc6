// Running Plenwick once on a job in a folder of its own, as a child process with an argument vector.
#pragma once

#include <string>

namespace sunvera {

// A folder made for one report in the platform's temporary folder ("sunvera-report-XXXXXX", readable
// by its owner only) and deleted with everything in it when the object ends.
class TPrivateFolder {
public:
    TPrivateFolder();
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // The folder with its trailing separator; empty when it could not be made (see Error).
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
};

// Runs "plenwick --once folder" and waits at most timeLimit seconds (then kills it). Returns the error
// text (Plenwick's own message where it gave one), empty when it finished with exit code 0.
std::string RunPlenwickOnce(const std::string& plenwick, const std::string& folder, double timeLimit);

} // namespace sunvera
