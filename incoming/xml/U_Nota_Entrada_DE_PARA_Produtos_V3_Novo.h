#pragma once
// "Importação de XML CTe 3.00 e NFe 4.00": the third-generation import screen. One supplier NF-e 4.00 or
// CT-e 3.00/4.00 becomes an incoming invoice: the document is bound (ExecutaWS), its header, supplier,
// transport and payable titles are loaded (CarregaDadosNotaFiscal), and each item's tax groups are read for
// the mapping proposal of the category exit. Shown modally by the entry dialog and by the register, or
// driven unattended (ImportacaoAutomatica set) by the register's batch imports:
//
//     tela.XMLDocument1.XML = {texto};  tela.ExecutaWS("NFE");     // CNPJEmitente, CNPJDestinatario
//     tela.codigo_fornecedor = ...;  tela.ShowModal();             // FormShow loads
//     // unattended: HabilitaDesabilitaImpostoEntradaAutomatico(); CarregaDadosNotaFiscal();
//     //             dates and category, edt_CategoriaEntradaExit, B_GravaClick

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/C_DetailGrid5.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Pesquisa.h"
#include "incoming/xml/U_LeitorXML.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"

namespace report {
class Report;
}
namespace ui {
class Memo;
class Label;
class Edit;
class DateEdit;
class GroupBox;
class Panel;
class DBGrid;
class DBGridColumn;
class RadioGroup;
class PopupMenu;
struct DBGridDrawArgs;
}  // namespace ui

