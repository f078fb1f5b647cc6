#include "app/umain.h"
#include <QtCore/QString>
#include <vector>
