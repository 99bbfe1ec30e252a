#pragma once
// TF_Recebimento_Titulo_Conversao_Detalhe ("Detalhes Recebimento"): one new title of a conversion, with
// the lookups of its companies, species, agent, cost object, billing species, bank and currency.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"

class TF_Recebimento_Titulo_Conversao;

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao* owner);
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Conversao_Detalhe"); }

    int plano_contas_unificado = 0;
    bool devolucao = false;

    data::DataSource DS_Titulo;
    ui::DBText* DBText_Chave;
    ui::DBEdit* DBEdit_Numero;
    ui::DBEdit* DBEdit_Local;
    ui::SpeedButton* b_local;
    ui::DBText* DBText_Local;
    ui::DBEdit* DBEdit_Empresa;
    ui::SpeedButton* b_empresa;
    ui::Label* Label_NomeEmpresa;
    ui::DBEdit* DBEdit_Origem;
    ui::DBText* DBText_Cliente;
    ui::Label* Label_NomeCliente;
    ui::DBEdit* DBEdit_Especie;
    ui::SpeedButton* b_especie;
    ui::DBText* DBText_Especie;
    ui::DBEdit* DBEdit_Agente;
    ui::SpeedButton* b_agente;
    ui::DBText* DBText_Agente;
    ui::Label* Label_Empenho;
    ui::DBEdit* DBEdit_Empenho;
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText_Empenho;
    ui::DBEdit* DBEdit_EspecieCobranca;
    ui::SpeedButton* b_especie_cobranca;
    ui::DBText* DBText_EspecieCobranca;
    ui::DBEdit* DBEdit_Banco;
    ui::SpeedButton* b_banco;
    ui::Label* Label_NomeBanco;
    ui::DBEdit* DBEdit_Moeda;
    ui::SpeedButton* b_moeda;
    ui::DBText* DBText_Moeda;
    ui::DBEdit* DBEdit_Emissao;
    ui::DBEdit* DBEdit_VencimentoOriginal;
    ui::DBEdit* DBEdit_Vencimento;
    ui::DBEdit* DBEdit_Valor;
    ui::DBEdit* DBEdit_Multa;
    ui::DBEdit* DBEdit_Mora;
    ui::DBEdit* DBEdit_Desconto;
    ui::DBEdit* DBEdit_DataDesconto;
    ui::DBEdit* DBEdit_Despesas;
    ui::DBEdit* DBEdit_TituloBanco;
    ui::DBMemo* DBMemo_Observacao;

    void FormShow(ui::Component& sender) override;
    void Grava() override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    // The cost objects a new title may take (revenue and non-operating groups; leaf accounts of the
    // company with the unified chart).
    QString SqlEmpenhos() const;

  private:
    void Pesquisa(int qual);
    void Sai(int qual);
    TF_Recebimento_Titulo_Conversao* dialogo;
};
