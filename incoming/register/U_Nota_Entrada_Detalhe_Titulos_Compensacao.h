#pragma once
// "Adicionar Títulos a Receber": the customer's open receivables that an incoming note may compensate; the
// ticked ones become compensation rows of the note, tied to its payable title afterwards.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class Panel;
class Button;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Titulos_Compensacao"); }

    // The ticks live in memory only: no statement is applied for them.
    data::Query Q_Titulo_Compensacao;
    data::DataSource DS_Titulo_Compensacao;
    ui::DBGrid* grdTitulos;
    ui::SpeedButton* btnAdiciona;
    ui::SpeedButton* btnCancela;
    ui::Panel* pnlBotoes;
    ui::Button* btnDesmarcarTodos;
    ui::Button* btnSelecionarTodos;
    ui::Button* btnInverterSelecao;

    double vSequencialNotaEntrada = 0;
    bool InseriuCompensacao = false;

    // The customer's open receivables (index and company only when not 0 or null).
    void Abre(const QVariant& cliente, const QVariant& empresa, const QVariant& indice);
    void FormShow(ui::Component& sender) override;
    void btnAdicionaClick(ui::Component& sender);
    void btnCancelaClick(ui::Component& sender);
    void MarcaTodosTitulosReceber(int valor);
    void InverteSelecaoTitulosReceber();
    int QuantidadeTitulosSelecionados();
};
