// Qt is allowed in the report (its picture); the window is not.
#include <QImage>
#include <app/umain.h>
