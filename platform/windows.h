// The program's view of the Windows API: include this, never a library header.
#pragma once

#include "platform/types.h"
#include "platform/kernel/kernel.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/user/dialog.h"
#include "platform/user/display_host.h"
#include "platform/user/session.h"
#include "platform/commdlg/commdlg.h"
#include "platform/shell/shell.h"
