// A second program on the same desktop brings its own built-in host, so it is a CAD program of
// its own and gets a palette of its own.

#include "RealProgram.h"

#include <QProcess>
#include <QTemporaryDir>

namespace realtest {
namespace {

using SecondProgramTest = RealProgramTest;

TEST_F(SecondProgramTest, ASecondProgramComesUpWithItsPalette) {
    QTemporaryDir shots;
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    // The screenshot run ends with an error when its palette does not come up.
    second.start(QStringLiteral(TOLVANE_PROGRAM), {QStringLiteral("--screenshot"), shots.filePath("second.png")});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(waitFor([&second] { return second.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
}

}  // namespace
}  // namespace realtest
