#include "app/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Asking for the usage, or a wrong argument, needs no display: answered before the window
    // system starts.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto refused = app::refusedArguments(arguments)) return *refused;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    return app::run(QApplication::arguments().mid(1));
}
