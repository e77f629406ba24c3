// libFuzzer's entry points for the harness this fuzzer was built for.

#include "FuzzTargets.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const fuzz::Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Loading a drawing measures its texts with fonts and the settings readers fill controls,
    // so a GUI application must exist; no window is ever shown. It sees only the program
    // name: the fuzzer's own options are not Qt's to take.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argc > 0) ? (*argv)[0] : nullptr, nullptr};
    static QApplication application(qtArgc, qtArgv);
    for (const fuzz::Harness& h : fuzz::Harnesses()) {
        if (std::strcmp(h.name, TOLVANE_FUZZ_HARNESS) == 0) harness = &h;
    }
    if (!harness) {
        std::fprintf(stderr, "no harness named %s\n", TOLVANE_FUZZ_HARNESS);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    harness->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
