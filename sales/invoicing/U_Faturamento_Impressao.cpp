// Printing from the invoicing screen: the trade bills of the notes of a range of loading lists, through
// the print routine the installation configured.

#include <QStringList>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

void TF_Faturamento::b_imprime_duplicataClick(ui::Component&) {
    Timer1->SetEnabled(false);
    auto retoma = [this] {
        if (Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1)) Timer1->SetEnabled(true);
    };
    // The range only: the slip fields are not asked.
    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    for (ui::Control* c : std::initializer_list<ui::Control*>{p->Label6, p->boleto_1, p->Label3, p->boleto_2, p->Label4,
                                                              p->CurrencyEdit1, p->b_banco, p->Label5, p->rgTipoImpressao})
        c->SetVisible(false);
    if (p->ShowModal() != ui::mrOk) {
        retoma();
        return;
    }
    // 1. The range's generated or printed notes, in list and note order.
    data::Query notas(&Data_Base(), QStringLiteral("Q_NotasDuplicata"));
    notas.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM (SELECT DISTINCT SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA WHERE SITUACAO IN ('G', 'I')\n"
        "   AND SEQUENCIAL_ROMANEIO BETWEEN :ROMANEIO_INICIAL AND :ROMANEIO_FINAL)\n"
        " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    notas.ParamByName(QStringLiteral("ROMANEIO_INICIAL"))->SetAsFloat(p->Romaneio_Inicial->Value());
    notas.ParamByName(QStringLiteral("ROMANEIO_FINAL"))->SetAsFloat(p->Romaneio_Final->Value());
    notas.Open();
    LimpaClausulaIn(1);
    QStringList chaves;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const double nota = notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        InsereClausulaIn(1, nota);
        chaves << QString::number(qint64(nota));
    }
    if (F_Nota_Faturada) F_Nota_Faturada->clausula_in = chaves.join(QStringLiteral(","));
    // 2.
    if (chaves.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        retoma();
        return;
    }
    // 3-5.
    if (F_Nota_Faturada) F_Nota_Faturada->VerificouCondEspeciais = false;
    ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed(),
                                               QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                                               &F_Nota_Faturada);
    retoma();
}
