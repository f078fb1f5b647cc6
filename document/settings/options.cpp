// Reading and writing the settings: "PV.ini" in the program folder and the user's ".pv" files.
#include "options.h"

#include "inifile.h"
#include "options_keys.h"
#include "options_limits.h"

#include "My/files.h"
#include "My/messages.h"
#include "My/timebasis.h"

#include <utility>

using namespace sunvera;

namespace sunvera {

namespace {

// Moves the settings between TOptions and INI files, either the program's own file or a ".pv"
// file. VisitOptionKeys walks one table of keys and calls a visitor for each: TReader fills the
// fields, TWriter stores them. The file kind given to the visitor decides which keys take part
// and, for the module type, which default counts. Written values stay in the TIniFile in memory
// until Update puts the file on disk.
enum class TFileKind { IniFile, PVFile };

// Defaults that the key table cannot hold because they depend on the running program. TReader
// takes them once, so that all paths and dates of one load share the same values.
struct TDefaults {
    std::string ProgramFolder;
    TDateTime Today;
};

// Today at midnight and the program folder without its trailing separator.
TDefaults CurrentDefaults() {
    return {NoFileName1(ProgramPath()), Date()};
}

// Keeps def in field when the limit of field refuses its value, telling the limit's message.
template <class TLimits, class TValue>
void CheckLoaded(const TOptions& o, const TLimits& limits, TValue& field, TValue def, TFeedback& feedback) {
    // The table names fields by member pointer, so the matching limit is found by comparing
    // addresses. The field must therefore be the member of o itself; a copy would match nothing
    // and pass unchecked.
    for (const auto& limit : limits) {
        if (&(o.*limit.Field) == &field && !limit.Accepts(field)) {
            feedback.Error(limit.Message, "Error");
            field = def;
        }
    }
}

// The reading visitor. Fields are passed by reference and must belong to the options object given
// to the constructor, because the range checks recognise them by address.
class TReader {
public:
    TReader(const TIniFile& ini, TFileKind kind, const TOptions& options, TFeedback& feedback)
        : m_ini(ini), m_kind(kind), m_defaults(CurrentDefaults()), m_options(options), m_feedback(feedback) {}

    void Word(const char* section, const char* key, uint16_t& field, uint16_t def, TInPV inPV) const {
        if (Wanted(inPV)) {
            const int32_t v = m_ini.ReadInteger(section, key, def);
            // A value outside 16 bits takes the default instead of being cut: 70000 would
            // otherwise become 4464. No message is given.
            field = v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : def;
        }
    }
    void Integer(const char* section, const char* key, int32_t& field, int32_t def, TInPV inPV) const {
        if (Wanted(inPV)) {
            field = m_ini.ReadInteger(section, key, def);
            CheckLoaded(m_options, LoadedIntegerLimits, field, def, m_feedback);
        }
    }
    // Has a default for each file kind and no TInPV, so it is read from both. With the table's 3
    // and 1, a missing type or one outside 1 to 4 becomes 3 from "PV.ini" and 1 from a ".pv" file,
    // without a message.
    void ModuleType(const char* section, const char* key, int32_t& field, int32_t iniDef, int32_t pvDef) const {
        const int32_t def = m_kind == TFileKind::IniFile ? iniDef : pvDef;
        const int32_t v = m_ini.ReadInteger(section, key, def);
        field = v >= 1 && v <= 4 ? v : def;
    }
    void Real(const char* section, const char* key, double& field, double def, TInPV inPV) const {
        if (Wanted(inPV)) {
            field = m_ini.ReadFloat(section, key, def);
            CheckLoaded(m_options, LoadedRealLimits, field, def, m_feedback);
            const double* month = m_options.LinkeTurbidity.data();
            // The twelve months are array elements, which a pointer to a plain double member
            // cannot name, so they are recognised by lying inside the array.
            if (&field >= month && &field < month + m_options.LinkeTurbidity.size() && !LinkeTurbidityAccepted(field)) {
                m_feedback.Error(LinkeTurbidityMessage, "Error");
                field = def;
            }
        }
    }
    void Bool(const char* section, const char* key, bool& field, bool def, TInPV inPV) const {
        if (Wanted(inPV)) {
            field = m_ini.ReadBool(section, key, def);
        }
    }
    void Path(const char* section, const char* key, std::string& field, TInPV inPV) const {
        if (Wanted(inPV)) {
            // A missing path starts in the program folder.
            field = m_ini.ReadString(section, key, m_defaults.ProgramFolder);
        }
    }
    void Date(const char* section, const char* key, TDateTime& field, TInPV inPV) const {
        if (Wanted(inPV)) {
            // Dates are stored as plain numbers, with today at midnight for a missing one.
            field = m_ini.ReadFloat(section, key, m_defaults.Today);
        }
    }
    // A zone the database does not know is said and left out: the old keys count instead.
    void Zone(const char* section, const char* key, std::string& field) const {
        field = m_ini.ReadString(section, key, "");
        TTimeBasis basis;
        std::string error;
        // The parsed basis is dropped; parsing only tests the name, and the field keeps the text.
        if (!field.empty() && !TimeBasisFromText(field, basis, error)) {
            m_feedback.Error(error, "Error");
            field.clear();
        }
    }
    void Flag(const char* section, const char* key, bool& field) const { field = m_ini.ReadBool(section, key, false); }

private:
    // From a ".pv" file the ReadOnly keys are read too; an unwanted key leaves its field
    // untouched, without even setting the default.
    bool Wanted(TInPV inPV) const { return m_kind == TFileKind::IniFile || inPV != TInPV::No; }

