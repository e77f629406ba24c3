#pragma once

// A tool that writes into the spreadsheet program attaches to the one already running,
// never a new one, and makes it visible.

#include "platform/excel/Application.h"

#include <memory>

namespace host {

// The running spreadsheet program, made visible; nullptr after telling the user
// "엑셀을 먼저 실행하세요." when none runs (the tool then stops).
std::shared_ptr<excel::Application> ConnectToExcel();

}  // namespace host
