#pragma once
// TF_NotasFiscaisTributacaoDetalhe ("Detalhe Tributação de Impostos"): one tax line of an issued note,
// the current row of the note detail's Q_Tributacao_Saida. The detail gives a new line its key and
// defaults and checks the tax before posting; this form owns the field rules: the nature and tax
// lookups, which values each taxation type takes, and the tax debited of a changed line.

#include "core/C_DetailGrid5.h"
#include "platform/ui/Graphics.h"

namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui
namespace data {
class DataSource;
class Dataset;
}  // namespace data

class TF_NotasFiscaisTributacaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // linhas: the note detail's tax lines.
    TF_NotasFiscaisTributacaoDetalhe(ui::Component* owner, data::DataSource* linhas);
    ~TF_NotasFiscaisTributacaoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisTributacaoDetalhe"); }

    ui::DBEdit* DBEdit1;  // CODIGO_NATUREZA_OPERACAO
    ui::SpeedButton* btnNatureza;
    ui::DBText* DBTextNatureza;  // NOME
    ui::DBEdit* DBEdit3;  // CODIGO_TIPO_IMPOSTO
    ui::SpeedButton* b_imposto;
    ui::DBText* DBTextImposto;  // DESCRICAO_TIPO_IMPOSTO
    ui::DBRadioGroup* rgTipoTributacao;
    ui::Label* LabelBase;
    ui::DBEdit* DBEdit4;   // BASE_CALCULO
    ui::DBEdit* DBEdit5;   // ALIQUOTA
    ui::DBEdit* DBEdit6;   // IMPOSTO_DEBITADO
    ui::DBEdit* DBEdit10;  // ALIQUOTA_ICMS_CORRESP
    ui::DBEdit* DBEdit7;   // OBSERVACOES

    void HabilitaDesabilita();
    void CalculaImpostoDebitado();
    void btnNaturezaClick();
    void DBEdit1Exit();
    void b_impostoClick();
    void DBEdit3Exit();
    void rgTipoTributacaoClick();

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;

  private:
    data::Dataset& Linha() const;
    bool Editando() const;
    void Estado(ui::DBEdit* e, bool habilitado, ui::TColor desabilitado = ui::clMenu);
    data::DataSource* linhas_;
};

extern TF_NotasFiscaisTributacaoDetalhe* F_NotasFiscaisTributacaoDetalhe;