    const TIniFile& m_ini;
    TFileKind m_kind;
    TDefaults m_defaults;
    const TOptions& m_options;
    TFeedback& m_feedback;
};

// The writing visitor. Its methods take the same arguments as those of TReader, unnamed where
// unused, so that one key table serves both; a change to one signature must be made in the other.
class TWriter {
public:
    TWriter(TIniFile& ini, TFileKind kind) : m_ini(ini), m_kind(kind) {}

    void Word(const char* section, const char* key, uint16_t field, uint16_t, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteInteger(section, key, field);
        }
    }
    void Integer(const char* section, const char* key, int32_t field, int32_t, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteInteger(section, key, field);
        }
    }
    // Written for both file kinds, matching the reader.
    void ModuleType(const char* section, const char* key, int32_t field, int32_t, int32_t) const {
        m_ini.WriteInteger(section, key, field);
    }
    void Real(const char* section, const char* key, double field, double, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteFloat(section, key, field);
        }
    }
    void Bool(const char* section, const char* key, bool field, bool, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteBool(section, key, field);
        }
    }
    void Path(const char* section, const char* key, const std::string& field, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteString(section, key, field);
        }
    }
    void Date(const char* section, const char* key, TDateTime field, TInPV inPV) const {
        if (Wanted(inPV)) {
            m_ini.WriteFloat(section, key, field);
        }
    }
    // Written only when set (a file of the old settings stays as it was), else taken out of the file.
    void Zone(const char* section, const char* key, const std::string& field) const {
        if (field.empty()) {
            m_ini.DeleteKey(section, key);
        } else {
            m_ini.WriteString(section, key, field);
        }
    }
    void Flag(const char* section, const char* key, bool field) const {
        if (field) {
            m_ini.WriteBool(section, key, field);
        } else {
            // A missing flag reads as false, so deleting the key keeps the meaning and leaves
            // files that never used it unchanged.
            m_ini.DeleteKey(section, key);
        }
    }

private:
    // Stricter than the reader's test: ReadOnly keys such as "Year" go into "PV.ini" but not into
    // a ".pv" file.
    bool Wanted(TInPV inPV) const { return m_kind == TFileKind::IniFile || inPV == TInPV::Yes; }

    TIniFile& m_ini;
    TFileKind m_kind;
};

std::string IniFileName() {
    return NoFileName(ProgramPath()) + "PV.ini";
}

// Writes the file and tells the system's error when that fails.
bool Update(const TIniFile& ini, TFeedback& feedback) {
    const int error = ini.UpdateFile();
    if (error == 0) {
        return true;
    }
    // Asked only after a failure, to give a read-only file a clearer message than the general one
    // below.
    if (ini.ReadOnly()) {
        feedback.Error("Writing to file\r\r" + ini.FileName() + "\r\r" +
                           "The file is read-only and has been left as it is.",
                       "IOError");
        return false;
    }
    IOError(feedback, "Writing to file\r\r" + ini.FileName(), IOCodeFromErrno(error, 101));
    return false;
}

} // namespace

// Constructor and destructor are defined here because the header only declares TIniFile, and the
// unique_ptr member needs the full type to delete it.
TOptions::TOptions() = default;

TOptions::~TOptions() = default;

void TOptions::LoadFromIniFile(TFeedback& feedback) {
    // The opened file stays in Ini, and SaveToIniFile later writes into the same object.
    Ini = std::make_unique<TIniFile>(IniFileName());
    TReader reader(*Ini, TFileKind::IniFile, *this, feedback);
    VisitOptionKeys(*this, reader);
}

bool TOptions::SaveToIniFile(TFeedback& feedback) {
    if (!Ini) {
        // Saving without an earlier load still reads the file first, so that keys outside the
        // table survive.
        Ini = std::make_unique<TIniFile>(IniFileName());
    }
    TWriter writer(*Ini, TFileKind::IniFile);
    VisitOptionKeys(std::as_const(*this), writer);
    return Update(*Ini, feedback);
}

void TOptions::LoadFromPVFile(const std::string& path, TFeedback& feedback) {
    const TIniFile ini(path);
    TReader reader(ini, TFileKind::PVFile, *this, feedback);
    // Keys missing from the file are set to their table defaults, not left at their current
    // values. Only the keys marked No keep what they had.
    VisitOptionKeys(*this, reader);
}

bool TOptions::SaveToPVFile(const std::string& path, TFeedback& feedback) const {
    // Reads an existing file before writing into it, so that keys not written here, the ReadOnly
    // ones included, stay in it.
    TIniFile ini(path);
    TWriter writer(ini, TFileKind::PVFile);
    VisitOptionKeys(*this, writer);
    return Update(ini, feedback);
}

} // namespace sunvera
