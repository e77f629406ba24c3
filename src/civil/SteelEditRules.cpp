#include "civil/SteelEditRules.h"

#include "host/NumberText.h"

#include <algorithm>
#include <cmath>

namespace civil {

QString EditorStartText(int column, QChar typed) {
    if (column == ColSize) {
        switch (typed.toUpper().unicode()) {
        case u'B': return QStringLiteral("BOLT M");
        case u'S': return QStringLiteral("STUD Φ");
        case u'H': return QStringLiteral("H-");
        case u'I': return QStringLiteral("I-");
        case u'L': return QStringLiteral("L-");
        case u'[': return QStringLiteral("[-");
        case u'T': return QStringLiteral("CT-");
        case u'W': return QStringLiteral("LH-");
        case u'C': return QStringLiteral("C-");
        default: break;
        }
    }
    return QString(typed);
}

bool AcceptsTypedCharacter(int column, QChar typed) {
    if (column != ColLength && column != ColQuantity) return true;
    return typed.unicode() >= 46 && typed.unicode() <= 57;
}

void FillOnEnter(ScheduleCells& cells, int row, int column) {
    if (column < 0 || column > ColMaterial) return;
    if (!cells.TextMatrix(row, column).isEmpty()) return;
    if (column == ColMaterial) {
        cells.setTextMatrix(row, column, DittoMark);
        return;
    }
    if (row <= 1) return;
    cells.setTextMatrix(row, column, cells.TextMatrix(row - 1, column));
    KeepBlankLastRow(cells);
}

int FieldWidth(int column) {
    switch (column) {
    case ColDivision:
    case ColSize: return 20;
    case ColLength:
    case ColQuantity:
    case ColMaterial: return 10;
    default: return 0;
    }
}

std::array<QString, 3> HelpLines(int column) {
    switch (column) {
    case ColDivision:
        return {QStringLiteral("UPPER FLANGE 또는 WEB 처럼"), QStringLiteral("위치를 구분하는 글자를 씁니다."),
                QStringLiteral("구분이 같을경우 공백으로 둡니다.")};
    case ColSize:
        return {QStringLiteral("H,L,[,C(C형강),T(CT형강),W(경량H형강),"),
                QStringLiteral("S(STUD),B(BOLT)의 첫자를 써주시고"),
                QStringLiteral("PLATE는 200x20 처럼 쓰면 됩니다.")};
    case ColLength:
        return {QStringLiteral("강판,형강류,볼트 및 스터드의 길이를"), QStringLiteral("mm 단위로 써주시고"),
                QStringLiteral("상위의 길이와 같으면 엔터만 칩니다.")};
    case ColQuantity:
        return {QStringLiteral("수량을 EA 단위로 써주시고"), QStringLiteral("상위의 수량과 같으면 엔터만 칩니다."),
                QString()};
    case ColMaterial:
        return {QStringLiteral("SM 은 생략하고 490B 또는 520C 와 같이"),
                QStringLiteral("써주면 자동으로 SM 을 붙여줍니다."),
                QStringLiteral("재질이 같을 경우 엔터만 치면 됩니다.")};
    case ColRemark:
        return {QStringLiteral("특별히 기재할 사항이 있으시면"), QStringLiteral("비고란에 써주시고"),
                QStringLiteral("없으시면 엔터를 칩니다.")};
    default:
        return {QStringLiteral("사용자가 중량은 관리할 수 없습니다."),
                QStringLiteral("중량이 안나오면 미등록 강재입니다."),
                QStringLiteral("미등록 강재가 생기면 연락주십시오.")};
    }
}

std::optional<QString> RowCountForHeight(const QString& rowHeightText) {
    const double height = host::ParseLeadingNumber(rowHeightText);
    if (!(height > 0)) return std::nullopt;
    return host::FormatGeneral(static_cast<std::int64_t>(std::floor(420.0 / height)));
}

namespace {

bool OnLastRowAlone(const ScheduleCells& cells, int current, int other) {
    return current == cells.LastRow() && other == current;
}

}  // namespace

RowCommandResult DeleteRows(ScheduleCells& cells, int current, int other) {
    if (OnLastRowAlone(cells, current, other)) return RowCommandResult::RefusedOnLastRow;
    const int count = std::abs(other - current) + 1;
    const int top = std::min(current, other);
    for (int i = 0; i < count; ++i) {
        // The selection shrinks from its top; the current row moves up with the rows below.
        if (top >= cells.LastRow() || cells.Rows() < 3) break;
        cells.RemoveItem(top);
    }
    return RowCommandResult::Done;
}

RowCommandResult InsertRows(ScheduleCells& cells, int current, int other) {
    if (OnLastRowAlone(cells, current, other)) return RowCommandResult::RefusedOnLastRow;
    const int count = std::abs(other - current) + 1;
    const int top = std::min(current, other);
    for (int i = 0; i < count; ++i) cells.InsertBlankRow(top);
    return RowCommandResult::Done;
}

ui::MessageBoxRequest DeleteRefusedMessage() {
    return {.text = QStringLiteral("\r\n마지막행에서는 행삭제를 할 수 없습니다."),
            .title = QStringLiteral("삭제오류"),
            .icon = ui::Icon::Information};
}

ui::MessageBoxRequest InsertRefusedMessage() {
    return {.text = QStringLiteral("\r\n마지막행에서는 행삽입을 할 수 없습니다."),
            .title = QStringLiteral("삽입오류"),
            .icon = ui::Icon::Information};
}

ui::MessageBoxRequest ClearQuestion() {
    return {.text = QStringLiteral("내용을 삭제하시겠습니까?"),
            .title = QStringLiteral("삭제확인"),
            .icon = ui::Icon::Critical,
            .buttons = ui::Buttons::OKCancel};
}

}  // namespace civil
