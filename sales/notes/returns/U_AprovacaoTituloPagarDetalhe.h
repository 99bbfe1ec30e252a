#pragma once
// "Detalhes da Devolução": one return seen from the receivable title it affected: the title with its
// order, notes and agent, the title's collection instructions, the returned items with their discounts
// and the agent's commission account of the order. Nothing on it is edited. History mode (opened by the
// return order entry) or approval mode (opened by a list of titles awaiting approval, which gives its
// company dataset, its current title and a refresh timer).

#include <QVariant>

#include "core/C_Consult_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace data {
class Dataset;
}
namespace ui {
class DBGrid;
class DBText;
class PageControl;
class PopupMenu;
class TabSheet;
class Timer;
}  // namespace ui

// What an approval list gives the screen: its company (CODIGO_EMPRESA), its current title
// (SEQUENCIAL_TITULO_RECEBER) and the timer that refreshes it, switched on again when the title view
// closes.
struct TOrigemAprovacao {
    data::Dataset* Q_Empresa = nullptr;
    data::Dataset* Q_Titulos = nullptr;
    ui::Timer* Timer = nullptr;
};

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_AprovacaoTituloPagarDetalhe(ui::Component* owner, TOrigemAprovacao* origem = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_AprovacaoTituloPagarDetalhe"); }

    bool titulo_historico = false;
    TOrigemAprovacao* OrigemAprovacao;

    data::Query Q_Detalhes;
    data::DataSource DS_Detalhes;
    data::Query Q_Instrucao;
    data::DataSource DS_Instrucao;
    data::Query Q_Comissao;
    data::DataSource DS_Comissao;
    data::Query Q_ContaCorrente;
    data::DataSource DS_ContaCorrente;

    ui::DBText* DBTextPedido;
    ui::DBText* DBTextNota;
    ui::DBText* DBTextTitulo;
    ui::DBText* DBTextAgente;
    ui::PageControl* PageControl1;
    ui::TabSheet* tsInstrucoes;
    ui::TabSheet* tsItens;
    ui::TabSheet* tsContaCorrente;
    ui::DBGrid* DBGridInstrucao;
    ui::DBGrid* DBGridItens;
    ui::DBGrid* DBGridContaCorrente;
    ui::DBText* DBTextValorPedido;
    ui::DBText* DBTextComissao;
    ui::DBText* DBTextExtorno;
    ui::PopupMenu* PopupMenu1;

    void FormShow(ui::Component& sender) override;
    // "&Título Receber": the title, read-only, in the receivables screens.
    void b_detalheClick(ui::Component& sender);
    // "&Pedido" (approval mode): the order, read-only, in the return order entry.
    void b_imprimeClick(ui::Component& sender);
    // The title view of approval mode; the opener's timer runs again afterwards.
    void ExibeTituloReceberConsulta(TOrigemAprovacao& origem);

  private:
    void MostraTitulo(int empresa, const QVariant& titulo);
    void MostraTituloLista(int empresa, const QVariant& titulo);
};
