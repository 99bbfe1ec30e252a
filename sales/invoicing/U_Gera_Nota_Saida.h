#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): the loading list chosen on the invoicing screen split into
// outgoing notes by hand. A note is generated for a customer and an order category, then filled product
// by product through TF_Gera_Nota_Saida_Produto; each item takes the weighed boxes of the list that it
// ships (composition children and substitutes included) and marks them distributed.
//
// The screen always works on F_Faturamento's current loading list. Whoever creates it keeps it in
// F_Gera_Nota_Saida while it lives (the constructor sets it); the item dialog reads it from there.
// Units: U_Gera_Nota_Saida.cpp (controls and datasets), _Nota.cpp (opening, Gerar Nota, numbering,
// Nova Nota, Detalhes, closing), _Itens.cpp (adding and removing items, boxes, totals and weights).

#include <QDate>
#include <QVariant>
#include <vector>

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBText;
class Edit;
class Label;
class Panel;
}  // namespace ui

class TF_Gera_Nota_Saida : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Gera_Nota_Saida(ui::Component* owner);
    ~TF_Gera_Nota_Saida() override;
    QString ClassName() const override { return QStringLiteral("TF_Gera_Nota_Saida"); }

    // ---- Controls ----
    ui::Panel* Panel1;
    ui::Label* Label1;  // "Cliente"
    ui::Edit* Edit2;    // customer code (F3: b_cliente)
    ui::SpeedButton* b_cliente;
    ui::Label* Label4;  // customer name
    ui::Label* Label6;  // "Categoria"
    ui::Edit* Edit3;    // order category (F3: b_categoria)
    ui::SpeedButton* b_categoria;
    ui::Label* Label7;  // category description
    ui::Label* Label2;  // "Emissão"
    ui::DateEdit* DataEmissao;
    ui::Label* Label3;  // "Saída"
    ui::DateEdit* DataSaida;
    ui::CheckBox* CheckBox1;  // "Utiliza Pauta"
    ui::Label* Label5;        // "Nota"
    ui::Label* Label8;        // number of the current note
    ui::SpeedButton* b_executa;     // "&Gerar Nota"
    ui::SpeedButton* SpeedButton1;  // "&Adiciona"
    ui::SpeedButton* SpeedButton2;  // "&Remove"
    ui::SpeedButton* SpeedButton3;  // "&Nova Nota"
    ui::SpeedButton* b_Detalhe;     // "&Detalhes"
    ui::DBGrid* DBGrid1;            // goods still to be put on notes
    ui::DBGrid* DBGrid2;            // items of the current note
    ui::Label* Label9;              // "Peso Total Distribuído"
    ui::DBText* DBText1;
    ui::Label* Label10;  // "Total Peças"
    ui::DBText* DBText2;
    ui::Label* Label11;  // "Total Quilos"
    ui::DBText* DBText3;

    // ---- Datasets ----
    data::Query Q_Pedido;
    data::Query Q_Item_Pedido;
    data::DataSource DS_Item_Pedido;
    data::Query Q_ItemPedidoDistribuir;  // its text replaces Q_Item_Pedido's for a list to distribute
    data::Query Q_Item_Saida;
    data::UpdateSQL Upd_Item_Saida;
    data::DataSource DS_Item_Saida;
    data::Query Q_Peso_Romaneio;
    data::DataSource DS_Peso_Romaneio;
    data::Query Q_Totais;
    data::Query Q_Parametros;
    data::Query Q_NumeroNFe;
    data::Query Q_CategoriaPedido;
    data::Query Q_GrupoIcms;
    data::Query Q_Item_Pedido_Lote;  // the working box query; its text comes from one of the three below
    data::Query Q_BkpItemPedidoLote;
    data::Query Q_ItemLoteDistribuir;
    data::Query Q_Composicao;
    data::Query Q_ExisteComposicao;
    data::Query Q_ExisteSimilar;

    // ---- State ----
    double sequencial_nota_saida = 0;  // current note (0 until one is generated)
    double peso_bruto = 0;             // running gross weight of the current note
    double peso_liquido = 0;           // running net weight of the current note
    int utiliza_nfe = 0;
    int identificacao_ambiente_nfe = 0;
    double id_item_excluir = 0;  // item chosen for removal
    // True when the closing found no note on the list and undid its invoicing (committed): the
    // invoicing that opened the screen then reports nothing as done.
    bool FaturamentoDesfeito = false;

    // ---- Handlers and methods ----
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();
    void Edit2Exit(ui::Component& sender);
    void Edit3Exit(ui::Component& sender);
    void b_clienteClick(ui::Component& sender);
    void b_categoriaClick(ui::Component& sender);
    void b_executaClick(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void SpeedButton3Click(ui::Component& sender);
    void b_DetalheClick(ui::Component& sender);
    void Q_Item_SaidaAfterInsert(data::Dataset& dataset);
    void Q_Item_SaidaBeforePost(data::Dataset& dataset);
    void Q_Item_SaidaAfterPost(data::Dataset& dataset);
    void Q_Item_SaidaAfterDelete(data::Dataset& dataset);
    // Commit hook of the item dialog: the saved item's boxes become distributed to it.
    void MarcaLotesDistribuidos(short operacao);

    // The loading list this screen works on (F_Faturamento's current row), and its fields.
    double Romaneio() const;
    bool Distribuir() const;
    double EmpresaRomaneio() const;

  private:
    void CriaDatasets();
    void CriaControles();
    // The company of the invoicing screen's combo; under "<Todas>" the list's own.
    double EmpresaParametros() const;
    QDate DataFaturamento() const;
    void LePesoRomaneio();
    // The number, especie and serie of a new note, read inside the header insert's transaction.
    void NumeraNota(double& numero, QString& especie, QString& serie);
    // Chooses the free boxes of the item being posted; returns G and E.
    void EscolheLotes(double& bruto, double& embalagem);
    void LotesLivres(const QString& sql, double produto, double limite, double& bruto, double& embalagem,
                     bool contaEmbalagem);
    void ParametrosLote(data::Query& q, double produto);

    std::vector<double> lotesItem_;  // boxes of the item being saved
    double brutoItem_ = 0, liquidoItem_ = 0;
    double excluidoPeso_ = 0, excluidoBruto_ = 0;
    bool excluido_ = false;
    QString sqlItemPedido_;
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;

// The blocking rule of customers (ClienteBloqueado of the invoiced notes) as a condition of a lookup:
// among the customer's rows of VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE of the latest DATA, the one with
// the highest key has TIPO "B". The customer's column comes as SQL from code.
QString CondicaoClienteBloqueado(const QString& cliente);
