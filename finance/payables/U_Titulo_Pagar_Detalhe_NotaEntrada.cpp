// The payable-title editor's tab "Nota Entrada": the incoming invoices the title pays, and for the chosen
// one its attachments and its due dates.

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

const char* const ColunasNota =
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO, N.VALOR_TOTAL";

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaNotasEntrada(ui::TabSheet* aba) {
    const QString colunas = QLatin1String(ColunasNota);
    Q_NotaEntrada.SQL().SetText(
        QStringLiteral("SELECT ") + colunas +
        QStringLiteral(", N.VALOR_TOTAL VALOR_PAGO\n"
                       "  FROM VELDA_FIN.TITULO_PAGAR T\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "UNION ALL\n"
                       "SELECT ") +
        colunas +
        QStringLiteral(", V.VALOR_PAGO\n"
                       "  FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
                       " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)\n"
                       "UNION ALL\n"
                       "SELECT ") +
        colunas +
        QStringLiteral(", N.VALOR_TOTAL\n"
                       "  FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "  JOIN VELDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
                       " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    Q_NotaEntrada.AfterOpen = [this](data::Dataset& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO"})
            d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
        B_AnexosNotaEntrada->SetEnabled(!d.IsEmpty());
        B_VencimentosNotaEntrada->SetEnabled(!d.IsEmpty());
    };
    cxGridNotaEntrada = new ui::DBGrid(this, QStringLiteral("cxGridNotaEntrada"), aba);
    cxGridNotaEntrada->SetBounds(8, 8, 620, 320);
    cxGridNotaEntrada->SetDataSource(&DS_NotaEntrada);
    cxGridNotaEntrada->SetReadOnly(true);
    cxGridNotaEntrada->SetOptions(cxGridNotaEntrada->Options() | ui::dgRowSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"NOTA_ENTRADA", "Nota Entrada", 80}, std::tuple{"ESPECIE", "Espécie", 55},
          std::tuple{"SERIE", "Série", 45}, std::tuple{"DATA_ENTRADA", "Data Entrada", 80},
          std::tuple{"DATA_EMISSAO", "Data Emissão", 90}, std::tuple{"VALOR_TOTAL", "Valor Total", 90},
          std::tuple{"VALOR_PAGO", "Valor Pago", 90}}) {
        auto* c = cxGridNotaEntrada->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    auto botao = [this, aba](const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), aba);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(640, y, 100, 25);
        b->SetEnabled(false);
        return b;
    };
    B_AnexosNotaEntrada = botao("B_AnexosNotaEntrada", " &Anexos", 8);
    B_VencimentosNotaEntrada = botao("B_VencimentosNotaEntrada", "&Vencimentos", 38);
    B_AnexosNotaEntrada->OnClick = [this](ui::Component&) { B_AnexosNotaEntradaClick(); };
    B_VencimentosNotaEntrada->OnClick = [this](ui::Component&) { B_VencimentosNotaEntradaClick(); };
}

void TF_Titulo_Pagar_Detalhe::AbreNotasEntrada() {
    if (!MainTable || !MainTable->Active()) return;
    Q_NotaEntrada.Close();
    Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_NotaEntrada.Open();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> anexos(
        CriaForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr));
    if (!anexos->Abre(Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value())) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    anexos->ShowModal();
}

void TF_Titulo_Pagar_Detalhe::B_VencimentosNotaEntradaClick() {
    if (!B_VencimentosNotaEntrada->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    std::unique_ptr<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> vencimentos(
        CriaForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(nullptr));
    vencimentos->pb_Sequencial_Nota_Entrada =
        Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    vencimentos->ShowModal();
}
