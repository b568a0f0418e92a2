// Everything an end-to-end test uses to drive the desktop under Wine. Windows-only, test side.
#pragma once

#include "driver/desktop.h"
#include "driver/input.h"
#include "driver/menu.h"
#include "driver/page_open_recorder.h"
#include "driver/process.h"
#include "driver/root_picture.h"
#include "driver/screen.h"
#include "driver/session.h"
#include "driver/simulator.h"
#include "driver/tray.h"
#include "driver/wait.h"
