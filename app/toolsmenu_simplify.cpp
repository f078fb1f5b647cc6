// The one-day file simplification: a data file of any layout that the import reads becomes a
// two-column file of UTC hours from a midnight and one value column.
#include "toolsmenu.h"

#include "umain.h"

#include "My/curve.h"
#include "My/files.h"
#include "My/messages.h"
#include "busycursor.h"
#include "options.h"
#include "utimeshift.h"

#include "document/filetools.h"

#include <cstdint>
#include <string>

using namespace sunvera;

void TToolsMenu::SimplifyOneDayDataFile() {
    if (!m_options) {
        return;
    }
    // Lives for this command only, whichever way it ends.
    TCurve simplifyData;
    if (!m_window.ChooseDataFile(m_simplifyDialog, m_options->SimplifyDataPath, simplifyData)) {
        return;
    }
    // The loader keeps the file's own times; the shift to UTC is applied when writing.
    simplifyData.ShiftTimeToUTC = false;
    simplifyData.DaylightSaving = false;
    std::int32_t status = 0;
    m_window.LoadDataFileWithAnalysis(simplifyData, simplifyData.Path, m_options->SimplifyDataColumn, 0, status);
    if (status != 0) {
        return;
    }
    GetTimeShift(m_window.ImportDialogs(), simplifyData.Path, m_options->SimplifyDataTimeShift);
    const std::int32_t shift = m_options->SimplifyDataTimeShift;
    if (shift != 0) {
        InfoMessage(TimeShiftMessage(shift), "Information");
    }
    const double startOfDay = OneDayStart(simplifyData, shift);
    const std::string destinationPath = NoExtender(simplifyData.Path) + "_simple.txt";
    if (!OverwriteExistingFile(destinationPath)) {
        return;
    }
    TFileToolResult written;
    {
        const TBusyCursor busy;
        written = WriteHours(simplifyData, shift, startOfDay, destinationPath);
    }
    if (!written.OK) {
        ErrorMessage(written.Error, "IOError");
        return;
    }
    TellSaved("The one-day file has been simplified.", destinationPath);
}
