// "F&echamento": the one ticked loading list opened in the detail screen, in closing or freight mode,
// editing the grid's row in place.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double sequencial_romaneio) {
    const QVariant ordens = faturamento::Valor(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_ROMANEIO = :VALOR"),
        sequencial_romaneio);
    if (ordens.toInt() == 0) return false;
    ui::MessageDlg(QStringLiteral("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de "
                                  "Transferência Abate"),
                   ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    return true;
}

void TF_Faturamento::b_fechamentoClick(ui::Component&) {
    // 1.
    const int marcados = QuantidadeRomaneiosSelecionados();
    if (marcados == 0) faturamento::Recusa(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento."));
    if (marcados > 1)
        faturamento::Recusa(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."));
    // 2. The ticked row.
    auto& view = *cxGrid1DBTableView1;
    const int marca = cxRomaneio->Index();
    auto coluna = [&view](const char* campo) {
        return view.GetColumnByFieldName(QString::fromLatin1(campo))->Index();
    };
    QVariant romaneio;
    QString localExpedicao;
    int modalidade = 0;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() != 1) continue;
        romaneio = view.DataController.Values(registro, coluna("SEQUENCIAL_ROMANEIO"));
        localExpedicao = view.DataController.Values(registro, coluna("LOCAL_EXPEDICAO")).toString();
        bool ok = false;
        modalidade = view.DataController.Values(registro, coluna("CODIGO_MODALIDADE_FRETE")).toString().toInt(&ok);
        if (!ok) modalidade = 0;
        break;
    }
    // 3.
    if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) return;
    if (RomaneioOrdemTransferenciaAbate(romaneio.toDouble())) return;
    // The switches below are the list's company's.
    ParametrosDoRomaneioAtual();
    // 4.
    if (forma_faturamento == QLatin1String("R") && localExpedicao == QLatin1String("L")) {
        const QVariant pendentes = faturamento::Valor(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                           "P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :VALOR AND NVL(I.EXPEDIDO, 0) = 0 "
                           "AND I.MODO_EMBARQUE = 'L'"),
            romaneio);
        if (pendentes.toInt() > 0)
            faturamento::Recusa(QStringLiteral("Existem itens com leitor que ainda não foram encerrados na expedição. Por "
                                               "favor, verifique! "),
                                ui::mtError);
    }
    // 5.
    frete = false;
    if (Parametro(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"), 1)) {
        if (modalidade == 0)
            frete = true;
        else if (modalidade == 3)
            frete = cobrarFreteCliente(romaneio.toDouble());
    }
    // 6.
    Timer1->SetEnabled(false);
    if (frete) grava_romaneio = false;
    // The ticks are the grid's own state and never written: the detail screen's save and its "Dados
    // alterados" question must see only the list's own changes.
    if (Q_Romaneio->State() == data::dsBrowse) Q_Romaneio->CommitUpdates();
    // 7-8. The detail screen is released also when it fails.
    {
        struct Libera {
            ~Libera() {
                if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->Free();
            }
        } libera;
        auto* detalhe = new TF_Faturamento_Detalhe_Romaneio(&ui::Application::Instance());
        detalhe->AlteraRegistro(Q_Romaneio);
        AtualizaRomaneios(romaneio.toDouble());
    }
    // 9.
    const QVariant expedidos = faturamento::Valor(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                       "P.SEQUENCIAL_PEDIDO JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                       "WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :VALOR AND "
                       "(NVL(I.QUANTIDADE_PESO, 0) > 0 OR NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 OR NVL(I.QUANTIDADE_FATURAR, 0) > 0)"),
        romaneio);
    if (expedidos.toInt() > 0) AtualizaBotoesRomaneio();
    // 10.
    if (Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1)) Timer1->SetEnabled(true);
}
