#include "geometry/GeometryPaletteRows.h"

#include "forms/PaletteAccess.h"
#include "forms/PaletteRows.h"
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
#include "host/HostLink.h"

namespace geometry {

void AddGeometryPaletteRows(forms::PaletteRows& rows) {
    rows.OneClick<Frm구름표시>(QStringLiteral("Cmd구름표시"));
    rows.Beside<Frm기울기선>(QStringLiteral("Cmd기울기선"));
    rows.Beside<frm선두께>(QStringLiteral("Cmd선두께"));
    rows.Beside<frm선분할>(QStringLiteral("Cmd선분할"), QStringLiteral("Txt분할수"));
    rows.Beside<frm선길이>(QStringLiteral("Cmd선길이"), QStringLiteral("Txt글자크기"));
    rows.OneClick<frm선연결>(QStringLiteral("Cmd선연결"));
    rows.Beside<frm원곡선>(QStringLiteral("Cmd원곡선"));
    rows.Beside<frm좌표값>(QStringLiteral("Cmd좌표값"), QStringLiteral("Txt글자크기"));
    rows.Beside<Frm객체좌표>(QStringLiteral("Cmd객체좌표"));
    rows.OneClick<Frm2차원>(QStringLiteral("Cmd2차원"));
    rows.Beside<Frm면적>(QStringLiteral("Cmd면적"));
    rows.Beside<FrmArc복사>(QStringLiteral("CmdArc복사"));
    rows.Beside<FrmArc길이>(QStringLiteral("CmdArc길이"));
    rows.Beside<Frm중복선삭제>(QStringLiteral("Cmd중복선"));
    rows.Beside<Frm그림자상자>(QStringLiteral("Cmd그림자상자"));
    rows.Beside<Frm원크기>(QStringLiteral("Cmd원크기"));
    rows.Beside<Frm치수정리>(QStringLiteral("Cmd치수정리"));
    // The line-length button of the reinforcement-drawing tab opens the same window.
    rows.Custom(QStringLiteral("Cmd토목선길이"), [](QWidget*) {
        host::CancelHostCommand();
        if (auto* palette = forms::Palette()) palette->Cmd선길이_Click();
    });
}

}  // namespace geometry
