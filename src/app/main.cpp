/*
 * Builds the Qt application, reports on standard error that the host window is unavailable, and
 * returns 1.
 */
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::fputs("Tolvane: the built-in host window is not available in this build yet.\n", stderr);
    return 1;
}
