#include "integrations/monitoring/U_SelecaoRoteirizacao.h"

#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/data/Database.h"

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

void Colunas(ui::DBGrid* grid, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        auto* col = grid->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

}  // namespace

TF_SelecaoRoteirizacao::TF_SelecaoRoteirizacao(ui::Component* owner, TF_IntegracaoMonitoramentoViagens* monitoramento)
    : ui::Form(owner, QStringLiteral("F_SelecaoRoteirizacao")),
      Q_Veiculos(&Data_Base(), QStringLiteral("Q_Veiculos")),
      DS_Veiculos(&Q_Veiculos, QStringLiteral("DS_Veiculos")),
      Q_Pedidos(&Data_Base(), QStringLiteral("Q_Pedidos")),
      DS_Pedidos(&Q_Pedidos, QStringLiteral("DS_Pedidos")),
      Q_Rotas(&Data_Base(), QStringLiteral("Q_Rotas")),
      DS_Rotas(&Q_Rotas, QStringLiteral("DS_Rotas")),
      monitoramento_(monitoramento) {
    SetCaption(QStringLiteral("Roteirização"));
    SetClientWidth(640);
    SetClientHeight(520);
    SetPosition(ui::poDesktopCenter);

    auto secao = [this](const char* nome, const char* rotulo, int topo, int altura, ui::Label*& label, ui::DBGrid*& grid,
                        data::DataSource* fonte) {
        auto* painel = new ui::Panel(this, QLatin1String(nome), this);
        painel->SetBounds(0, topo, 640, altura);
        painel->SetCaption(QString());
        label = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome).mid(3), painel);
        label->SetCaption(QString::fromUtf8(rotulo));
        label->SetBounds(8, 6, 200, 16);
        grid = new ui::DBGrid(this, QStringLiteral("grid") + QLatin1String(nome).mid(3), painel);
        grid->SetBounds(8, 26, 624, altura - 32);
        grid->SetDataSource(fonte);
        grid->SetReadOnly(true);
        grid->SetOptions(grid->Options() | ui::dgRowSelect);
        return painel;
    };
    pnlVeiculos = secao("pnlVeiculos", "Veículos", 0, 150, lblVeiculos, gridVeiculos, &DS_Veiculos);
    pnlPedidos = secao("pnlPedidos", "Pedidos", 150, 180, lblPedidos, gridPedidos, &DS_Pedidos);
    gridPedidos->SetOptions(gridPedidos->Options() | ui::dgMultiSelect);
    pnlRotas = secao("pnlRotas", "Rotas importadas", 330, 146, lblRotas, gridRotas, &DS_Rotas);

    pnlAcoes = new ui::Panel(this, QStringLiteral("pnlAcoes"), this);
    pnlAcoes->SetBounds(0, 476, 640, 44);
    pnlAcoes->SetCaption(QString());
    auto botao = [this](const char* nome, const char* texto, int esquerda, int largura) {
        auto* b = new ui::Button(this, QLatin1String(nome), pnlAcoes);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(esquerda, 8, largura, 27);
        return b;
    };
    btnEnviaCarga = botao("btnEnviaCarga", "Envia Carga", 8, 100);
    btnEnviaPedidos = botao("btnEnviaPedidos", "Envia Pedidos", 114, 100);
    btnProcessaRetorno = botao("btnProcessaRetorno", "Processa Retorno", 220, 110);
    btnCancelaRota = botao("btnCancelaRota", "Cancelar Rotas", 336, 100);
    btnFechar = botao("btnFechar", "Fechar", 548, 84);
    btnEnviaCarga->OnClick = [this](ui::Component& s) { btnEnviaCargaClick(s); };
    btnEnviaPedidos->OnClick = [this](ui::Component& s) { btnEnviaPedidosClick(s); };
    btnProcessaRetorno->OnClick = [this](ui::Component& s) { btnProcessaRetornoClick(s); };
    btnCancelaRota->OnClick = [this](ui::Component& s) { btnCancelaRotaClick(s); };
    btnFechar->OnClick = [this](ui::Component&) { Close(); };

    Colunas(gridVeiculos, {{"CODIGO", "Código", 60}, {"PLACA", "Placa", 80}, {"FROTA", "Frota", 70},
                           {"TIPO", "Tipo Frota", 160}, {"ID_RAVEX", "Id Ravex", 80}});
    Colunas(gridPedidos, {{"SEQUENCIAL_PEDIDO", "Pedido", 60}, {"RAZAO_SOCIAL", "Cliente", 170},
                          {"TIPO_CLIENTE", "Tipo Cliente", 100}, {"DATA_ENTREGA", "Entrega", 125},
                          {"ID_RAVEX", "Id Ravex", 60}, {"SITUACAO_INTEGRACAO", "Integração", 75}});
    Colunas(gridRotas, {{"SEQUENCIAL_ROMANEIO", "Romaneio", 80}, {"ID_ROTA", "Rota Ravex", 100}, {"PLACA", "Placa", 80},
                        {"DATA", "Data", 130}, {"KM_FINAL", "Km", 70}});

    Q_Veiculos.SQL().SetText(QStringLiteral(
        "SELECT E.CODIGO_EQUIPAMENTO CODIGO, E.NUMERO_PLACA PLACA, E.NUMERO_PATRIMONIO FROTA, T.DESCRICAO TIPO,\n"
        "       E.ID_INTEGRACAO_RAVEX ID_RAVEX\n"
        "  FROM VELDA_FRO.V_EQUIPAMENTO E\n"
        "  JOIN VELDA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO\n"
        " WHERE NVL(E.ATIVO_INATIVO, 'A') = 'A'\n"
        " ORDER BY E.CODIGO_EQUIPAMENTO"));
    Q_Veiculos.Open();
    // The order context needs the customer's client type: orders without one could not be sent.
    Q_Pedidos.SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, C.RAZAO_SOCIAL, TC.DESCRICAO TIPO_CLIENTE, P.DATA_ENTREGA,\n"
        "       P.ID_INTEGRACAO_RAVEX ID_RAVEX,\n"
        "       (SELECT MAX(PI.SITUACAO_INTEGRACAO) FROM VELDA_VEN.PEDIDO_INTEGRACAO PI\n"
        "         WHERE PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) SITUACAO_INTEGRACAO\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
        "  JOIN VELDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'R')\n"
        "   AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    Q_Pedidos.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(monitoramento_->vCodigoEmpresa);
    Q_Pedidos.Open();
    Q_Rotas.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO, R.ID_INTEGRACAO_RAVEX ID_ROTA, E.NUMERO_PLACA PLACA, R.DATA, R.KM_FINAL\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  LEFT JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.ID_RETORNO_ROTEIRIZADOR IS NOT NULL\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO DESC"));
    Q_Rotas.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(monitoramento_->vCodigoEmpresa);
    Q_Rotas.Open();

    // The company's default freight modality for the loading lists the import creates.
    data::Query parametros(&Data_Base());
    parametros.SQL().SetText(QStringLiteral("SELECT FRETE_PADRAO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(monitoramento_->vCodigoEmpresa);
    parametros.Open();
    monitoramento_->FRETE_PADRAO =
        parametros.IsEmpty() ? QString() : parametros.FieldByName(QStringLiteral("FRETE_PADRAO"))->AsString();
    // The client type sent for an order is its customer's.
    monitoramento_->DescricaoTipoClienteDe = [](double pedido) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT TC.DESCRICAO FROM VELDA_VEN.PEDIDO P\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
            "  JOIN VELDA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
            " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    };
}

void TF_SelecaoRoteirizacao::Reabre(data::Query& q, const QString& chave) {
    const QVariant atual = q.IsEmpty() ? QVariant() : q.FieldByName(chave)->Value();
    q.Close();
    q.Open();
    if (atual.isValid()) q.Locate(chave, atual);
}

void TF_SelecaoRoteirizacao::btnEnviaCargaClick(ui::Component&) {
    if (Q_Veiculos.IsEmpty()) return;
    monitoramento_->vCodigoEquipamento = Q_Veiculos.FieldByName(QStringLiteral("CODIGO"))->Value();
    monitoramento_->btnEnviaCarga->Click();
    // The list shows the identifier just stored.
    Reabre(Q_Veiculos, QStringLiteral("CODIGO"));
}

void TF_SelecaoRoteirizacao::btnEnviaPedidosClick(ui::Component&) {
    // The selected rows, or the current one when none is marked.
    QList<QVariant> pedidos;
    if (gridPedidos->SelectedRows.Count() > 0) {
        for (int i = 0; i < gridPedidos->SelectedRows.Count(); ++i) {
            Q_Pedidos.GotoBookmark(gridPedidos->SelectedRows[i]);
            pedidos << Q_Pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        }
    } else if (!Q_Pedidos.IsEmpty()) {
        pedidos << Q_Pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1"));
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :NUMERO)"));
    for (const QVariant& pedido : pedidos) {
        q.ParamByName(QStringLiteral("NUMERO"))->SetValue(pedido);
        q.ExecSQL();
    }
    Data_Base().CommitAtOnce();
    monitoramento_->btnEnviaPedidos->Click();
    gridPedidos->SelectedRows.Clear();
    Reabre(Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
}

void TF_SelecaoRoteirizacao::btnProcessaRetornoClick(ui::Component&) {
    monitoramento_->btnProcessaRetorno->Click();
    Reabre(Q_Rotas, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    Reabre(Q_Pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
}

void TF_SelecaoRoteirizacao::btnCancelaRotaClick(ui::Component&) {
    if (Q_Rotas.IsEmpty()) return;
    // The route is Ravex's own id, kept on the loading list the import made.
    monitoramento_->vidRetornoRoteirizador = Q_Rotas.FieldByName(QStringLiteral("ID_ROTA"))->AsFloat();
    monitoramento_->btnCancelaRota->Click();
}
