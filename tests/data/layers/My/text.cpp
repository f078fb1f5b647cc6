// Its own diagramview.h, of the same name as the window's: no fault.
#include "diagramview.h"
#include "umain.h"
