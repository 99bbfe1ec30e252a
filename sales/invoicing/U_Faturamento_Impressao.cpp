// Printing from the invoicing screen over a range of loading lists: the trade bills of their notes, through
// the print routine the installation configured, and the delivery orders.

#include <QStringList>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_Exportacoes.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Ordem_Carregamento.h"

// The range of loading lists asked in the printing-parameter dialog, without its slip fields; the automatic
// search is stopped meanwhile. False when not confirmed.
bool TF_Faturamento::PerguntaFaixaRomaneios() {
    Timer1->SetEnabled(false);
    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    for (ui::Control* c : std::initializer_list<ui::Control*>{p->Label6, p->boleto_1, p->Label3, p->boleto_2, p->Label4,
                                                              p->CurrencyEdit1, p->b_banco, p->Label5, p->rgTipoImpressao})
        c->SetVisible(false);
    return p->ShowModal() == ui::mrOk;
}

void TF_Faturamento::RetomaPesquisaAutomatica() {
    if (Parametro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"), 1)) Timer1->SetEnabled(true);
}

// The range's generated or printed notes, in list and note order.
QList<double> TF_Faturamento::NotasFaixaRomaneios() {
    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    data::Query notas(&Data_Base(), QStringLiteral("Q_NotasFaixa"));
    notas.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM (SELECT DISTINCT SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA WHERE SITUACAO IN ('G', 'I')\n"
        "   AND SEQUENCIAL_ROMANEIO BETWEEN :ROMANEIO_INICIAL AND :ROMANEIO_FINAL)\n"
        " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    notas.ParamByName(QStringLiteral("ROMANEIO_INICIAL"))->SetAsFloat(p->Romaneio_Inicial->Value());
    notas.ParamByName(QStringLiteral("ROMANEIO_FINAL"))->SetAsFloat(p->Romaneio_Final->Value());
    notas.Open();
    QList<double> lista;
    for (notas.First(); !notas.Eof(); notas.Next())
        lista << notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    return lista;
}

void TF_Faturamento::b_imprime_duplicataClick(ui::Component&) {
    if (!PerguntaFaixaRomaneios()) {
        RetomaPesquisaAutomatica();
        return;
    }
    // 1.
    LimpaClausulaIn(1);
    QStringList chaves;
    for (double nota : NotasFaixaRomaneios()) {
        InsereClausulaIn(1, nota);
        chaves << QString::number(qint64(nota));
    }
    // The selection stands on its own: a print that stops holds no transaction.
    Data_Base().CommitAtOnce();
    if (F_Nota_Faturada) F_Nota_Faturada->clausula_in = chaves.join(QStringLiteral(","));
    // 2.
    if (chaves.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        RetomaPesquisaAutomatica();
        return;
    }
    // 3-5.
    if (F_Nota_Faturada) F_Nota_Faturada->VerificouCondEspeciais = false;
    ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed(),
                                               QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                                               &F_Nota_Faturada);
    RetomaPesquisaAutomatica();
}

// "&Ordem Entrega" (AGRI companies): the delivery orders of the range's notes, previewed on screen.
void TF_Faturamento::b_ordem_entregaClick(ui::Component&) {
    if (!PerguntaFaixaRomaneios()) {
        RetomaPesquisaAutomatica();
        return;
    }
    LimpaClausulaIn(0);
    const QList<double> notas = NotasFaixaRomaneios();
    for (double nota : notas) InsereClausulaIn(0, nota);
    // Only the report reads the selection: committed at once.
    Data_Base().CommitAtOnce();
    if (notas.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        RetomaPesquisaAutomatica();
        return;
    }
    data::Query Q_Ordem_Carregamento(&Data_Base(), QStringLiteral("Q_Ordem_Carregamento"));
    Q_Ordem_Carregamento.SQL().SetText(QString::fromUtf8(SqlOrdemCarregamento));
    Q_Ordem_Carregamento.Open();
    report::Report RP_Ordem_Carregamento(QStringLiteral("RP_Ordem_Carregamento"));
    MontaOrdemCarregamento(RP_Ordem_Carregamento, Q_Ordem_Carregamento,
                           [this] { return RP_Ordem_CarregamentoBeforePrint(); });
    std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> preview(new TF_Preview(this),
                                                               [](TF_Preview* f) { f->Free(); });
    preview->Execute(&RP_Ordem_Carregamento);
    RetomaPesquisaAutomatica();
}

// The company logo is read the first time the delivery order prints in the screen's life; a logo changed
// afterwards shows when the screen is opened again. A logo that cannot be read leaves the image empty.
QImage TF_Faturamento::RP_Ordem_CarregamentoBeforePrint() {
    if (!logoOrdemCarregamentoLido) {
        logoOrdemCarregamentoLido = true;
        try {
            logoOrdemCarregamento = LogotipoEmpresa();
        } catch (...) {
        }
    }
    return logoOrdemCarregamento;
}
