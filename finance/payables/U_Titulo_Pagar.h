#pragma once
// TF_Titulo_Pagar ("Título a Pagar"): the payables list. It lists the payable titles of the companies the
// user may see with their balances, filtered by company, situation and one searched field; opens the
// payable-title editor (F_Titulo_Pagar_Detalhe) to create, change, view or delete a title; prints the
// listing and the payment receipts. Its Q_TituloPagar is also the dataset through which the incoming-
// invoice header detail and the goods-return wizard create their titles without showing the list: they
// create it into F_Titulo_Pagar, set its public fields and the parameters `empresa` (0 all), `Chave`
// (0 all), `Usuario`, `aberto`, `liquidado`, `vencido`, open it and show only the editor. The rules of
// every new, changed or deleted title (defaults, checks, audit) hang on that dataset.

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
class Edit;
class GroupBox;
class Image;
class Label;
class Panel;
class RadioButton;
struct DBGridDrawArgs;
}  // namespace ui
class TF_Titulo_Pagar_DataPagamento;

// The incoming invoice held by the register's header detail while the register is open (its main
// dataset on a row), else null. The register's unit answers it; the list asks it for a new title.
std::function<data::Dataset*()>& NotaEntradaAbertaTituloPagar();

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar(ui::Component* owner);
    ~TF_Titulo_Pagar() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar"); }

    // ---- Public fields, read and written by the callers and the editor ----
    // "O" while a caller owns the titles it manages (deletion not restricted by origin); "T" shown.
    QString v_origem = QStringLiteral("O");
    bool titulo = false;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    double v_ValorContrato = 0;
    double v_valor_titulo = 0;
    bool v_atualiza_modalidade = false;
    QString sql_titulo_pagar;
    QString Log;

    // ---- Datasets ----
    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_TituloPagar;
    data::UpdateSQL Upd_TituloPagar;
    data::DataSource DS_TituloPagar;
    data::Query Q_BloqueiaAlteracaoTitulo;

    // ---- Controls ----
    ui::SpeedButton* B_Recibo;
    ui::SpeedButton* b_solicitacao;
    ui::Panel* Panel_Filtro;
    ui::Label* Label1;
    ui::DBLookupComboBox* Combo_Empresa;
    ui::GroupBox* GroupBox1;  // "Situação"
    ui::CheckBox* CheckBox1;  // "Abertos"
    ui::CheckBox* CheckBox2;  // "Liquidados"
    ui::CheckBox* CheckBox3;  // "Vencidos"
    ui::CheckBox* CheckBox4;  // "PagFor"
    ui::GroupBox* GroupBox2;
    ui::Label* Label2;
    ui::ComboBox* ComboBox1;
    ui::Label* Label3;
    ui::ComboBox* ComboBox2;
    ui::Label* Label4;
    ui::Edit* Word_Search;
    ui::RadioButton* RadioButton1;  // "&Maiúsculas"
    ui::RadioButton* RadioButton2;  // "Mi&núsculas"
    ui::RadioButton* RadioButton3;  // "&Idêntico"
    ui::SpeedButton* B_Pesquisa;
    ui::DBGrid* DBGrid1;
    ui::Image* Image1;
    ui::Image* Image2;

    // The listing "Listagem de Títulos a Pagar" and its four marks (Abertos, Liquidados, Vencidos, PagFor).
    report::Report ppRelatorio;
    bool MarcaAbertos = false, MarcaLiquidados = false, MarcaVencidos = false, MarcaPagFor = false;

    // ---- Handlers ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void Combo_EmpresaCloseUp(ui::Component& sender);
    void B_PesquisaClick(ui::Component& sender);
    void ComboBox1Change(ui::Component& sender);
    void CheckBox2Click(ui::Component& sender);
    void CheckBox4Click(ui::Component& sender);
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    void B_ReciboClick(ui::Component& sender);
    void b_solicitacaoClick(ui::Component& sender);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args);
    void DBGrid1MouseUp();
    void ppRelatorioBeforePrint(report::Report& report);

    // ---- Rules of the payable-title dataset ----
    void Q_TituloPagarBeforeOpen(data::Dataset& dataset);
    void Q_TituloPagarAfterOpen(data::Dataset& dataset);
    void Q_TituloPagarAfterInsert(data::Dataset& dataset);
    void Q_TituloPagarBeforePost(data::Dataset& dataset);
    void Q_TituloPagarAfterPost(data::Dataset& dataset);
    void Q_TituloPagarAfterEdit(data::Dataset& dataset);
    void Q_TituloPagarBeforeDelete(data::Dataset& dataset);
    void Q_TituloPagarAfterScroll(data::Dataset& dataset);

    // The issue date of the row being inserted may be typed: a stand-alone expense ("D") while the
    // accounting parameter allows days back.
    bool habilitarDataEmissao(data::Dataset& dataSet);
    // VALOR_N of p$dias_emissao_titulo_avulso; 0 without the row.
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(data::Dataset& dataSet);
    void AjustaTipoDesconto();
    // Records the audit row (when ativa_log_auditoria is 0) inside the session's transaction when one is
    // open, committed alone otherwise; never reports an error. Empties log.
    void Registra_Log_Velda(QString& log, const QString& action, const QString& form);
    // The audit text of a change ("Chave: ...") or of a deletion ("Número: ...").
    QString TextoLog(bool exclusao) const;

    // The field list's entries, in order, and the operators offered for the chosen field.
    static const QStringList& CamposPesquisa();
    QStringList OperadoresDoCampo(int campo) const;

  private:
    void AbreLista(const QVariant& empresa, const QString& retornoPagFor);
    void AtualizaOrigensEditor();
    TF_Titulo_Pagar_DataPagamento* DataPagamento = nullptr;
    bool logotipoLido_ = false;
    QImage logotipo_;
    bool iniciado_ = false;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;
