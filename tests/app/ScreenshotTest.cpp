// Batch pictures of one drawing: every run shows it zoomed to its extents and drawn whole,
// never at the view a new drawing starts with, never before its first paint. The runs go side by
// side, as on a busy machine, where the picture used to be taken too early now and then.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A red square far from the view a new drawing starts with ((0, 0) to (420, 297)).
const char kFarSquare[] = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nSOLID\n  8\n0\n 62\n1\n 10\n10000\n 20\n10000\n 30\n0\n 11\n11000\n 21\n10000\n 31\n0\n"
                          " 12\n10000\n 22\n11000\n 32\n0\n 13\n11000\n 23\n11000\n 33\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n";

// Where the picture is the square's red, and how much of it.
struct RedArea {
    QRect box;
    int pixels = 0;
    bool operator==(const RedArea&) const = default;
};

RedArea redIn(const QImage& image) {
    RedArea area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0) {
                area.box |= QRect(x, y, 1, 1);
                ++area.pixels;
            }
        }
    return area;
}

TEST(ScreenshotTest, EveryRunPicturesTheDrawingZoomedToItsExtents) {
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("far.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFarSquare);
    }
    constexpr int kRuns = 6;
    std::vector<std::unique_ptr<QProcess>> runs;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (int i = 0; i < kRuns; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // Each run its own home: the palette keeps its settings there.
        const QString home = folder.filePath(QStringLiteral("home%1").arg(i));
        QDir().mkpath(home);
        QProcessEnvironment own = environment;
        own.insert(QStringLiteral("HOME"), home);
        process->setProcessEnvironment(own);
        process->start(QStringLiteral(TOLVANE_PROGRAM),
                       {QStringLiteral("--screenshot"), folder.filePath(QStringLiteral("shot%1.png").arg(i)), drawing});
        runs.push_back(std::move(process));
    }
    std::vector<RedArea> areas;
    for (int i = 0; i < kRuns; ++i) {
        QProcess& process = *runs[static_cast<std::size_t>(i)];
        if (!process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "run " << i << " did not end";
            continue;
        }
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QImage shot(folder.filePath(QStringLiteral("shot%1.png").arg(i)));
        ASSERT_FALSE(shot.isNull()) << i;
        areas.push_back(redIn(shot));
    }
    ASSERT_FALSE(areas.empty());
    // Zoomed to the extents the square fills most of the drawing's height: far more than the
    // few pixels it would be, off the picture, at the start view.
    EXPECT_GT(areas.front().box.height(), 200) << areas.front().box.height();
    for (const RedArea& area : areas) EXPECT_EQ(area, areas.front());
}

}  // namespace
