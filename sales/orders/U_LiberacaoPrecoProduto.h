#pragma once
// Release sheet ("Planilha de Liberação"): writes the releases of many products of one representative,
// client, table and condition at once, for a range of dates. The grid lists the products with releases
// for the choice and the default products with their table price; each posted row is written at once
// by its own block, which updates the matching releases or inserts one.

#include <QDate>

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Edit;
class GridColumn;
class GridTableView;
class Label;
class NumEdit;
class Panel;
class MenuItem;
class PopupMenu;
class SpeedButton;
class cxGrid;
}  // namespace ui

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(ui::Component* owner = nullptr,
                                      const QString& name = QStringLiteral("F_LiberacaoPrecoProduto"));
    ~TF_LiberacaoPrecoProduto() override;
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPrecoProduto"); }

    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Parametros;
    data::Query Q_PermissaoUsuario;
    data::Query Q_Entidade;
    data::Query Q_Produtos;
    data::DataSource DS_Produtos;
    data::Query Q_Atualiza;

    ui::Panel* Panel1;
    ui::DBLookupComboBox* dblEmpresa;
    ui::NumEdit* NumEdit1;  // representative entity
    ui::SpeedButton* SpeedButton2;
    ui::Label* lblRepresentante;
    ui::NumEdit* NumEdit2;  // client entity
    ui::SpeedButton* SpeedButton8;
    ui::Label* lblCliente;
    ui::Edit* NumEdit3;  // table number
    ui::SpeedButton* SpeedButton3;
    ui::Label* lblTabela;
    ui::Edit* NumEdit4;  // condition code
    ui::SpeedButton* SpeedButton4;
    ui::Label* lblCondicao;
    ui::DateEdit* DataInicial;
    ui::DateEdit* DataFinal;
    ui::CheckBox* CheckBox1;  // "Rede"
    ui::SpeedButton* b_execute;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Execute1;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* DTVProduto;
    ui::GridColumn* DTVProdutoCODIGO_PRODUTO;
    ui::GridColumn* DTVProdutoDESCRICAO;
    ui::GridColumn* DTVProdutoPESO_MINIMO;
    ui::GridColumn* DTVProdutoPRECO_ANTERIOR;
    ui::GridColumn* DTVProdutoPRECO_LIBERADO;
    ui::GridColumn* DTVProdutoVENDA_LIBERADA;
    ui::GridColumn* DTVProdutoALTERA_COMISSAO;
    ui::GridColumn* DTVProdutoCOMISSAO;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* b_produtos;
    ui::Label* lblRodape;

    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    int v_codigo_empresa = 0;
    int v_variacao_unidade_vendida = 0;

    void FormShow(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void DTVProdutoKeyDown(ui::GridColumn* coluna, int& key);
    void NumEdit1Exit(ui::Component& sender);
    void NumEdit2Exit(ui::Component& sender);
    void NumEdit3Exit(ui::Component& sender);
    void NumEdit4Exit(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void SpeedButton8Click(ui::Component& sender);
    void SpeedButton3Click(ui::Component& sender);
    void SpeedButton4Click(ui::Component& sender);
    void b_executeClick(ui::Component& sender);
    void CheckBox1Click(ui::Component& sender);
    void B_AdicionaClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);
    void b_produtosClick(ui::Component& sender);

    // The company selected in the box (0 for "<Todas>").
    int EmpresaSelecionada() const;

private:
    // The representative, client, table, condition, company and dates chosen, into a query's parameters.
    void ParametrosDaEscolha(data::Query& Q);
    void Q_ProdutosBeforeOpen(data::Dataset& d);
    void Q_ProdutosAfterOpen(data::Dataset& d);
    void Q_ProdutosAfterScroll(data::Dataset& d);
    void Q_ProdutosAfterInsert(data::Dataset& d);
    void Q_ProdutosBeforePost(data::Dataset& d);
    // The product of the code typed or chosen; an unknown code is cleared and its row discarded.
    void CarregaProduto(QVariant& codigo);
    void QuantidadeDigitada(const QVariant& valor);
    bool Pronto() const;
    bool AcordoQuantidadeNegociada();
    void AtualizaExclui();
    void AjustaQuantidade();
    void PostaPendente();
    void Pesquisa(ui::Control* edit, const QString& sql, int resultado, int operador, int coluna,
                  const std::vector<std::pair<QString, QVariant>>& valores = {});
    double EntidadePorCodigo(const QString& codigo, QString& fantasia, bool& existe);
};
