// Not a check: run with --gtest_also_run_disabled_tests and GEOMETRY_SHOTS=<folder> to grab
// every geometry window into a PNG, for looking at captions and layout.

#include "geometry/Frm2차원.h"
#include "geometry/FrmArc길이.h"
#include "geometry/FrmArc복사.h"
#include "geometry/Frm객체좌표.h"
#include "geometry/Frm구름표시.h"
#include "geometry/Frm그림자상자.h"
#include "geometry/Frm기울기선.h"
#include "geometry/Frm면적.h"
#include "geometry/Frm원크기.h"
#include "geometry/Frm중복선삭제.h"
#include "geometry/Frm치수정리.h"
#include "geometry/frm선길이.h"
#include "geometry/frm선두께.h"
#include "geometry/frm선분할.h"
#include "geometry/frm선연결.h"
#include "geometry/frm원곡선.h"
#include "geometry/frm좌표값.h"

#include "GeometryWorld.h"

#include <QDir>
#include <QPixmap>

namespace geometry {
namespace {

// Shows a window through its palette button, as a click would, makes sure it is visible, and saves
// a picture of it named after the window's FormName in the given folder.
template <class T>
void Grab(GeometryWorld& g, const QString& button, const QString& folder) {
    auto& form = g.Show<T>(button);
    form.show();
    form.grab().save(QDir(folder).filePath(form.FormName() + QStringLiteral(".png")));
}

// Without GEOMETRY_SHOTS the test is reported as skipped before any world or window is built.
TEST(GeometryWindowsLook, DISABLED_GrabEveryWindow) {
    const QString folder = qEnvironmentVariable("GEOMETRY_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP();
    GeometryWorld g;
    // Help is turned on here. That is the reverse of the one-click test, where help off lets
    // Cmd2차원 and Cmd구름표시 act without showing their windows.
    g.world.palette->Chk도움말->setChecked(true);
    // Every grab goes through the same world and palette, one window per button.
    Grab<frm좌표값>(g, "Cmd좌표값", folder);
    Grab<frm선길이>(g, "Cmd선길이", folder);
    Grab<Frm기울기선>(g, "Cmd기울기선", folder);
    Grab<Frm객체좌표>(g, "Cmd객체좌표", folder);
    Grab<Frm중복선삭제>(g, "Cmd중복선", folder);
    Grab<frm선분할>(g, "Cmd선분할", folder);
    Grab<Frm2차원>(g, "Cmd2차원", folder);
    Grab<FrmArc복사>(g, "CmdArc복사", folder);
    Grab<FrmArc길이>(g, "CmdArc길이", folder);
    Grab<Frm그림자상자>(g, "Cmd그림자상자", folder);
    Grab<Frm원크기>(g, "Cmd원크기", folder);
    Grab<Frm치수정리>(g, "Cmd치수정리", folder);
    Grab<Frm구름표시>(g, "Cmd구름표시", folder);
    Grab<frm선두께>(g, "Cmd선두께", folder);
    Grab<frm선연결>(g, "Cmd선연결", folder);
    Grab<frm원곡선>(g, "Cmd원곡선", folder);
    Grab<Frm면적>(g, "Cmd면적", folder);
}

}  // namespace
}  // namespace geometry
