#pragma once
// TF_Nota_Faturada ("Notas Faturadas"): the outgoing notes invoicing generated for the loading list
// selected on the invoicing screen. From it the user numbers and prints notes and trade bills, releases
// printed notes for a new print, cancels notes and undoes an invoicing. It lives hidden while the
// invoicing screen (or the stand-alone notes screen) exists, in the global F_Nota_Faturada, and is the
// data context of the configured print routines: they receive &F_Nota_Faturada and read the public
// datasets, printer components and fields below, and call its text helpers.

#include <QString>
#include <functional>

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Extenso.h"
#include "platform/rtl/TextFile.h"
#include "platform/textprint/RDprint.h"

namespace ui {
class DBGrid;
class DBText;
class Label;
class Panel;
class PrintDialog;
struct DBGridDrawArgs;
}  // namespace ui
class TF_NFe;
class TF_Faturamento_Nota_Saida;

class TF_Nota_Faturada : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada(ui::Component* owner);
    ~TF_Nota_Faturada() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada"); }

    // ---- Public fields (read and written by the print routines) ----
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int num = 0;
    int novo_registro = 0;
    QString sql_impressao;
    // Comma-separated SEQUENCIAL_NOTA_SAIDA of the notes selected for printing when the company's
    // business line is neither "FRIG" nor "SOAP" (integer keys only).
    QString clausula_in;
    QString extenso;
    QString texto1;
    QString texto2;
    QString texto3;
    QString sql_impressao_duplicata;
    rtl::TextFile F;
    double numero_nota_inicial = 0;
    double controla_formulario = 0;
    double v_numero_aux = 0;
    QString v_aux;
    QString forma_faturamento;
    QString CondEspeciais;
    double numero_nota = 0;
    bool VerificouCondEspeciais = false;

    // Makes the electronic-note generator the print hands its notes to (owned by the list, freed after
    // the hand-off); the real TF_NFe unless a caller puts another in.
    std::function<TF_NFe*(ui::Component* owner)> CriaNFe;

    // ---- The list ----
    data::Query Q_Nota_Fiscal;
    data::UpdateSQL Upd_Nota_Fiscal;
    data::DataSource DS_Nota_Fiscal;
    data::Query Q_Total;
    data::DataSource DS_Total;
    data::Query Q_Peso_Romaneio;
    data::DataSource DS_Peso_Romaneio;
    data::Query Q_Parametros;
    data::Query Q_VerificaZizevidi;
    data::Query Q_VerificaDistribuicao;
    data::Query Q_Distribuido;
    data::Query Q_VerificaBExcluir;
    data::Query Q_Romaneio;
    data::Query Q_VerificaFreteCTRC;
    data::Query Q_ConferePedido;
    data::Query Q_ConfereTitulo;

    // ---- Write-back of a printed note (PL/SQL blocks ending with COMMIT) ----
    data::Query Q_Atualiza_Nota;
    data::Query Q_Atualiza_NotaC;
    data::Query Q_Atualiza_Titulo;

    // ---- Document without fiscal validity ----
    data::Query Q_Doc;
    data::Query Q_Tit;
    data::Query Q_Item;
    report::Report ppReport_Doc;

    // ---- Print-routine interface ----
    data::Query Q_Imprime_Nota;
    data::Query Q_Item_Nota;
    data::Query Q_Item_Nota_Frig;
    data::Query Q_Item_Nota_Geral;
    data::Query Q_Item_Nota_Fenwal;
    data::Query Q_Item_Nota_MetodoC;
    data::Query Q_Item_Nota_Lorvane;
    data::Query Q_Item_Pedido;
    data::Query Q_Obs_Silvatro;
    data::Query Q_Fatura;
    data::Query Q_TituloNota;
    data::Query Q_Observacao;
    data::Query Q_Observacao_MetodoC;
    data::Query Q_ObservacaoZizevidi;
    data::Query Q_Frete;
    data::Query Q_PesoNota;
    data::Query Q_Resumo;
    data::Query Q_VerificaPauta;
    data::Query Q_VerificaReducao;
    data::Query Q_Nota_Farinha;
    data::Query Q_PesquisaEmpresa;
    data::Query Q_Impressao_Duplicata;
    data::Query Q_Impressao_Duplicata_MetodoC;
    data::Query Q_Duplicata_Zizevidi;
    data::Query Q_DuplicataSemTitulo;
    data::Query Q_Impressao_Duplicata_Silvatro;
    data::Query Q_Titulo_Observacao;
    textprint::TRDprint RDprint;
    textprint::TRDprint RDprint1;
    textprint::TRDprint RDprint2;
    textprint::TRDprint RDReceituario;  // the agronomic prescriptions
    textprint::TRDprint RDprint3;
    textprint::TRDprint RDprint4;
    textprint::TRDprint RDPrintDup;
    ui::PrintDialog* PrintDialog1;
    rtl::TExtenso Extenso1;
    rtl::TExtenso Extenso2;

    // ---- Controls ----
    ui::DBGrid* DBGrid1;
    ui::Panel* Panel_Botoes;
    ui::Panel* Panel_Totais;
    ui::Label* Label_Quantidade;
    ui::Label* L_Quantidade;
    ui::Label* Label_Total;
    ui::Label* L_Total;
    ui::Label* Label_Peso;
    ui::DBText* DBText1;
    ui::Panel* Panel_Legenda;
    ui::SpeedButton* B_Desfazer;
    ui::SpeedButton* b_imprime_nota;
    ui::SpeedButton* b_imprime_boleto;
    ui::SpeedButton* b_imprime_duplicata;
    ui::SpeedButton* b_Selecionar;
    ui::SpeedButton* b_volumes;
    ui::SpeedButton* b_Exportacao_Frete;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* b_ordem_entrega;
    ui::SpeedButton* b_Cancelar;
    ui::SpeedButton* b_Adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_excluir;
    ui::SpeedButton* b_receituario;
    ui::MenuItem* NotaFiscal1;
    ui::MenuItem* Boleto1;
    ui::MenuItem* Duplicata1;
    ui::MenuItem* SelecionarTodos1;
    ui::MenuItem* Cancela1;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui2;
    ui::MenuItem* Legenda1;

    // The note detail the list opens on its current row (owned by the list).
    TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

    // ---- Public methods ----
    // Reopens the list for the loading list and goes back to the note that was current (the first row
    // when it is gone), then the total.
    void Ativa_Query(double Sequencial_Romaneio);
    void CalculaPeso();
    // Text helpers of the print routines: right-aligned in QUANT columns (a longer text comes back
    // whole), the same zero-filled, and left-aligned cut to exactly QUANT columns.
    QString RetRec(const QString& Rec, int QUANT) const;
    QString RetZero(const QString& ZEROS, int QUANT) const;
    QString RetSpace(const QString& Space, int QUANT) const;
    // Writes num empty lines to F.
    void pula_linha();
    void Imprime_Receituario();

    // ---- Handlers ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void Q_Nota_FiscalAfterScroll(data::Dataset& dataset);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args);
    void b_SelecionarClick(ui::Component& sender);
    void b_Exportacao_FreteClick(ui::Component& sender);
    void b_imprime_notaClick(ui::Component& sender);
    void b_imprime_duplicataClick(ui::Component& sender);
    void b_imprime_boletoClick(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void b_CancelarClick(ui::Component& sender);
    void B_DesfazerClick(ui::Component& sender);
    void b_AdicionaClick(ui::Component& sender);
    void b_modificaClick(ui::Component& sender);
    void b_excluirClick(ui::Component& sender);
    void b_volumesClick(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void b_receituarioClick(ui::Component& sender);
    void b_ordem_entregaClick(ui::Component& sender);
    // Guards of the note rows added, changed and deleted through the note detail.
    void Q_Nota_FiscalBeforeInsert(data::Dataset& dataset);
    void Q_Nota_FiscalAfterInsert(data::Dataset& dataset);
    void Q_Nota_FiscalBeforePost(data::Dataset& dataset);
    void Q_Nota_FiscalAfterPost(data::Dataset& dataset);
    void Q_Nota_FiscalBeforeDelete(data::Dataset& dataset);
    void Q_Nota_FiscalAfterDelete(data::Dataset& dataset);
    void ppReport_DocBeforePrint();
    void ppReport_DocAfterPrint();

    // The loading list selected on the invoicing screen (0 when there is none).
    double RomaneioSelecionado() const;
    // The company of that loading list (the session's company when there is none).
    double EmpresaDoRomaneio() const;
    // The list has zizevidi sales or is distributed by "C".
    bool ListaZizevidiOuDistribuida() const;
    bool PermiteCancelar() const { return Permite_Cancelar; }
    // SEQUENCIAL_NOTA_SAIDA of the selected rows, in selection order; the current row stays.
    QList<double> NotasSelecionadas();

  private:
    friend TF_Nota_Faturada* CriaNotaFaturada(ui::Component* owner);
    void CriaDatasets();
    void CriaInterfaceImpressao();
    void CriaDocumentoSemValidade();
    void CriaControles();
    // The freight button's caption from Q_VerificaFreteCTRC.
    void AtualizaBotaoFrete();
    void MostraTotais();
    bool EmpresaFrigOuSoap(double empresa) const;
    // The selected notes into VELDA.CLAUSULA_IN key 0 or clausula_in, by business line.
    void SelecionaNota(double empresa, double nota);
    void TravaAdicaoDistribuida();
    // One audit line of the note editing, ended with the user and the server date.
    void AuditaEdicao(const QString& texto, const QString& acao);

    bool Permite_Cancelar = false;
    // The instance F_Nota_Faturada held before this one (put back when this one is freed).
    TF_Nota_Faturada* anterior_ = nullptr;
    bool docLogoCarregado_ = false;
};

// The list while its creator exists.
extern TF_Nota_Faturada* F_Nota_Faturada;

// Creates the hidden list into F_Nota_Faturada, remembering the instance it replaces, which is put back
// when the new one is freed (the invoicing and stand-alone notes screens each create their own).
TF_Nota_Faturada* CriaNotaFaturada(ui::Component* owner);
