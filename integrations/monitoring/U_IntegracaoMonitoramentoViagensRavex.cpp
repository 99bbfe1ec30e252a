// Ravex operations of TF_IntegracaoMonitoramentoViagens: the invoiced trip's cancellation, which returns the
// trip, its deliveries, its authorised invoices and their items to unsent.

#include <nlohmann/json.hpp>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/rtl/Exceptions.h"

namespace {

QString Campo(data::Query& q, const char* nome) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(nome))->AsString() : QString();
}

// The loading list's condition on the company: the list's own, or any when the screen holds 0.
const char* const kEmpresaRomaneio = "(R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR NVL(:CODIGO_EMPRESA, 0) = 0)";

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(const QString& ARecurso, double AIdAPI) {
    exibirLog(QStringLiteral("Cancelando Viagem Faturada"), ui::clBlack);
    AbreRecurso(ARecurso, AIdAPI, QStringLiteral("cancelarViagemFaturada"));

    data::Query viagem(&Data_Base());
    viagem.SQL().SetText(QStringLiteral("SELECT NVL(R.ID_VIAGEM_MONITORAMENTO, 0) ID_MONITORAMENTO\n"
                                        "  FROM VELDA_VEN.ROMANEIO R\n"
                                        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                        "   AND ") +
                         QLatin1String(kEmpresaRomaneio));
    viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
    viagem.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
    viagem.Open();
    const QString idViagem = Campo(viagem, "ID_MONITORAMENTO");
    // Without a stored trip there is nothing at the service to cancel and nothing here to clear.
    if (idViagem.isEmpty() || idViagem == QLatin1String("0")) {
        exibirLog(QStringLiteral("Viagem Faturada não encontrada"), ui::clHighlight);
        return true;
    }

    QString url = Campo(Q_ParametrosIntegracao, "RECURSO");
    url.replace(QStringLiteral(":id_viagem_monitoramento"), ComponenteUrl(idViagem), Qt::CaseSensitive);
    const QString envio = QStringLiteral("{\"motivoId\":20020}");
    QString resposta;
    try {
        PreparaChamada(url, "PUT");
        restRequest.AddBody(envio.toUtf8(), "application/json");
        try {
            Executa();
            resposta = RespostaTexto();
        } catch (const net::ENetError&) {
            resposta = restResponse.Text();
            throw;
        }
        const int status = restResponse.status;
        const QString sucesso = getCamposJsonString(resposta, QStringLiteral("success"));
        if (status != 200 || sucesso != QLatin1String("true")) {
            if (sucesso == QLatin1String("false")) exibirLog(resposta, ui::clRed);
            return true;
        }
        vStatusCode = status;
        Grava(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL\n"
                             " WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
              {{QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});

        // The deliveries: the list's orders while the list is not cancelled.
        data::Query entregas(&Data_Base());
        entregas.SQL().SetText(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO\n"
                                              "  FROM VELDA_VEN.PEDIDO P\n"
                                              "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                              " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                              "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
                                              "   AND ") +
                               QLatin1String(kEmpresaRomaneio) + QStringLiteral("\n ORDER BY P.ORDEM_CARREGAMENTO DESC"));
        entregas.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        entregas.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        entregas.Open();
        for (; !entregas.Eof(); entregas.Next()) {
            vSequencialPedido = entregas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
            Grava(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL\n"
                                 " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
                  {{QStringLiteral("sequencial_pedido"), vSequencialPedido}});
        }

        // The authorised invoices of the list's outgoing notes whose order belongs to the list, and their items.
        data::Query notas(&Data_Base());
        notas.SQL().SetText(QStringLiteral("SELECT NF.ID_NOTA_FISCAL\n"
                                           "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
                                           "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                                           "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                           "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                                           "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
                                           " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                           "   AND NF.SITUACAO = 'A'\n"
                                           "   AND NVL(R.SITUACAO, 'A') <> 'C'\n"
                                           "   AND ") +
                            QLatin1String(kEmpresaRomaneio) + QStringLiteral("\n ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
        notas.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(vSequencialRomaneio);
        notas.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(vCodigoEmpresa);
        notas.Open();
        for (; !notas.Eof(); notas.Next()) {
            vSequencialNota = notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            Grava(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                 " WHERE ID_NOTA_FISCAL = :id_nota_fiscal"),
                  {{QStringLiteral("id_nota_fiscal"), vSequencialNota}});
            data::Query itens(&Data_Base());
            itens.SQL().SetText(QStringLiteral("SELECT ID_ITEM_NOTA FROM VELDA_NFE.ITEM_NOTA\n"
                                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY ID_ITEM_NOTA"));
            itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(vSequencialNota);
            itens.Open();
            for (; !itens.Eof(); itens.Next()) {
                vSequencialItemNota = itens.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
                Grava(QStringLiteral("UPDATE VELDA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL\n"
                                     " WHERE ID_ITEM_NOTA = :id_item_nota"),
                      {{QStringLiteral("id_item_nota"), vSequencialItemNota}});
            }
        }
        exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, 0, QStringLiteral("Cancelamento Viagem Faturada Concluído"), resposta, envio,
                           QString(), status, AIdAPI);
        return true;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        vStatusCode = restResponse.status;
        vJsonEnvio = envio;
        exibirLog(QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - ") + resposta +
                      QStringLiteral(", verique no console de integração"),
                  ui::clRed);
        return false;
    }
}
