/*
 * Lists the orders of a loading list and lets a shipped one go back to expedition. The current row
 * of Q_Pedido is the state everything turns on: opening or scrolling the query runs
 * Q_PedidoAfterScroll, which enables or disables the return button for that row. The button's
 * click clears the order's EXPEDIDO flag in the database, re-reads the orders and returns to the
 * same one.
 */
#include "sales/invoicing/U_Faturamento_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Faturamento_Detalhe")),
      Q_Pedido(&Data_Base(), "Q_Pedido"),
      DS_Pedido(&Q_Pedido, QStringLiteral("DS_Pedido")),
      Q_ContinuarExpedicao(&Data_Base(), "Q_ContinuarExpedicao") {
    SetCaption(QStringLiteral("Detalhe do Romaneio"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(980);
    SetClientHeight(420);
    b_volta_expedicao = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_volta_expedicao"),
                                       QStringLiteral("&Voltar para Expedição"), QStringLiteral("Continuar Expedição"));
    b_volta_expedicao->OnClick = [this](ui::Component& s) { b_volta_expedicaoClick(s); };

    // The subselect takes the list itself and the lists that name it as master. Asked for 10, it
    // brings the orders of 10 and of 11 when 11 has 10 as master; asked for 11, it still brings
    // those of 11.
    Q_Pedido.SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO, P.DATA_EMISSAO,\n"
        "       P.DATA_CHEGADA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL, P.CODIGO_REPRESENTANTE,\n"
        "       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.EXPEDIDO,\n"
        "       DECODE(P.SITUACAO, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO', 'C', 'CANCELADO', '') DESCRICAO_SITUACAO\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT RO.SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO RO\n"
        "                                  WHERE RO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "                                     OR RO.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO)\n"
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO"));
    // Both events run the same rule, so the button is also set right after an open. They are
    // hooked up after the button is created, since the handler uses it without a test.
    Q_Pedido.AfterScroll = [this](data::Dataset& d) { Q_PedidoAfterScroll(d); };
    Q_Pedido.AfterOpen = [this](data::Dataset& d) { Q_PedidoAfterScroll(d); };
    // The block commits by itself, so the return is final once ExecSQL comes back. In Oracle that
    // COMMIT ends the session's whole transaction, so other pending work on the same connection is
    // committed with it.
    Q_ContinuarExpedicao.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n"
        "  COMMIT;\n"
        "END;"));

    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), this);
    DBGrid2->SetAlign(ui::alClient);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_Pedido);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"SEQUENCIAL_ROMANEIO", "Romaneio", 70}, Coluna{"NUMERO_PEDIDO", "Número Pedido", 90},
          Coluna{"ORDEM_CARREGAMENTO", "Sequência", 70}, Coluna{"DATA_EMISSAO", "Data Emissão", 90},
          Coluna{"DATA_CHEGADA", "Data Chegada", 90}, Coluna{"CODIGO_CLIENTE", "Cliente", 60},
          Coluna{"RAZAO_SOCIAL", "Razão Social", 200}, Coluna{"CODIGO_REPRESENTANTE", "Agente", 60},
          Coluna{"RAZAO_SOCIAL_REPRESENTANTE", "Razão Social", 180}, Coluna{"DESCRICAO_SITUACAO", "Situação", 90}}) {
        auto* col = DBGrid2->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

void TF_Faturamento_Detalhe::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    // The return is offered only where the setting forma_faturamento is "P". Visibility depends on
    // this setting alone, while the current order decides whether the button is enabled.
    b_volta_expedicao->SetVisible(LeConfiguracao(QStringLiteral("forma_faturamento")).toString() == QLatin1String("P"));
    Q_PedidoAfterScroll(Q_Pedido);
}

void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(data::Dataset&) {
    // The tests stop at the first failure, so the fields are read only when there is a row.
    // SITUACAO "A" with EXPEDIDO 1 enables the button; "C", or EXPEDIDO 0, disables it. An
    // invoiced order ("F") that was shipped keeps it enabled, and the click then explains the
    // refusal.
    const bool pode = Q_Pedido.Active() && !Q_Pedido.IsEmpty() &&
                      Q_Pedido.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("C") &&
                      Q_Pedido.FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() != 0;
    b_volta_expedicao->SetEnabled(pode);
}

void TF_Faturamento_Detalhe::b_volta_expedicaoClick(ui::Component&) {
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty()) return;
    if (Q_Pedido.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F")) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para "
                                      "expedição.!"),
                       ui::mtInformation, {ui::mbOK});
        return;
    }
    // The key is copied before the query closes, because it serves both the update and the search
    // for the same order after the re-read.
    const QVariant pedido = Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Q_ContinuarExpedicao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_ContinuarExpedicao.ExecSQL();
    // The update went around Q_Pedido, so only a fresh read shows the new EXPEDIDO and lets the
    // button follow it.
    Q_Pedido.Close();
    Q_Pedido.Open();
    Q_Pedido.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}
