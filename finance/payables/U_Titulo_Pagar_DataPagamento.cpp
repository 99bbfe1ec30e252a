#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {
// The receipts that print only one day's payments.
const QString TrechoData = QStringLiteral("DATA_PAGAMENTO");
}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(ui::Component* owner)
    : TF_Global_Form(owner, QStringLiteral("F_Titulo_Pagar_DataPagamento")),
      Q_Empresa_Report(&Data_Base(), "Q_Empresa_Report"),
      Q_Firma(&Data_Base(), "Q_Firma"),
      Q_Recibo(&Data_Base(), "Q_Recibo"),
      Q_Pagamento(&Data_Base(), "Q_Pagamento"),
      Q_Recibo_layoutA(&Data_Base(), "Q_Recibo_layoutA"),
      ppReport1(QStringLiteral("ppReport1")),
      ppReport2(QStringLiteral("ppReport2")),
      ppReport3(QStringLiteral("ppReport3")),
      ppReport4(QStringLiteral("ppReport4")),
      ppReport5(QStringLiteral("ppReport5")),
      ppRLayout_F(QStringLiteral("ppRLayout_F")) {
    SetCaption(QStringLiteral("Informe a data"));
    SetClientWidth(260);
    SetClientHeight(120);
    Panel_ToolBar->SetVisible(false);
    auto* l = new ui::Label(this, QStringLiteral("Label1"), this);
    l->SetCaption(QStringLiteral("Data do Pagamento"));
    l->SetBounds(16, 14, 120, 15);
    data_pagamento = new ui::DateEdit(this, QStringLiteral("data_pagamento"), this);
    data_pagamento->SetBounds(16, 32, 110, 21);
    B_OK = new ui::Button(this, QStringLiteral("B_OK"), this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetBounds(16, 76, 100, 25);
    B_OK->OnClick = [this](ui::Component& s) { B_OKClick(s); };
    B_Cancelar = new ui::Button(this, QStringLiteral("B_Cancelar"), this);
    B_Cancelar->SetCaption(QStringLiteral("&Cancelar"));
    B_Cancelar->SetBounds(132, 76, 100, 25);
    B_Cancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };

    Q_Empresa_Report.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE\n"
        "  FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Firma.SQL().SetText(
        QStringLiteral("SELECT RAZAO_SOCIAL FIRMA, CIDADE, UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                       ":codigo_empresa"));
    Q_Recibo.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_FORNECEDOR, MAX(F.RAZAO_SOCIAL) RAZAO_SOCIAL, MAX(F.CGC) CGC,\n"
        "       WM_CONCAT(T.NUMERO_TITULO) TITULOS, SUM(T.VALOR) VALOR,\n"
        "       SUM(VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, NVL(:data, "
        "SYSDATE),\n"
        "           T.CODIGO_INDICE)) VALOR_LIQUIDADO, :LISTA_VALOR_LIQUIDADO LISTA_VALOR_LIQUIDADO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "/*DATA_PAGAMENTO(I)*/ AND EXISTS (SELECT 1 FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "   WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:data)) "
        "/*DATA_PAGAMENTO(F)*/\n"
        " GROUP BY T.CODIGO_FORNECEDOR"));
    AtivaTrechosSQL(Q_Recibo, {TrechoData}, false);
    Q_Pagamento.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(P.VALOR), 0) VALOR_PAGO, :lista_valor_liquidado LISTA_VALOR_LIQUIDADO\n"
        "  FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor"));
    Q_Recibo_layoutA.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, "
        "T.DATA_VENCIMENTO,\n"
        "       T.VALOR\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    for (auto [r, titulo] :
         {std::pair{&ppReport1, "Recibo de Pagamento"}, std::pair{&ppReport2, "Recibo de Pagamento"},
          std::pair{&ppReport3, "Recibo de Pagamento"}, std::pair{&ppReport5, "Recibo de Pagamento"},
          std::pair{&ppRLayout_F, "Recibo de Pagamento"}})
        MontaRelatorio(*r, QString::fromUtf8(titulo), Q_Recibo);
    MontaRelatorio(ppReport4, QStringLiteral("Recibo de Pagamento"), Q_Recibo_layoutA);
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() {
    if (F_Titulo_Pagar_DataPagamento == this) F_Titulo_Pagar_DataPagamento = nullptr;
}

void TF_Titulo_Pagar_DataPagamento::MontaRelatorio(report::Report& r, const QString& titulo,
                                                   data::Query& dados) {
    r.Title = titulo;
    r.TitleBand.Height = 14;
    r.TitleBand.Add<report::Label>(QStringLiteral("lblTitulo"), titulo, 0, 0, 190, 8);
    r.Detail.Height = 6;
    const bool porTitulo = &dados == &Q_Recibo_layoutA;
    r.Detail.Add<report::DBText>(QStringLiteral("dbFornecedor"), QStringLiteral("RAZAO_SOCIAL"), 0, 0, 90, 5);
    r.Detail.Add<report::DBText>(QStringLiteral("dbTitulos"),
                                 porTitulo ? QStringLiteral("NUMERO_TITULO") : QStringLiteral("TITULOS"), 92,
                                 0, 60, 5);
    r.Detail.Add<report::DBText>(QStringLiteral("dbValor"), QStringLiteral("VALOR"), 154, 0, 36, 5);
    r.SetDataPipeline(report::PipelineDe(dados));
}

void TF_Titulo_Pagar_DataPagamento::AbreRecibo() {
    const bool porData = Layout == QLatin1String("LAYOUT_C") || Layout == QLatin1String("LAYOUT_D");
    AtivaTrechosSQL(Q_Recibo, {TrechoData}, porData);
    Q_Recibo.Close();
    const QDate d = data_pagamento->Date();
    const QDate hoje = DataHoraServidor().date();
    data::Param* p = Q_Recibo.ParamByName(QStringLiteral("data"));
    p->SetDataType(data::ftDateTime);
    if (d.isValid() && d >= QDate(1970, 1, 1) && d <= hoje.addDays(3650))
        p->SetAsDateTime(QDateTime(d, QTime()));
    else
        p->Clear();
    Q_Recibo.ParamByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))->SetAsString(v_lista_valor_liquidado);
    Q_Recibo.Open();
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(ui::Component&) {
    // A date the receipts would not take (before 1970 or more than ten years ahead) is refused like an
    // empty one: the layouts of one day's payments would print nothing for it.
    const QDate d = data_pagamento->Date();
    const QDate hoje = DataHoraServidor().date();
    if (!d.isValid() || d < QDate(1970, 1, 1) || d > hoje.addDays(3650)) {
        ui::MessageDlg(QStringLiteral("Informe uma data válida !"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    SetModalResult(ui::mrOk);
}
