// Everything an end-to-end test uses to drive the desktop under Wine. Windows-only, test side.
#pragma once

#include "driver/desktop.h"
#include "driver/input.h"
#include "driver/process.h"
#include "driver/screen.h"
#include "driver/simulator.h"
#include "driver/wait.h"
