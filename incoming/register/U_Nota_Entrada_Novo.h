#pragma once
// TF_Nota_Entrada_Novo ("Notas Entrada"): the register of incoming invoices. Three tabs: the notes of
// the companies the user may see (Q_Nota_Entrada, also the header record every incoming screen edits),
// the XML inbox and the Multi CT-e list; one search bar serves the three. New, Change and Delete open
// the detail screen F_Nota_Entrada_Detalhe_Novo on the register's own dataset. The header record's
// query, defaults and save rules are in U_Nota_Entrada_Novo_Registro.cpp.
//
//     F_Nota_Entrada_Novo = new TF_Nota_Entrada_Novo(owner);   // hidden, as its caller does
//     F_Nota_Entrada_Novo->FormShow(*F_Nota_Entrada_Novo);

#include <QString>
#include <QVariant>
#include <functional>

#include "core/C_EntryGrid2.h"
#include "incoming/xml/U_IdHTTPManager.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Graphics.h"

namespace ui {
class CheckBox;
class ComboBox;
class DateEdit;
class DBLookupComboBox;
class Edit;
class Label;
class PageControl;
class ProgressBar;
class RichEdit;
class Panel;
class TabSheet;
class PrintDialog;
}  // namespace ui
namespace textprint {
class TRDprint;
}
class IImplementsEdoc;
class TF_Dados_XML_Novo;

// Set by the XML import right after it created a note and opened it in the register; while it is set
// the header save does not ask for the participant.
extern bool NotaRecemImportada;
// Set while the Multi CT-e tab generates its notes without anyone at the screen.
extern bool ImportacaoAutomaticaMultiCTe;

