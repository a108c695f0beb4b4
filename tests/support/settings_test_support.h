// SPDX-License-Identifier: MIT
// What the desktop and play settings tests share: a folder of their own (TempDir) and a record of
// the warnings (Warnings).
#pragma once

#include "log_warnings.h"
#include "temp_dir.h"
