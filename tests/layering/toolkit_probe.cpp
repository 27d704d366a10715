// Program code that includes a toolkit header: it must not compile.
#include "saver/saver_window.h"

#include <QWidget>
