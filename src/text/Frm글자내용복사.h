#pragma once

// Content copy: the content of texts is copied onto other texts, which keep their place,
// height, style and layer. One source onto many targets, or several sources onto as many
// targets one to one, each side in reading order or in the order the user picks its texts.

#include "forms/ToolForm.h"
#include "platform/cad/Entity.h"
#include "text/PickedOrder.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace text {

class Frm글자내용복사 : public forms::ToolForm {
public:
    Frm글자내용복사();

    QGroupBox* Frame사용자옵션 = nullptr;
    QCheckBox* Chk대응 = nullptr;
    QCheckBox* Chk등호 = nullptr;
    QGroupBox* Frame원본 = nullptr;
    QRadioButton* Opt원본세로 = nullptr;
    QRadioButton* Opt원본가로 = nullptr;
    QRadioButton* Opt원본사용자 = nullptr;
    QLabel* Lbl복사 = nullptr;
    QGroupBox* Frame대상 = nullptr;
    QRadioButton* Opt대상세로 = nullptr;
    QRadioButton* Opt대상가로 = nullptr;
    QRadioButton* Opt대상사용자 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Chk대응_Click();

private:
    // The sources in the chosen order: picked one by one, or picked together and put into
    // reading order, kept where the set holds them.
    struct Sources {
        std::vector<cad::EntityPtr> picked;
        OrderedGroup ordered;
        bool byPosition = false;
        std::size_t size() const { return byPosition ? ordered.size() : picked.size(); }
        const cad::EntityPtr& operator[](std::size_t k) const { return byPosition ? ordered[k] : picked[k]; }
    };

    QString Copied(const QString& content) const;
    void CopySingle();
    void CopyOneToOne();
    // False when nothing was picked by position.
    bool PickSources(Sources& sources);
    void CopyToPickedTargets(const Sources& sources);
    void CopyToTargetsByPosition(const Sources& sources);
};

}  // namespace text
