// Every stored fuzz input and every drawing the tests and samples hold, fed through the
// harnesses without fuzzing: what once broke stays mended.

#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>

namespace fuzz {
void PrintTo(const Harness& harness, std::ostream* out) { *out << harness.name; }
}  // namespace fuzz

namespace {

const QDir Source(QStringLiteral(TOLVANE_SOURCE_DIR));

// The files below `folder` whose names match `filters` (all when empty), at any depth.
QStringList FilesBelow(const QString& folder, const QStringList& filters = {}) {
    QStringList found;
    QDirIterator it(folder, filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    found.sort();
    return found;
}

// Runs one input; the failure names the file and what broke.
void Replay(const fuzz::Harness& harness, const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    try {
        harness.run({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    } catch (const std::exception& e) {
        ADD_FAILURE() << harness.name << " on " << path.toStdString() << ": " << e.what();
    }
}

class CorpusReplay : public ::testing::TestWithParam<fuzz::Harness> {};

TEST_P(CorpusReplay, EveryStoredInputPasses) {
    const fuzz::Harness& harness = GetParam();
    const QStringList inputs =
        FilesBelow(Source.filePath(QStringLiteral("fuzz/corpus/") + QString::fromLatin1(harness.name)));
    ASSERT_FALSE(inputs.isEmpty()) << "no seed corpus for " << harness.name;
    for (const QString& input : inputs) Replay(harness, input);
}

INSTANTIATE_TEST_SUITE_P(Harnesses, CorpusReplay,
                         ::testing::ValuesIn(fuzz::Harnesses().begin(), fuzz::Harnesses().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorpusReplay, EveryDrawingOfTheTestsAndSamplesRoundTrips) {
    QStringList drawings = FilesBelow(Source.filePath(QStringLiteral("tests")), {QStringLiteral("*.dxf")});
    drawings << FilesBelow(Source.filePath(QStringLiteral("samples")), {QStringLiteral("*.dxf")});
    ASSERT_FALSE(drawings.isEmpty());
    const fuzz::Harness& roundTrip = fuzz::Harnesses().front();
    ASSERT_STREQ(roundTrip.name, "dxf_round_trip");
    for (const QString& drawing : drawings) Replay(roundTrip, drawing);
}

// The harnesses must tell a broken promise from a refusal, or the replay proves nothing.
TEST(CorpusReplay, ABrokenPromiseIsReportedAndARefusalIsNot) {
    EXPECT_THROW(fuzz::Require(false, "broken"), fuzz::Broken);
    EXPECT_NO_THROW(fuzz::DxfRoundTrip("not a drawing"));
    EXPECT_NO_THROW(fuzz::NumberRoutines("1e999"));
}

}  // namespace
