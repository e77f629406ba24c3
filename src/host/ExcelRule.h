#pragma once

// A tool that writes into the spreadsheet program attaches to the one already running,
// never a new one, and makes it visible.

#include "platform/excel/Application.h"

#include <QString>

#include <memory>

namespace host {

// What a tool says when no spreadsheet program runs: start one, and where the program's own
// workbook is started.
inline const QString NoWorkbookMessage =
    QStringLiteral("엑셀을 먼저 실행하세요.\r\n\r\n내장 워크북은 도면 창의 Tools > Workbook 메뉴로 엽니다.");

// The running spreadsheet program, made visible; nullptr after telling the user so
// (NoWorkbookMessage) when none runs (the tool then stops).
std::shared_ptr<excel::Application> ConnectToExcel();

}  // namespace host
