#include "integrations/monitoring/U_SelecaoRoteirizacao.h"

#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

TF_SelecaoRoteirizacao::TF_SelecaoRoteirizacao(ui::Component* owner, TF_IntegracaoMonitoramentoViagens* monitoramento)
    : ui::Form(owner, QStringLiteral("F_SelecaoRoteirizacao")),
      Q_Veiculos(&Data_Base(), QStringLiteral("Q_Veiculos")),
      DS_Veiculos(&Q_Veiculos, QStringLiteral("DS_Veiculos")),
      monitoramento_(monitoramento) {
    SetCaption(QStringLiteral("Roteirização"));
    SetClientWidth(560);
    SetClientHeight(320);
    SetPosition(ui::poDesktopCenter);

    pnlVeiculos = new ui::Panel(this, QStringLiteral("pnlVeiculos"), this);
    pnlVeiculos->SetAlign(ui::alTop);
    pnlVeiculos->SetHeight(28);
    pnlVeiculos->SetCaption(QString());
    lblVeiculos = new ui::Label(this, QStringLiteral("lblVeiculos"), pnlVeiculos);
    lblVeiculos->SetCaption(QStringLiteral("Veículos"));
    lblVeiculos->SetBounds(8, 6, 120, 16);

    pnlAcoes = new ui::Panel(this, QStringLiteral("pnlAcoes"), this);
    pnlAcoes->SetAlign(ui::alBottom);
    pnlAcoes->SetHeight(44);
    pnlAcoes->SetCaption(QString());
    btnEnviaCarga = new ui::Button(this, QStringLiteral("btnEnviaCarga"), pnlAcoes);
    btnEnviaCarga->SetCaption(QStringLiteral("Envia Carga"));
    btnEnviaCarga->SetBounds(8, 8, 100, 27);
    btnEnviaCarga->OnClick = [this](ui::Component& s) { btnEnviaCargaClick(s); };
    btnFechar = new ui::Button(this, QStringLiteral("btnFechar"), pnlAcoes);
    btnFechar->SetCaption(QStringLiteral("Fechar"));
    btnFechar->SetBounds(468, 8, 84, 27);
    btnFechar->OnClick = [this](ui::Component&) { Close(); };

    gridVeiculos = new ui::DBGrid(this, QStringLiteral("gridVeiculos"), this);
    gridVeiculos->SetAlign(ui::alClient);
    gridVeiculos->SetDataSource(&DS_Veiculos);
    gridVeiculos->SetReadOnly(true);
    gridVeiculos->SetOptions(gridVeiculos->Options() | ui::dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CODIGO", "Código", 60}, Coluna{"PLACA", "Placa", 80}, Coluna{"FROTA", "Frota", 70},
                            Coluna{"TIPO", "Tipo Frota", 160}, Coluna{"ID_RAVEX", "Id Ravex", 80}}) {
        auto* col = gridVeiculos->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }

    Q_Veiculos.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_EQUIPAMENTO CODIGO, E.NUMERO_PLACA PLACA, E.NUMERO_PATRIMONIO FROTA, T.DESCRICAO TIPO,\n"
        "       E.ID_INTEGRACAO_RAVEX ID_RAVEX\n"
        "  FROM VELDA_FRO.V_EQUIPAMENTO E\n"
        "  JOIN VELDA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO\n"
        " WHERE NVL(E.ATIVO_INATIVO, 'A') = 'A'\n"
        " ORDER BY E.CODIGO_EQUIPAMENTO"));
    Q_Veiculos.Open();
}

void TF_SelecaoRoteirizacao::btnEnviaCargaClick(ui::Component&) {
    if (Q_Veiculos.IsEmpty()) return;
    monitoramento_->vCodigoEquipamento = Q_Veiculos.FieldByName(QStringLiteral("CODIGO"))->Value();
    monitoramento_->btnEnviaCarga->Click();
    // The list shows the identifier just stored.
    const QVariant codigo = monitoramento_->vCodigoEquipamento;
    Q_Veiculos.Close();
    Q_Veiculos.Open();
    Q_Veiculos.Locate(QStringLiteral("CODIGO"), codigo);
}
