#pragma once
// TF_GerarFrete ("Gerar Frete"): the freight composition of the notes selected on the invoiced-notes
// screen (F_Nota_Faturada) for the invoicing screen's loading list (F_Faturamento): sender, price or
// value per ton, cargo nature, weights, carrier, payer and observation. The freight package generates
// the bills; the freight-bill list then shows the day's pending ones. In automatic mode (the company's
// automatic freight) weights, value and carrier come from the notes' orders.

#include "core/C_Single_Form.h"
#include "platform/data/Query.h"

namespace ui {
class CustomRadioGroup;
class Edit;
class GroupBox;
class Label;
class Memo;
class NumEdit;
class Panel;
}  // namespace ui

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarFrete(ui::Component* owner);
    ~TF_GerarFrete() override;
    QString ClassName() const override { return QStringLiteral("TF_GerarFrete"); }

    data::Query Q_Parametros;
    data::Query Q_Peso;
    data::Query Q_FretePedidoAutomatico;
    data::Query Q_Transportadora;
    data::Query Q_Observacao;
    data::Query Q_Observacao_CTRC;

    ui::SpeedButton* SpeedButton1;  // "Gerar Frete"

    ui::GroupBox* GroupBox1;  // "Remetente"
    ui::Label* Label4;        // "Entidade"
    ui::NumEdit* NumEdit1;
    ui::SpeedButton* b_Entidade_Remetente;
    ui::Label* Label1;
    ui::Label* Label10;  // "UF"
    ui::Label* Label11;

    ui::GroupBox* GroupBox3;  // "Composição do Frete", manual mode
    ui::CustomRadioGroup* RadioGroup1;
    ui::Label* Label5;  // "Preço Frete"
    ui::NumEdit* NumEdit2;
    ui::SpeedButton* B_Cidade_Destino;
    ui::Label* Label2;
    ui::Label* Label8;  // "Tipo Frete"
    ui::Label* Label9;
    ui::Label* Label6;  // "Natureza Carga"
    ui::NumEdit* NumEdit3;
    ui::SpeedButton* B_NaturezaCarga;
    ui::Label* Label3;

    ui::GroupBox* GroupBox4;  // "Composição do Frete", automatic mode
    ui::CustomRadioGroup* cxRadioGroup1;
    ui::Label* Label21;  // "Natureza Carga"
    ui::NumEdit* NumEdit9;
    ui::SpeedButton* SpeedButton4;
    ui::Label* Label22;

    // Weights, value and carrier, filled in both modes.
    ui::Panel* Panel1;
    ui::Label* Label12;  // "Valor / Tonelada"
    ui::NumEdit* NumEdit6;
    ui::Label* Label13;  // "Peso Notas"
    ui::NumEdit* NumEdit4;
    ui::Label* Label14;  // "Qtde Itens"
    ui::NumEdit* NumEdit7;
    ui::Label* Label15;  // "Considerar Peso"
    ui::NumEdit* NumEdit5;
    ui::Label* Label7;  // "Transportadora"
    ui::Edit* Edit1;
    ui::SpeedButton* b_transportadora;
    ui::Label* Label16;

    ui::GroupBox* GroupBox2;  // "Observações"
    ui::Memo* Memo1;
    ui::SpeedButton* B_InsereObservacao;
    ui::SpeedButton* SpeedButton2;

    void FormShow(ui::Component& sender) override;
    void SpeedButton1Click(ui::Component& sender);
    void b_Entidade_RemetenteClick(ui::Component& sender);
    void B_Cidade_DestinoClick(ui::Component& sender);
    void B_NaturezaCargaClick(ui::Component& sender);
    void SpeedButton4Click(ui::Component& sender);
    void b_transportadoraClick(ui::Component& sender);
    void NumEdit1Exit(ui::Component& sender);
    void NumEdit2Exit(ui::Component& sender);
    void NumEdit3Exit(ui::Component& sender);
    void NumEdit9Exit(ui::Component& sender);
    void Edit1Exit(ui::Component& sender);
    void B_InsereObservacaoClick(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);

    // The loading list of the freight work and the notes' company.
    QVariant SequencialRomaneio() const;
    QVariant EmpresaNotas() const;
    bool Automatico() const { return automatico_; }

  private:
    // The selected notes' keys and orders, in selection order.
    struct NotaSelecionada {
        QVariant nota;
        QVariant pedido;
    };
    QList<NotaSelecionada> NotasSelecionadas() const;
    void DescricaoNatureza(ui::NumEdit* edit, ui::Label* label);
    void EscolheNatureza(ui::NumEdit* edit);
    void SaiDe(ui::Control* edit);
    bool automatico_ = false;
    // aceita_obs_subcontrato of the carrier Edit1Exit read last (Null when none).
    QVariant aceitaObservacao_;
};

extern TF_GerarFrete* F_GerarFrete;
