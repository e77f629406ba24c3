/*
 * Attaches to the running spreadsheet program. If connectRunning throws excel::Error, it shows
 * NoWorkbookMessage and returns nullptr; otherwise it makes the program visible and returns it.
 */
#include "host/ExcelRule.h"

#include "platform/excel/ExcelError.h"
#include "platform/excel/RunningInstance.h"
#include "platform/ui/Dialogs.h"

namespace host {

std::shared_ptr<excel::Application> ConnectToExcel() {
    std::shared_ptr<excel::Application> excelApp;
    try {
        excelApp = excel::connectRunning();
    } catch (const excel::Error&) {
        ui::MsgBox({.text = NoWorkbookMessage, .buttons = ui::Buttons::OK});
        return nullptr;
    }
    excelApp->setVisible(true);
    return excelApp;
}

}  // namespace host
