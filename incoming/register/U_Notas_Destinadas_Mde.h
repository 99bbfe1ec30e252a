#pragma once
// "Manifestação do Destinatário": the keys ticked in the XML inbox, the event to send and its
// justification. The register fills the keys and the time zone, restricts the events to the kind of
// document, shows it and sends on "Envia".

#include "core/C_Filter5.h"

namespace ui {
class ComboBox;
class Edit;
class Label;
class Memo;
}  // namespace ui

class TF_Notas_Destinadas_Mde : public TFilter5 {
    Q_OBJECT
  public:
    explicit TF_Notas_Destinadas_Mde(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Notas_Destinadas_Mde"); }

    // Items of ComboBox1 in their order (the NF-e events first, then the CT-e ones).
    enum Evento {
        evConhecimento = 0,
        evConfirmacao = 1,
        evDesconhecimento = 2,
        evOperacaoNaoRealizada = 3,
        evDesacordo = 4,
        evCancelamentoDesacordo = 5
    };

    ui::Label* Label1;
    ui::Memo* Memo1;  // "Chaves", one per line
    ui::Label* Label2;
    ui::Edit* cxDataEvento;  // informative: the time sent is the database's
    ui::Label* Label3;
    ui::Edit* edFuso;
    ui::Label* Label4;
    ui::ComboBox* ComboBox1;  // "Evento"
    ui::Label* Label5;
    ui::Memo* Memo2;  // "Justificativa"

    void FormCreate(ui::Component& sender);
};
