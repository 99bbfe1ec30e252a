#pragma once
// TF_Titulo_Receber_Novo ("Títulos a Receber"): the receivable-titles list. Shown, it searches titles by
// company, state and one field, colours them by due state, marks them for a slip run, lists a title's
// slip problems, exports the rows and prints a listing. Unseen, it is the engine through which the
// note screens, the return wizard and the settlement keep their titles: a caller creates it with itself
// as owner, sets the parameters of Q_Titulo_Receber (EMPRESA, 0 all; CHAVE, 0 none, -1 with the three
// states "N" for an empty list; ABERTO, LIQUIDADO, VENCIDO "S"/"N"), opens it and clicks B_Novo or
// B_Altera. The rules of every title written (defaults, checks, links after the post) hang on that
// query. With `avulsa` 1 a stored title is linked to the stand-alone note `vSeqNotaSaida`; freed with
// `vSeqNotaSaida` above 0, the installments of selection 33 are linked to that note.

#include <QDateTime>
#include <QString>
#include <functional>

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

namespace ui {
class CheckBox;
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class DateEdit;
class Edit;
class GroupBox;
class Label;
class Panel;
class RadioButton;
class SpeedButton;
struct DBGridDrawArgs;
}  // namespace ui
class TF_Titulo_Receber_Novo_Detalhe;
class TF_Titulo_Receber_Inconsistencias;

// What the title rules read of the note screens, answered by those screens' units when linked in: the
// invoiced-notes list's Q_Nota_Fiscal while that list exists, whether its note detail was created since
// the plug-in was loaded, and the stand-alone note screen's Q_Nota_Saida while that screen exists.
struct TTelasNotaReceber {
    std::function<data::Dataset*()> notaFaturada;
    std::function<bool()> detalheNotaFaturadaCriado;
    std::function<data::Dataset*()> notaAvulsa;
};
TTelasNotaReceber& TelasNotaReceber();
// The invoiced notes' detail was created since the library was loaded; the stand-alone notes screen
// stands for it while it lives (there it is the context of the invoiced notes' list), and so does a list
// opened for a stand-alone note's titles.
bool DetalheNotaFaturadaCriado();

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo(ui::Component* owner);
    ~TF_Titulo_Receber_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo"); }

    // ---- Datasets ----
    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Titulo_Receber;
    data::UpdateSQL Upd_Titulo_Receber;
    data::DataSource DS_Titulo_Receber;
    data::Query Q_RelatorioTituloReceber;
    report::Report ppRelatorio;
    report::Report ppReport_Ocorrencia;

    // ---- Controls ----
    ui::Panel* Panel_Filtro;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Em&presa"
    ui::GroupBox* GroupBox1;
    ui::CheckBox* CheckBox1;  // "Abertos"
    ui::CheckBox* CheckBox2;  // "Liquidados"
    ui::CheckBox* CheckBox3;  // "Vencidos"
    ui::GroupBox* GroupBox2;
    ui::Label* Label2;
    ui::ComboBox* ComboBox1;  // "&Campo"
    ui::Label* Label3;
    ui::ComboBox* ComboBox2;  // "&Operador"
    ui::Label* Label4;
    ui::Edit* Word_Search;  // "Con&teúdo"
    ui::Panel* PanelPeriodo;
    ui::DateEdit* edtDataInicial;
    ui::DateEdit* edtDataFinal;
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::SpeedButton* B_Pesquisa;
    ui::CheckBox* ToggleSwitchFiltros;  // "Opções de filtragem"
    ui::SpeedButton* b_Boleto;
    ui::SpeedButton* b_exportar;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    // view_TituloReceber: the titles, the "Gerar" mark and the "Gerado" cell with its button.
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_Inconsistencias;  // "Visualizar as inconsistências"
    TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

    // ---- Public state ----
    bool vSelecao = false;
    QString sql_anterior;
    QString OrdenacaoCxGrid;
    int avulsa = 0;
    double vSeqNotaSaida = 0;
    double vSeqPedido = 0;
    int BoletosNovos = 0;
    // What the slip dialog was asked the first time, for the next titles of a slip run: "V" preview or
    // "I" print, base date, justification and value option.
    QString ImprimeVisualiza;
    QVariant ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    int plano_contas_unificado = 0;
    double id_adiantamento_fornecedor = 0;
    // The list edits a supplier-advance title: the customer of a new title stays as given.
    bool AdiantamentoFornecedorDetalhe = false;
    // The list only looks at titles (the detail opens without edition) / the slip parameters are looked
    // at (the detail opens locked for viewing).
    bool consulta = false;
    bool ConsultaParametrosCobranca = false;

    // A title whose slip failed: a row of VELDA_FIN.TITULO_RECEB_INCONSISTENCIA.
    void InsereInconsistencia(const QString& mensagem, double titulo);
    void ImprimeDivergenciasHomologacao();

    // ---- Handlers ----
    void FormShow(ui::Component& sender) override;
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    void B_PesquisaClick(ui::Component& sender);
    void DBLookupComboBox1Click(ui::Component& sender);
    void ComboBox1Change(ui::Component& sender);
    void Word_SearchExit(ui::Component& sender);
    void CheckBoxClick(ui::CheckBox* caixa);
    void b_BoletoClick(ui::Component& sender);
    void b_exportarClick(ui::Component& sender);
    void MarcaTodos(int modo);  // 1 mark all, 0 unmark all, -1 invert
    void b_InconsistenciasClick(ui::Component& sender);
    // The grid was sorted by its columns (field, ascending), in sort order; none keeps the last order.
    void view_TituloReceberDataControllerSortingChanged(const QList<QPair<QString, bool>>& colunas);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args);
    // The mark of the current row, as the grid's check box posts it.
    void MarcaTitulo(bool marcado);
    int QuantidadeMarcados();
    int QuantidadeMarcadosSemBoleto();
    // Whether the "Gerado" cell of the current row offers its problems.
    bool MostraBotaoInconsistencia();

    // ---- Statement ----
    void Q_Titulo_ReceberBeforeOpen(data::Dataset& dataset);
    void Q_Titulo_ReceberAfterOpen(data::Dataset& dataset);
    void AplicaOperadorCriterio(const QString& criterio);
    bool RestringeTitulosUsuario();
    // The grid's data mode from "Opções de filtragem".
    void AjustaModoGrade();
    static const QStringList& CamposPesquisa();
    static QStringList OperadoresDoCampo(const QString& campo);

    // ---- Record rules of Q_Titulo_Receber ----
    void Q_Titulo_ReceberAfterInsert(data::Dataset& dataset);
    void Q_Titulo_ReceberAfterEdit(data::Dataset& dataset);
    void Q_Titulo_ReceberBeforePost(data::Dataset& dataset);
    void Q_Titulo_ReceberAfterPost(data::Dataset& dataset);
    bool habilitarDataEmissao(data::Dataset& dataset);
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(data::Dataset& dataset);
    // The title report: 1 stores it as the title's PDF attachment, 0 previews it.
    void GeraRelatorio(int GeraArquivo, const QDateTime& Data, double Chave);
    static double ArredondaValor(int casas, double valor);

  private:
    // The installments of selection 33 tied to the note and order.
    void VinculaTitulosNotaPedido(int chave);
    void VinculaNota(const QVariant& titulo, const QVariant& pedido, const QVariant& nota);
    void Destroi();
    void CriaRelatorioOcorrencia();
    bool destruido_ = false;
    QString operadorAplicado_;
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;
