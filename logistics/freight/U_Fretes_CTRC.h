#pragma once
// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas"): the road freight bills of one
// issuing company and emission period, by state. From it the user types, changes and deletes bills
// through the detail, cancels issued bills, returns them to pending and, for a company that issues
// CT-e, releases a bill for emission and takes it back for alteration. The freight forms meet in the
// global F_Fretes_CTRC: they read its datasets and write its public title fields.

#include <QDateTime>
#include <QString>

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"

namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class GroupBox;
class Label;
class Panel;
struct DBGridDrawArgs;
}  // namespace ui
class TF_Fretes_CTRC_Detalhe;

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Fretes_CTRC(ui::Component* owner);
    ~TF_Fretes_CTRC() override;
    QString ClassName() const override { return QStringLiteral("TF_Fretes_CTRC"); }

    // ---- Public fields of the freight forms ----
    // Opened for the bills of one loading list.
    bool editar_frete = false;
    // The current print run prints (true) or previews (false).
    bool Imprimir = false;
    // Title data, written by the title dialog.
    QString objeto_custo;
    QString observacao;
    QString empenho_pagar;
    QDateTime vencimento_pagar;
    QString objeto_custo_receber;
    QString especie_cobranca_receber;
    QDateTime vencimento_receber;
    QString observacao_receber;
    QString empenho_receber;

    // ---- Datasets ----
    data::Query Q_Fretes;
    data::UpdateSQL upd_Fretes;
    data::DataSource DS_Fretes;
    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Parametros;
    data::Query Q_LiberaCTRC;
    data::Query Q_PropriedadeRural;
    // The title decision for one bill: payer and freight title supplier both of the group; payer
    // outside the group with receivable titles for outside payers.
    data::Query Q_Verifica_Coligada;
    data::Query Q_Terceiros;
    // The cargo-manifest check report: the notes of the bill's manifests; marking them printed.
    data::Query Q_Relatorio;
    data::Query Q_Imprime;

    // ---- Printers ----
    textprint::TRDprint RDprint1;  // the freight bill, 48 x 100
    textprint::TRDprint RDprint;   // the manifest check report, 51 x 170

    // ---- Controls ----
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Libera;
    ui::SpeedButton* SpeedButton1;  // "&Manifesto"
    ui::SpeedButton* SpeedButton2;  // "&Imprime Manifesto"
    ui::SpeedButton* b_liberar_emissao;
    ui::Panel* Panel_Filtro;
    ui::Label* Label1;  // "Empresa"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;  // "Periodo"
    ui::DateEdit* DateTimeEdit1;
    ui::Label* Label3;  // "a"
    ui::DateEdit* DateTimeEdit2;
    ui::GroupBox* GroupBox1;  // "Situação"
    ui::CheckBox* cbPendentes;
    ui::CheckBox* cbImpressos;
    ui::CheckBox* cbCancelados;
    ui::DBGrid* DBGrid1;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void FiltrarTipo();
    void cbPendentesClick(ui::Component& sender);
    void DBLookupComboBox1CloseUp(ui::Component& sender);
    void DBLookupComboBox1Exit(ui::Component& sender);
    void DateTimeEdit2Exit(ui::Component& sender);
    void Q_FretesAfterOpen(data::Dataset& dataset);
    void Q_FretesAfterScroll(data::Dataset& dataset);
    void Q_FretesAfterInsert(data::Dataset& dataset);
    void Q_FretesBeforePost(data::Dataset& dataset);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args);
    // New (B_Novo), alter (B_Altera, the grid) and delete (B_Exclui) through the detail.
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void ExcluirFretes();
    void B_CancelaClick(ui::Component& sender);
    void B_LiberaClick(ui::Component& sender);
    void b_liberar_emissaoClick(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void B_PrintClick(ui::Component& sender) override;
    void SpeedButton2Click(ui::Component& sender);
    // Line with every carriage return and line feed among its first n characters (n its trimmed
    // length) turned into a blank.
    static QString RemoveChar(const QString& Line);

    // The title data of the focused bill, asked when the bill's documents need them; false when the
    // user gave it up, left a datum out or selected bills needing other data (with its message).
    bool SolicitaDadosTitulo();
    // Generates the notes and titles of the selected bills (the focused one when none is selected)
    // through the freight package, with the title data SolicitaDadosTitulo decided; printing marks
    // them printed. A bill committed stays so when a later one stops the run.
    void GeraNotaFretes(bool marcaImpresso);

    // The company chosen in the combo (Null when none).
    QVariant EmpresaEscolhida() const;
    // UTILIZA_CTE = 1 of the chosen company (a company without parameters issues no CT-e).
    bool UtilizaCTe() const;
    // The company's parameter, Null when it has none.
    QVariant Parametro(const QString& campo) const;

  private:
    void AbreParametros();
    void LimpaDadosTitulo();
    // The printers' pages and the manifest report's statements.
    void PreparaImpressao();
    QString CidadeEmpresa();
    // The built-in freight-bill layout for the current bill.
    void ImprimeFrete();
    void CabecalhoManifesto();
    void RodapeManifesto();
    bool Decide(data::Query& q, const QVariant& id);
    // The bills a run works on: the selected rows, or the focused one when none is selected.
    QList<data::TBookmark> Alvos();
    bool coligada_ = false;
    bool terceiros_ = false;
    bool config_ = false;
    // The CT-e release runs the generation: each bill generated is released at once.
    bool liberaAoGerar_ = false;
    // The bookmarks of the selected rows, in selection order.
    QList<data::TBookmark> Selecionados() const;
    // Every selected bill must pass regra; otherwise the information naming the first that does not
    // is shown and false returned. The current row is kept.
    bool SelecionadosPermitem(const std::function<bool()>& regra);
    bool NenhumSelecionado();
    // A refusal of the save rules: the message, the detail's page and field brought forward, abort.
    [[noreturn]] void RecusaGravacao(const QString& mensagem, int tipo, const QString& pagina,
                                     const QString& campo);
};

// The list while it exists.
extern TF_Fretes_CTRC* F_Fretes_CTRC;
