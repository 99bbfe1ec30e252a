#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): finds open receivable titles, proposes each one's
// settlement (gross, net, additions, discounts and their accounts) in the work table
// WORK_RECEBIMENTO and settles them by the chosen settlement type. With `devolucao` (opened by the
// goods-return wizard) the screen commits nothing: the return's work decides.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

#include <QHash>
#include <QList>
#include <functional>

namespace ui {
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class DateEdit;
class Edit;
class Label;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo"); }

    bool devolucao = false;
    bool devolucao_integral = false;
    QString v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    // The cheque dialog's account number while it is open: a new cheque takes that account.
    ui::Edit* conta_cheque = nullptr;
    int permite_cancelar = 0;

    data::Query Q_Empresa;  // the companies with the row 0 for all of them
    data::DataSource DS_Empresa;
    data::Query Q_Local;
    data::DataSource DS_Local;
    data::Query Q_Titulo_Aberto;
    data::DataSource DS_Titulo_Aberto;
    data::Query Q_Recebimento_Titulo;  // the work rows of the settlement in progress
    data::DataSource DS_Recebimento_Titulo;
    data::UpdateSQL UPD_Recebimento_Titulo{QStringLiteral("UPD_Recebimento_Titulo")};
    data::Query Q_Movimento;  // the bank movement the bank dialog writes
    data::UpdateSQL UPD_Movimento{QStringLiteral("UPD_Movimento")};
    data::Query Q_Cheque_Pre;  // the cheques entered from this settlement on
    data::UpdateSQL UPD_Cheque_Pre{QStringLiteral("UPD_Cheque_Pre")};

    // "Títulos Liquidados": the settlements of a period, the titles each settled, their accounts.
    data::Query Q_Tipo_Baixa;
    data::DataSource DS_Tipo_Baixa;
    data::Query Q_Baixa;
    data::DataSource DS_Baixa;
    data::Query Q_Recebimento_Fatura;
    data::Query Q_Recebimento;
    data::Query Q_Recebimento_Titulo_Cheque;
    data::Query Q_Recebimento_Conversao;
    data::DataSource DS_Detalhe;
    data::Query Q_Soma_Liquido;
    data::UpdateSQL Upd_Recebimento_Titulo2{QStringLiteral("Upd_Recebimento_Titulo2")};
    data::UpdateSQL Upd_Recebimento_Titulo3{QStringLiteral("Upd_Recebimento_Titulo3")};
    data::UpdateSQL Upd_Recebimento_Titulo4{QStringLiteral("Upd_Recebimento_Titulo4")};
    ui::DateEdit* DateEdit3;  // period of the settlements
    ui::DateEdit* DateEdit4;
    ui::DBLookupComboBox* DBLookupComboBox2;
    ui::SpeedButton* SpeedButton1;
    ui::DBGrid* DBGrid1;
    ui::Label* Label_Quantidade;
    ui::Label* Label_ValorTotal;
    ui::SpeedButton* b_cancelar;
    ui::SpeedButton* B_Imprime;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* b_modifica;

    void SpeedButton1Click(ui::Component& sender);
    void b_cancelarClick(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void b_modificaClick(ui::Component& sender);
    void B_ImprimeClick(ui::Component& sender);

    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox3;
    ui::DateEdit* DataBase;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::TabSheet* TabSheet2;
    ui::ComboBox* ComboBox1;
    ui::Edit* Edit1;
    ui::Edit* Edit4;
    ui::Edit* Edit2;
    ui::SpeedButton* b_cliente;
    ui::Label* Label2;
    ui::Edit* Edit_Mes;
    ui::Label* Label_Mes;
    ui::DateEdit* DateEdit1;
    ui::DateEdit* DateEdit2;
    ui::SpeedButton* b_executa;
    ui::Edit* Edit3;
    ui::SpeedButton* b_tipobaixa;
    ui::Label* Label4;
    ui::SpeedButton* b_baixar;
    ui::SpeedButton* b_detalhes;
    ui::DBGrid* DBGrid3;

    // A new search criterion: the collected keys are forgotten and its inputs shown.
    void ComboBox1Change(ui::Component& sender);
    void Edit1Exit(ui::Component& sender);
    void Edit4Exit(ui::Component& sender);
    void b_executaClick(ui::Component& sender);
    // The settlement type's check: false when "Baixar" may not go on.
    bool Edit3Exit();
    void b_baixarClick(ui::Component& sender);
    // The receiving types the user may use, by description; the chosen code is checked at once.
    void PesquisaTipoBaixa();
    void Reativa_Sql();
    // The settlement company: the open title's local company in a return, else the Local box's.
    int EmpresaBaixa() const;
    // The open value each title had in the list when "Baixar" proposed its settlement, by title key.
    QHash<qint64, double> aberto_proposto;
    // Inside the save's transaction: reads again, under the installation's write lock (SELECT ... FOR
    // UPDATE), the open value of each title given and compares it with the proposed one. Returns the
    // number of the first title another session settled meanwhile (its open value changed); empty when
    // none did. The lock stays with the transaction, so the settlement rows are written in the same step.
    QString TituloAlterado(const QList<qint64>& titulos);
    // The message for a title another session changed, shown after the save was rolled back.
    static QString MensagemTituloAlterado(const QString& numero);
    // A settlement dialog's check before it writes: the titles of the work lines read again under the
    // lock (TituloAlterado). False, after rolling the session back and then showing the message, when
    // another session changed one; a failure of the read rolls back and is passed on.
    bool ConfereTitulosDasLinhas(data::Dataset& linhas);

  private:
    enum class Baixa { Titulo, Banco, Cheque, Conversao };
    Baixa TipoLinha() const;
    void CriaLiquidados();
    void EntraLiquidados();
    void MostraDetalhe();
    // Stand-alone the work is committed; a goods return keeps it, undoing only this work on a failure.
    void ExecutaCancelamento(const std::function<void()>& passos);
    struct Parametros {
        QVariant conta[4];  // account numbers of addition 1, 2 and discount 1, 2
        int chave[8] = {};  // the eight switches, in the table's order
    };
    void FormShow();
    void AbreColetados();
    void MostraCriterio();
    bool LeParametros(Parametros& p);
    // The proposal for the current open title, written to the work table.
    double InsereProposta(const Parametros& p, int tipo, bool zerada);  // gives the net proposed
    QVariant ChaveConta(const QVariant& numero) const;
    void BaixaUnica(const Parametros& p, int tipo);
    void BaixaVarios(const Parametros& p, int tipo);
    void ReabreTrabalho(const QString& filtro);
    // A new cheque of this settlement: the settlement company, the base date and the cheque species.
    void NovoCheque(data::Dataset& d);

    QString sql_anterior_titulo;
    QString sql_anterior;
    QString sql_anterior_cheque;
    QString clausula_in_titulo;
    QVariant v_data_base;
};
