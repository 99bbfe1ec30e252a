#pragma once
// "Atenção": the notes for which the NF-e TXT generator made no text, with a hint on the usual cause
// (missing postal code or city in the registers). Created for one modal showing, filled, released.

#include "edoc/txt/U_NFe.h"
#include "platform/ui/Form.h"

namespace ui {
class Label;
class BitBtn;
class Panel;
class GroupBox;
class Memo;
class StringGrid;
}  // namespace ui

class TF_NFe_Msg : public ui::Form {
    Q_OBJECT
  public:
    static constexpr int AlturaSemDica = 233;
    static constexpr int AlturaComDica = 370;

    explicit TF_NFe_Msg(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_NFe_Msg"); }

    // Row r shows entries 2, 3 and 4 of row r of mtx_nota (the note id is not shown).
    virtual void preencher_grid(const TMnota& mtx_nota, int mtx_linha);
    virtual void FormShow(ui::Component& sender);
    virtual void BitBtn_DicaClick(ui::Component& sender);
    virtual void BitBtn_OkClick(ui::Component& sender);

    ui::Label* Label1;
    ui::StringGrid* StringGrid1;
    ui::BitBtn* BitBtn_Dica;
    ui::BitBtn* BitBtn_Ok;
    ui::Panel* Panel_Dica;
    ui::GroupBox* GroupBox_Dica;
    ui::Memo* Memo_Dica;
};