// The note a complement note refers to, walked back to the first of its chain.
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    double cod_cli_for = 0;
    int devolucao = 0;
    double Nota_Entrada = 0;
    QString Serie;
    double Nota_Complemento = 0;
    QString Serie_Complemento;
};

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Novo"); }

    // ---- Datasets ----
    data::Query Q_Nota_Entrada;
    data::UpdateSQL Upd_Nota_Entrada;
    data::DataSource DS_Nota_Entrada;
    data::Query Q_Empresa;
    data::DataSource DSEmpresa;
    data::Query Q_NotaEntradaParametro;
    data::Query Q_ConfigVelda;
    data::Query qryFluxoEntrada;
    data::Query Q_ParametrosEDoc;
    data::Query Q_ImportaXML;
    data::DataSource DS;
    data::Query Q_MultiCTE;
    data::DataSource DS_MultiCTE;
    data::Query Q_BuscaNFOrigem;

    // ---- Controls ----
    ui::PageControl* pgPrincipal;
    ui::TabSheet* tsNotasEntrada;
    ui::TabSheet* tsImportacaoXML;
    ui::TabSheet* tsMultiCte;
    ui::Panel* pnlPesquisa;
    ui::DBLookupComboBox* Combo_Empresa;
    ui::ComboBox* ComboCampo;
    ui::ComboBox* ComboOperador;
    ui::Edit* Word_Search;
    ui::SpeedButton* btnPesquisaEmitente;
    ui::Label* lbEmitente;
    ui::SpeedButton* btnLocaliza;
    ui::SpeedButton* BtneDoc;
    ui::SpeedButton* btn_ExportaExcelNotaEntrada;
    ui::SpeedButton* B_ImportaXML;
    ui::MenuItem* ImportaXML1;
    ui::MenuItem* eDoc1;
    // Notes tab.
    ui::Panel* pnlFiltroNotas;
    ui::Label* lbPeriodoEntrada;
    ui::Label* lbSituacao;
    ui::DateEdit* DataInicialEd;
    ui::DateEdit* DataFinalEd;
    ui::CheckBox* CkbAbertas;
    ui::CheckBox* CkbAdvertencia;
    ui::CheckBox* CkbDivergentes;
    ui::CheckBox* CkbCanceladas;
    ui::CheckBox* CkbDenegadas;
    ui::CheckBox* CkbFechadas;
    ui::CheckBox* ChkAgAnalise;
    ui::CheckBox* ChkAnalisado;
    ui::cxGrid* grd_NotasEntrada;
    ui::GridTableView* view_NotasEntrada;
    ui::GridColumn* view_NotasEntradaULTIMO_EVENTO;
    // XML inbox tab.
    ui::Panel* pnlFiltroImportacao;
    ui::Label* lbPeriodoEmissao;
    ui::DateEdit* cxDataInicial;
    ui::DateEdit* cxDataFinal;
    ui::CheckBox* cbExibiDocumentosImportacaoXmllgnorada;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::SpeedButton* btnExportaExcel;
    ui::SpeedButton* btnIgnorarImportacao;
    ui::SpeedButton* btnDesfazerIgnorarImportacao;
    ui::cxGrid* grdImportacaoXML;
    ui::GridBandedTableView* view_ImportacaoXML;
    // Multi CT-e tab.
    ui::Panel* pnlFiltroMultiCTe;
    ui::Label* lbPeriodoEmissaoMultiCTe;
    ui::DateEdit* cxDataInicialMultiCTE;
    ui::DateEdit* cxDataFinalMultiCTE;
    ui::cxGrid* grdMultiCTE;
    ui::GridTableView* view_MultiCTE;

    // ---- Screen state ----
    bool vAtivaCadNotaEntrada = true;
    bool telaChamadaNotaEntrada = false;
    QString SQLOriginalNotaEntrada;
    QString SQLOriginalImportaXML;
    QString SQLOriginalMultiCTE;
    QString vFluxoEntrada;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    QString vCalculoFaturamento;
    QString v_numero_titulo;
    bool vAtivaModoDesenvolvedor = false;
    bool vLimpaMemo = true;
    bool vDivergencia = false;
    bool vCustoMedio = false;

    // The XML import's client of the document-manager service and the entry dialog.
    TIdHTTPManager IdHTTP1;
    QString ServerURL;
    TF_Dados_XML_Novo* Dados_XML = nullptr;

    // The electronic-document manager of a company (the factory; tests put a recorder in).
    std::function<IImplementsEdoc*(double empresa)> CriaGerenciador;

    // ---- Events and operations ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void btnLocalizaClick(ui::Component* sender);
    void BtneDocClick(ui::Component& sender);
    void btn_ExportaExcelNotaEntradaClick(ui::Component& sender);
    void btnExportaExcelClick(ui::Component& sender);
    void b_SelecionarTodosClick(ui::Component& sender);
    void MarcaSelecaoImportacaoXml(int valor);
    void InverteSelecaoImportacaoXml();
    void pgPrincipalChange(ui::Component& sender);
    void ComboCampoCloseUp(ui::Component& sender);
    void ComboOperadorCloseUp(ui::Component& sender);
    void Combo_EmpresaCloseUp(ui::Component& sender);
    void Word_SearchChange(ui::Component& sender);
    void Word_SearchExit(ui::Component& sender);
    void Word_SearchKeyDown(ui::Component& sender, int& key);
    void btnPesquisaEmitenteClick(ui::Component& sender);
    void view_NotasEntradaDblClick();
    // Each cell in the colour of its note's situation box; the selected row white on navy.
    void view_NotasEntradaCustomDrawCell(ui::GridTableView::CustomDrawArgs& a);
    // The "MDe" column's button ("Histórico de Manifesto") serves the current row: imported, or confirmed.
    bool view_NotasEntradaULTIMO_EVENTOGetProperties();
    // The manifest history of the current note's key.
    void AbreHistoricoManifesto();
    // Opens the entry dialog of the XML import for the session's company.
    void B_ImportaXMLClick(ui::Component& sender);
    // The XML import's client from VELDA_NFE.PARAMETROS of the company.
    void ConfiguraIdHTTP(const QVariant& codigoEmpresa);

    // ---- The header record (U_Nota_Entrada_Novo_Registro.cpp) ----
    void Q_Nota_EntradaBeforeOpen(data::Dataset& d);
    void Q_Nota_EntradaAfterOpen(data::Dataset& d);
    void Q_Nota_EntradaAfterInsert(data::Dataset& d);
    void Q_Nota_EntradaBeforePost(data::Dataset& d);
    void Q_Nota_EntradaAfterPost(data::Dataset& d);
    void Q_Nota_EntradaBeforeDelete(data::Dataset& d);
    void Q_Nota_EntradaAfterScroll(data::Dataset& d);
    void Q_ParametrosEDocBeforeOpen(data::Dataset& d);
    TRetornoNFOrigem BuscaNFOrigem(TRetornoNFOrigem registro);
    // Model electronic and the detail's key edit enabled: the key is required and checked.
    bool ChaveAcessoObrigatoria();

    // The company chosen in the company box (0 for "<Todas>").
    int EmpresaSelecionada() const;

  private:
    void CriaDatasets();
    void CriaControles();
    void CriaAbaNotas();
    void CriaAbaImportacao();
    void CriaAbaMultiCTe();
    // Caption and colour of each situation box.
    void AtualizaCaixasSituacao();
    // Shows or hides "Ag. Análise" and "Analisado" by the company's divergence console.
    void AjustaCaixasAnalise(int empresa);
    // The search bar's condition for the tab's columns; false when the content was refused.
    bool CondicaoPesquisa(data::Query& query, const QString (&colunas)[5]);
    void PesquisaNotas(const QString& condicao);
    // "<Todas>" refused: message, the session's company back in the box, the box focused.
    bool EmpresaNaoSelecionada();
    void LimpaCamposPesquisa();
    // Actions that work only on the notes tab.
    void AjustaAcoesAba();

    // ---- The XML inbox (U_Nota_Entrada_Novo_ImportacaoXml.cpp) ----
  public:
    ui::RichEdit* redtResultado = nullptr;
    ui::Panel* pnlLegenda = nullptr;
    ui::Label* lblLegenda = nullptr;
    ui::Label* lblPendente = nullptr;
    ui::Label* lblManifestado = nullptr;
    ui::Label* lblManifestadoConfirmado = nullptr;
    ui::Label* lblManifestadoDesconhecimento = nullptr;
    ui::Label* lblXmlBaixado = nullptr;
    // Number of inbox rows ticked.
    int ContaSelecionadas();
    // Undoes the tick just made when another kind of document is ticked.
    void ValidaEspecieSelecionada(const QString& especie);
    // One line in the result panel, shown at once.
    void AdicionaResultado(const QString& texto, ui::TColor cor, ui::FontStyles estilo = 0);
    void view_ImportacaoXMLCustomDrawCell(ui::GridTableView::CustomDrawArgs& a);
    void view_ImportacaoXMLCheckChange();
    void btnIgnorarImportacaoClick(ui::Component& sender);
    void btnDesfazerIgnorarImportacaoClick(ui::Component& sender);
    void cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component& sender);

    // ---- An incoming invoice from an inbox document (U_Nota_Entrada_Novo_GeracaoXml.cpp) ----
    ui::SpeedButton* b_importa_nota = nullptr;
    void b_importa_notaClick(ui::Component& sender);
    // Ticked rows whose situation is exactly "AUTORIZADA".
    int ContaSelecionadasAutorizadas();
    static QString DescricaoSituacaoSefaz(const QString& letra);
    // True when the import screen was shown; a failure leaves its red line in the panel.
    bool GeraNotaEntradaXmlArmazenado(int empresa, const QString& chave, const QString& especie);
    QString VersaoXmlArmazenado(const QString& xml, const QString& especie);
    // The import screen loaded with a CT-e, or null when its version is refused. The caller owns it.
    class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* PreparaImportacaoCTe(const QString& xml, const QString& especie);

  private:
    // The inbox row the generation works on (its key, id and company).
    QString chaveGeracao_;
    double idGeracao_ = 0;
    void CriaResultadoLegendaImportacao();
    // IGNORAR_IMPORTACAO of the current row, after the user confirmed.
    void MarcaIgnorarImportacao(int valor, const QString& pergunta);

    // manifest
  public:
    ui::SpeedButton* b_mde = nullptr;
    ui::SpeedButton* b_download = nullptr;
    ui::SpeedButton* btnExportarXML = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;
    ui::GridColumn* view_ImportacaoXMLMDeDescricao = nullptr;
    // The event chooser while the manifest of the ticked keys runs.
    class TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde = nullptr;
    // Recipient events of the ticked keys: checks, the chooser, then the send.
    void b_mdeClick(ui::Component& sender);
    // The document manager's parameters of the selected company, each missing one in red; raises
    // when one is missing.
    void VerificaConexaoEDoc();
    // Sends the chooser's event for each of its keys as documents of that kind ("NFE", "CTE").
    void EnviaManifestacao(const QString& especie);
    void btnExportarXMLClick(ui::Component& sender);
    // The inbox's "MDe" cell button serves rows already manifested.
    bool view_ImportacaoXMLMDeGetProperties();
    // The manifest history of a key; "&Sincronizar" only from the notes tab.
    void AbreHistoricoManifesto(const QString& chave, bool sincronizar);

    // Multi CT-e
    // (U_Nota_Entrada_Novo_MultiCTe.cpp: the outsourced CT-e of the company's loading lists turned into
    // incoming invoices unattended; each row's problems go to its error log, never to a dialog.)
  public:
    data::Query Q_ParametroMultiCte;
    // The entry category of the row being generated.
    double id_categoria_MultiCTe = 0;
    ui::SpeedButton* btnPosicinarInconcistencia = nullptr;
    ui::SpeedButton* btnImportarMultiCTE = nullptr;
    ui::Panel* pnlGerandoNota = nullptr;
    void btnImportarMultiCTEClick(ui::Component& sender);
    void GeraNotaEntradaMultiCTe(int empresa, const QString& chave);
    // CTE_LOG_ERROS of the rows of that protocol in the current row's table; empty clears it.
    void GravaLogErroMultiCTE(const QVariant& protocolo, const QString& mensagem);
    // The application's error handler while a row is generated.
    void NotificarErroMultiCTE(const std::exception& e);
    void btnPosicinarInconcistenciaClick(ui::Component& sender);
    void view_MultiCTEDblClick();
    // The statement of the tab, as loaded with the form.
    static QString SqlMultiCTe();

  private:
    void CriaAbaMultiCTeGrade();

    // Printouts (U_Nota_Entrada_Novo_Impressao.cpp: the receipt, the single-note report and the note)
  public:
    ui::PrintDialog* PrintDialog1 = nullptr;
    textprint::TRDprint* RDprint1 = nullptr;
    // The material receipt of the current note, after the user's password and the print dialog.
    void b_reciboClick(ui::Component& sender);
    // The parameter screen of the single-note report on the current note.
    void BtnImprime1Click(ui::Component& sender);
    // The print dialog, then the note's NF-e or the configured print routine.
    void b_imprime_notaClick(ui::Component& sender);

  private:
    // The print dialog and the dot-matrix printer, made on first use.
    void CriaComponentesImpressao();
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
