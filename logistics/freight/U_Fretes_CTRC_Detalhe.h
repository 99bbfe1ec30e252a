/*
 * Declares the form whose edit handlers build up a freight bill's amounts in the fields of the
 * current record. A price code starts the chain: its lookup fills Valor_Frete, the charged weight
 * turns that into the freight value, and Calcula_Total then sums the charges, derives the ICMS and
 * writes the total. Each step reads what the one before it stored, in a field or in the members
 * kept between events, so the order of calls matters. The company and the parameters that steer
 * the calculation come from the list through lista_.
 */
#pragma once
// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): the editor of one road freight bill, the current row of
// the freight-bill list's Q_Fretes: number and series, parties and rural properties, vehicle, cargo,
// dates, insurance, the transported notes and the freight composition (values, ICMS, operation code).
// The list creates one for every new or change and releases it afterwards. The composition's
// routines live in U_Fretes_CTRC_Detalhe_Valores.cpp.

#include <QMap>
#include <QString>
#include <QVariant>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
// Forward declarations are enough here because the controls are held by pointer. A source file
// that calls one includes the header that defines it, as the composition's file does with
// DBCtrls.h and StdCtrls.h.
class CheckBox;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class TabSheet;
}  // namespace ui
class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

// The handlers take a component so that they can serve as events and also be called directly:
// PrecoFreteExit passes DBEdit_ValorFrete to ValorFreteEnter, and Calcula_Total passes the form
// itself to AliquotaExit. The composition's handlers ignore the argument, so it carries no
// information there.
class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista);
    ~TF_Fretes_CTRC_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Fretes_CTRC_Detalhe"); }

    // ---- Datasets ----
    data::Query Q_FreteCTRCNota;
    data::UpdateSQL upd_FreteCTRCNota;
    data::DataSource DS_Frete_CTRC_Nota;
    data::Query Q_ResponsavelSeguro;
    data::DataSource DS_ResponsavelSeguro;
    data::Query Q_UnidadeMedida;
    data::DataSource DS_UnidadeMedida;
    data::Query Q_NumeroCTRC;
    data::Query Q_Parametro_Categoria;
    // PrecoFreteExit copies the price, description, type and toll out of the row and closes the
    // query. Later steps find the price in Valor_Frete, not here.
    data::Query Q_PrecoFrete;
    // Frete_Natureza_Operacao reads the first row alone, so the query's ORDER BY decides which
    // operation code wins.
    data::Query Q_NaturezaOperacaoFrete;
    data::Query Q_ProdutosTransportados;

    // ---- Pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "&CTRC"
    ui::TabSheet* TabSheet2;  // "&Nota Fiscal Transportada"
    ui::TabSheet* TabSheet3;  // "Dados Adicionais"

    // ---- Header ----
    ui::GroupBox* GroupBox_CTRC;
    ui::DBEdit* DBEdit_Chave;
    ui::DBEdit* DBEdit_NumeroCTRC;
    ui::DBEdit* DBEdit_Serie;
    ui::DBDateEdit* DBEdit_DataEmissao;
    ui::DBDateEdit* DBEdit_DataRetorno;
    ui::DBDateEdit* DBEdit_DataPrevisao;
    ui::DBText* DBText_Formulario;
    ui::DBRadioGroup* rgFrete;
    // Its list of values also works as a filter: PrecoFreteExit stores the type of a price only
    // when it is among them.
    ui::DBRadioGroup* rgTipoFrete;
    ui::DBRadioGroup* rgTipoViagem;
    ui::DBRadioGroup* rgTipoServico;

    // ---- Sender ----
    ui::GroupBox* GroupBox_Remetente;
    ui::DBEdit* DBEdit_Remetente;
    ui::SpeedButton* b_Entidade_Remetente;
    ui::DBCheckBox* cbRuralRemetente;
    ui::DBEdit* DBEdit_PropriedadeRemetente;
    ui::SpeedButton* B_PropriedadeRemet;
    ui::Label* L_NomeRemetente;
    ui::Label* L_EnderecoRemetente;
    ui::Label* L_CidadeRemetente;
    ui::Label* L_UFRemetente;
    ui::Label* L_CNPJRemetente;
    ui::Label* L_IERemetente;

    // ---- Recipient ----
    ui::GroupBox* GroupBox_Destinatario;
    ui::DBEdit* DBEdit_Destinatario;
    ui::SpeedButton* b_Entidade_Destinatario;
    ui::DBCheckBox* cbRuralDestinatario;
    ui::DBEdit* DBEdit_PropriedadeDestinatario;
    ui::SpeedButton* B_PropriedadeDest;
    ui::Label* L_NomeDestinatario;
    ui::DBEdit* DBEdit_EnderecoDestinatario;
    ui::DBEdit* DBEdit_CidadeDestinatario;
    ui::DBEdit* DBEdit_UFDestinatario;
    ui::Label* L_CNPJDestinatario;
    ui::Label* L_IEDestinatario;

    // ---- Vehicle ----
    ui::GroupBox* GroupBox_Veiculo;
    ui::DBEdit* DBEdit_Veiculo;
    ui::SpeedButton* b_veiculo;
    ui::DBText* DBText_DescricaoVeiculo;
    ui::DBEdit* DBEdit_Marca;
    ui::DBEdit* DBEdit_Placa;
    ui::DBEdit* DBEdit_UFPlaca;
    ui::SpeedButton* SpeedButton3;
    ui::DBEdit* DBEdit_PlacaCarreta;
    ui::DBEdit* DBEdit_CidadePlaca;
    ui::SpeedButton* b_Cidade_Veiculo;
    ui::Label* L_CidadePlaca;
    ui::Label* L_UFCidadePlaca;
    ui::DBEdit* DBEdit_Transportadora;
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText_Transportadora;
    ui::DBEdit* DBEdit_Motorista;
    ui::SpeedButton* b_Motorista;
    ui::DBText* DBText_Motorista;
    ui::DBEdit* DBEdit_Viagem;
    ui::SpeedButton* SpeedButton6;

    // ---- Freight composition ----
    ui::GroupBox* GroupBox_Composicao;
    ui::DBEdit* DBEdit_PrecoFrete;
    ui::SpeedButton* B_Cidade_Destino;
    ui::Label* L_DescricaoPreco;
    // Display only. The calculation uses Valor_Frete, so changing this caption changes no amount.
    ui::Label* L_ValorTonelada;
    ui::DBEdit* DBEdit_PesoFrete;
    ui::DBEdit* DBEdit_ValorFrete;
    ui::DBEdit* DBEdit_SecCat;
    ui::DBEdit* DBEdit_Despesas;
    ui::DBEdit* DBEdit_Pedagio;
    ui::DBEdit* DBEdit_Outros;
    ui::DBEdit* DBEdit_Base;
    ui::DBEdit* DBEdit_Aliquota;
    ui::DBEdit* DBEdit_ValorICMS;
    // SituacaoExit takes the code from this edit's text and not from the field, so the text must
    // be current when it runs.
    ui::DBEdit* DBEdit_Situacao;
    ui::SpeedButton* bPesquisaSituacao;
    // SituacaoExit enables it for a tax situation that has a reduction type and disables it
    // otherwise. The switch touches the state and the colour; the value stays as it was.
    ui::DBEdit* DBEdit_AliquotaReducao;
    ui::DBEdit* DBEdit_Total;
    ui::DBEdit* DBEdit_CFOP;
    ui::SpeedButton* b_buscaCFOP;

    // ---- Consignee ----
    ui::GroupBox* GroupBox_Consignatario;
    ui::DBEdit* DBEdit_Consignatario;
    ui::SpeedButton* b_entidadeConsignatario;
    ui::DBText* DBText_NomeConsignatario;
    ui::DBEdit* DBEdit_EnderecoConsignatario;
    ui::DBEdit* DBEdit_CidadeConsignatario;
    ui::DBEdit* DBEdit_UFConsignatario;
    ui::DBText* DBText_CNPJConsignatario;
    ui::DBText* DBText_IEConsignatario;

    // ---- Transported goods and notes ----
    ui::GroupBox* GroupBox_Mercadoria;  // " Mercadoria Transportada "
    ui::DBEdit* DBEdit_NaturezaCarga;
    ui::SpeedButton* B_NaturezaCarga;
    ui::Label* L_NaturezaCarga;
    ui::DBEdit* DBEdit_Quantidade;
    ui::DBEdit* DBEdit_Especie;
    ui::DBEdit* DBEdit_Peso;
    ui::DBEdit* DBEdit_M3;
    ui::DBEdit* DBEdit_ValorMercadoria;
    ui::DBLookupComboBox* DBLookup_Unidade;
    ui::GroupBox* GroupBox_Notas;  // "Dados Notas Fiscais Transportadas"
    ui::DBGrid* DBGrid_Notas;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;

    // ---- Additional data ----
    ui::GroupBox* GroupBox_Locais;
    ui::DBEdit* DBEdit_Coleta;
    ui::SpeedButton* b_Cidade_Coleta;
    ui::Label* L_CidadeColeta;
    ui::Label* L_UFColeta;
    ui::DBEdit* DBEdit_Entrega;
    ui::SpeedButton* b_Cidade_Entrega;
    ui::Label* L_CidadeEntrega;
    ui::Label* L_UFEntrega;
    // The two observation buttons start from this memo's text and write the extended text to
    // OBSERVACAO, so they build on what the user sees.
    ui::DBMemo* DBMemo_Observacao;
    ui::SpeedButton* B_InsereObservacao;
    ui::SpeedButton* SpeedButton2;      // special transport conditions
    ui::GroupBox* GroupBox_Seguradora;  // "Seguradora"
    ui::DBEdit* DBEdit_RNTRC;
    ui::DBEdit* DBEdit_Seguradora;
    ui::DBEdit* DBEdit_Apolice;
    ui::DBEdit* DBEdit_Averbacao;
    ui::DBLookupComboBox* DBLookup_ResponsavelSeguro;

    TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

    // ---- State between events ----
    double Valor_Frete = 0;
    // While true, the next PrecoFreteExit leaves the toll alone. That exit resets it even when the
    // code is empty or refused, so it covers a single pass.
    bool InicForm = false;
    // The price code as it stood on entering the edit. PrecoFreteExit compares with it, so that
    // leaving the edit unchanged does not overwrite a toll typed by hand.
    QVariant v_old_id_preco_frete;
    QVariant v_old_natureza_carga;
    QVariant v_new_natureza_carga;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormKeyDown(ui::Control& sender, int& key);

    // The page of a refused save brought forward and the field's control focused.
    void MostraCampo(const QString& pagina, const QString& campo);
    // A new bill whose number is still the one proposed takes the number current now.
    void ReleNumeroProposto();
    // The number a new bill of the list's company gets.
    QVariant NumeroCTRC();

    void RemetenteExit(ui::Component& sender);
    void DestinatarioExit(ui::Component& sender);
    void ConsignatarioExit(ui::Component& sender);
    void PropriedadeRemetenteExit(ui::Component& sender);
    void PropriedadeDestinatarioExit(ui::Component& sender);
    void RuralClick(ui::Component& sender);
    void ColetaExit(ui::Component& sender);
    void EntregaExit(ui::Component& sender);
    void DataEmissaoExit(ui::Component& sender);
    void VeiculoExit(ui::Component& sender);
    void HabilitaBotoesVeiculo(bool habilita);
    void UFPlacaExit(ui::Component& sender);
    void CidadePlacaExit(ui::Component& sender);
    void TransportadoraExit(ui::Component& sender);
    void MotoristaExit(ui::Component& sender);
    void NaturezaCargaExit(ui::Component& sender);
    void EscolhePropriedade(ui::Component& sender);
    void EntidadeClick(ui::Component& sender);
    void CidadeClick(ui::Component& sender);
    void B_NaturezaCargaClick(ui::Component& sender);
    void b_veiculoClick(ui::Component& sender);
    void b_MotoristaClick(ui::Component& sender);
    void b_transportadoraClick(ui::Component& sender);
    void SpeedButton3Click(ui::Component& sender);
    void SpeedButton6Click(ui::Component& sender);
    void B_AdicionaClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);
    void AbreNotas();

    // ---- Freight composition (U_Fretes_CTRC_Detalhe_Valores.cpp) ----
    static double ArredondaFrete(int decimais, double valor);
    // Rewrites BASE_CALCULO, VALOR_ICMS and VALOR_TOTAL from the charges. Run it after any change
    // to the freight value or another charge, since it reads them from the fields.
    void Calcula_Total();
    // Needs both states and a payer from 0 to 3; otherwise it informs the user and throws EAbort,
    // before any query and with the operation code untouched.
    void Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente, const QString& UF_Destinatario);
    void PrecoFreteEnter(ui::Component& sender);
    // Throws EAbort on a code the list's company does not have, so a caller must expect that the
    // lines after the call may not run.
    void PrecoFreteExit(ui::Component& sender);
    void ValorFreteEnter(ui::Component& sender);
    void ValoresExit(ui::Component& sender);
    // Entering the totals recalculates them, which picks up changes that did not pass through
    // ValoresExit.
    void TotaisEnter(ui::Component& sender);
    // Writes the ICMS alone. The total takes it in only when Calcula_Total runs.
    void AliquotaExit(ui::Component& sender);
    void SituacaoExit(ui::Component& sender);
    void B_Cidade_DestinoClick(ui::Component& sender);
    void bPesquisaSituacaoClick(ui::Component& sender);
    void b_buscaCFOPClick(ui::Component& sender);
    void B_InsereObservacaoClick(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);

    TF_Fretes_CTRC* Lista() const { return lista_; }

  private:
    void Q_FreteCTRCNotaNewRecord(data::Dataset& dataset);
    void Q_FreteCTRCNotaBeforePost(data::Dataset& dataset);
    void AplicaRural();
    // Fills a DBEdit's field with a lookup's answer and runs its exit, as a user leaving it would.
    void EscreveERodaSaida(ui::DBEdit* edit, const QVariant& valor);
    // The composition's routines use the returned pointer at once, without testing it, so each
    // name they pass must be a field of the dataset.
    data::Field* Campo(const QString& nome) const;
    bool NovoFrete() const;
    // Must be set and alive whenever the composition's routines ask for the chosen company or a
    // parameter; they use it without a test.
    TF_Fretes_CTRC* lista_;
    QMap<QString, ui::Control*> controles_;
    QVariant numeroProposto_;
};

// The detail while the list has it open.
extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