// Unattended import: set by the batch callers before loading, cleared by the screen's creation.
extern bool ImportacaoAutomatica;

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;
class TIdHTTPManager;

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;
    // The second generation (NF-e 3.10, CT-e 2.00) runs this screen with its differences switched on.
    bool SegundaGeracao() const { return segundaGeracao_; }
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"); }

    // Set by the callers.
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    QString nChaveAcesso;
    QString nEspecie;
    double codigo_fornecedor = 0;
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    QString MultiCte_DESCR_CONTA_CONTABIL_MC;
    QString MultiCte_DESCR_OBJETO_CUSTO_MC;
    QVariant SeqCategoriaEntrada;
    TXMLDocument XMLDocument1;

    // "NFe" or "CTe".
    QString TipoDocumento;
    // Header values, as written in the document.
    QString CNPJEmitente, CNPJDestinatario, ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie;
    QString DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico, ValorIPI, ValorIPINota;
    QString ValorFrete, SubstituicaoICMS, PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora;
    QString cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim;
    // Supplier values.
    double codFornec = 0, codFornecNf = 0, IdEntidade = 0;
    QString UF, RazaoSocialFornecedor, UfDestinatario;
    int NaturezaEstabelecimento = 0, EnquadramentoCliente = 0, EnquadramentoFornecedor = 0;
    QString NaturezaEstabelecimentoDescricao, EnquadramentoClienteDescricao, EnquadramentoFornecedorDescricao;
    double nValotTotalNF = 0;
    int Confere = 0;
    bool ExisteRegraCTE = false, ExisteRegraNFE = false;
    int vCategoriaServico = 0;
    // Tax values of the current item, as the readers leave them.
    QString AliquotaICMS, BaseICMS, ValorICMS, AliquotaICMSReducao, AliquotaICMSST, BaseICMSST, ValorICMSST,
        AliquotaICMSReducaoST, AliquotaIPI, BaseIPI, ValorIPI_Item, AliquotaPIS, BasePIS, ValorPIS, AliquotaCOFINS,
        BaseCOFINS, ValorCOFINS;
    QString CstICMS, CstIPI, CstPIS, CstCOFINS;

    // Memory tables.
    data::MemoryDataset RxMemoryData;
    data::MemoryDataset RxMemoryDataAux;
    data::MemoryDataset RxMTitulos;
    data::MemoryDataset RxMemoryDocRelacionados;
    data::MemoryDataset RxMDistribuicaoCusto;
    data::MemoryDataset RxMDistribuicaoCustoAux;
    data::MemoryDataset RxMemoryOrdemCompra;
    data::MemoryDataset RxMemoryBO;
    data::MemoryDataset RxMemoryOcAnimais;
    data::DataSource DS_Titulos;
    data::DataSource DS_Itens;
    data::Query Q_FormatoST;
    data::Query Q_ParametrosMateriais;
    data::Query Q_Entidade;
    data::Query Q_Titulo_Adiantamento;
    data::Query Q_VerificaTransportadora;
    data::Query Q_GravaXML;
    data::Query Q_Divergencia;

    // Controls.
    ui::Panel* Panel_Dados;
    ui::Label* lblDocumento;
    ui::Label* L_Documento;
    ui::Label* lblRemetente;
    ui::Label* L_Remetente;
    ui::Label* lblValor;
    ui::Label* L_Valor;
    ui::Label* lblData;
    ui::DateEdit* edt_Data;
    ui::Label* lblDataEmi;
    ui::DateEdit* edt_DataEmi;
    ui::Label* lblCategoriaEntrada;
    ui::Edit* edt_CategoriaEntrada;
    ui::SpeedButton* btnPreview;
    ui::Label* lbPreenchimento;
    ui::DBGrid* cxGrid1DBBandedTableView1;
    ui::Panel* pTituloPagar;
    ui::GroupBox* grpTitulos;
    ui::DBGrid* cxGrid2DBTableView1;
    ui::SpeedButton* sbInserirTitulo;
    ui::SpeedButton* sbExcluirTitulo;
    ui::GroupBox* grpDocReferenciados;
    ui::GroupBox* GBDistribuicao;
    ui::Panel* pnlDocRefNaoEncontrado;
    ui::Panel* pnlDocRefNaoEncontradoSaida;
    ui::MenuItem* ImprimirDivergencias1;

    virtual void ExecutaWS(const QString& sEspecie);
    virtual void CarregaDadosNotaFiscal();

    // ---- Entry category and the mapping proposal ----
    // Decides whether the automatic incoming tax rules are in force for the entry date.
    virtual void HabilitaDesabilitaImpostoEntradaAutomatico();
    // The twelve tax columns follow the mode: read-only while the rules decide them.
    virtual void HabilitaDesabilitaColunasImpostoAuto();
    virtual void edt_CategoriaEntradaExit(ui::Component& sender);
    void edt_CategoriaEntradaChange(ui::Component& sender);
    void edt_CategoriaEntradaKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void b_PesquisaClick(ui::Component* sender);
    // Proposes the PARA values of every document item, once per screen (old_Categoria).
    void buscaDeParaCategoria();
    // Records the CT-e freight line's parameters for the category, at most once per save.
    void gravaParametrosCte();
    void limpaDadosCategoria();
    // The category's boxes (orders, occurrence reports, cattle orders, contract) and its three switches.
    virtual void configuraPaineisCategoria();
    // The category exit's refresh of the order list: its own lines kept, duplicates gone, rows re-read.
    virtual void atualizaListaOrdensCompra();
    bool novaDevolucaoFinanceiraAtiva();
    void btnVisualizaRegrasImpostosClick(ui::Component& sender);

    QVariant FSeqCategoriaEntrada;
    double old_Categoria = 0;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    int vIdModalidadeTransporte = 0;
    int vPermiteTrasporteInterestadual = 0;
    bool permiteAlterarAliqPISCOFINS = false;
    int IdClassificacaoFiscal = 0;
    // Put in front of the CFOP operation errors; no opener assigns it.
    QString nNF;
    // Set by gravaParametrosCte; each save clears it at its start, so one parameter row per save.
    bool ParametroCteGravado = false;
    int contrato_despesa = 0;
    int ordem_compra_animais = 0;
    QString NumeroTitulo;
    double SeqTituloPagar = 0;
    data::Query q_CategoriaEntrada;
    // The item insert of the save; gravaParametrosCte copies its parameters.
    data::Query Q_InsereItemNota;
    ui::Label* lblCategoria;
    ui::SpeedButton* b_Pesquisa;
    ui::SpeedButton* btnVisualizaRegrasImpostos;
    ui::Panel* pnlContrato;
    ui::Edit* edtContrato;
    ui::Edit* edtParcela;
    ui::DateEdit* edtDataVencimento;
    ui::Label* txtContrato;
    ui::Label* txtValor;

    // ---- Fiscal codes of an item row ----
    void cxGrid1DBBandedTableView1Column8PropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1Column10PropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1Column12PropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1Column14PropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(ui::Component* sender);
    void RxMemoryDataCfopParaValidate(data::Field& sender);
    void RxMemoryDataIcmsParaValidate(data::Field& sender);
    void RxMemoryDataIcmsParaChange(data::Field& sender);
    void cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QVariant& DisplayValue, QString& ErrorText, bool& Error);
    void RxMemoryDataIpiParaValidate(data::Field& sender);
    void RxMemoryDataIpiParaChange(data::Field& sender);
    void RxMemoryDataCofinsParaValidate(data::Field& sender);
    void RxMemoryDataCofinsParaChange(data::Field& sender);
    void RxMemoryDataNotaRemessaValidate(data::Field& sender);
    // The CFOP's first digit against the supplier's outgoing one (NF-e) or the carrier's state (CT-e).
    void validaCFOPOperacao(const QString& CfopDe, const QString& CfopPara);
    // The grid column of a field, or nullptr.
    ui::DBGridColumn* ColunaItem(const QString& campo) const;
    // The code lookups of the grids' buttons, kinds 0 to 10: the chosen code as text, "" when nothing was
    // chosen or the kind is unknown.
    virtual QString abrePesquisaCodigo(int tipo);
    // The CFOP list of the document's first digit (ExisteRegraNFE, SQLRegraCFOPNFE); built with the CFOP
    // checks, until then no list.
    virtual void montaRegraCFOP();
    QString SQLRegraCFOPNFE;
    // The cost-distribution proposal of a direct-application material from the listed orders.
    virtual void propoeDistribuicaoOrdemCompra(const QString& material);

    // Purchase orders chosen for the note, one "year/number" per line, and whether they are direct orders.
    ui::Memo* Memo_OrdemCompra;
    ui::GroupBox* GBOrdemCompra;
    ui::GroupBox* GBBoletimOcorrencia;
    ui::GroupBox* GBRegraFinanceira;
    ui::GroupBox* GBOrdemCompraAnimais;
    ui::GroupBox* GBContratoDespesas;
    ui::RadioGroup* cxDB_RegraFinanceira;
    ui::DBGrid* cxGridOrdemCompra;
    ui::DBGrid* cxGridBO;
    ui::DBGrid* cxGridOcAnimais;
    ui::SpeedButton* b_add_ordem;
    ui::SpeedButton* b_exclui_ordem;
    ui::SpeedButton* btnAdicionaBO;
    ui::SpeedButton* btnExcluiBO;
    ui::SpeedButton* btnAdicionaOcAnimais;
    ui::SpeedButton* btnExcluiOcAnimais;
    ui::SpeedButton* btnContrato;
    ui::SpeedButton* btnParcela;
    data::DataSource DS_OrdemCompra;
    data::DataSource DS_BO;
    data::DataSource DS_OcAnimais;
    data::DataSource DS_Distribuicao;
    data::DataSource DS_DocRelacionados;
    void b_add_ordemClick(ui::Component& sender);
    void b_exclui_ordemClick(ui::Component& sender);
    void montaListaOrdensCompra();
    QString buscaNumeroOrdem(const QString& ordem);
    bool ordemCompraObrigatoria(double categoria);
    bool boletimPedidoCartao(double sequencial_nota_entrada);
    void btnAdicionaBOClick(ui::Component& sender);
    void btnExcluiBOClick(ui::Component& sender);
    void btnAdicionaOcAnimaisClick(ui::Component& sender);
    void btnExcluiOcAnimaisClick(ui::Component& sender);
    void btnContratoClick(ui::Component& sender);
    void edtContratoExit(ui::Component& sender);
    void btnParcelaClick(ui::Component& sender);
    void edtParcelaExit(ui::Component& sender);
    void edtDataVencimentoExit(ui::Component& sender);
    // The customer standing for the emitter entity, for the occurrence reports.
    double ClienteBOCodigo = 0;
    QString ClienteBOCnpj;
    // The register screen's title number of the contract instalment (v_numero_titulo).
    QString* v_numero_titulo = nullptr;

    // ---- Cost distribution and related documents ----
    ui::DBGrid* cxGrid5DBTableView1;
    ui::SpeedButton* BIncluirDistribuicao;
    ui::SpeedButton* BExcluirDistribuicao;
    ui::PopupMenu* PopupMenuDistribuicao;
    ui::DBGrid* cxGridDBTableView1;
    ui::Label* lbDocRefNaoEncontrado;
    ui::Label* lbDocRefNaoEncontradoSaida;
    void BIncluirDistribuicaoClick(ui::Component& sender);
    void BExcluirDistribuicaoClick(ui::Component& sender);
    void cxGrid5DBCodigoContaContabilPropertiesButtonClick(ui::Component& sender);
    void cxGrid5DBCodObjetoCustoPropertiesButtonClick(ui::Component& sender);
    void RxMDistribuicaoCustoCodigoContaContabilChange(data::Field& sender);
    void RxMDistribuicaoCustoCodigoObjetoCustoChange(data::Field& sender);
    void RxMDistribuicaoCustoBeforePost(data::Dataset& dataset);
    void RxMDistribuicaoCustoFilterRecord(data::Dataset& dataset, bool& accept);
    void RxMDistribuicaoCustoAuxFilterRecord(data::Dataset& dataset, bool& accept);
    double CodigoProdutoAux = 0;
    // The share r of the current item's value, term by term to the even cent.
    double valorProporcional(double rateio);
    void propoeDistribuicaoAplicacaoDireta();
    void propoeDistribuicaoMultiCte();
    void propoeDistribuicaoFrete();
    // The rows the save's proposals appended (field PropostaGravacao) go when the save is refused, so the
    // next attempt does not count them twice.
    void removeDistribuicaoPropostaGravacao();
    // The related documents of a CT-e, looked up among the company's incoming and outgoing notes.
    void carregaDocumentosRelacionados();
    data::Query Q_BuscaNotaEntradaSaida;
    void cxGridDBTableView1CustomDrawCell(ui::DBGridDrawArgs& args);
    void gravaDocumentosRelacionados(double sequencial_nota_entrada);
    int ordemCompraDireta = 0;
    void verificaOrdemCompraDireta();
    // The category asks for occurrence reports (RxMemoryBO holds them).
    int solicita_boletim_ocorrencia = 0;
    // The category's INFORMAR_QTDE_AUX_MOV_ESTOQUE: 0 counts units by the purchase factor.
    double calcula_qtd = 0;

    // Own material, unit and warehouse of an item row.
    void RxMemoryDataProdutoParaValidate(data::Field& sender);
    void RxMemoryDataProdutoParaChange(data::Field& sender);
    void rxmDataProdutoChange(data::Field& sender);
    void cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant& DisplayValue, QString& ErrorText, bool& Error);
    void atualizaDadosMateriais();
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(ui::Component* sender);
    void cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(ui::Component* sender);
    void RxMemoryDataUnidadeMaterialValidate(data::Field& sender);
    void RxMemoryDataFatorConversaoChange(data::Field& sender);
    void AtualizaFatorConversao(const QString& CodigoMaterial, const QString& UnidadeDANFE);
    bool validaAlmoxarifadoMaterial(const QString& almoxarifado, const QString& material);
    void validaUnidadeMedida(const QString& unidade);
    double retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida, const QString& unidade);

    // The rules applied to an item, shown by the rules button.
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
    // "&Importar": checks, then the note with everything it carries in one transaction, then the
    // register, the stored XML, the check-and-close, the manifest and the detail.
    void B_GravaClick(ui::Component& sender) override;
    data::Query Q_InsereNotaEntrada;
    ui::Panel* pnlGerandoNota = nullptr;
    // The customer of a return note (the emitter's registration as a customer).
    double codCliente = 0;
    // The key of the note the last save wrote.
    double SequencialNotaImportada = 0;
    // Second generation: an item written with a credit asks for the unit costs of the new items.
    bool geraCustoMedio = false;
    // The items' unit costs, through the item editor, when geraCustoMedio is set.
    void atualizaDadosCustoMedioUnitario(double sequencial_nota_entrada);
    // Commits the new note and reopens it in the register and the header detail.
    void reabreNotaImportada(double sequencial_nota_entrada);
    // The header detail's check-and-close refused the note just written.
    bool ImportadaComInconsistencias = false;

    // Tax-group readers of one item.
    void leGrupoICMSNFe(const TNoXML& icms);
    void leGrupoICMSCTe(const TNoXML& imp);
    void leGrupoIPI(const TNoXML& ipi);
    void leGrupoCOFINS(const TNoXML& cofins);
    void leGrupoPIS(const TNoXML& pis);

    // The lookup dialog in word-search style, operator "Contendo": the first column of the chosen row, or ""
    // when nothing was chosen.
    QVariant executaPesquisaGlobal(const QString& sql, int campoPadrao);
    // The same with the select's own ":name" parameters bound.
    QVariant executaPesquisaGlobal(const QString& sql, const ValoresPesquisa& valores, int campoPadrao);
    // The grid column "Nota Remessa" shows exactly when the category asks for remittance returns.
    void exibeColunaNotaRemessa();
    int vRealizaApontamentoRetornoNotaRemessa = 0;

    // Stores the document text in the note (committed at once).
    void gravaArquivoXML(double sequencialNotaEntrada);
    // "&DANFE": the authority's print of the NF-e from the document manager, opened as a PDF.
    virtual void btnPreviewClick(ui::Component& sender);
    // "&Imprimir Divergencias" (hidden): today's divergences of the company's XML imports, previewed.
    void B_NovoClick(ui::Component& sender) override;
    std::unique_ptr<report::Report> ppRDivergencia;

    // Payable titles.
    double somaTitulosAdiantamento() const;
    // The current advance of Q_Titulo_Adiantamento as a title row: at most the limit (the note's total).
    void AdicionaAdiantamento(double limite, double fornecedor, const QString& razao);
    void geraTitulosAutomaticos();
    void sbInserirTituloClick(ui::Component& sender);
    void sbExcluirTituloClick(ui::Component& sender);
    void RxMTitulosFornecedorChange(data::Field& field);
    // The supplier button of a title row: the lookup of suppliers (kind 6); a code chosen goes into the row.
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(ui::Component& sender);
    // Advance rows are existing titles: their cells cannot be edited in the grid.
    void cxGrid2DBTableView1InitEdit(ui::DBGrid& sender, ui::DBGridColumn* item, bool& readOnly);

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;

  protected:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* owner, const QString& nome, bool segundaGeracao);
    // The document manager's client the DANFE is asked through, and its address: the register's
    // (none without the register).
    virtual TIdHTTPManager* ClienteDocumentos(QString& servidor) const;
    // Binds the item grid's columns to their buttons and checks (after the columns are laid out).
    void LigaColunasItens();
    // The unattended flag as this generation reads it (the second never does).
    bool Automatica() const { return !segundaGeracao_ && ImportacaoAutomatica; }
    // A refused value: the third generation raises the text, the second shows it in a box and stops.
    [[noreturn]] void Recusa(const QString& texto, const QString& titulo);
    // The second generation's loading of related documents (paper notes, then electronic keys).
    void carregaDocumentosRelacionadosV2();
    bool segundaGeracao_ = false;
    // The first generation (NF-e 2.00, CT-e 1.04) runs as the second with its own few differences.
    bool primeiraGeracao_ = false;
    // What the refusals and boxes put in front of their texts: nothing for the first generation.
    QString PrefixoNota() const { return primeiraGeracao_ ? QString() : nNF + QStringLiteral(" - "); }
    // Set by reabreNotaImportada: the note is committed, later errors no longer undo it.
    bool notaComitada_ = false;
    // The company's incoming and outgoing notes of a key (its text once, for the loading and the save).
    void PreparaBuscaNotaEntradaSaida();
    void ChecagensAntesDaGravacao();
    void ChecagensNaTransacao();
    void InsereNotaEntrada(double nota);
    void GravaVinculosNota(double nota);
    void GravaDistribuicaoCusto(double nota, double almoxarifado);
    void GravaOrdensCompraEntregues(double nota);
    double EmpresaLocalCobranca();
    // The second generation's refusals: a box (the third generation raises the text).
    void RecusaGravacao(const QString& texto);
    void ConfereDistribuicaoV2();
    // The second generation's end of the save, after the writing and inside its transaction.
    void ConcluiGravacaoV2(ui::Component& sender, double nota);
    void ConcluiGravacao(ui::Component& sender, double nota);
    // The first generation's end: the commit, its boxes, the dialog's key emptied, the close, then the
    // stored XML and the unit costs.
    void ConcluiGravacaoV1(double nota);
    // The first generation's cost rows of each direct-application item from the listed orders' shares.
    void GravaRateioCustoOrdens(double nota);
    void ManifestaDestinatario();
    // The manifest was refused after the commit: the save ends silently, the note stays.
    bool ManifestoRecusado = false;
    void CriaTabelas();
    // The listed orders' keys as bound values :OC0, :OC1 ... and the IN list naming them.
    QStringList OrdensListadas() const;
    QString InOrdens(data::Query& q, const QString& expressao) const;
    struct DadosMaterial {
        bool existe = false;
        QString nome, unidadeEstoque, unidadeCompra;
    };
    DadosMaterial LeMaterial(const QString& codigo, bool comBoletim);
    struct AlmoxarifadoAplicacao {
        bool existe = false;
        QVariant aplicacao, almoxarifado, empresa;
        bool sempre = false;
    };
    AlmoxarifadoAplicacao LeAlmoxarifadoAplicacao(const QString& codigo, bool releitura);
    void MostraDistribuicao(const QString& codigo, bool direta);
    // Appends the material's rows for the current item from the listed orders' groups.
    void ProporGrupos(const QString& material, bool custo, bool gravacao);
    void EditaItem();
    void MontaRelatorioDivergencia();
    void CriaControles();
    void AdicionaTitulo(const QVariant& valor, const QString& numero, const QVariant& vencimento, double fornecedor,
                        const QString& razao, int sequencial, int aprovado, int adiantamento = 0,
                        const QVariant& sequencialTitulo = QVariant());
    void TitulosNaCarga();
    void TitulosDoPlano(double base, int& contador, bool naCarga, const QString& razao);
    void AbreVerificaTransportadora(double categoria);
    void AtualizaLbPreenchimento();
    TNoXML InfNFe() const;
    TNoXML InfCte() const;
    int contadorTitulo_ = 1;
    // Proposal helpers.
    QVariant DeParaUnico(const QString& sql, const QVariant& de);
    QString ParaDeParaIcms(const QString& cst);
    QString ParaDeParaCfop(const QString& cfop);
    QString ParaDeParaIpi(const QString& cst);
    void PropoeCTe();
    // First generation: a component without parameter takes these of the last one that had one.
    struct ParametroCteAnterior {
        QString unidade, material, descricao, cofinsPara;
        QVariant aliquotaPis;
    } cteAnterior_;
    void PropoeLinhaCTe(int item, const QString& descricao, double prestacao);
    // The order dialog of the note's supplier: the chosen "year/number", Null when none.
    QVariant PesquisaOrdemCompra();
    void PropoeNFe();
    void RegraICMS();
    // The second generation's close request after a failed rule step; empty for the third.
    std::function<void()> FechaAposRegra();
    void RegraIPI();
    void RegraPISCOFINS();
    int Enquadramento() const;
    QString EnquadramentoDescricao() const;
    void SetaTexto(const char* campo, const QString& texto);
    int TipoTributacao(const QString& sql, const QString& codigo, bool& existe);
    void RecusaSituacaoInexistente(const QString& sql, data::Field& sender, const QString& imposto);
    void SomenteLeitura(const char* campo, bool somenteLeitura);
    int devolucaoCategoria_ = 0;
    QString descricaoCategoria_;
};
