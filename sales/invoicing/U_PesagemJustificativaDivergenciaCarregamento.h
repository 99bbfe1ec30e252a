#pragma once
// TF_PesagemJustificativaDivergenciaCarregamento ("Justificativa Diferença de Peso"): the justification of
// a weight divergence. Kind "P" (weighing against loading) stores the release on every loading list of
// the weighing and mails it to the releasing user's superiors; kind "T" (truck tare) only returns the text.

#include <QDateTime>
#include <QString>

#include "core/C_Single_Form5.h"
#include "platform/ui/StdCtrls.h"

struct TDadosJustificativa {
    double codigoEmpresa = 0;
    QChar tipo = u'P';
    double idPesagem = 0;
    double pesagem1 = 0;
    double pesagem2 = 0;
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    QString romaneio;
    QDateTime ultimaPesagem;
    QString placa;
    QString strMensagem;
    QString usuario;
    QString strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesagemJustificativaDivergenciaCarregamento"); }

    TDadosJustificativa dadosJustificativa;

    ui::SpeedButton* B_Gravar;
    ui::Panel* pnlMensagem;
    ui::Panel* pnlTitulos;
    ui::Panel* pnlValores;
    ui::Panel* pnlTitulo[5];
    ui::Panel* pnlValor[5];
    ui::Label* lblJustifique;
    ui::Memo* Justificativa;

    void FormShow(ui::Component& sender) override;
    void FormResize(ui::Component& sender);
    void B_GravarClick(ui::Component& sender);

  private:
    void EnviaNotificacao();
};
